/*
 * Records analytics calls and marks each event with whether a session was running when it came.
 * Initialize and EndSession switch sessionRunning, and the event methods read it at the moment of
 * the call; nothing is queued, so an event sent outside a session is not replayed later. Ad
 * revenue arrives by another path: SubscribeToAdImpressions leaves handlers on the mediation SDK,
 * which record each paid impression by themselves.
 */
#include "platform/sdk/LocalProgressionAnalyticsSdk.h"

#include <algorithm>
#include <memory>

#include "platform/sdk/AccountSettings.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/ServiceRecorder.h"

namespace engine {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a new enumerator has no case.
    return "unknown";
}

std::string_view ToString(AdAnalyticsAction action) {
    switch (action) {
        case AdAnalyticsAction::Clicked: return "clicked";
        case AdAnalyticsAction::Show: return "show";
        case AdAnalyticsAction::FailedShow: return "failed_show";
        case AdAnalyticsAction::RewardReceived: return "reward_received";
        case AdAnalyticsAction::Request: return "request";
        case AdAnalyticsAction::Loaded: return "loaded";
    }
    return "unknown";
}

std::string_view ToString(AdAnalyticsType type) {
    switch (type) {
        case AdAnalyticsType::Video: return "video";
        case AdAnalyticsType::RewardedVideo: return "rewarded_video";
        case AdAnalyticsType::Playable: return "playable";
        case AdAnalyticsType::Interstitial: return "interstitial";
        case AdAnalyticsType::OfferWall: return "offer_wall";
        case AdAnalyticsType::Banner: return "banner";
    }
    return "unknown";
}

std::string_view ToString(AdNoAdReason reason) {
    switch (reason) {
        case AdNoAdReason::Undefined: return "undefined";
        case AdNoAdReason::Unknown: return "unknown";
        case AdNoAdReason::Offline: return "offline";
        case AdNoAdReason::NoFill: return "no_fill";
        case AdNoAdReason::InternalError: return "internal_error";
        case AdNoAdReason::InvalidRequest: return "invalid_request";
        case AdNoAdReason::UnableToPrecache: return "unable_to_precache";
    }
    return "unknown";
}

namespace {

// Takes the id apart from the left: cut at the next colon, check the part, drop it with its colon.
// "race:start" passes with two parts; "race::start" fails on its empty middle part, "race:" on its
// empty last one, and "a:b:c:d:e:f" when the sixth part raises the count to 6. An empty id fails
// as one empty part.
bool ValidDesignEventId(std::string_view id) {
    constexpr size_t kMaxParts = 5, kMaxPart = 64;
    size_t parts = 0;
    while (true) {
        const size_t colon = id.find(':');
        // With no colon left, colon is npos and substr takes the whole rest, so the last part
        // passes the same checks before the loop returns.
        const std::string_view part = id.substr(0, colon);
        // Sizes are in bytes, so a non-ASCII character in UTF-8 uses up more than one of the 64.
        if (part.empty() || part.size() > kMaxPart || ++parts > kMaxParts) return false;
        if (colon == std::string_view::npos) return true;
        id.remove_prefix(colon + 1);
    }
}

}  // namespace

LocalProgressionAnalyticsSdk::LocalProgressionAnalyticsSdk(ServiceContext context)
    : LocalService(std::move(context), "progression") {}

void LocalProgressionAnalyticsSdk::SetVerboseLog(bool verbose) {
    Record("SetVerboseLog", CallArgs().Add("verbose", verbose).Take());
}

void LocalProgressionAnalyticsSdk::Initialize() {
    // The keys are masked here already, since the recorder's own search passes over values of 8
    // characters or fewer.
    Record("Initialize", CallArgs()
                             .Add("gameKey", AccountSettings::Masked(AccountSettings::AnalyticsGameKey()))
                             .Add("secretKey", AccountSettings::Masked(AccountSettings::AnalyticsSecretKey()))
                             .Take());
    sessionRunning = true;
    // Counts calls, not sessions: two calls in a row leave one session running and a count of 2.
    ++initializeCount;
}

void LocalProgressionAnalyticsSdk::EndSession() {
    Record("EndSession");
    // Ad subscriptions stay in place: revenue that arrives after this is still recorded, with
    // accepted false.
    sessionRunning = false;
}

void LocalProgressionAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
    Record("AddProgressionEvent", CallArgs()
                                      .Add("status", ToString(status))
                                      .Add("progression", progression)
                                      .Add("accepted", sessionRunning)
                                      .Take());
}

void LocalProgressionAnalyticsSdk::AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type,
                                              std::string_view network, std::string_view placement) {
    Record("AddAdEvent", CallArgs()
                             .Add("action", ToString(action))
                             .Add("adType", ToString(type))
                             .Add("network", network)
                             .Add("placement", placement)
                             .Add("accepted", sessionRunning)
                             .Take());
}

void LocalProgressionAnalyticsSdk::AddAdEvent(AdAnalyticsAction action, AdAnalyticsType type,
                                              std::string_view network, std::string_view placement,
                                              AdNoAdReason reason) {
    // Same call name as the overload without a reason; a reader of the record tells them apart by
    // the noAdReason member.
    Record("AddAdEvent", CallArgs()
                             .Add("action", ToString(action))
                             .Add("adType", ToString(type))
                             .Add("network", network)
                             .Add("placement", placement)
                             .Add("noAdReason", ToString(reason))
                             .Add("accepted", sessionRunning)
                             .Take());
}

bool LocalProgressionAnalyticsSdk::AddDesignEvent(std::string_view eventId) {
    // A refused event is recorded as well, and the caller gets the same verdict as the record.
    // False can mean no session or a malformed id; only the first can change on a retry with the
    // same id.
    const bool accepted = sessionRunning && ValidDesignEventId(eventId);
    RecordFlat("AddDesignEvent", {FlatArg::Of("eventId", eventId), FlatArg::Of("accepted", accepted)});
    return accepted;
}

void LocalProgressionAnalyticsSdk::SubscribeToAdImpressions(AdMediationSdk& ads) {
    Record("SubscribeToAdImpressions");
    // Compared by address. A repeated subscription is recorded but adds no handlers, as a second
    // set would record every impression twice.
    if (std::find(subscribed.begin(), subscribed.end(), &ads) != subscribed.end()) return;
    subscribed.push_back(&ads);
    // The handler outlives neither stand-in in practice, but the registry may replace this one
    // first: it then finds its token gone.
    std::weak_ptr<int> token = LifeToken();
    // Each format has its own event, so one handler is added for each.
    for (AdFormat format : kAllAdFormats) {
        ads.RevenuePaid(format).Add([this, token](const std::string&, const AdInfo& ad) {
            // Must stay ahead of Record, which uses this object's members.
            if (token.expired()) return;
            // The session is checked when the impression is paid, not when the subscription was
            // made, so subscribing before Initialize works.
            Record("ImpressionRevenue", CallArgs()
                                            .Add("format", ToString(ad.format))
                                            .Add("network", ad.networkName)
                                            .Add("revenue", ad.revenue)
                                            .Add("accepted", sessionRunning)
                                            .Take());
        });
    }
}

}  // namespace engine
