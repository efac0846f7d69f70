#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// How the local stand-ins of the outside services behave, read from `<profile>/services.json`.
/// Every member is optional; a missing file means the defaults below (everything works, ads fill,
/// consent is granted). Seconds are real seconds. Example:
///
///     {"ads": {"fill": false, "loadErrorCode": 204, "loadSeconds": 2},
///      "remoteConfig": {"fetchSucceeds": true, "values": {"int_ad_delay_android": 30}},
///      "consent": {"granted": false},
///      "network": {"reachability": "none"}}
struct AdSettings {
    bool fill = true;              // a load finds an ad
    double initSeconds = 0.2;      // from InitializeSdk to its initialised event
    double loadSeconds = 0.5;      // from a load to its loaded or failed event
    int loadErrorCode = 204;       // the code of a failed load (204: no fill)
    int displayErrorCode = 0;      // non-zero: a shown ad fails to display with this code
    bool watchToReward = true;     // false: the player closes the ad before the reward
    double watchSeconds = 1.0;     // from display to reward and close
    double revenue = 0.0021;       // US dollars paid per ad shown
    std::string networkName = "LocalNetwork";
    std::string countryCode = "US";
    std::string rewardLabel = "reward";
    int rewardAmount = 1;

    template <class V>
    void Visit(V& v) {
        v("fill", fill);
        v("initSeconds", initSeconds);
        v("loadSeconds", loadSeconds);
        v("loadErrorCode", loadErrorCode);
        v("displayErrorCode", displayErrorCode);
        v("watchToReward", watchToReward);
        v("watchSeconds", watchSeconds);
        v("revenue", revenue);
        v("networkName", networkName);
        v("countryCode", countryCode);
        v("rewardLabel", rewardLabel);
        v("rewardAmount", rewardAmount);
    }
};

struct AnalyticsSettings {
    int dependencyStatus = 0;  // the dependency check's answer: 0 available, anything else not
    double dependencySeconds = 0.1;

    template <class V>
    void Visit(V& v) {
        v("dependencyStatus", dependencyStatus);
        v("dependencySeconds", dependencySeconds);
    }
};

struct RemoteConfigSettings {
    bool fetchSucceeds = true;
    double fetchSeconds = 0.5;
    std::string failureReason = "error";  // of a failed fetch: "error" or "throttled"
    /// The values the service holds for this player: the "values" object of the file.
    std::vector<std::pair<std::string, int64_t>> values;

    template <class V>
    void Visit(V& v) {
        v("fetchSucceeds", fetchSucceeds);
        v("fetchSeconds", fetchSeconds);
        v("failureReason", failureReason);
    }
};

struct ConsentSettings {
    bool granted = true;                  // the player's answer in the dialog
    double answerSeconds = 0.5;           // how long the player takes to answer
    bool privacyOptionsRequired = false;  // whether the settings must offer the privacy form
    bool remember = true;                 // false: the dialog asks again at every start
    bool privacyFormShows = true;         // false: the privacy-options form fails to load

    template <class V>
    void Visit(V& v) {
        v("granted", granted);
        v("answerSeconds", answerSeconds);
        v("privacyOptionsRequired", privacyOptionsRequired);
        v("remember", remember);
        v("privacyFormShows", privacyFormShows);
    }
};

struct SocialSettings {
    bool initSucceeds = true;
    double initSeconds = 0.2;

    template <class V>
    void Visit(V& v) {
        v("initSucceeds", initSucceeds);
        v("initSeconds", initSeconds);
    }
};

struct AttributionSettings {
    double responseSeconds = 0.3;  // from StartSdk to its request-response notice
    int responseStatusCode = 200;

    template <class V>
    void Visit(V& v) {
        v("responseSeconds", responseSeconds);
        v("responseStatusCode", responseStatusCode);
    }
};

struct NetworkSettings {
    /// "auto" (the machine's own answer), "none", "carrier" or "local".
    std::string reachability = "auto";

    template <class V>
    void Visit(V& v) {
        v("reachability", reachability);
    }
};

struct ServiceSettings {
    AdSettings ads;
    AnalyticsSettings analytics;
    RemoteConfigSettings remoteConfig;
    ConsentSettings consent;
    SocialSettings social;
    AttributionSettings attribution;
    NetworkSettings network;

    /// Every delay (the members named …Seconds) lies from 0 to this; a section with a delay
    /// outside it is refused whole.
    static constexpr double kMaxDelaySeconds = 120.0;
};

/// Reads the text of a services file over `settings`. Each faulty section is logged (naming
/// `source`, the member and what was expected) and keeps its previous values; the others apply.
/// Returns false when anything was wrong.
bool ReadServiceSettings(std::string_view text, ServiceSettings& settings, std::string_view source);

/// The settings the stand-ins consult at each call. With a file, a change to the file while the
/// game runs is picked up (checked at most every kRecheckInterval), so a tester can, for example,
/// cut the network or stop ads from filling by editing it.
class ServiceSettingsStore {
public:
    static constexpr std::chrono::milliseconds kRecheckInterval{250};
    /// The settings file is read only when it is a regular file of at most this size (a few KiB
    /// in practice); anything else is reported and the previous settings stay.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// The defaults, or what a test puts in.
    explicit ServiceSettingsStore(ServiceSettings settings = {});
    /// Reads `file` now if it exists; defaults otherwise.
    explicit ServiceSettingsStore(std::filesystem::path file);

    const ServiceSettings& Get();
    /// For tests and the developer tools: changes apply to the next call of a stand-in. A later
    /// change of the file overrides the members the file names.
    ServiceSettings& Edit() { return settings; }
    const std::filesystem::path& File() const { return file; }
    /// Reads the file now if it changed since it was last read, without waiting for the interval.
    void Refresh();
    /// Settings that win over the file for as long as this store lives (a headless run's chosen
    /// ad behaviour, say): `patch` is applied now and again after every read of the file, and
    /// the file itself is left as it is. Patches apply in the order they were added.
    void Override(std::function<void(ServiceSettings&)> patch);

private:

    ServiceSettings settings;
    std::filesystem::path file;
    std::filesystem::file_time_type seenWrite{};
    bool seenFile = false;
    std::chrono::steady_clock::time_point nextCheck{};
    std::vector<std::function<void(ServiceSettings&)>> overrides;
};

}  // namespace engine
