/*
 * Checks parsed content for rules that span records or files, such as a level's kinds against the
 * speeds of the terrains it drives on. CheckContent runs the passes in turn over the same Content,
 * and they add their findings to one shared ContentReport instead of stopping at the first. A pass
 * therefore cannot assume that an earlier one found nothing: lookups that may return null are
 * tested again where they are used. A finding names the file, the field, what was expected and
 * what was found.
 */
#include <cstdio>
#include <set>
#include <string>

#include "content/ContentLimits.h"
#include "content/ContentLoader.h"
#include "content/ContentParsers.h"
#include "content/ContentReader.h"

namespace {

// Terrains are matched to the finish by this id alone. It frees a terrain from the optimal kind
// and zone rules, and bars it from a level's own platforms.
constexpr const char* kFinishTerrain = "finish";
// The message in CheckLevel spells the number out, so the two must change together.
constexpr size_t kMaxLevelKinds = 6;  // the row holds two lines of three buttons

std::string Name(VehicleType kind) { return std::string(ToString(kind)); }
std::string LevelFile(int number) { return "levels/" + std::to_string(number) + ".json"; }

// Kinds are walked by their enum values 1 to 12; a kind with a higher value is checked only once
// the bound is raised.
void CheckKinds(const Content& c, ContentReport& report) {
    for (int i = 1; i <= 12; ++i) {
        const VehicleType kind = static_cast<VehicleType>(i);
        if (!c.Vehicle(kind)) report.Add("vehicles.json", "vehicles", "a vehicle of kind " + Name(kind), "none");
        if (!c.TerrainFor(kind))
            report.Add("terrains.json", "terrains", "a terrain whose optimalKind is " + Name(kind), "none");
    }
    // The insert fails on an id already seen, so the later vehicle is the one reported: ids 3, 5,
    // 3 give one finding, on the third vehicle.
    std::set<int> ids;
    for (size_t i = 0; i < c.vehicles.size(); ++i)
        if (!ids.insert(c.vehicles[i].vehicleID).second)
            report.Add("vehicles.json", ContentReader::Join(ContentReader::At("vehicles", i), "vehicleID"),
                       "an id no other vehicle has", std::to_string(c.vehicles[i].vehicleID));
}

/// What a sinking or falling racer meets: a terrain without ground needs a fail area, and a fail
/// area must stand above the ground it guards (or no racer would ever reach it).
void CheckZones(const TerrainContent& t, const std::string& at, ContentReport& report) {
    // With several fail areas, the last one in the list is the one measured against the ground.
    const TerrainZone* fail = nullptr;
    for (const TerrainZone& z : t.zones)
        if (z.type == TerrainZone::Type::FailArea) fail = &z;
    if (!t.floor && !fail)
        report.Add("terrains.json", ContentReader::Join(at, "zones"),
                   "a failArea zone (look.floor is false: racers that fall must end somewhere)", "none");
    // Equal heights are reported too: with floorTop at -3, a fail area at -3 is a finding and one
    // at -2.5 passes.
    if (fail && t.floor && fail->bottom <= t.floorTop)
        report.Add("terrains.json", ContentReader::Join(at, "zones"),
                   "a failArea above the ground (look.floorTop " + std::to_string(t.floorTop) + ")",
                   "y " + std::to_string(fail->bottom));
}

void CheckTerrains(const Content& c, ContentReport& report) {
    for (size_t i = 0; i < c.terrains.size(); ++i) {
        const TerrainContent& t = c.terrains[i];
        const std::string at = ContentReader::At("terrains", i);
        // Tested before the finish is skipped, because the finish needs speeds as well.
        if (t.speeds.empty()) report.Add("terrains.json", ContentReader::Join(at, "speeds"), "a speed for each kind", "no speeds");
        if (t.id == kFinishTerrain) continue;
        if (t.optimalKind == VehicleType::Null) {
            report.Add("terrains.json", ContentReader::Join(at, "optimalKind"), "a vehicle kind (only the finish has none)",
                       "Null");
            continue;
        }
        CheckZones(t, at, report);
        const SpeedRow* best = t.Row(t.optimalKind);
        if (!best) {
            report.Add("terrains.json", ContentReader::Join(at, "speeds"), "a speed for its optimal kind " +
                       Name(t.optimalKind), "none");
            continue;
        }
        // The optimal kind must be strictly fastest, so a tie is a finding: against an optimal
        // speed of 20, a row of 20 is reported and one of 19 passes.
        for (const SpeedRow& row : t.speeds)
            if (row.kind != t.optimalKind && row.speed >= best->speed)
                report.Add("terrains.json", ContentReader::Join(ContentReader::Join(at, "speeds"), Name(row.kind)),
                           "a speed below the optimal kind's " + std::to_string(best->speed), std::to_string(row.speed));
    }
    if (!c.Terrain(kFinishTerrain))
        report.Add("terrains.json", "terrains", "a terrain with the id \"finish\" (the end platform)", "none");
}

void CheckGame(const Content& c, ContentReport& report) {
    if (c.game.nickNames.empty()) report.Add("game.json", "nickNames", "at least one name for the opponent", "none");
    if (c.game.randomLevelList.empty())
        report.Add("game.json", "randomLevelList", "at least one level to replay after the last one", "an empty list");
    for (size_t i = 0; i < c.game.randomLevelList.size(); ++i) {
        int level = c.game.randomLevelList[i];
        if (!c.Level(level) || level > c.game.levelCount)
            report.Add("game.json", ContentReader::At("randomLevelList", i),
                       "the number of an authored level (1 to " + std::to_string(c.game.levelCount) + ")",
                       std::to_string(level) + ", which has no " + LevelFile(level));
    }
    // The two loops look from both sides, first for gaps and then for surplus files. With
    // levelCount 3 and levels 1, 2 and 4, level 3 is reported as missing and level 4 as too high.
    for (int n = 1; n <= c.game.levelCount; ++n)
        if (!c.Level(n)) report.Add(LevelFile(n), "", "a level file (game.json's levelCount is " +
                                    std::to_string(c.game.levelCount) + ")", "none");
    for (const auto& [number, level] : c.levels)
        if (number > c.game.levelCount)
            report.Add(LevelFile(number), "", "a level number up to game.json's levelCount " +
                       std::to_string(c.game.levelCount), std::to_string(number));
    if (c.characters.empty()) report.Add("characters.json", "characters", "at least one driver", "none");
}

bool HasKind(const LevelContent& level, VehicleType kind) {
    for (VehicleType k : level.kinds)
        if (k == kind) return true;
    return false;
}

void CheckLevel(const Content& c, const LevelContent& level, ContentReport& report) {
    const std::string file = LevelFile(level.number);
    if (level.kinds.empty()) report.Add(file, "kinds", "at least one vehicle kind", "none");
    if (level.kinds.size() > kMaxLevelKinds)
        report.Add(file, "kinds", "at most 6 kinds (the button row's two lines of three)", std::to_string(level.kinds.size()));
    for (size_t i = 0; i < level.kinds.size(); ++i)
        if (!c.Vehicle(level.kinds[i]))
            report.Add(file, ContentReader::At("kinds", i), "a kind with a model in vehicles.json", Name(level.kinds[i]));
    if (!HasKind(level, level.startKind))
        report.Add(file, "startKind", "one of the level's kinds", Name(level.startKind));
    if (level.platforms.empty()) report.Add(file, "platforms", "at least one platform", "none");
    float trackLength = 0.0f;
    // A platform length of 0 takes the terrain's: lengths 0 and 30 on a 40-unit terrain add up to
    // 70. An unknown terrain without a length adds nothing here and is reported in the platform
    // loop below.
    for (const TrackPlatform& p : level.platforms) {
        const TerrainContent* t = c.Terrain(p.terrain);
        trackLength += p.length > 0 ? p.length : t ? t->length : 0.0f;
    }
    if (trackLength > kMaxTrackLength)
        report.Add(file, "platforms", "a track of at most " + std::to_string(static_cast<int>(kMaxTrackLength)) +
                   " units in all (a race of about a minute and a half)", std::to_string(static_cast<int>(trackLength)) +
                   " units");
    // The bonus road has one segment per platform, so this many colours keep it from repeating any
    // entry of the list. The finding lands on game.json but names the level that asks for more.
    if (c.game.meterColors.size() < level.platforms.size())
        report.Add("game.json", "meterColors", "at least as many colours as the platforms of " + file + " (" +
                   std::to_string(level.platforms.size()) + ")", std::to_string(c.game.meterColors.size()));

    // Every terrain the level drives on offers every kind of the level, and its optimal kind is
    // one the player can pick.
    auto checkTerrain = [&](const TerrainContent& t, const std::string& field, bool needsOptimal) {
        for (VehicleType kind : level.kinds)
            if (!t.Row(kind))
                report.Add("terrains.json", "terrain \"" + t.id + "\".speeds", "a speed for " + Name(kind) + " (used by " +
                           file + ", " + field + ")", "none");
        if (needsOptimal && !HasKind(level, t.optimalKind))
            report.Add(file, field, "a terrain whose optimal kind is one of the level's kinds",
                       "\"" + t.id + "\" (optimal kind " + Name(t.optimalKind) + ")");
    };
    // The start platform's terrain is looked up through the start kind. Neither call asks for a
    // pickable optimal kind: the start's is startKind itself, already tested above, and the finish
    // may have none.
    if (const TerrainContent* start = c.TerrainFor(level.startKind)) checkTerrain(*start, "startKind", false);
    if (const TerrainContent* finish = c.Terrain(kFinishTerrain)) checkTerrain(*finish, "(the finish)", false);
    for (size_t i = 0; i < level.platforms.size(); ++i) {
        const std::string field = ContentReader::Join(ContentReader::At("platforms", i), "terrain");
        const std::string& id = level.platforms[i].terrain;
        const TerrainContent* t = c.Terrain(id);
        // The finish exists as a terrain but cannot serve as a track platform, so it gets the same
        // finding as an unknown id. Past this test `t` is not null.
        if (!t || id == kFinishTerrain)
            report.Add(file, field, "the id of a terrain of terrains.json (not the finish)", "\"" + id + "\"");
        else
            checkTerrain(*t, field, true);
    }
    // The kind a water or sky zone carries is a separate field from the terrain's optimal kind, so
    // it needs its own test. Other zone types are passed over.
    for (size_t i = 0; i < level.platforms.size(); ++i)
        if (const TerrainContent* t = c.Terrain(level.platforms[i].terrain))
            for (const TerrainZone& z : t->zones)
                if ((z.type == TerrainZone::Type::Water || z.type == TerrainZone::Type::Sky) && !HasKind(level, z.kind))
                    report.Add(file, ContentReader::Join(ContentReader::At("platforms", i), "terrain"),
                               "a terrain whose water or sky carries one of the level's kinds",
                               "\"" + t->id + "\" (carries " + Name(z.kind) + ")");
    // A perfectZone of 0 leaves each terrain its own fraction, so there is no common length to
    // fit.
    if (level.perfectZone > 0.0f)
        for (size_t i = 0; i < level.platforms.size(); ++i)
            if (const TerrainContent* t = c.Terrain(level.platforms[i].terrain)) {
                const float length = level.platforms[i].length > 0 ? level.platforms[i].length : t->length;
                // What remains of the platform after the counter's start: a start of 0.2 on 40
                // units leaves 32, so a zone of 32 fits and one of 33 is reported. The small
                // tolerance below absorbs float rounding at an exact fit.
                const float room = (1.0f - t->perfectStart) * length;
                if (level.perfectZone > room + 1e-4f) {
                    // snprintf cuts the text at the buffer's size; a longer message needs a larger
                    // array to appear whole.
                    char expected[160];
                    std::snprintf(expected, sizeof expected,
                                  "a perfect zone that fits on every platform after its counter's start (at most %g on "
                                  "platforms[%zu])",
                                  static_cast<double>(room), i);
                    char found[32];
                    std::snprintf(found, sizeof found, "%g", static_cast<double>(level.perfectZone));
                    report.Add(file, "perfectZone", expected, found);
                    // One finding per level is enough here, so the room quoted is that of the
                    // first platform that is too short, not necessarily the shortest.
                    break;
                }
            }
    for (size_t i = 0; i < level.hazards.size(); ++i) {
        const LevelHazard& h = level.hazards[i];
        const std::string at = ContentReader::At("hazards", i);
        if (h.platform >= static_cast<int>(level.platforms.size())) {
            report.Add(file, ContentReader::Join(at, "platform"),
                       "the index of one of the level's platforms (0 to " + std::to_string(level.platforms.size() - 1) + ")",
                       std::to_string(h.platform));
            // The checks below index `platforms` with this value, so an index past the end must
            // not reach them.
            continue;
        }
        const TerrainContent* t = c.Terrain(level.platforms[static_cast<size_t>(h.platform)].terrain);
        if (!t) continue;  // reported above
        // Road height is exactly 0, compared without tolerance: a floorTop of 0.01 is already a
        // finding.
        if (!t->floor || t->floorTop != 0.0f)
            report.Add(file, ContentReader::Join(at, "platform"), "a platform with ground at road height for the " + h.type,
                       "\"" + t->id + "\"");
        // Null stands for the platform's optimal kind, which checkTerrain has already held against
        // the level's kinds.
        if (h.type == "flipRamp" && h.kind != VehicleType::Null && !HasKind(level, h.kind))
            report.Add(file, ContentReader::Join(at, "kind"), "one of the level's kinds", Name(h.kind));
        // `at` × length is the distance from the platform's start to the pieces, and the holding
        // volume begins `reach` units before them. With at 0.5 and reach 18, a 40-unit platform
        // gives 20 and passes, while a 30-unit one gives 15 and is reported.
        if (h.type == "obstacle" && h.at * (level.platforms[static_cast<size_t>(h.platform)].length > 0
                                                 ? level.platforms[static_cast<size_t>(h.platform)].length
                                                 : t->length) < h.reach)
            report.Add(file, ContentReader::Join(at, "reach"), "a reach that stays on its platform (at most at × length)",
                       std::to_string(h.reach));
    }
    for (size_t i = 0; i < level.tutorial.size(); ++i) {
        const LevelTutorialTrigger& trigger = level.tutorial[i];
        const std::string at = ContentReader::At("tutorial", i);
        // No skip is needed after this finding, since nothing below indexes the platforms with it;
        // the kind is still checked.
        if (trigger.platform >= static_cast<int>(level.platforms.size()))
            report.Add(file, ContentReader::Join(at, "platform"),
                       "the index of one of the level's platforms (0 to " + std::to_string(level.platforms.size() - 1) + ")",
                       std::to_string(trigger.platform));
        if (trigger.kind != VehicleType::Null && !HasKind(level, trigger.kind))
            report.Add(file, ContentReader::Join(at, "kind"), "one of the level's kinds", Name(trigger.kind));
    }
}

}  // namespace

void CheckContent(const Content& content, ContentReport& report) {
    CheckKinds(content, report);
    CheckTerrains(content, report);
    CheckGame(content, report);
    CheckShopContent(content, report);
    // The map is ordered by level number, so findings come in that order. Levels above levelCount
    // are checked in full as well.
    for (const auto& [number, level] : content.levels) CheckLevel(content, level, report);
}
