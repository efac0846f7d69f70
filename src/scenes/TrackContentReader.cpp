/*
 * Turns the parsed JSON of the terrain list and of one level into TerrainContent and LevelContent
 * records. ReadTerrainsFile and ReadLevelFile are the entry points; the first hands each list
 * entry to ReadTerrain. Problems go to the shared ContentReader together with a path built from
 * the enclosing object's path, a member name or a list index, and reading then carries on, so one
 * pass can report several. Records with errors can therefore still end up in the output. Terrain
 * ids are compared with one another here, but the terrain names in a level are stored without
 * being looked up.
 */
#include <string>

#include "platform/render/Effect.h"
#include "scenes/ContentParsers.h"
#include "scenes/Decorations.h"

using engine::JsonValue;

namespace {

constexpr float kMaxSpeed = 200.0f;        // units/s
constexpr float kMinLength = 5.0f;         // a platform shorter than a racer's few steps makes no sense
constexpr float kMaxLength = 1000.0f;

// The error message in ReadLevelFile spells these names out again, so a new type has to be added
// in both places.
const char* const kHazardTypes[] = {"obstacle", "failArea", "flipRamp"};

void ReadTerrain(const JsonValue& v, const std::string& at, ContentReader& in, TerrainContent& t) {
    in.OnlyKnown(v, at, {"id", "name", "optimalKind", "speeds", "length", "look", "perfectCounter", "wheelEffect", "zones"});
    in.String(v, "id", at, t.id, true);
    in.String(v, "name", at, t.name, true);
    in.Kind(v, "optimalKind", at, t.optimalKind, true, true);
    in.Float(v, "length", at, t.length, true, kMinLength, kMaxLength);

    // Keyed by kind name rather than by a fixed set of members, so the names are checked one at a
    // time in the loop instead of by OnlyKnown.
    if (const JsonValue* speeds = in.Object(v, "speeds", at, true)) {
        const std::string sp = ContentReader::Join(at, "speeds");
        for (const engine::JsonMember& m : speeds->members) {
            const std::string rp = ContentReader::Join(sp, m.name);
            SpeedRow row;
            std::optional<VehicleType> kind = ParseVehicleType(m.name);
            // A name that parses to Null is refused too: a speed row has to belong to a real kind.
            if (!kind || *kind == VehicleType::Null) {
                in.Error(rp, "a vehicle kind's name as the member's name", "\"" + m.name + "\"");
                continue;
            }
            row.kind = *kind;
            if (!in.AsFloat(m.value, rp, row.speed, 0.0f, kMaxSpeed)) continue;
            // Only rows already stored count as earlier ones. If a kind appears twice, the first
            // valid speed stays, and a first entry dropped for a bad value does not make the
            // second a duplicate.
            if (t.Row(row.kind)) {
                in.Error(rp, "one speed per kind", "a second speed for " + m.name);
                continue;
            }
            t.speeds.push_back(row);
        }
    }
    if (const JsonValue* look = in.Object(v, "look", at, true)) {
        const std::string lp = ContentReader::Join(at, "look");
        in.OnlyKnown(*look, lp, {"color", "floorTop", "decoration", "decorationColor"});
        in.Colour(*look, "color", lp, t.color, true);
        // BuildTrack uses this as the height of the ground collider's top, with the road at 0, so
        // a negative value puts a bed below the road.
        in.Float(*look, "floorTop", lp, t.floorTop, false, -20.0f, 20.0f);
        // An empty name passes without the lookup.
        if (in.String(*look, "decoration", lp, t.decoration, false) && !t.decoration.empty() &&
            !IsDecoration(t.decoration))
            in.Error(ContentReader::Join(lp, "decoration"), "a decoration (" + std::string(DecorationNames()) + ")",
                     "\"" + t.decoration + "\"");
        in.Colour(*look, "decorationColor", lp, t.decorationColor, false);
    }
    if (const JsonValue* counter = in.Object(v, "perfectCounter", at, true)) {
        const std::string cp = ContentReader::Join(at, "perfectCounter");
        in.OnlyKnown(*counter, cp, {"start", "length"});
        in.Float(*counter, "start", cp, t.perfectStart, true, 0.0f, 1.0f);
        in.Float(*counter, "length", cp, t.perfectLength, true, 0.01f, 1.0f);
        // Each fraction can be in range while the pair is not: 0.7 + 0.4 gives 1.1 and is refused.
        // The small tolerance lets a pair such as 0.6 + 0.4 pass even if float rounding puts the
        // sum just above 1.
        if (t.perfectStart + t.perfectLength > 1.0f + 1e-6f)
            in.Error(cp, "a counter that ends within the platform (start + length at most 1)",
                     std::to_string(t.perfectStart + t.perfectLength));
    }
    // The whole object may be left out, but once present it needs both a kind and a colour.
    if (const JsonValue* fx = in.Object(v, "wheelEffect", at, false)) {
        const std::string fp = ContentReader::Join(at, "wheelEffect");
        in.OnlyKnown(*fx, fp, {"kind", "color"});
        if (in.String(*fx, "kind", fp, t.wheelEffect, true) && !engine::IsBuiltInEffect(t.wheelEffect))
            in.Error(ContentReader::Join(fp, "kind"),
                     "an effect kind (sparks, splash, fireworks, sparkle, smoke, booster, dust, confetti)",
                     "\"" + t.wheelEffect + "\"");
        in.Colour(*fx, "color", fp, t.wheelEffectColor, true);
    }
    // Terrain zones come with their components; until then the list must be empty, so that no
    // designer expects a zone the game does not build.
    if (const JsonValue* zones = in.Array(v, "zones", at, false); zones && !zones->items.empty())
        in.Error(ContentReader::Join(at, "zones"), "an empty list (terrain zones are not built yet)", "zones");
}

}  // namespace

