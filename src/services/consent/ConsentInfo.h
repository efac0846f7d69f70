#pragma once

#include <cstdint>

namespace Velmoran::GDPR {

/// Whether consent rules apply to this player.
enum class ConsentState : int32_t {
    Unknown = 0,
    Applies = 1,
    DoesNotApply = 2,
};

/// The player's consent as the consent flow settled it. Before the flow finishes the defaults
/// grant both, so services that start early may run.
struct ConsentInfo {
    Velmoran::GDPR::ConsentState ConsentState = Velmoran::GDPR::ConsentState::Unknown;
    bool ConsentVerified = false;
    bool AnalyticsConsentGiven = true;
    bool AdvertiseConsentGiven = true;

    ConsentInfo() = default;
    explicit ConsentInfo(Velmoran::GDPR::ConsentState state) : ConsentState(state) {}
    ConsentInfo(Velmoran::GDPR::ConsentState state, bool verified, bool analytics, bool advertise)
        : ConsentState(state), ConsentVerified(verified), AnalyticsConsentGiven(analytics),
          AdvertiseConsentGiven(advertise) {}
};

}  // namespace Velmoran::GDPR
