#pragma once

#include <string_view>

namespace engine {

class AdMediationSdk;

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAnalyticsAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdAnalyticsType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class AdNoAdReason { Undefined, Unknown, Offline, NoFill, InternalError, InvalidRequest, UnableToPrecache };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(AdAnalyticsAction action);
std::string_view ToString(AdAnalyticsType type);
std::string_view ToString(AdNoAdReason reason);

/// The progression analytics SDK: level progress, ad events and design events of a session.
/// Its game key and secret are its own build settings, not the game's concern.
class ProgressionAnalyticsSdk {
public:
    virtual ~ProgressionAnalyticsSdk() = default;

    virtual void SetVerboseLog(bool verbose) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// Ends the current session; events after it start a new one only after Initialize.
    virtual void EndSession() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, std::string_view progression) = 0;
    virtual void AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type, std::string_view network,
                            std::string_view placement) = 0;
    virtual void AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type, std::string_view network,
                            std::string_view placement, AdNoAdReason reason) = 0;
    /// False when the SDK refused it (not initialised, or an empty or malformed identifier): it
    /// was not sent, and the caller may try again later.
    virtual bool AddDesignEvent(std::string_view eventId) = 0;
    /// From now on the SDK records the revenue of every ad the mediation SDK reports, by itself.
    virtual void SubscribeToAdImpressions(AdMediationSdk& ads) = 0;
};

}  // namespace engine
