#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("racer");
    std::shared_ptr<spdlog::logger> file;
    Log::Listener listener;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Info: return spdlog::level::info;
        case Log::Level::Warning: return spdlog::level::warn;
        case Log::Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

void Write(Log::Level level, std::string_view message) {
    LogState& s = State();
    s.console->log(ToSpd(level), "{}", message);
    if (s.file) s.file->log(ToSpd(level), "{}", message);
    if (s.listener) s.listener(level, message);
}

}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) {
        s.file->flush();
        spdlog::drop(s.file->name());
        s.file.reset();
    }
    if (path.empty()) return;
    try {
        s.file = spdlog::basic_logger_mt("racer-file", path);
        s.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        s.console->error("cannot write the log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(Level level) { State().console->set_level(ToSpd(level)); }

void Log::SetListener(Listener listener) { State().listener = std::move(listener); }

}  // namespace engine
