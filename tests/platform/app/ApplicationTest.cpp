/*
 * Checks the application's identity, URL opening, network reachability and text resources through
 * static calls. Because those calls share process-wide state, the tests lean on scoped helpers
 * that make a temporary folder, collect logged errors or change an environment variable, and undo
 * it at the end of the scope. The fixture resets the application's own overrides after each test.
 * Refusals are checked from two sides: the result or recorded value, and the exact number of error
 * lines logged.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "racer-app-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code remove_all reports a failure without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    void Write(const fs::path& relative, const std::string& text) const {
        fs::create_directories((path / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the test goes on.
        std::ofstream(path / relative, std::ios::binary) << text;
    }
    fs::path path;
};

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The listener holds a pointer to this object, so the destructor has to unhook it before
        // the list of errors goes away. There is one listener at a time: clearing it doesn't bring
        // back an earlier one.
        Log::SetListener([this](Log::Level level, std::string_view message) {
            if (level == Log::Level::Error) errors.emplace_back(message);
        });
    }
    ~ErrorLog() { Log::SetListener(nullptr); }
    std::vector<std::string> errors;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied at once, since the pointer from getenv may not survive the
        // setenv below.
        if (const char* old = getenv(name)) previous = old;
        // A null value removes the variable for the test, which is not the same as setting it to
        // an empty string.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    // Empty when the variable didn't exist before, so the destructor removes it rather than
    // leaving it set to nothing.
    std::optional<std::string> previous;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so an override can't leak into the next test.
    void TearDown() override {
        Application::SetLaunchOpener(false);
        Application::SetReachabilityOverride(std::nullopt);
        Application::SetResourcesFolder({});
    }
};

TEST_F(ApplicationTest, BuildIdentityComesFromTheBuildSettings) {
    // At least two numbers joined by dots: "1.2" matches, a lone "1" does not.
    EXPECT_TRUE(std::regex_match(Application::Version(), std::regex(R"(\d+(\.\d+)+)"))) << Application::Version();
    EXPECT_TRUE(std::regex_match(Application::Identifier(), std::regex(R"([a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+)")))
        << Application::Identifier();
}

TEST_F(ApplicationTest, OpenURLRecordsWellFormedURLsAndRefusesTheRest) {
    ErrorLog log;
    Application::OpenURL("market://details?id=" + Application::Identifier());
    EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::Identifier());
    EXPECT_TRUE(log.errors.empty());

    // The last entry needs its length spelled out, or the string would stop before the zero byte:
    // 15 characters of URL plus the zero make 16.
    const std::string refused[] = {"", "details?id=x", ":x", "-https://x.test", "1http://x.test",
                                   "https://x.test/a b", "https://x.test/\n", std::string("https://x.test/\0a", 16)};
    for (const std::string& url : refused) {
        size_t before = log.errors.size();
        Application::OpenURL(url);
        // Exactly one more error for each refusal, while the last good URL stays recorded.
        EXPECT_EQ(log.errors.size(), before + 1) << url;
        EXPECT_EQ(Application::LastOpenedURL(), "market://details?id=" + Application::Identifier()) << url;
    }
}

TEST_F(ApplicationTest, OpenerGetsTheURLAsOneArgumentWithoutAShell) {
    TempFolder bin;
    fs::path out = bin.path / "args";
    bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.string() + ".tmp\"\nmv \"" +
                              out.string() + ".tmp\" \"" + out.string() + "\"\n");
    fs::permissions(bin.path / "xdg-open", fs::perms::owner_all);
    // The test's folder comes first so its xdg-open is the one found; the system folders stay for
    // mv.
    ScopedEnv path("PATH", (bin.path.string() + ":/usr/bin:/bin").c_str());

    // A shell would run parts of this URL and leave the file "pwned" behind. ${IFS} takes the
    // place of a space, which OpenURL refuses.
    const std::string url = "https://x.test/?a=1&b=$(touch${IFS}" + (bin.path / "pwned").string() + ");`id`|cat";
    Application::SetLaunchOpener(true);
    Application::OpenURL(url);
    // The opener is a separate process, so the test waits for its file: 500 tries of 10 ms, about
    // 5 s at most.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the opener never ran";
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    EXPECT_FALSE(fs::exists(bin.path / "pwned"));
}

TEST_F(ApplicationTest, MissingOpenerIsLoggedAndTheURLStillRecorded) {
    TempFolder empty;
    ScopedEnv path("PATH", empty.path.c_str());
    ErrorLog log;
    Application::SetLaunchOpener(true);
    Application::OpenURL("https://x.test/shop");
    EXPECT_EQ(Application::LastOpenedURL(), "https://x.test/shop");
    // Read right after the call with no waiting, so the failed launch has to be reported before
    // OpenURL returns.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("xdg-open"), std::string::npos) << log.errors[0];
}

TEST_F(ApplicationTest, ReachabilityOverrideWinsUntilCleared) {
    Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    Application::SetReachabilityOverride(std::nullopt);
    // The machine's real network is unknown here, so the expected value is worked out from its
    // live addresses.
    EXPECT_EQ(Application::InternetReachability(), ClassifyReachability(ListInterfaceAddresses()));
}

TEST_F(ApplicationTest, TextResourcesLoadByNameAndBadNamesAreLoggedErrors) {
    TempFolder content;
    content.Write("SdkReport-Android.txt", "a;;b;");
    content.Write("notes.json", "{\"k\":1}\n");
    content.Write("levels/intro.txt", "line 1\nline 2");
    content.Write("empty.txt", "");
    fs::create_directories(content.path / "folder");
    Application::SetResourcesFolder(content.path);
    ErrorLog log;

    struct Row {
        const char* name;
        std::optional<std::string> text;
    };
    // Names with and without an extension both load. An empty file gives an empty string, while a
    // missing file, a folder, an empty name or a path leading out of the folder gives no value.
    const Row rows[] = {
        {"SdkReport-Android", "a;;b;"},  {"notes.json", "{\"k\":1}\n"}, {"levels/intro", "line 1\nline 2"},
        {"empty", ""},                   {"missing", std::nullopt},     {"folder", std::nullopt},
        {"../outside", std::nullopt},    {"/etc/hostname", std::nullopt}, {"levels/../../x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        size_t before = log.errors.size();
        EXPECT_EQ(Application::LoadTextResource(row.name), row.text) << row.name;
        EXPECT_EQ(log.errors.size(), before + (row.text ? 0 : 1)) << row.name;
    }
}

TEST_F(ApplicationTest, ResourcesFolderDefaultsToTheContentFolder) {
    {
        ScopedEnv env("RACER_CONTENT_DIR", "/opt/racer/content");
        // The variable is read when the folder is asked for, not once at start-up: the same
        // process gets another answer below after it is unset.
        EXPECT_EQ(Application::ResourcesFolder(), fs::path("/opt/racer/content/resources"));
        Application::SetResourcesFolder("/tmp/chosen");
        EXPECT_EQ(Application::ResourcesFolder(), fs::path("/tmp/chosen"));
        // An empty path drops the chosen folder and brings the default back.
        Application::SetResourcesFolder({});
    }
    ScopedEnv env("RACER_CONTENT_DIR", nullptr);
    // The link /proc/self/exe names the running test program, so the default lies beside the
    // binary, whatever the working folder.
    EXPECT_EQ(Application::ResourcesFolder(), fs::read_symlink("/proc/self/exe").parent_path() / "content" / "resources");
}

}  // namespace
}  // namespace engine
