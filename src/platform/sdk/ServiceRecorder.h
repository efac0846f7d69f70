#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Json.h"

namespace engine {

/// The arguments of one call to an outside service, in the order they were given.
class CallArgs {
public:
    CallArgs& Add(std::string_view name, std::string_view value);
    CallArgs& Add(std::string_view name, const char* value) { return Add(name, std::string_view(value)); }
    CallArgs& Add(std::string_view name, int64_t value);
    CallArgs& Add(std::string_view name, int value) { return Add(name, static_cast<int64_t>(value)); }
    CallArgs& Add(std::string_view name, double value);
    CallArgs& Add(std::string_view name, bool value);
    CallArgs& Add(std::string_view name, JsonValue value);

    JsonValue Take() { return std::move(object); }
    const JsonValue& Value() const { return object; }

private:
    JsonValue object = JsonValue::MakeObject();
};

/// One argument of a call recorded without a JSON tree (ServiceRecorder::RecordFlat).
struct FlatArg {
    enum class Kind : std::uint8_t { Text, Real, Bool };
    std::string_view name;
    Kind kind = Kind::Text;
    std::string_view text;
    double real = 0;
    bool truth = false;

    static FlatArg Of(std::string_view name, std::string_view text) { return {name, Kind::Text, text, 0, false}; }
    static FlatArg Of(std::string_view name, double real) { return {name, Kind::Real, {}, real, false}; }
    /// Without it a literal text would pick the bool overload.
    static FlatArg Of(std::string_view name, const char* text) { return Of(name, std::string_view(text)); }
    static FlatArg Of(std::string_view name, bool truth) { return {name, Kind::Bool, {}, 0, truth}; }
};

/// One call that reached an outside service.
struct ServiceCall {
    std::string service;
    std::string call;
    JsonValue args;
    double time = 0;  // game seconds of the current world when it was made

    /// The argument of that name, or null.
    const JsonValue* Arg(std::string_view name) const { return args.Find(name); }
    /// A string argument's text, or "" when absent or not a string.
    std::string ArgText(std::string_view name) const;
};

/// What left the game: every stand-in writes each call it receives here, as one JSON line
///     {"service":"ads","call":"LoadRewardedAd","args":{"adUnitId":"0123…"},"time":12.5}
/// appended to a file (normally `<profile>/services.jsonl`) and flushed at once, so that a tester
/// reads it while the game runs and a crash loses nothing already written. Account values never
/// reach it in the clear: any argument text holding one has it replaced by its masked form
/// (AccountSettings::Masked). Each line is bounded: an argument text longer than
/// kMaxArgTextBytes keeps its start and says its length, and a line still past kMaxLineBytes has its
/// arguments replaced by a note of their size, so that a huge value passed on at every call cannot
/// fill the disk. Main thread only.
class ServiceRecorder {
public:
    static constexpr std::size_t kMaxArgTextBytes = 1024;
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;

    /// Records to memory only when asked (SetKeepCalls), to no file.
    ServiceRecorder() = default;
    /// Appends to `file`, creating it and its folder; a file that cannot be opened is logged once
    /// and the calls are then kept only in memory if asked.
    explicit ServiceRecorder(std::filesystem::path file);
    ~ServiceRecorder();
    ServiceRecorder(const ServiceRecorder&) = delete;
    ServiceRecorder& operator=(const ServiceRecorder&) = delete;

    void Record(std::string_view service, std::string_view call, JsonValue args = JsonValue::MakeObject());
    /// The same line as Record, for calls made often (a haptic tick at every physics step of a
    /// kerb): written straight into a buffer kept from call to call, so that a call allocates
    /// nothing. Kept calls, and texts that would be masked or shortened, go through Record.
    void RecordFlat(std::string_view service, std::string_view call, std::initializer_list<FlatArg> args);

    /// Keeps every call in memory too (tests read them through Calls()); off by default, since a
    /// long run would otherwise grow without bound.
    void SetKeepCalls(bool keep) { keepCalls = keep; }
    const std::vector<ServiceCall>& Calls() const { return calls; }
    /// The kept calls of one service, and of one call name when given.
    std::vector<const ServiceCall*> CallsOf(std::string_view service, std::string_view call = {}) const;
    void ClearCalls() { calls.clear(); }

    const std::filesystem::path& File() const { return file; }

    /// The line written for a call (also used by tests to check the format).
    static std::string Line(const ServiceCall& call);

private:
    /// Appends one line (with its newline) and flushes it; a failed write closes the file.
    void WriteLine(const std::string& text);

    std::filesystem::path file;
    std::string flatLine;
    std::FILE* out = nullptr;
    bool keepCalls = false;
    std::vector<ServiceCall> calls;
};

}  // namespace engine
