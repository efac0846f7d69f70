#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "content/ContentFixture.h"
#include "content/ContentLoader.h"
#include "content/ContentReport.h"

namespace test {

/// One way to break a copy of the game's content, and the issue the loader must report for it.
struct BrokenCase {
    const char* what;
    std::function<void(const ContentCopy&)> breakIt;
    // Every one of these must appear in one issue's text.
    std::string file, field, expected;
};

/// Breaks a fresh copy of the content for each case and expects the load to fail with an issue
/// naming that file, a field starting with that path, and that expectation.
inline void ExpectEachReported(std::span<const BrokenCase> cases) {
    for (const BrokenCase& c : cases) {
        ContentCopy copy;
        c.breakIt(copy);
        ContentReport report;
        EXPECT_FALSE(LoadContent(copy.dir, report)) << c.what;
        bool found = false;
        for (const ContentIssue& issue : report.Issues())
            found = found || (issue.file == c.file && issue.field.find(c.field) == 0 &&
                              issue.expected.find(c.expected) != std::string::npos);
        EXPECT_TRUE(found) << c.what << "; got:\n" << report.Text();
    }
}

}  // namespace test
