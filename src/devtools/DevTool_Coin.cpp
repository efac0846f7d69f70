/*
 * Turns typed text into the coin total of the game record and puts the shops' ownership back to
 * the start. Save changes only the record in memory, whereas RESETSHOPDATA stores each shop record
 * itself and needs no menu save.
 */
#include "devtools/DevTool_Coin.h"

#include "core/CharacterData.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/VehicleData.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

std::optional<int> DevTool_Coin::ParseCoins(std::string_view text) {
    // Nine digits at most fit kMaxCoins; a longer run of digits is out of range anyway.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int coins = 0;
    // "507" builds up as 5, 50, 507; the length check above keeps this within int.
    for (char c : text) coins = coins * 10 + (c - '0');
    return coins;
}

void DevTool_Coin::Save() {
    engine::InputField* field = inputField.Get();
    if (!field || field->GetText().empty()) return;
    const std::string& text = field->GetText();
    const std::optional<int> coins = ParseCoins(text);
    // The message is settled before the record is looked up, so a refusal is explained even
    // without a game record; accepted input clears an older message.
    if (engine::Text* shown = message.Get())
        shown->SetText(coins ? "" : "Coins: expected a whole number from 0 to " + std::to_string(kMaxCoins) +
                                        ", found '" + text + "'");
    if (!coins || !gameManager || !gameManager->gameData) return;
    gameManager->gameData->coin = *coins;
}

void DevTool_Coin::RESETSHOPDATA() {
    for (VehicleData* vehicle : vehicleDatas) {
        if (!vehicle) continue;
        vehicle->Reset();
        vehicle->Save();
    }
    if (characterData) {
        characterData->Reset();
        characterData->Save();
    }
}
