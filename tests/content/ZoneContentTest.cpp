/*
 * Checks that bad zones, hazards, teaching triggers and perfect zones are reported where they
 * stand. Four small builders turn JSON text into an edit of a content copy: Zones rewrites a
 * terrain in terrains.json, the other three rewrite one member of a level file. The table pairs
 * each edit with the file, field path and wording expected, and ExpectEachReported takes the
 * table. Some faults show only when files are read together, so the file reported is not always
 * the file edited.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/BrokenContent.h"
#include "content/ContentFixture.h"
#include "content/ContentLoader.h"

namespace {

using engine::JsonValue;

// Throws on malformed text because a fatal gtest assertion needs a function returning void. The
// message quotes the text, which points to the entry at fault in the table.
JsonValue Parsed(const std::string& text) {
    engine::JsonParseResult r = engine::ParseJson(text);
    if (!r.Ok()) throw std::runtime_error("bad test JSON: " + text);
    return r.value;
}

/// Terrain `index` of terrains.json gets these zones (and its look the members given).
std::function<void(const test::ContentCopy&)> Zones(size_t index, std::string zones, std::string look = "") {
    // Copies the texts into the returned function, which is called after this call's parameters
    // are gone.
    return [=](const test::ContentCopy& c) {
        c.Edit("terrains.json", [&](JsonValue& root) {
            JsonValue& t = test::At(root, "terrains").items[index];
            test::At(t, "zones") = Parsed(zones);
            // Without a look argument the terrain keeps the look it has in the game's file.
            if (!look.empty()) test::At(t, "look") = Parsed(look);
        });
    };
}

// Level `level` gets these hazards in place of its own. The number is the file name, so level 2 is
// levels/2.json, while the platforms named inside the hazards count from 0.
std::function<void(const test::ContentCopy&)> Hazards(int level, std::string hazards) {
    return [=](const test::ContentCopy& c) {
        c.Edit("levels/" + std::to_string(level) + ".json", [&](JsonValue& root) {
            // Removing first keeps the object from holding two members of the same name after the
            // append.
            test::Remove(root, "hazards");
            root.members.push_back({"hazards", Parsed(hazards)});
        });
    };
}

/// Level `level` gets these teaching triggers.
std::function<void(const test::ContentCopy&)> TeachingTriggers(int level, std::string triggers) {
    return [=](const test::ContentCopy& c) {
        c.Edit("levels/" + std::to_string(level) + ".json", [&](JsonValue& root) {
            // The old triggers go before the new ones are appended, so the level ends up with a
            // single "tutorial" member.
            test::Remove(root, "tutorial");
            root.members.push_back({"tutorial", Parsed(triggers)});
        });
    };
}

/// Level `level` gets this perfect zone (any JSON value).
std::function<void(const test::ContentCopy&)> PerfectZone(int level, std::string zone) {
    return [=](const test::ContentCopy& c) {
        c.Edit("levels/" + std::to_string(level) + ".json", [&](JsonValue& root) {
            // The text is parsed as JSON, so 80 becomes a number, while a text value needs its own
            // quotes inside the C++ string.
            test::Remove(root, "perfectZone");
            root.members.push_back({"perfectZone", Parsed(zone)});
        });
    };
}

using test::BrokenCase;

// Terrains in the game's file: 2 is water, 3 the sky gap, 5 the circuit. Level 2 drives rocks,
// asphalt, water, rocks, asphalt; level 1 uses only Motorcycle and SpeedBoat.
TEST(ZoneContent, BadZonesAndHazardsAreReportedWithFileFieldAndExpectation) {
    // Some numbers worked out: a friction zone that starts at 0.6 with length 0.6 ends at 1.2,
    // past the platform's end at 1; a volume with bottom 3 and top 1 is upside down. The water
    // entries that test something else keep a failArea at -9.6, so that its absence is not a
    // further fault. Water for a Tram is valid within terrains.json and fails only against level
    // 1, which has no Tram, so the report names levels/1.json and its platform. A platform index
    // of 9 or 4 lies past the end of its level's list.
    const BrokenCase cases[] = {
        {"an unknown zone type", Zones(5, R"([{"type": "lava"}])"), "terrains.json", "terrains[5].zones[0].type",
         "a zone type (water, sky"},
        {"water without its kind", Zones(2, R"([{"type": "water", "liftingForce": 8}, {"type": "failArea", "y": -9.6}])"),
         "terrains.json", "terrains[2].zones[0].kind", "a value (it is required)"},
        {"a lift beyond reason",
         Zones(2, R"([{"type": "water", "kind": "SpeedBoat", "liftingForce": 500}, {"type": "failArea", "y": -9.6}])"),
         "terrains.json", "terrains[2].zones[0].liftingForce", "a number from"},
        {"a member another zone type has",
         Zones(5, R"([{"type": "friction", "liftingForce": 2}])"), "terrains.json", "terrains[5].zones[0].liftingForce",
         "no such member"},
        {"a zone running off its platform", Zones(5, R"([{"type": "friction", "start": 0.6, "length": 0.6}])"),
         "terrains.json", "terrains[5].zones[0]", "a zone that ends within the platform"},
        {"a volume upside down", Zones(5, R"([{"type": "gravity", "liftingForce": 2, "bottom": 3, "top": 1}])"),
         "terrains.json", "terrains[5].zones[0].top", "a top above the bottom"},
        {"a sky gap that nothing catches", Zones(3, R"([{"type": "sky", "kind": "Glider", "liftingForce": 8}])"),
         "terrains.json", "terrains[3].zones", "a failArea zone"},
        {"a fail area under the water's bed",
         Zones(2, R"([{"type": "water", "kind": "SpeedBoat", "liftingForce": 8}, {"type": "failArea", "y": -20}])"),
         "terrains.json", "terrains[2].zones", "a failArea above the ground"},
        {"water that carries a kind the level lacks",
         Zones(2, R"([{"type": "water", "kind": "Tram", "liftingForce": 8}, {"type": "failArea", "y": -9.6}])"),
         "levels/1.json", "platforms[1].terrain", "a terrain whose water or sky carries one of the level's kinds"},
        {"a fail area placed as a hazard", Hazards(2, R"([{"type": "failArea", "platform": 0}])"), "levels/2.json",
         "hazards[0].type", "a hazard type (obstacle, flipRamp"},
        {"an obstacle on water", Hazards(2, R"([{"type": "obstacle", "platform": 2}])"), "levels/2.json",
         "hazards[0].platform", "a platform with ground at road height"},
        {"an obstacle reaching back past its platform",
         Hazards(2, R"([{"type": "obstacle", "platform": 0, "at": 0.1, "reach": 12}])"), "levels/2.json",
         "hazards[0].reach", "a reach that stays on its platform"},
        {"a ramp for a kind the level lacks", Hazards(2, R"([{"type": "flipRamp", "platform": 1, "kind": "Tram"}])"),
         "levels/2.json", "hazards[0].kind", "one of the level's kinds"},
        {"an obstacle with a ramp's member", Hazards(2, R"([{"type": "obstacle", "platform": 0, "maxMagnitude": 3}])"),
         "levels/2.json", "hazards[0].maxMagnitude", "no such member"},
        {"a perfect zone longer than a platform", PerfectZone(2, "80"), "levels/2.json", "perfectZone",
         "a perfect zone that fits on every platform after its counter's start"},
        {"a perfect zone of nothing", PerfectZone(2, "0"), "levels/2.json", "perfectZone", "a number from 1"},
        {"a perfect zone in words", PerfectZone(2, "\"short\""), "levels/2.json", "perfectZone", "a number"},
        {"a hazard past the last platform", Hazards(2, R"([{"type": "flipRamp", "platform": 9}])"), "levels/2.json",
         "hazards[0].platform", "the index of one of the level's platforms"},
        {"a teaching trigger past the last platform", TeachingTriggers(1, R"([{"platform": 4}])"), "levels/1.json",
         "tutorial[0].platform", "the index of one of the level's platforms"},
        {"a teaching trigger withholding a kind the level lacks", TeachingTriggers(1, R"([{"platform": 1, "kind": "Tram"}])"),
         "levels/1.json", "tutorial[0].kind", "one of the level's kinds"},
        {"a teaching trigger's slow motion in words", TeachingTriggers(1, R"([{"platform": 1, "slowMotion": "yes"}])"),
         "levels/1.json", "tutorial[0].slowMotion", "true or false"},
        {"a teaching trigger with a hazard's member", TeachingTriggers(1, R"([{"platform": 1, "at": 0.5}])"), "levels/1.json",
         "tutorial[0].at", "no such member"},
    };
    // The names in the table say which entry failed, so keep each one distinct.
    test::ExpectEachReported(cases);
}

}  // namespace
