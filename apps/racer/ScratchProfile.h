#pragma once

#include <filesystem>

/// A fresh profile folder under the system's temporary folder, removed with everything in it at
/// the end of the scope: headless runs without --profile never read or change the player's own
/// saved game. `Dir()` is empty when no folder could be made.
class ScratchProfile {
public:
    explicit ScratchProfile(const char* purpose);
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

    const std::filesystem::path& Dir() const { return dir; }

private:
    std::filesystem::path dir;
};
