#pragma once

#include "platform/sdk/ServicePump.h"
#include "platform/sdk/SocialSdk.h"

namespace engine {

/// The social SDK on this machine: Init completes after the "social" settings' initSeconds and
/// succeeds when initSucceeds. Activation before initialisation is recorded as not accepted.
class LocalSocialSdk final : public SocialSdk, public LocalService {
public:
    explicit LocalSocialSdk(ServiceContext context);

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
    void ActivateApp() override;

private:
    bool initialized = false;
};

}  // namespace engine
