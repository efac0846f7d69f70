#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

/// Reading a file that the player or a content author controls. Anything may stand at a path in a
/// profile or a content folder: a FIFO (a plain open waits for a writer for ever), a link to
/// /dev/zero (endless), a device, a folder, a file of gigabytes. The game reads only regular files
/// of at most the size given, and says what it found instead.
struct RegularFileRead {
    enum class Outcome {
        Read,
        Missing,          // nothing at the path
        NotRegular,       // a FIFO, a device, a socket or a folder: `found` says which
        TooLarge,         // `found` gives its size in bytes
        Unreadable,       // `found` gives the system's reason
    };
    Outcome outcome = Outcome::Missing;
    /// The file's bytes when read.
    std::string text;
    /// What stood there instead of a readable regular file, for messages: "a FIFO", "5242880 bytes",
    /// "Permission denied".
    std::string found;

    explicit operator bool() const { return outcome == Outcome::Read; }
    /// "a regular file of at most 1 MiB, found a FIFO" and the like; empty when read.
    std::string Problem(std::size_t maxBytes) const;
};

/// Opens `path` without waiting (so a FIFO cannot block), checks the opened file itself (so it
/// cannot be swapped between a check and the read) and reads at most `maxBytes`. Links are
/// followed; the file they lead to must pass the same checks.
RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

/// The same checks without opening the file (`text` stays empty), for files that a library opens
/// itself (the preferences' database and its log).
RegularFileRead CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

/// "4 MiB", "512 KiB", "100 bytes", for the limits in messages.
std::string SizeText(std::size_t bytes);

}  // namespace engine