void ReadTerrainsFile(const JsonValue& root, ContentReader& in, std::vector<TerrainContent>& out) {
    in.OnlyKnown(root, "", {"terrains"});
    const JsonValue* terrains = in.Array(root, "terrains", "", true);
    if (!terrains) return;
    for (size_t i = 0; i < terrains->items.size(); ++i) {
        TerrainContent terrain;
        const std::string at = ContentReader::At("terrains", i);
        ReadTerrain(terrains->items[i], at, in, terrain);
        // The terrain is appended only after this loop, so it never meets itself. Empty ids are
        // skipped because a missing id is an error of its own, not a clash. A repeated id is
        // reported but its terrain is still kept.
        for (const TerrainContent& earlier : out)
            if (!terrain.id.empty() && earlier.id == terrain.id)
                in.Error(ContentReader::Join(at, "id"), "an id no other terrain has", "\"" + terrain.id + "\"");
        out.push_back(std::move(terrain));
    }
}

// The level's number is not read from the JSON here, though BuildTrack uses it to seed the
// landscape.
void ReadLevelFile(const JsonValue& root, ContentReader& in, LevelContent& out) {
    in.OnlyKnown(root, "", {"startKind", "kinds", "platforms", "hazards", "tutorial"});
    in.Kind(root, "startKind", "", out.startKind, true);
    if (const JsonValue* kinds = in.Array(root, "kinds", "", true)) {
        for (size_t i = 0; i < kinds->items.size(); ++i) {
            VehicleType kind = VehicleType::Null;
            const std::string at = ContentReader::At("kinds", i);
            if (!in.AsKind(kinds->items[i], at, kind)) continue;
            bool again = false;
            // Compares with the kinds accepted so far; a repeat is reported and left out, unlike a
            // repeated terrain.
            for (VehicleType k : out.kinds) again = again || k == kind;
            if (again)
                in.Error(at, "each kind once", "a second " + std::string(ToString(kind)));
            else
                out.kinds.push_back(kind);
        }
    }
    if (const JsonValue* platforms = in.Array(root, "platforms", "", true)) {
        for (size_t i = 0; i < platforms->items.size(); ++i) {
            const JsonValue& p = platforms->items[i];
            const std::string at = ContentReader::At("platforms", i);
            TrackPlatform platform;
            in.OnlyKnown(p, at, {"terrain", "length"});
            in.String(p, "terrain", at, platform.terrain, true);
            // BuildTrack falls back to the terrain's own length when this is not above 0. The way
            // to ask for that is to omit the member, since the range starts at kMinLength.
            in.Float(p, "length", at, platform.length, false, kMinLength, kMaxLength);
            out.platforms.push_back(std::move(platform));
        }
    }
    if (const JsonValue* hazards = in.Array(root, "hazards", "", false)) {
        for (size_t i = 0; i < hazards->items.size(); ++i) {
            const JsonValue& h = hazards->items[i];
            const std::string at = ContentReader::At("hazards", i);
            LevelHazard hazard;
            in.OnlyKnown(h, at, {"type", "platform", "at"});
            if (in.String(h, "type", at, hazard.type, true)) {
                bool known = false;
                for (const char* type : kHazardTypes) known = known || hazard.type == type;
                if (!known)
                    in.Error(ContentReader::Join(at, "type"), "a hazard type (obstacle, failArea, flipRamp)",
                             "\"" + hazard.type + "\"");
            }
            // Counted from 0: BuildTrack indexes the player's platforms with it directly, so 0 is
            // the one named P1. The upper limit here is not tied to the level's platform count;
            // BuildTrack skips a hazard whose index is beyond it.
            in.Int(h, "platform", at, hazard.platform, true, 0, 1000);
            // A fraction of the platform's length, measured from its near edge. For a flip ramp on
            // a platform that starts at z = 20 and is 40 long, 0.5 puts the lip at z = 40.
            in.Float(h, "at", at, hazard.at, false, 0.0f, 1.0f);
            out.hazards.push_back(std::move(hazard));
        }
    }
    if (const JsonValue* tutorial = in.Array(root, "tutorial", "", false)) {
        for (size_t i = 0; i < tutorial->items.size(); ++i) {
            const std::string at = ContentReader::At("tutorial", i);
            LevelTutorialTrigger trigger;
            in.OnlyKnown(tutorial->items[i], at, {"platform"});
            in.Int(tutorial->items[i], "platform", at, trigger.platform, true, 0, 1000);
            out.tutorial.push_back(trigger);
        }
    }
}
