/*
 * Drives the process-wide Log against files in a fresh temporary folder and compares what reaches
 * the file with what reaches standard error. The fixture makes the folder and detaches the log
 * afterwards, while a capture object redirects standard error at descriptor level. The tests cover
 * matching output, rotation by size, and paths that are not regular files. Log keeps its settings
 * between calls, so a test must restore what it changes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;

struct LogFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "racer-log-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the folder path can only be
        // taken from pattern after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // Detached before the folder is deleted, so the next test does not begin with a log path
        // inside a removed folder.
        Log::SetFile({});
        fs::remove_all(dir);
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Standard error as the game writes it, captured through a temporary file.
struct StderrCapture {
    std::FILE* file = std::tmpfile();
    // Members initialize in declaration order before the constructor body, so this copy still
    // refers to the real standard error when dup2 replaces it.
    int saved = ::dup(STDERR_FILENO);
    StderrCapture() { ::dup2(::fileno(file), STDERR_FILENO); }
    // Ends the redirection and returns the captured lines. Nothing else restores standard error,
    // and the file is closed here, so call it exactly once per capture.
    std::vector<std::string> Stop() {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        // The duplicated descriptor shares its file offset with this stream, which therefore
        // stands at the end of what was written.
        std::rewind(file);
        std::vector<std::string> lines;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, file)) {
            std::string line(buffer);
            if (!line.empty() && line.back() == '\n') line.pop_back();
            // The console colours the level; the text is the same.
            for (const char* code : {"\x1b[32m", "\x1b[33m\x1b[1m", "\x1b[31m\x1b[1m", "\x1b[m"})
                for (size_t at; (at = line.find(code)) != std::string::npos;) line.erase(at, std::string(code).size());
            lines.push_back(line);
        }
        std::fclose(file);
        return lines;
    }
};

TEST_F(LogFileTest, TheProfilesLogHoldsTheLinesOfStandardErrorAsTheyAreWritten) {
    const fs::path file = dir / "racer.log";
    StderrCapture console;
    Log::SetFile(file.string());
    Log::Info("the game starts");
    Log::Warning("stored record 'data' holds values this game cannot play");
    Log::Error("a FIFO at services.json");
    // Read while the log is still open: nothing waits for a flush at exit.
    const std::vector<std::string> written = Lines(file);
    const std::vector<std::string> shown = console.Stop();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written, shown);
    EXPECT_NE(written[1].find("[racer] [warning] stored record 'data'"), std::string::npos) << written[1];
    EXPECT_NE(written[2].find("[racer] [error] a FIFO at services.json"), std::string::npos) << written[2];
}

TEST_F(LogFileTest, ALongLogIsRotatedBySizeAndKeepsItsNewestLines) {
    const fs::path file = dir / "racer.log";
    Log::SetFile(file.string());
    Log::SetConsoleLevel(Log::Level::Error);  // the console need not show the flood
    const std::string line(1000, 'x');
    // Each line exceeds 1000 bytes, so this writes more than five files' worth. With a limit of
    // 1,000,000 bytes it would be 5000 lines; only four files may remain, so rotation has to
    // discard some.
    const int lines = static_cast<int>(5 * Log::kMaxFileBytes / line.size());
    for (int i = 0; i < lines; ++i) Log::Info(line + std::to_string(i));
    Log::SetConsoleLevel(Log::Level::Info);
    Log::SetFile({});
    for (const char* name : {"racer.log", "racer.1.log", "racer.2.log", "racer.3.log"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_LE(fs::file_size(dir / name), Log::kMaxFileBytes) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "racer.4.log")) << "the oldest is dropped";
    const std::vector<std::string> newest = Lines(file);
    ASSERT_FALSE(newest.empty());
    // The last Info line must be in the current file although the console level was Error: that
    // level does not filter the file.
    EXPECT_NE(newest.back().find(line + std::to_string(lines - 1)), std::string::npos);
}

TEST_F(LogFileTest, AFifoOrAFolderWhereTheLogBelongsIsReportedAndNeverOpened) {
    ASSERT_EQ(mkfifo((dir / "fifo.log").c_str(), 0600), 0);  // opened for writing, it would wait for a reader
    fs::create_directory(dir / "folder.log");
    for (const char* name : {"fifo.log", "folder.log"}) {
        // Capturing begins before SetFile so that the complaint is caught whichever call writes
        // it. Exactly two lines are expected: one complaint and the message itself.
        StderrCapture console;
        Log::SetFile((dir / name).string());
        Log::Error("still going");
        const std::vector<std::string> shown = console.Stop();
        ASSERT_EQ(shown.size(), 2u) << name;
        EXPECT_NE(shown[0].find("cannot write the log file " + (dir / name).string() + ": expected a regular file"),
                  std::string::npos)
            << shown[0];
        EXPECT_NE(shown[1].find("still going"), std::string::npos);
    }
}

}  // namespace
