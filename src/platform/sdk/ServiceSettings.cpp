/*
 * Turns the JSON text of a services file into settings, one section at a time, and keeps a store
 * of them current while the game runs. Text is parsed, each known section is read into a copy and
 * checked, and only a copy without errors replaces the old section. The store polls the file's
 * write time from its getter, rereads the file on a change, then applies its list of patches again
 * so that they win over what the file says.
 */
#include "platform/sdk/ServiceSettings.h"

#include <cmath>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Record.h"
#include "platform/storage/RegularFile.h"

namespace engine {

namespace {

// A delay must be a real number of seconds from 0 to the cap: a service that answers after a day
// is no test of anything, and it would outlast every level (a headless run gives up on a level
// after ten minutes of game time).
bool CheckSeconds(std::string_view name, double value, std::string& error) {
    // Both ends are allowed: 0 and 120 pass, while -0.1, 120.5, NaN and infinity fall through to
    // the message.
    if (std::isfinite(value) && value >= 0 && value <= ServiceSettings::kMaxDelaySeconds) return true;
    error = std::string(name) + ": expected seconds from 0 to " +
            WriteJson(JsonValue::MakeReal(ServiceSettings::kMaxDelaySeconds)) + ", found " +
            WriteJson(JsonValue::MakeReal(value));
    return false;
}

// The match is exact, case included. With "error" and "throttled" allowed, the value "Throttled"
// gives: failureReason: expected one of "error" "throttled", found "Throttled".
bool CheckOneOf(std::string_view name, const std::string& value, std::initializer_list<std::string_view> allowed,
                std::string& error) {
    for (std::string_view a : allowed)
        if (value == a) return true;
    error = std::string(name) + ": expected one of";
    for (std::string_view a : allowed) error += " \"" + std::string(a) + "\"";
    error += ", found \"" + value + "\"";
    return false;
}

// An empty result means the section is valid. The chain stops at the first bad delay, so the text
// holds one problem only, and the truth value of the chain itself is not needed. Revenue may be
// negative but must be finite.
std::string Validate(const AdSettings& s) {
    std::string e;
    CheckSeconds("initSeconds", s.initSeconds, e) && CheckSeconds("loadSeconds", s.loadSeconds, e) &&
        CheckSeconds("watchSeconds", s.watchSeconds, e);
    if (e.empty() && !std::isfinite(s.revenue)) e = "revenue: expected a finite number";
    return e;
}
std::string Validate(const AnalyticsSettings& s) {
    std::string e;
    CheckSeconds("dependencySeconds", s.dependencySeconds, e);
    return e;
}
std::string Validate(const RemoteConfigSettings& s) {
    std::string e;
    CheckSeconds("fetchSeconds", s.fetchSeconds, e) &&
        CheckOneOf("failureReason", s.failureReason, {"error", "throttled"}, e);
    return e;
}
std::string Validate(const ConsentSettings& s) {
    std::string e;
    CheckSeconds("answerSeconds", s.answerSeconds, e);
    return e;
}
std::string Validate(const SocialSettings& s) {
    std::string e;
    CheckSeconds("initSeconds", s.initSeconds, e);
    return e;
}
std::string Validate(const AttributionSettings& s) {
    std::string e;
    CheckSeconds("responseSeconds", s.responseSeconds, e);
    return e;
}
std::string Validate(const NetworkSettings& s) {
    std::string e;
    CheckOneOf("reachability", s.reachability, {"auto", "none", "carrier", "local"}, e);
    return e;
}

// The "values" object of the remote configuration: names to 64-bit integers.
std::string ReadRemoteValues(const JsonValue& section, RemoteConfigSettings& s) {
    // An absent "values" leaves the current list alone, whereas an empty object replaces it with
    // an empty list.
    const JsonValue* values = section.Find("values");
    if (!values) return {};
    if (values->kind != JsonValue::Kind::Object) return "values: expected an object, found " + values->Describe();
    std::vector<std::pair<std::string, int64_t>> read;
    for (const JsonMember& m : values->members) {
        int64_t v = 0;
        if (!m.value.ToInt64(v)) return "values." + m.name + ": expected a 64-bit integer, found " + m.value.Describe();
        // A name met again drops its earlier entry, so the last one wins and names stay unique:
        // a=1, b=2, a=3 ends as b=2, a=3.
        std::erase_if(read, [&](const auto& p) { return p.first == m.name; });
        read.emplace_back(m.name, v);
    }
    s.values = std::move(read);
    return {};
}

// Works on a copy, so an error found halfway leaves the target untouched. The check covers the
// merged section, including members the file does not name. A loadSeconds of 200 under "ads" is
// logged as the source, then "ads.loadSeconds:" and the reason.
template <class Section>
bool ReadSection(const JsonValue& value, Section& target, std::string_view name, std::string_view source) {
    Section copy = target;
    std::string error;
    if (JsonReadResult r = OverwriteFromJsonValue(copy, value); !r) error = r.error;
    if constexpr (std::is_same_v<Section, RemoteConfigSettings>)
        if (error.empty()) error = ReadRemoteValues(value, copy);
    if (error.empty()) error = Validate(copy);
    if (!error.empty()) {
        Log::Error(std::string(source) + ": " + std::string(name) + "." + error + "; that section keeps its " +
                   "previous values");
        return false;
    }
    target = std::move(copy);
    return true;
}

}  // namespace

bool ReadServiceSettings(std::string_view text, ServiceSettings& settings, std::string_view source) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed.Ok()) {
        Log::Error(std::string(source) + ": " + parsed.error + "; the services keep their previous settings");
        return false;
    }
    if (parsed.value.kind != JsonValue::Kind::Object) {
        Log::Error(std::string(source) + ": expected a JSON object at the top level, found " +
                   parsed.value.Describe());
        return false;
    }
    bool ok = true;
    for (const JsonMember& m : parsed.value.members) {
        const std::string& n = m.name;
        // The &= operator does not short-circuit, so a section is still read after an earlier one
        // failed. An unknown name only warns and leaves the result true.
        if (n == "ads") ok &= ReadSection(m.value, settings.ads, n, source);
        else if (n == "analytics") ok &= ReadSection(m.value, settings.analytics, n, source);
        else if (n == "remoteConfig") ok &= ReadSection(m.value, settings.remoteConfig, n, source);
        else if (n == "consent") ok &= ReadSection(m.value, settings.consent, n, source);
        else if (n == "social") ok &= ReadSection(m.value, settings.social, n, source);
        else if (n == "attribution") ok &= ReadSection(m.value, settings.attribution, n, source);
        else if (n == "network") ok &= ReadSection(m.value, settings.network, n, source);
        else Log::Warning(std::string(source) + ": unknown section \"" + n + "\" is ignored");
    }
    return ok;
}

