#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

namespace engine {

namespace {

// One logger, so that a message is formatted once (same time stamp) for every sink: standard
// error always, the profile's file once one is set.
struct LogState {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::logger> logger = MakeLogger(console);
    Log::Listener listener;

    static std::shared_ptr<spdlog::logger> MakeLogger(std::shared_ptr<spdlog::sinks::sink> console) {
        auto logger = std::make_shared<spdlog::logger>("racer", std::move(console));
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);  // a crash loses no line already logged
        return logger;
    }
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
    s.logger->log(ToSpd(level), "{}", message);
    if (s.listener) s.listener(level, message);
}

// Opening a FIFO for writing waits for a reader, and a device would swallow the log: only a
// regular file, or nothing yet, is written to.
bool IsRegularOrMissing(const std::string& path, std::string& found) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
    found = S_ISFIFO(info.st_mode) ? "a FIFO" : S_ISDIR(info.st_mode) ? "a folder" : "a device or socket";
    return false;
}

}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    if (s.file) {
        s.logger->flush();
        std::erase(s.logger->sinks(), s.file);
        s.file.reset();
    }
    if (path.empty()) return;
    if (std::string found; !IsRegularOrMissing(path, found)) {
        s.logger->error("cannot write the log file {}: expected a regular file, found {}", path, found);
        return;
    }
    try {
        s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxFileBytes, kKeptOldFiles);
        s.logger->sinks().push_back(s.file);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->error("cannot write the log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(Level level) { State().console->set_level(ToSpd(level)); }

void Log::SetListener(Listener listener) { State().listener = std::move(listener); }

}  // namespace engine
