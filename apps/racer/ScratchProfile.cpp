#include "ScratchProfile.h"

#include <stdlib.h>

#include <string>
#include <system_error>

ScratchProfile::ScratchProfile(const char* purpose) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string("racer-") + purpose + "-XXXXXX")).string();
    // mkdtemp makes the folder itself, so two runs at once never share one.
    if (mkdtemp(pattern.data())) dir = pattern;
}

ScratchProfile::~ScratchProfile() {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