// The file path stays empty here, which is how Get knows never to look at the disk.
ServiceSettingsStore::ServiceSettingsStore(ServiceSettings initial) : settings(std::move(initial)) {}

ServiceSettingsStore::ServiceSettingsStore(std::filesystem::path path) : file(std::move(path)) { Refresh(); }

const ServiceSettings& ServiceSettingsStore::Get() {
    if (!file.empty()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextCheck) {
            // Set before the refresh, so a missing or unreadable file also waits out the interval
            // instead of being tried at every call.
            nextCheck = now + kRecheckInterval;
            Refresh();
        }
    }
    return settings;
}

void ServiceSettingsStore::Refresh() {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Forgetting that the file was seen makes it be read again when it comes back, even with the
    // same write time.
    if (!std::filesystem::exists(status)) {
        // A file removed while the game runs leaves the last settings in force.
        seenFile = false;
        return;
    }
    const auto written = std::filesystem::last_write_time(file, ec);
    // If the time cannot be read, nothing is marked as seen and the next check tries again.
    if (ec || (seenFile && written == seenWrite)) return;
    seenFile = true;
    // Noted before the read, so a faulty file is reported once for each change, not at every
    // check.
    seenWrite = written;
    const RegularFileRead read = ReadRegularFile(file, kMaxFileBytes);
    if (!read) {
        Log::Error(file.string() + ": " + read.Problem(kMaxFileBytes) + "; the services keep their previous settings");
        return;
    }
    // Starts from the current settings, so members the file does not name keep their values. The
    // result of the read is ignored because the sections that passed must still apply. Patches run
    // last, before the finished copy becomes visible.
    ServiceSettings updated = settings;
    ReadServiceSettings(read.text, updated, file.string());
    for (const auto& patch : overrides) patch(updated);
    settings = std::move(updated);
}

void ServiceSettingsStore::Override(std::function<void(ServiceSettings&)> patch) {
    // Calling an empty std::function throws, so one must not enter the list that every reread runs
    // through.
    if (!patch) return;
    patch(settings);
    overrides.push_back(std::move(patch));
}

}  // namespace engine
