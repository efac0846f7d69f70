#pragma once

#include <filesystem>

/// `racer validate`: reads and checks every content file; prints each issue (file, field, what was
/// expected) on stderr and a one-line count on stdout. Returns 0 when the content is sound, 2 when not.
int RunValidate(const std::filesystem::path& contentDir);
