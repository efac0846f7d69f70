/*
 * Backs the static Application calls with one shared state object that holds the settings, the
 * overrides and the last URL. A URL is checked, recorded, logged and only then, if allowed, passed
 * to a separate opener process. A text resource name is checked, joined to the resources folder
 * and tried as two file names, with what went wrong gathered into a single error. Reachability and
 * the resources folder prefer a value set by the caller and otherwise work out the answer on each
 * call.
 */
#include "platform/app/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"
#include "platform/storage/RegularFile.h"

#ifndef RACER_APP_VERSION
#define RACER_APP_VERSION "0.1.0"
#endif
#ifndef RACER_APP_IDENTIFIER
#define RACER_APP_IDENTIFIER "com.racer.game"
#endif

extern char** environ;

namespace engine {

namespace {

struct AppState {
    std::string lastOpenedURL;
    bool launchOpener = false;
    std::optional<NetworkReachability> reachabilityOverride;
    std::filesystem::path resourcesFolder;
    int targetFrameRate = -1;
};

// Built on first use, so calls made while other static objects are being initialised still find a
// constructed state.
AppState& State() {
    static AppState state;
    return state;
}

// Compares plain ASCII ranges, so the result does not depend on the locale. The first character of
// a scheme must be a letter.
bool IsSchemeChar(char c, bool first) {
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return alpha;
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// A scheme, then nothing a terminal, a shell or an argument parser could read as more than one
// URL: no control characters, spaces or DEL.
const char* UrlProblem(std::string_view url) {
    if (url.empty()) return "it is empty";
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "it has no scheme (such as https:)";
    // The letter-first rule also refuses a leading '-', which the opener could take for an option.
    for (size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(url[i], i == 0)) return "its scheme has a character other than letters, digits, + - .";
    // The bytes are read as unsigned because, where char is signed, UTF-8 bytes from 0x80 up would
    // be negative and count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "it holds a space or a control character";
    // Null means the URL is accepted; the other results are string literals, so the caller has
    // nothing to free.
    return nullptr;
}

void LaunchOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets an empty standard input, so it cannot take input from the game's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    // posix_spawnp wants non-const pointers, hence the writable copy of the program name and the
    // cast. The list must end with a null pointer.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Looks xdg-open up on PATH and returns the error number directly, which is why strerror gets
    // this value and not errno.
    int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("Application: cannot start xdg-open for " + url + ": " + std::strerror(error));
        return;
    }
    // Reap the opener when it ends so that it leaves no zombie behind; it usually hands the URL
    // over and exits at once.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt waitpid before the child ends; only that case is retried.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Uses Linux's link to the running executable, so the folder does not depend on where the game was
// started. If the link cannot be read, the current directory stands in.
std::filesystem::path ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// Text resources are short; a larger file at a resource's name is no resource of ours.
constexpr std::size_t kMaxTextResourceBytes = 4 * 1024 * 1024;

// The text, or nothing with `problems` told what stood there instead (a missing file says nothing).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& problems) {
    RegularFileRead read = ReadRegularFile(path, kMaxTextResourceBytes);
    if (read) return std::move(read.text);
    // Each problem starts with "; " because the caller appends the collected text to the end of
    // its own message.
    if (read.outcome != RegularFileRead::Outcome::Missing)
        problems += "; " + path.string() + ": " + read.Problem(kMaxTextResourceBytes);
    return std::nullopt;
}

}  // namespace

const std::string& Application::Version() {
    // A static string lets the function return a reference that stays valid after the call.
    static const std::string version = RACER_APP_VERSION;
    return version;
}

const std::string& Application::Identifier() {
    static const std::string identifier = RACER_APP_IDENTIFIER;
    return identifier;
}

std::string Application::StorePage() { return std::string(RACER_STORE_PAGE_PREFIX) + Identifier(); }

void Application::OpenURL(std::string_view url) {
    if (const char* problem = UrlProblem(url)) {
        Log::Error("Application: not opening URL '" + std::string(url) + "': " + problem);
        return;
    }
    // Recording comes before launching, so LastOpenedURL holds the URL even when the opener is off
    // or fails to start.
    AppState& s = State();
    s.lastOpenedURL = std::string(url);
    Log::Info("Application: open URL " + s.lastOpenedURL);
    if (s.launchOpener) LaunchOpener(s.lastOpenedURL);
}

const std::string& Application::LastOpenedURL() { return State().lastOpenedURL; }

void Application::SetLaunchOpener(bool launch) { State().launchOpener = launch; }

NetworkReachability Application::InternetReachability() {
    const AppState& s = State();
    if (s.reachabilityOverride) return *s.reachabilityOverride;
    return ClassifyReachability(ListInterfaceAddresses());
}

void Application::SetReachabilityOverride(std::optional<NetworkReachability> reachability) {
    State().reachabilityOverride = reachability;
}

std::optional<std::string> Application::LoadTextResource(std::string_view name) {
    if (!IsSafeResourceName(name)) {
        Log::Error("Application: text resource name '" + std::string(name) +
                   "' is not a relative name inside the resources folder");
        return std::nullopt;
    }
    std::filesystem::path folder = ResourcesFolder();
    std::filesystem::path exact = folder / std::string(name);
    std::string problems;
    if (auto text = ReadWholeFile(exact, problems)) return text;
    std::filesystem::path withTxt = exact;
    // Appends to the whole name and does not replace an extension: "a.json" becomes "a.json.txt".
    withTxt += ".txt";
    if (auto text = ReadWholeFile(withTxt, problems)) return text;
    // Reached only when both names failed, so a resource found under the second name logs no error
    // about the first.
    Log::Error("Application: text resource '" + std::string(name) + "' not found: expected " + exact.string() +
               " or " + withTxt.string() + problems);
    return std::nullopt;
}

std::filesystem::path Application::ResourcesFolder() {
    const AppState& s = State();
    if (!s.resourcesFolder.empty()) return s.resourcesFolder;
    const char* content = std::getenv("RACER_CONTENT_DIR");
    // A variable that is set but empty counts as unset; otherwise the folder would become the
    // relative path "resources".
    if (content && *content) return std::filesystem::path(content) / "resources";
    return ProgramFolder() / "content" / "resources";
}

void Application::SetResourcesFolder(std::filesystem::path folder) { State().resourcesFolder = std::move(folder); }

int Application::TargetFrameRate() { return State().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

}  // namespace engine
