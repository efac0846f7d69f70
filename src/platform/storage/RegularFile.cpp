/*
 * Reads whole files, or just examines them, while refusing anything that is not a regular file
 * within the caller's byte limit. Reading opens the file first and checks the open descriptor,
 * then loads its bytes; the check-only path uses stat and holds no descriptor. Both report
 * failures as an outcome plus a description, which Problem turns into a message.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something that is not a regular file";
}

/// Closes the descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

RegularFileRead Failed(RegularFileRead::Outcome outcome, std::string found) {
    RegularFileRead result;
    result.outcome = outcome;
    result.found = std::move(found);
    return result;
}

// Opens for reading without blocking and checks what was opened; `size` is its length.
RegularFileRead OpenChecked(const std::filesystem::path& path, std::size_t maxBytes, Descriptor& file,
                            std::size_t& size) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here before its type could
    // be checked. O_NOCTTY keeps a terminal from becoming the controlling one.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failed(RegularFileRead::Outcome::Missing, "nothing");
        return Failed(RegularFileRead::Outcome::Unreadable, std::strerror(error));
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the file checked is the one read even if the path is
    // replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) return Failed(RegularFileRead::Outcome::Unreadable, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Failed(RegularFileRead::Outcome::NotRegular, KindOf(info.st_mode));
    size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) return Failed(RegularFileRead::Outcome::TooLarge, std::to_string(size) + " bytes");
    RegularFileRead result;
    result.outcome = RegularFileRead::Outcome::Read;
    return result;
}

}  // namespace

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * 1024;
    // Larger units are used only when exact: 65536 gives "64 KiB", but 1536 stays "1536 bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string RegularFileRead::Problem(std::size_t maxBytes) const {
    if (outcome == Outcome::Read) return {};
    return "expected a regular file of at most " + SizeText(maxBytes) + ", found " + found;
}

RegularFileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    Descriptor file;
    std::size_t size = 0;
    RegularFileRead result = OpenChecked(path, maxBytes, file, size);
    if (!result) return result;
    // The file may grow while it is read: one byte past the cap tells.
    result.text.resize(std::min(size, maxBytes) + 1);
    std::size_t got = 0;
    while (got < result.text.size()) {
        const ssize_t n = ::read(file.fd, result.text.data() + got, result.text.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failed(RegularFileRead::Outcome::Unreadable, std::strerror(errno));
        }
        got += static_cast<std::size_t>(n);
        // A full buffer means the file outgrew its reported size, so it doubles, up to one byte
        // past the limit. With a limit of 100 and a reported size of 10, the buffer goes 11, 22,
        // 44, 88, 101; filling 101 ends the loop as too large.
        if (got == result.text.size() && got <= maxBytes) result.text.resize(std::min(maxBytes + 1, got * 2));
    }
    if (got > maxBytes) return Failed(RegularFileRead::Outcome::TooLarge, "more than " + std::to_string(maxBytes) + " bytes");
    // Drops the unused tail, also when the file shrank or ended early.
    result.text.resize(got);
    return result;
}

RegularFileRead CheckRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Looked at, never opened: closing a descriptor of a database would drop the locks that the
    // process's own connections hold on it.
    struct stat info {};
    // stat follows links, so a link is judged by its target and a dangling one counts as missing.
    // The answer holds only for this moment, and text stays empty.
    if (::stat(path.c_str(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failed(RegularFileRead::Outcome::Missing, "nothing");
        return Failed(RegularFileRead::Outcome::Unreadable, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) return Failed(RegularFileRead::Outcome::NotRegular, KindOf(info.st_mode));
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return Failed(RegularFileRead::Outcome::TooLarge, std::to_string(info.st_size) + " bytes");
    RegularFileRead result;
    result.outcome = RegularFileRead::Outcome::Read;
    return result;
}

}  // namespace engine
