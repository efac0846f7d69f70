/*
 * Simulates a social SDK whose Init finishes on a later frame; ActivateApp records whether that
 * had succeeded by then.
 */
#include "platform/sdk/LocalSocialSdk.h"

#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine {

LocalSocialSdk::LocalSocialSdk(ServiceContext context) : LocalService(std::move(context), "social") {}

void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    Record("Init");
    const SocialSettings& s = Settings().social;
    // Fixed at the call: a settings change during the wait does not alter this outcome.
    const bool succeeds = s.initSucceeds;
    Later(s.initSeconds, [this, succeeds, done = std::move(onInitComplete)] {
        // A later Init that fails does not undo an earlier success. The callback runs either way,
        // so the caller learns the outcome from IsInitialized.
        initialized = initialized || succeeds;
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() { Record("ActivateApp", CallArgs().Add("accepted", initialized).Take()); }

}  // namespace engine
