/*
 * Turns what happens in a run into JSON lines and hands them to a file, to a list in memory, or to
 * both. Event, Scene and Save pair with a static builder that composes the text, and the finished
 * line goes through Write, which adds the newline for the file alone. With neither outlet in use
 * nothing is formatted.
 */
#include "sim/RunTrace.h"

#include <charconv>
#include <cmath>

#include "core/EventTrace.h"

namespace {

// Leaves the object open: the callers append their own fields and the closing brace.
std::string Head(uint64_t frame, double time, std::string_view kind) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"time\":" + TraceNumber(time) + ",\"kind\":";
    EventTrace::AppendQuoted(line, kind);
    return line;
}

}  // namespace

// NaN fails the comparison with itself and an infinity minus itself is NaN, so both become null,
// as JSON has no text for them. 3.14999998 becomes 3.15; 0.0001 may come out as 1e-04, and the "e"
// keeps ".0" from being added.
std::string TraceNumber(double value) {
    if (!(value == value) || value - value != 0) return "null";
    value = std::round(value * 10000.0) / 10000.0;  // game time is a float: its last digits are noise
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, r.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

RunTrace::~RunTrace() {
    if (file) std::fclose(file);
}

// A second call closes the earlier file first. After a failure the handle is null, so IsOpen is
// false and the destructor has nothing to close.
bool RunTrace::Open(const std::filesystem::path& path) {
    if (file) std::fclose(file);
    file = std::fopen(path.string().c_str(), "w");
    return file != nullptr;
}

std::string RunTrace::EventLine(uint64_t frame, double time, std::string_view name, const std::vector<std::string>& args) {
    std::string line = Head(frame, time, "event") + ",\"name\":";
    EventTrace::AppendQuoted(line, name);
    line += ",\"args\":[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ',';
        // Appended as it stands, so each argument must already be valid JSON text, quotes
        // included.
        line += args[i];
    }
    return line + "]}";
}

std::string RunTrace::SceneLine(uint64_t frame, double time, std::string_view name) {
    std::string line = Head(frame, time, "scene") + ",\"name\":";
    EventTrace::AppendQuoted(line, name);
    return line + "}";
}

std::string RunTrace::SaveLine(uint64_t frame, double time, std::string_view key, bool isInt, int intValue,
                               std::string_view text) {
    std::string line = Head(frame, time, "save") + ",\"key\":";
    EventTrace::AppendQuoted(line, key);
    line += ",\"value\":";
    if (isInt)
        line += std::to_string(intValue);
    else
        EventTrace::AppendQuoted(line, text);
    return line + "}";
}

void RunTrace::Event(uint64_t frame, double time, std::string_view name, const std::vector<std::string>& args) {
    if (file || keepLines) Write(EventLine(frame, time, name, args));
}
void RunTrace::Scene(uint64_t frame, double time, std::string_view name) {
    if (file || keepLines) Write(SceneLine(frame, time, name));
}
void RunTrace::Save(uint64_t frame, double time, std::string_view key, bool isInt, int intValue, std::string_view text) {
    if (file || keepLines) Write(SaveLine(frame, time, key, isInt, intValue, text));
}

void RunTrace::Write(std::string line) {
    if (file) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
    }
    if (keepLines) lines.push_back(std::move(line));
}
