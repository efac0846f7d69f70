/*
 * Plays the ad SDK's part by recording calls and raising the matching events later, with delays
 * and outcomes taken from the settings. A unit moves from `loading` to `ready` in FinishLoad and
 * leaves `ready` when it is shown. A displayed ad then reaches FinishWatch by one of two ways: the
 * timer started in ShowRewardedAd, or the outcome the presenter reports. A well-formed key must be
 * set before initialisation ends, and initialisation must end before a load does, or that load
 * fails.
 */
#include "platform/sdk/LocalAdMediationSdk.h"

#include <cctype>
#include <memory>

#include "platform/log/Log.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine {

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    return "unknown";
}

namespace {

// Letters, digits, '-' and '_', 86 of them: the shape the mediation service issues keys in.
bool LooksLikeSdkKey(std::string_view key) {
    if (key.size() != 86) return false;
    // The cast matters because isalnum is undefined for negative char values, which bytes above
    // 127 can be.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

LocalAdMediationSdk::LocalAdMediationSdk(ServiceContext context, std::function<bool()> isOnline)
    : LocalService(std::move(context), "ads"), online(std::move(isOnline)) {}

LocalAdMediationSdk::~LocalAdMediationSdk() {
    // An outcome that is already in has cleared `presenting`, so a closed ad is not withdrawn
    // again.
    if (presenter && presenting) presenter->Withdraw();
}

void LocalAdMediationSdk::SetHasUserConsent(bool consent) {
    Record("SetHasUserConsent", CallArgs().Add("consent", consent).Take());
    userConsent = consent;
}

void LocalAdMediationSdk::SetIsAgeRestrictedUser(bool restricted) {
    Record("SetIsAgeRestrictedUser", CallArgs().Add("restricted", restricted).Take());
}

void LocalAdMediationSdk::SetSdkKey(std::string_view key) {
    Record("SetSdkKey", CallArgs().Add("key", AccountSettings::Masked(key)).Take());
    hasKey = LooksLikeSdkKey(key);
    if (!hasKey) Log::Error("ad SDK: the SDK key is not 86 letters, digits, '-' or '_'; initialisation will fail");
}

void LocalAdMediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    // A call while a start is pending is dropped. Once that start has ended, another call runs a
    // new round, so a start that failed for want of a key can be repeated.
    if (initializing) return;
    initializing = true;
    Later(Settings().ads.initSeconds, [this] {
        initializing = false;
        // The key is judged when the delay ends, so one set after InitializeSdk but before this
        // point still counts. On failure no event is raised, just the log line.
        if (!hasKey) {
            Log::Error("ad SDK: not initialised, no valid SDK key was given");
            return;
        }
        initialized = true;
        configuration.countryCode = Settings().ads.countryCode;
        sdkInitialized.Raise(configuration);
    });
}

void LocalAdMediationSdk::LoadRewardedAd(std::string_view adUnitId) {
    Record("LoadRewardedAd", CallArgs().Add("adUnitId", AccountSettings::Masked(adUnitId)).Take());
    const std::string unit(adUnitId);
    if (loading.contains(unit) || ready.contains(unit)) return;
    // Marked before the delay starts, so a second request in the same frame already finds the unit
    // in flight.
    loading.insert(unit);
    Later(Settings().ads.loadSeconds, [this, unit] { FinishLoad(unit); });
}

void LocalAdMediationSdk::FinishLoad(const std::string& adUnitId) {
    // Erased before any event is raised, so a failure handler can request the same unit again at
    // once; otherwise LoadRewardedAd would ignore it.
    loading.erase(adUnitId);
    const AdSettings& s = Settings().ads;
    AdErrorInfo error;
    // The first cause that applies is reported: a missing initialisation hides a missing network,
    // which hides an empty fill. An empty `online` function counts as reachable.
    if (!initialized) {
        error = {AdErrorCode::kUnspecified, "the SDK is not initialised"};
    } else if (online && !online()) {
        error = {AdErrorCode::kNoNetwork, "no network"};
    } else if (!s.fill) {
        error = {s.loadErrorCode, "no ad to show"};
    } else {
        AdInfo ad{adUnitId, AdFormat::Rewarded, s.networkName, {}, s.revenue};
        // Stored before the event, so a handler of rewardedLoaded already finds the ad ready and
        // may show it.
        ready[adUnitId] = ad;
        rewardedLoaded.Raise(adUnitId, ad);
        return;
    }
    rewardedLoadFailed.Raise(adUnitId, error);
}

bool LocalAdMediationSdk::IsRewardedAdReady(std::string_view adUnitId) {
    const bool isReady = ready.contains(adUnitId);
    Record("IsRewardedAdReady",
           CallArgs().Add("adUnitId", AccountSettings::Masked(adUnitId)).Add("ready", isReady).Take());
    return isReady;
}

void LocalAdMediationSdk::ShowRewardedAd(std::string_view adUnitId, std::string_view placement,
                                         std::string_view customData) {
    Record("ShowRewardedAd", CallArgs()
                                 .Add("adUnitId", AccountSettings::Masked(adUnitId))
                                 .Add("placement", placement)
                                 .Add("customData", customData)
                                 .Take());
    auto found = ready.find(adUnitId);
    if (found == ready.end()) {
        const std::string unit(adUnitId);
        // The failure is raised later, not inside this call, so the caller is done with
        // ShowRewardedAd before its handler runs.
        Later(0, [this, unit] {
            rewardedDisplayFailed.Raise(unit, AdErrorInfo{AdErrorCode::kAdNotReady, "no ad is ready"},
                                        AdInfo{unit, AdFormat::Rewarded, {}, {}, -1});
        });
        return;
    }
    // Copied because erasing ends the life of the map's entry. The ad is used up even if the
    // display fails below, so the unit has to be loaded again.
    AdInfo ad = found->second;
    ad.placement = placement;
    ready.erase(found);
    const AdSettings& s = Settings().ads;
    if (s.displayErrorCode != 0) {
        const int code = s.displayErrorCode;
        Later(0, [this, ad, code] {
            rewardedDisplayFailed.Raise(ad.adUnitId, AdErrorInfo{code, "the ad could not be displayed"}, ad);
        });
        return;
    }
    // Whether this ad went to the presenter at its display: then its close decides, not the timer.
    auto handedOver = std::make_shared<bool>(false);
    // The presenter is looked up at display time, so one set or cleared since the call to
    // ShowRewardedAd is respected.
    Later(0, [this, ad, handedOver] {
        rewardedDisplayed.Raise(ad.adUnitId, ad);
        RevenuePaid(AdFormat::Rewarded).Raise(ad.adUnitId, ad);
        if (presenter) {
            *handedOver = true;
            Present(ad);
        }
    });
    // Both this choice and the timer date from the show call, not from the display: with
    // watchSeconds 5 the ad ends 5 seconds after ShowRewardedAd. An ad handed to the presenter
    // ignores both.
    const bool rewarded = s.watchToReward;
    Later(s.watchSeconds, [this, ad, rewarded, handedOver] {
        if (!*handedOver) FinishWatch(ad, rewarded);
    });
}

void LocalAdMediationSdk::Present(const AdInfo& ad) {
    // The presenter may hold the callback longer than this object lives, so the token is tested
    // before any member is touched.
    std::weak_ptr<int> alive = LifeToken();
    presenter->Present(ad, Settings().ads.watchSeconds, [this, alive, ad](AdOutcome outcome) {
        if (alive.expired()) return;
        presenting = false;
        const bool watched = outcome == AdOutcome::Watched;
        Later(0, [this, ad, watched] { FinishWatch(ad, watched); });
    });
    // After the call: an ad it replaced was closed early inside it.
    presenting = true;
}

// Reward label and amount are read from the settings at this moment, while the revenue in `ad` was
// fixed when the ad was loaded.
void LocalAdMediationSdk::FinishWatch(AdInfo ad, bool rewarded) {
    if (rewarded) {
        const AdSettings& s = Settings().ads;
        rewardedReceivedReward.Raise(ad.adUnitId, AdReward{s.rewardLabel, s.rewardAmount}, ad);
    }
    rewardedHidden.Raise(ad.adUnitId, ad);
}

}  // namespace engine
