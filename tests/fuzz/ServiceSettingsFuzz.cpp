// The services settings reader (`<profile>/services.json`) on any text: whatever the file says,
// the stand-ins are left with settings they can run on.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

bool IsDelay(double seconds) { return std::isfinite(seconds) && seconds >= 0; }

bool IsOneOf(const std::string& value, std::initializer_list<std::string_view> allowed) {
    for (std::string_view a : allowed)
        if (value == a) return true;
    return false;
}

void CheckUsable(const engine::ServiceSettings& s) {
    FUZZ_CHECK(IsDelay(s.ads.initSeconds) && IsDelay(s.ads.loadSeconds) && IsDelay(s.ads.watchSeconds));
    FUZZ_CHECK(std::isfinite(s.ads.revenue));
    FUZZ_CHECK(IsDelay(s.analytics.dependencySeconds));
    FUZZ_CHECK(IsDelay(s.remoteConfig.fetchSeconds));
    FUZZ_CHECK(IsOneOf(s.remoteConfig.failureReason, {"error", "throttled"}));
    FUZZ_CHECK(IsDelay(s.consent.answerSeconds));
    FUZZ_CHECK(IsDelay(s.social.initSeconds));
    FUZZ_CHECK(IsDelay(s.attribution.responseSeconds));
    FUZZ_CHECK(IsOneOf(s.network.reachability, {"auto", "none", "carrier", "local"}));
    // A remote value is named once: a later duplicate in the file replaces the earlier one.
    for (size_t i = 0; i < s.remoteConfig.values.size(); ++i)
        for (size_t j = i + 1; j < s.remoteConfig.values.size(); ++j)
            FUZZ_CHECK(s.remoteConfig.values[i].first != s.remoteConfig.values[j].first);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ServiceSettings settings;
    const bool ok = engine::ReadServiceSettings(text, settings, "services.json");
    CheckUsable(settings);
    // Read again over what the first read left: a file that read cleanly reads cleanly again.
    const bool again = engine::ReadServiceSettings(text, settings, "services.json");
    FUZZ_CHECK(again == ok);
    CheckUsable(settings);
    return 0;
}
