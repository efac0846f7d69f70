#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/storage/Json.h"

namespace test {

/// The game's own content folder (the build passes it to every test).
inline std::filesystem::path GameContentDir() {
    const char* dir = std::getenv("RACER_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}

/// A copy of the game's content in a temporary folder, to break on purpose.
struct ContentCopy {
    std::filesystem::path dir;

    ContentCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        dir = pattern;
        std::filesystem::copy(GameContentDir(), dir, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(dir); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    std::string Read(const std::string& file) const {
        std::ifstream in(dir / file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    /// Parses the file, lets `edit` change the tree, writes it back.
    void Edit(const std::string& file, const std::function<void(engine::JsonValue&)>& edit) const {
        engine::JsonParseResult parsed = engine::ParseJson(Read(file));
        if (!parsed.Ok()) throw std::runtime_error(file + " does not parse");
        edit(parsed.value);
        Write(file, engine::WriteJson(parsed.value, engine::JsonStyle::Pretty));
    }
};

/// The member of that name (which must exist), for edits.
inline engine::JsonValue& At(engine::JsonValue& object, const std::string& name) {
    for (engine::JsonMember& m : object.members)
        if (m.name == name) return m.value;
    throw std::runtime_error("no member " + name);
}
inline void Remove(engine::JsonValue& object, const std::string& name) {
    std::erase_if(object.members, [&](const engine::JsonMember& m) { return m.name == name; });
}

}  // namespace test
