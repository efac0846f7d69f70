#pragma once

#include <string>
#include <vector>

/// One thing wrong with the content: the file (relative to content/), the field inside it (a path
/// such as "platforms[2].terrain"; empty for the file as a whole), what was expected there and what
/// was found (empty when nothing was).
struct ContentIssue {
    std::string file;
    std::string field;
    std::string expected;
    std::string found;

    /// "levels/3.json: platforms[2].terrain: expected the id of a terrain of terrains.json, found \"lava\""
    std::string Text() const;
};

/// The issues found while reading and checking content, in the order they were found.
class ContentReport {
public:
    void Add(std::string file, std::string field, std::string expected, std::string found = "");
    bool Ok() const { return issues.empty(); }
    const std::vector<ContentIssue>& Issues() const { return issues; }
    /// Every issue's text, one per line.
    std::string Text() const;

private:
    std::vector<ContentIssue> issues;
};
