/*
 * Checks the rules of the shop that a single value cannot show, such as an unlock level against
 * the number of levels, so the content must have been read completely before. CheckShopContent
 * runs the vehicle half and then the driver half. Both only add to the report and carry on, and
 * the content itself is left unchanged.
 */
#include <string>

#include "content/ContentParsers.h"
#include "shop/ShopLayout.h"
#include "shop/SocialVideoPage.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void CheckVehicleShop(const Content& c, ContentReport& report) {
    for (size_t i = 0; i < c.vehicles.size(); ++i) {
        const VehicleContent& v = c.vehicles[i];
        const std::string at = ContentReader::At("vehicles", i);
        // Only too few skins are reported; more skins than tiles pass.
        if (v.skins.size() < kShopSkinTiles)
            report.Add("vehicles.json", ContentReader::Join(at, "skins"),
                       "at least " + std::to_string(kShopSkinTiles) + " skins (one per tile of the vehicle shop)",
                       std::to_string(v.skins.size()));
        // The last level itself is allowed: with a levelCount of 50, 50 passes and 51 is reported.
        if (v.unlockedLevelIndex > c.game.levelCount)
            report.Add("vehicles.json", ContentReader::Join(at, "unlockedLevelIndex"),
                       "a level from 0 to game.json's levelCount " + std::to_string(c.game.levelCount) +
                           " (a later one would never unlock)",
                       std::to_string(v.unlockedLevelIndex));
    }
}

void CheckCharacterShop(const Content& c, ContentReport& report) {
    bool anySocialVideo = false;
    for (size_t i = 0; i < c.characters.size(); ++i) {
        const CharacterContent& character = c.characters[i];
        const std::string at = ContentReader::At("characters", i);
        if (i == 0 && character.socialVideo)
            report.Add("characters.json", ContentReader::Join(at, "socialVideo"),
                       "false for the first driver (owned from the start)", "true");
        anySocialVideo = anySocialVideo || character.socialVideo;
        // The search finds nothing in an empty line as well as in one made of blanks, so both are
        // reported.
        if (character.line.find_first_not_of(" \t\r\n") == std::string::npos)
            report.Add("characters.json", ContentReader::Join(at, "line"), "a line the driver says (not blank)",
                       Quoted(character.line));
    }
    // Checked after the loop because the address matters only if some driver unlocks through it.
    if (anySocialVideo && !IsSocialVideoAddress(c.socialVideoPage))
        report.Add("characters.json", "socialVideoPage",
                   "an https:// address with a host (the social-video drivers unlock there)", Quoted(c.socialVideoPage));
}

}  // namespace

void CheckShopContent(const Content& content, ContentReport& report) {
    CheckVehicleShop(content, report);
    CheckCharacterShop(content, report);
}
