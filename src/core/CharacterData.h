#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

/// Which driver characters the player owns and which one drives, plus the character shop's
/// authored data. One shared record for the whole run. Only `data` is stored, as JSON under the
/// record's name, which must be unique among the records.
class CharacterData {
public:
    /// The stored part: exactly these two members.
    struct DATA {
        int characterSelectedIndex = 0;
        /// One entry per character; true = owned.
        std::vector<bool> characterEnabled;

        template <class V>
        void Visit(V& v) {
            v("characterSelectedIndex", characterSelectedIndex);
            v("characterEnabled", characterEnabled);
        }
    };

    static constexpr const char* kDefaultName = "CharacterData";

    explicit CharacterData(std::string name = kDefaultName) : name(std::move(name)) {}

    DATA data;
    /// Authored, never stored: shop icon, coin price, and whether the social-video follow button
    /// unlocks it instead of coins, per character.
    std::vector<std::shared_ptr<const engine::Sprite>> characterSprites;
    std::vector<int> skinPrices;
    std::vector<bool> tiktokCharacter;

    /// The storage key.
    const std::string& Name() const { return name; }

    void Save() const;
    /// Overwrites `data` from storage (a stored array keeps its stored length); with nothing stored,
    /// stores `data` as it is.
    void Load();
    /// Only the first character owned and selected. Does not save.
    void Reset();

private:
    std::string name;
};
