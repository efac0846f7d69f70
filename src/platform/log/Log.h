#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// The game's log. Only Log.cpp includes the logging library (it is slow to compile).
/// Messages go to standard error and, once a profile is open, to <profile>/racer.log.
class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    /// The profile's log grows to this size, then becomes racer.1.log (the older ones move up to
    /// racer.<kKeptOldFiles>.log, the oldest is dropped) and a fresh file starts.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr std::size_t kKeptOldFiles = 3;

    /// Also writes every message to this file from now on (the profile's log), each line as on
    /// standard error and flushed at once; an empty path stops that. A path that cannot be
    /// written, or holds no regular file, is reported on standard error and left alone.
    static void SetFile(const std::string& path);
    /// Messages below this level are dropped (tests and `racer sim` keep the console quiet).
    static void SetConsoleLevel(Level level);
    /// Sees every message as it is written (tests assert on the log through this).
    using Listener = std::function<void(Level, std::string_view)>;
    static void SetListener(Listener listener);
};

}  // namespace engine
