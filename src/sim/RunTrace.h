#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The trace of a headless run: one JSON object per line, in the order things happened.
///
///     {"frame":120,"time":2.0,"kind":"event","name":"VehicleChange","args":["SpeedBoat"]}
///     {"frame":0,"time":0.0,"kind":"scene","name":"A Level 1"}
///     {"frame":190,"time":3.15,"kind":"save","key":"data","value":"{\"levelCount\":20,...}"}
///
/// `frame` is the frame count and `time` the game time (seconds) when it happened; an event's
/// `args` are its arguments (enumerations by name, objects by their scene object's name); a
/// save's `value` is the stored text or number. The format is kept stable for tools that read it.
class RunTrace {
public:
    RunTrace() = default;
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    /// Writes to `path` (replaced); false when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return file != nullptr; }
    /// Also keeps every line in memory (tests read them back).
    void KeepLines(bool keep) { keepLines = keep; }
    const std::vector<std::string>& Lines() const { return lines; }

    void Event(uint64_t frame, double time, std::string_view name, const std::vector<std::string>& args);
    void Scene(uint64_t frame, double time, std::string_view name);
    void Save(uint64_t frame, double time, std::string_view key, bool isInt, int intValue, std::string_view text);

    /// The line texts, for tests (without the file).
    static std::string EventLine(uint64_t frame, double time, std::string_view name, const std::vector<std::string>& args);
    static std::string SceneLine(uint64_t frame, double time, std::string_view name);
    static std::string SaveLine(uint64_t frame, double time, std::string_view key, bool isInt, int intValue,
                                std::string_view text);

private:
    void Write(std::string line);
    std::FILE* file = nullptr;
    bool keepLines = false;
    std::vector<std::string> lines;
};

/// A number as the trace writes it: to 1/10000, the shortest text that reads back to that, with
/// ".0" added to whole numbers (2.0, not 2).
std::string TraceNumber(double value);
