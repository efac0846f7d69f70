/*
 * Collects content issues in the order they are added and words them for reading, one line each;
 * an empty field or found text is left out along with its punctuation.
 */
#include "content/ContentReport.h"

#include <utility>

std::string ContentIssue::Text() const {
    std::string text = file + ": ";
    if (!field.empty()) text += field + ": ";
    text += "expected " + expected;
    if (!found.empty()) text += ", found " + found;
    return text;
}

void ContentReport::Add(std::string file, std::string field, std::string expected, std::string found) {
    issues.push_back({std::move(file), std::move(field), std::move(expected), std::move(found)});
}

std::string ContentReport::Text() const {
    std::string text;
    for (const ContentIssue& issue : issues) text += issue.Text() + "\n";
    return text;
}
