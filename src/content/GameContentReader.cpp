#include <string>

#include "content/ContentLimits.h"
#include "content/ContentParsers.h"

using engine::JsonValue;

void ReadGameFile(const JsonValue& root, ContentReader& in, GameContent& out) {
    in.OnlyKnown(root, "", {"levelCount", "randomLevelList", "coin", "nickNames", "texts", "meterColors"});
    in.Int(root, "levelCount", "", out.levelCount, true, 1, 10000);
    in.Int(root, "coin", "", out.coin, true, 0, 1000000000);
    if (const JsonValue* list = in.Array(root, "randomLevelList", "", true)) {
        for (size_t i = 0; i < list->items.size(); ++i) {
            int level = 0;
            if (in.AsInt(list->items[i], ContentReader::At("randomLevelList", i), level, 1, 10000))
                out.randomLevelList.push_back(level);
        }
    }
    if (const JsonValue* names = in.Array(root, "nickNames", "", true)) {
        // The tag over the opponent is sized for the longest name and must show something.
        for (size_t i = 0; i < names->items.size(); ++i) {
            std::string name;
            if (in.AsName(names->items[i], ContentReader::At("nickNames", i), name, kLongestNickName))
                out.nickNames.push_back(name);
        }
    }
    if (const JsonValue* texts = in.Object(root, "texts", "", true)) {
        in.OnlyKnown(*texts, "texts", {"title", "tapToStart", "notPerfect"});
        in.String(*texts, "title", "texts", out.titleText, true);
        in.String(*texts, "tapToStart", "texts", out.tapToStartText, true);
        if (const JsonValue* remarks = in.Array(*texts, "notPerfect", "texts", true)) {
            for (size_t i = 0; i < remarks->items.size(); ++i) {
                std::string remark;
                if (in.AsString(remarks->items[i], ContentReader::At("texts.notPerfect", i), remark))
                    out.notPerfectTexts.push_back(remark);
            }
            if (remarks->items.empty()) in.Error("texts.notPerfect", "at least one remark", "an empty list");
        }
    }
    if (const JsonValue* colors = in.Array(root, "meterColors", "", true)) {
        for (size_t i = 0; i < colors->items.size(); ++i) {
            engine::Color c;
            if (in.AsColour(colors->items[i], ContentReader::At("meterColors", i), c)) out.meterColors.push_back(c);
        }
    }
}

void ReadCharactersFile(const JsonValue& root, ContentReader& in, Content& content) {
    in.OnlyKnown(root, "", {"characters", "socialVideoPage"});
    in.String(root, "socialVideoPage", "", content.socialVideoPage, true);
    std::vector<CharacterContent>& out = content.characters;
    const JsonValue* list = in.Array(root, "characters", "", true);
    if (!list) return;
    for (size_t i = 0; i < list->items.size(); ++i) {
        const JsonValue& c = list->items[i];
        const std::string at = ContentReader::At("characters", i);
        CharacterContent character;
        in.OnlyKnown(c, at, {"name", "price", "socialVideo", "look", "line"});
        in.Name(c, "name", at, character.name, true, kLongestName);
        in.Int(c, "price", at, character.price, true, 0, 10000000);
        in.Bool(c, "socialVideo", at, character.socialVideo, false);
        in.String(c, "line", at, character.line, true);
        if (const JsonValue* look = in.Object(c, "look", at, true)) {
            const std::string lp = ContentReader::Join(at, "look");
            in.OnlyKnown(*look, lp, {"skin", "outfit"});
            in.Colour(*look, "skin", lp, character.skin, true);
            in.Colour(*look, "outfit", lp, character.outfit, true);
        }
        out.push_back(std::move(character));
    }
}
