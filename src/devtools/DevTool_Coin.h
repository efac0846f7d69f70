#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/DevToolMain.h"
#include "platform/scene/Ref.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

class CharacterData;
class VehicleData;

/// Sets the coin total, and resets every shop's ownership.
class DevTool_Coin : public DevToolMain {
public:
    engine::Ref<engine::InputField> inputField;
    CharacterData* characterData = nullptr;
    std::vector<VehicleData*> vehicleDatas;
    /// Where a refused input says why (may be unset).
    engine::Ref<engine::Text> message;

    /// The typed coins into the game record (the menu's save then stores it). An empty input
    /// changes nothing; anything but a decimal integer from 0 to kMaxCoins is refused with a
    /// message on the page and changes nothing either.
    void Save() override;
    /// Every vehicle's and the characters' ownership back to the start (skin 0 and character 0
    /// owned and selected), each stored.
    void RESETSHOPDATA();

    static constexpr int kMaxCoins = 999999999;
    /// The coins `text` stands for: decimal digits only, 0 to kMaxCoins; nullopt otherwise.
    static std::optional<int> ParseCoins(std::string_view text);
};
