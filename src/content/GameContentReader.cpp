/*
 * Copies the parsed JSON of the game settings and of the characters into content structures,
 * checking member names, types and ranges on the way. Problems go to the ContentReader and reading
 * carries on, so one pass can report several of them; the caller learns of them from the reader,
 * as nothing is returned. Plain list entries such as levels, names and colours are kept only if
 * they could be read. A character is kept even when one of its members was refused.
 */
#include <string>

#include "content/ContentLimits.h"
#include "content/ContentParsers.h"

using engine::JsonValue;

namespace {

// Test and variant names are keys of the stored assignment ("AssignedGroup_" + the test's name).
constexpr size_t kMostVariants = 16;
constexpr int kHeaviestWeight = 10000;

// A group without a usable "variants" array is dropped. One with any other error is still
// appended, so the names of later groups are compared with its name too.
void ReadABGroups(const JsonValue& list, ContentReader& in, std::vector<ABGroupContent>& out) {
    for (size_t i = 0; i < list.items.size(); ++i) {
        const JsonValue& g = list.items[i];
        const std::string at = ContentReader::At("abGroups", i);
        ABGroupContent group;
        in.OnlyKnown(g, at, {"name", "variants"});
        in.Name(g, "name", at, group.name, true, kLongestName);
        // The group is not in `out` yet, so a match is an earlier one and the error lands on the
        // second use. Empty names are passed over, or two groups without a name would also count
        // as duplicates.
        for (const ABGroupContent& earlier : out)
            if (!group.name.empty() && earlier.name == group.name)
                in.Error(ContentReader::Join(at, "name"), "a test name used once", "\"" + group.name + "\" again");
        const JsonValue* variants = in.Array(g, "variants", at, true);
        if (!variants) continue;
        const std::string vp = ContentReader::Join(at, "variants");
        // The sum of the weights: 1 and 3 give 4. Only a sum of 0 is refused, so a single variant
        // may have weight 0 as long as another has more.
        int lots = 0;
        for (size_t j = 0; j < variants->items.size(); ++j) {
            const JsonValue& v = variants->items[j];
            const std::string vat = ContentReader::At(vp, j);
            ABVariantContent variant;
            in.OnlyKnown(v, vat, {"name", "weight", "value"});
            in.Name(v, "name", vat, variant.name, true, kLongestName);
            in.Int(v, "weight", vat, variant.weight, true, 0, kHeaviestWeight);
            in.String(v, "value", vat, variant.value, true);
            for (const ABVariantContent& earlier : group.variants)
                if (!variant.name.empty() && earlier.name == variant.name)
                    in.Error(ContentReader::Join(vat, "name"), "a variant name used once in its test",
                             "\"" + variant.name + "\" again");
            lots += variant.weight;
            group.variants.push_back(std::move(variant));
        }
        // A draw needs two variants to choose between and at least one lot to draw.
        if (variants->items.size() < 2 || variants->items.size() > kMostVariants)
            in.Error(vp, "2 to " + std::to_string(kMostVariants) + " variants",
                     std::to_string(variants->items.size()));
        else if (lots == 0)
            in.Error(vp, "at least one variant with a weight above 0", "every weight 0");
        out.push_back(std::move(group));
    }
}

}  // namespace

// All members but "abGroups" are required. The lists are appended to, so `out` should come in with
// empty ones.
void ReadGameFile(const JsonValue& root, ContentReader& in, GameContent& out) {
    in.OnlyKnown(root, "", {"levelCount", "randomLevelList", "coin", "nickNames", "texts", "meterColors", "abGroups"});
    in.Int(root, "levelCount", "", out.levelCount, true, 1, 10000);
    in.Int(root, "coin", "", out.coin, true, 0, 1000000000);
    if (const JsonValue* list = in.Array(root, "randomLevelList", "", true)) {
        for (size_t i = 0; i < list->items.size(); ++i) {
            int level = 0;
            // A refused entry is left out instead of being stored as 0, so the list can end up
            // shorter than the one in the JSON. The upper bound is fixed and does not follow
            // levelCount.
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
            // Looks at the JSON list and not at notPerfectTexts: a list whose remarks were all
            // refused has already given an error for each and gets no further one here.
            if (remarks->items.empty()) in.Error("texts.notPerfect", "at least one remark", "an empty list");
        }
    }
    if (const JsonValue* colors = in.Array(root, "meterColors", "", true)) {
        for (size_t i = 0; i < colors->items.size(); ++i) {
            engine::Color c;
            // Colours keep their order; after a refused one the later colours move up by one
            // place.
            if (in.AsColour(colors->items[i], ContentReader::At("meterColors", i), c)) out.meterColors.push_back(c);
        }
    }
    if (const JsonValue* groups = in.Array(root, "abGroups", "", false)) ReadABGroups(*groups, in, out.abGroups);
}

// The order of the list matters beyond this reader: CheckCharacterShop treats the first character
// as the one owned from the start.
void ReadCharactersFile(const JsonValue& root, ContentReader& in, Content& content) {
    in.OnlyKnown(root, "", {"characters", "socialVideoPage"});
    in.String(root, "socialVideoPage", "", content.socialVideoPage, true);
    std::vector<CharacterContent>& out = content.characters;
    // Fetched after socialVideoPage has been stored, so the address is kept even if the list is
    // missing and the function returns early.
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
        // Without a usable "look" the character is still added, with the skin and outfit colours
        // that CharacterContent starts with.
        if (const JsonValue* look = in.Object(c, "look", at, true)) {
            const std::string lp = ContentReader::Join(at, "look");
            in.OnlyKnown(*look, lp, {"skin", "outfit"});
            in.Colour(*look, "skin", lp, character.skin, true);
            in.Colour(*look, "outfit", lp, character.outfit, true);
        }
        out.push_back(std::move(character));
    }
}
