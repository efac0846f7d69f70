/*
 * Puts one entry of each kind into a private folder and passes each through ReadRegularFile and
 * CheckRegularFile under the same cap. One table holds the expected outcome and the wording of
 * what was found. The fixture makes a new folder for each test and removes it with its contents
 * afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using engine::RegularFileRead;
using Outcome = RegularFileRead::Outcome;

struct RegularFileTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs this writable buffer, and
        // afterwards the string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "racer-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
};

TEST_F(RegularFileTest, OnlyARegularFileWithinTheCapIsReadAndTheRestSaysWhatStoodThere) {
    constexpr std::size_t kCap = 16;
    Write("small", "{\"a\":1}");
    Write("at-cap", std::string(kCap, 'x'));
    Write("over-cap", std::string(kCap + 1, 'x'));
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // a plain open would wait here for a writer
    fs::create_directory(dir / "folder");
    // Links are judged by their target: this one must be reported as a character device, since
    // reading it would never reach an end.
    fs::create_symlink("/dev/zero", dir / "endless");
    fs::create_symlink(dir / "small", dir / "link-to-small");
    const struct {
        const char* name;
        Outcome outcome;
        const char* found;
    } cases[] = {
        {"small", Outcome::Read, ""},
        {"at-cap", Outcome::Read, ""},
        {"link-to-small", Outcome::Read, ""},
        {"over-cap", Outcome::TooLarge, "17 bytes"},
        {"fifo", Outcome::NotRegular, "a FIFO"},
        {"folder", Outcome::NotRegular, "a folder"},
        {"endless", Outcome::NotRegular, "a character device"},
        {"missing", Outcome::Missing, "nothing"},
    };
    for (const auto& c : cases) {
        const RegularFileRead read = engine::ReadRegularFile(dir / c.name, kCap);
        EXPECT_EQ(read.outcome, c.outcome) << c.name;
        EXPECT_EQ(read.found, c.found) << c.name;
        EXPECT_EQ(engine::CheckRegularFile(dir / c.name, kCap).outcome, c.outcome) << c.name;
        if (read) {
            std::ifstream in(dir / c.name, std::ios::binary);
            EXPECT_EQ(read.text, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        } else {
            // A refused file must leave no partial text behind, even when it is only one byte over
            // the cap.
            EXPECT_TRUE(read.text.empty()) << c.name;
        }
    }
    EXPECT_EQ(engine::ReadRegularFile(dir / "fifo", 4 * 1024 * 1024).Problem(4 * 1024 * 1024),
              "expected a regular file of at most 4 MiB, found a FIFO");
}

}  // namespace
