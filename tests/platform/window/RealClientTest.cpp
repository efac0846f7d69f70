/*
 * Runs the windowed loop against a private X server and lets a separate process move the mouse,
 * click and press a key. The order is fixed: find the programs, start the server, wait for its
 * socket, point the environment at it, then open the window. The input process is started from
 * inside the frame callback, because RunWindowed does not return while the loop runs. The callback
 * ends the loop once both click and key have arrived, or after 20 seconds. Child and ScopedEnv
 * undo the processes and variables on any exit from the test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Keyboard.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/RunWindowed.h"

// POSIX leaves this declaration to the program. Handing it to posix_spawn passes on the variables
// as they stand at that moment, so xdotool sees the DISPLAY set below.
extern char** environ;

using namespace engine;

namespace {

std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The bound includes the size itself, so a trailing colon still yields its empty entry. An
    // empty entry leaves the bare name, which is looked up in the current directory.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(start, end == std::string::npos ? std::string::npos : end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

/// A child process, ended (SIGTERM) and reaped when it goes out of scope.
struct Child {
    // -1 stands for no child; the destructor acts on positive ids only.
    pid_t pid = -1;
    Child() = default;
    explicit Child(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which outlive the spawn call. The array must
        // end in a null pointer.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn does not search PATH, so argv[0] must be a full path. It returns its error,
        // and a failure may leave pid unspecified, hence the reset.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(Child&& o) noexcept : pid(o.pid) { o.pid = -1; }
    Child& operator=(Child&& o) noexcept {
        // The swap hands the previous child to the expiring object, whose destructor ends it.
        std::swap(pid, o.pid);
        return *this;
    }
    ~Child() {
        // kill with -1 would signal every process this user may signal, so the guard is essential.
        // A child that has already exited keeps its id until waitpid, so the signal cannot hit a
        // stranger.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

/// The environment of one variable, put back as it was at the end of the scope.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const std::string& value) : name(std::move(n)) {
        // Copied into a string at once, since the setenv that follows may invalidate the pointer.
        // No value means the variable was unset, which differs from set but empty.
        if (const char* v = std::getenv(name.c_str())) old = v;
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

// A real X server and real input: the window, the input pump and the interface together, as a
// player's click and key reach them.
TEST(RealClient, ClickAndKeyFromOutsideReachTheInterfaceUnderXvfb) {
    auto xvfb = FindProgram("Xvfb");
    auto xdotool = FindProgram("xdotool");
    if (!xvfb || !xdotool) GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool)";

    int display = -1;
    for (int n = 91; n < 140 && display < 0; ++n)
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
            !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            display = n;
    ASSERT_GE(display, 0) << "no free display number";
    const std::string name = ":" + std::to_string(display);
    // Declared before the variables and the input process, so it is destroyed after them and the
    // display outlives its clients.
    Child server({*xvfb, name, "-screen", "0", "640x800x24", "-nolisten", "tcp"});
    ASSERT_GT(server.pid, 0);
    const auto socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // Waits at most 100 × 50 ms, five seconds, for the server to accept clients.
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(socket)) << "Xvfb did not start";
    ScopedEnv displayVar("DISPLAY", name);
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");

    World world;
    Canvas* canvas = Canvas::Create("Canvas");
    canvas->SetReferenceResolution({300, 400});
    RectTransform* rect = CreateUiNode("Start", &canvas->GetTransform(), {100, 80});
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({100, 50});  // screen x 100..200, y 50..130 from the bottom
    rect->GetGameObject().AddComponent<Image>()->SetColor({0.1f, 0.8f, 0.2f, 1});
    int clicks = 0;
    rect->GetGameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    WindowOptions options;
    // The process id makes the title unique, so the search by name finds this window.
    options.title = "racer real client " + std::to_string(getpid());
    options.size = WindowSize{300, 400};
    bool spacePressed = false;
    Color buttonPixel;
    Child driverProcess;
    auto start = std::chrono::steady_clock::now();
    int code = RunWindowed(world, options, [&](WindowFrame& f) {
        // The button's centre is (150, 90) from the bottom; xdotool counts from the top, so y is
        // 400 - 90 = 310.
        if (f.index == 3)
            driverProcess = Child({*xdotool, "search", "--sync", "--name", options.title, "mousemove", "--window", "%1",
                                   "150", "310", "click", "1", "key", "space"});
        // WasPressed holds for one frame only, and click and key may arrive in different frames,
        // so the press is remembered.
        spacePressed = spacePressed || Keyboard::WasPressed(Key::Space);
        if (clicks > 0 && spacePressed) {
            // Read here because the window is gone once RunWindowed returns.
            buttonPixel = ReadFramePixels().At(150, 90);
            return false;
        }
        return std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(clicks, 1) << "the click at the button's centre went through the pointer path";
    EXPECT_TRUE(spacePressed);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_GT(buttonPixel.g, 0.6f) << "the button is drawn where it was clicked";
    EXPECT_LT(buttonPixel.r, 0.3f);
}

}  // namespace
