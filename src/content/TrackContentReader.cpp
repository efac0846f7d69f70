/*
 * Turns parsed JSON into the list of terrains, with their speeds, look and zones, and into a
 * single level with its platforms, hazards and tutorial triggers. Problems go to the ContentReader
 * and reading carries on, so the results may be incomplete once an error has been reported.
 * Defaults that depend on a type are set before the optional members are read, because a member
 * left out keeps the value already there. Platforms name their terrain by id, and hazards and
 * triggers name their platform by index; these references are stored here without being looked up.
 */
#include <string>

#include "content/ContentLimits.h"
#include "content/ContentParsers.h"
#include "content/Decorations.h"
#include "content/Dressings.h"
#include "platform/render/Effect.h"

using engine::JsonValue;

namespace {

constexpr float kMaxSpeed = 200.0f;        // units/s

// Used with both signs, so a lifting force may push up or down.
constexpr float kMaxLift = 30.0f;      // units/s of target vertical speed, either way
constexpr float kMaxDepth = 50.0f;     // the deepest a zone or the ground reaches below the road

struct ZoneType {
    const char* name;
    TerrainZone::Type type;
};
// Links the names used in the JSON to the zone types. A new entry also needs a case in the switch
// of ReadZone, or nothing but its type would be read and its other members would go unchecked.
const ZoneType kZoneTypes[] = {
    {"water", TerrainZone::Type::Water},       {"sky", TerrainZone::Type::Sky},
    {"skyV2", TerrainZone::Type::SkyV2},       {"gravity", TerrainZone::Type::Gravity},
    {"friction", TerrainZone::Type::Friction}, {"grass", TerrainZone::Type::Grass},
    {"ice", TerrainZone::Type::Ice},           {"failArea", TerrainZone::Type::FailArea},
};
// Only for the error text in ReadZone. It repeats the names of kZoneTypes by hand, so both have to
// change together.
constexpr const char* kZoneTypeNames = "water, sky, skyV2, gravity, friction, grass, ice, failArea";

/// The part of the platform a zone covers: `start` and `length` as fractions, within the platform.
void ReadSpan(const JsonValue& v, const std::string& at, ContentReader& in, TerrainZone& z) {
    in.Float(v, "start", at, z.start, false, 0.0f, 1.0f);
    in.Float(v, "length", at, z.length, false, 0.01f, 1.0f);
    // Each value may be fine alone while the sum is not: 0.6 and 0.5 give 1.1 and are reported. A
    // member left out counts with its default. The small margin keeps rounding from refusing a
    // zone that ends exactly at 1.
    if (z.start + z.length > 1.0f + 1e-6f)
        in.Error(at, "a zone that ends within the platform (start + length at most 1)", std::to_string(z.start + z.length));
}

/// The volume's heights: `bottom` below `top`.
void ReadHeights(const JsonValue& v, const std::string& at, ContentReader& in, TerrainZone& z) {
    // Both heights are optional, so the caller sets the defaults for its zone type first.
    in.Float(v, "bottom", at, z.bottom, false, -kMaxDepth, 20.0f);
    in.Float(v, "top", at, z.top, false, -kMaxDepth, 20.0f);
    // Compares the final values, defaults included: a water zone that gives only a bottom of 0.5
    // is reported, because its top stays at 0.2. Equal heights are refused too, as the volume
    // would have no height.
    if (z.bottom >= z.top)
        in.Error(ContentReader::Join(at, "top"), "a top above the bottom (" + std::to_string(z.bottom) + ")",
                 std::to_string(z.top));
}

// The type is read first because it decides which other members are allowed and which defaults
// apply. If it is missing or unknown the function stops there, and the zone's other members are
// not looked at.
void ReadZone(const JsonValue& v, const std::string& at, ContentReader& in, TerrainZone& z) {
    std::string type;
    if (!in.String(v, "type", at, type, true)) return;
    const ZoneType* known = nullptr;
    for (const ZoneType& t : kZoneTypes)
        if (type == t.name) known = &t;
    if (!known) {
        in.Error(ContentReader::Join(at, "type"), std::string("a zone type (") + kZoneTypeNames + ")", "\"" + type + "\"");
        return;
    }
    z.type = known->type;
    using Type = TerrainZone::Type;
    switch (z.type) {
        case Type::Water:
        case Type::Sky:
            // Over the whole platform, from deep below up to just above the road, so that the
            // carried kind rides out of it at road height.
            z.bottom = -12.0f;
            z.top = 0.2f;
            in.OnlyKnown(v, at, {"type", "kind", "liftingForce", "bottom", "top"});
            in.Kind(v, "kind", at, z.kind, true);
            in.Float(v, "liftingForce", at, z.liftingForce, true, -kMaxLift, kMaxLift);
            ReadHeights(v, at, in, z);
            break;
        case Type::SkyV2:
        case Type::Gravity:
            // Only the top differs from what TerrainZone starts with; the bottom keeps that value
            // unless the JSON gives one.
            z.top = 3.0f;
            in.OnlyKnown(v, at, {"type", "liftingForce", "start", "length", "bottom", "top"});
            in.Float(v, "liftingForce", at, z.liftingForce, true, -kMaxLift, kMaxLift);
            ReadSpan(v, at, in, z);
            ReadHeights(v, at, in, z);
            break;
        // A friction zone has a single height in place of the bottom and top of a volume, so
        // ReadHeights is not called.
        case Type::Friction:
            in.OnlyKnown(v, at, {"type", "start", "length", "height"});
            ReadSpan(v, at, in, z);
            in.Float(v, "height", at, z.height, false, 0.1f, 5.0f);
            break;
        case Type::Grass:
        case Type::Ice:
            // The two types differ only in this default, which has to be set before "spacing" is
            // read or it would overwrite the given value.
            z.spacing = z.type == Type::Grass ? 3.0f : 6.0f;
            in.OnlyKnown(v, at, {"type", "start", "length", "spacing"});
            ReadSpan(v, at, in, z);
            in.Float(v, "spacing", at, z.spacing, false, 1.0f, 100.0f);
            break;
        case Type::FailArea:
            // A fail area has one level only, which is stored in `bottom`. "y" is required and
            // lies between -50 and -1, so the level is always asked to be below the road.
            z.bottom = -9.6f;
            in.OnlyKnown(v, at, {"type", "y"});
            in.Float(v, "y", at, z.bottom, true, -kMaxDepth, -1.0f);
            break;
    }
}

void ReadZones(const JsonValue& v, const std::string& at, ContentReader& in, TerrainContent& t) {
    const JsonValue* zones = in.Array(v, "zones", at, false);
    if (!zones) return;
    const std::string zp = ContentReader::Join(at, "zones");
    for (size_t i = 0; i < zones->items.size(); ++i) {
        TerrainZone zone;
        ReadZone(zones->items[i], ContentReader::At(zp, i), in, zone);
        // Added even if ReadZone stopped early, so the zones keep the same indices as in the JSON.
        t.zones.push_back(zone);
    }
}

// The types ReadLevelFile accepts. It has a branch for "flipRamp" and reads anything else with the
// members of an obstacle, so a third type needs a branch of its own.
const char* const kHazardTypes[] = {"obstacle", "flipRamp"};

// Reads one terrain into `t`. The id is not compared with others here, since only ReadTerrainsFile
// has the whole list.
void ReadTerrain(const JsonValue& v, const std::string& at, ContentReader& in, TerrainContent& t) {
    in.OnlyKnown(v, at, {"id", "name", "optimalKind", "speeds", "length", "look", "perfectCounter", "wheelEffect", "zones"});
    in.String(v, "id", at, t.id, true);
    in.Name(v, "name", at, t.name, true, kLongestName);
    in.Kind(v, "optimalKind", at, t.optimalKind, true, true);
    in.Float(v, "length", at, t.length, true, kMinPlatformLength, kMaxPlatformLength);

    // The member names are data here, one vehicle kind each, so they are parsed one by one instead
    // of being checked with OnlyKnown.
    if (const JsonValue* speeds = in.Object(v, "speeds", at, true)) {
        const std::string sp = ContentReader::Join(at, "speeds");
        for (const engine::JsonMember& m : speeds->members) {
            const std::string rp = ContentReader::Join(sp, m.name);
            SpeedRow row;
            std::optional<VehicleType> kind = ParseVehicleType(m.name);
            // Null is a value of the enum but no vehicle, so it is refused along with names that
            // do not parse.
            if (!kind || *kind == VehicleType::Null) {
                in.Error(rp, "a vehicle kind's name as the member's name", "\"" + m.name + "\"");
                continue;
            }
            row.kind = *kind;
            // A refused speed adds no row, so a later member for the same kind is not taken for a
            // second one.
            if (!in.AsFloat(m.value, rp, row.speed, 0.0f, kMaxSpeed)) continue;
            // Asked before the row is appended, so a match is an earlier row. The first speed
            // stays and the second is dropped.
            if (t.Row(row.kind)) {
                in.Error(rp, "one speed per kind", "a second speed for " + m.name);
                continue;
            }
            t.speeds.push_back(row);
        }
    }
    if (const JsonValue* look = in.Object(v, "look", at, true)) {
        const std::string lp = ContentReader::Join(at, "look");
        in.OnlyKnown(*look, lp, {"color", "floor", "floorTop", "decoration", "decorationColor", "verge", "dressing",
                                  "dressingColor"});
        in.Colour(*look, "color", lp, t.color, true);
        in.Bool(*look, "floor", lp, t.floor, false);
        in.Float(*look, "floorTop", lp, t.floorTop, false, -kMaxDepth, 5.0f);
        // An empty string passes and means no decoration. It needs its own test because
        // IsDecoration does not count it as a name.
        if (in.String(*look, "decoration", lp, t.decoration, false) && !t.decoration.empty() &&
            !IsDecoration(t.decoration))
            in.Error(ContentReader::Join(lp, "decoration"), "a decoration (" + std::string(DecorationNames()) + ")",
                     "\"" + t.decoration + "\"");
        in.Colour(*look, "decorationColor", lp, t.decorationColor, false);
        engine::Color verge;
        // Read into a local first, so a colour that is missing or refused leaves vergeColor as it
        // was. The `v` declared here hides the terrain's `v` for the length of the statement.
        if (const JsonValue* v = in.Member(*look, "verge", lp, false); v && in.AsColour(*v, ContentReader::Join(lp, "verge"), verge))
            t.vergeColor = verge;
        // The same rule as for the decoration: empty is allowed, any other text must be a known
        // name.
        if (in.String(*look, "dressing", lp, t.dressing, false) && !t.dressing.empty() && !IsDressing(t.dressing))
            in.Error(ContentReader::Join(lp, "dressing"), "a dressing (" + std::string(DressingNames()) + ")",
                     "\"" + t.dressing + "\"");
        engine::Color dressing;
        if (const JsonValue* v = in.Member(*look, "dressingColor", lp, false);
            v && in.AsColour(*v, ContentReader::Join(lp, "dressingColor"), dressing))
            t.dressingColor = dressing;
    }
    if (const JsonValue* counter = in.Object(v, "perfectCounter", at, true)) {
        const std::string cp = ContentReader::Join(at, "perfectCounter");
        in.OnlyKnown(*counter, cp, {"start", "length"});
        in.Float(*counter, "start", cp, t.perfectStart, true, 0.0f, 1.0f);
        in.Float(*counter, "length", cp, t.perfectLength, true, 0.01f, 1.0f);
        // The same limit as in ReadSpan, but here both values are required: 0.9 and 0.2 give 1.1
        // and are reported.
        if (t.perfectStart + t.perfectLength > 1.0f + 1e-6f)
            in.Error(cp, "a counter that ends within the platform (start + length at most 1)",
                     std::to_string(t.perfectStart + t.perfectLength));
    }
    // The effect as a whole is optional, but once it is there both its kind and its colour are
    // required.
    if (const JsonValue* fx = in.Object(v, "wheelEffect", at, false)) {
        const std::string fp = ContentReader::Join(at, "wheelEffect");
        in.OnlyKnown(*fx, fp, {"kind", "color"});
        // The engine decides which kinds exist, while the names in the message are written out by
        // hand and have to be kept in step with it.
        if (in.String(*fx, "kind", fp, t.wheelEffect, true) && !engine::IsBuiltInEffect(t.wheelEffect))
            in.Error(ContentReader::Join(fp, "kind"),
                     "an effect kind (sparks, splash, fireworks, sparkle, smoke, booster, dust, confetti)",
                     "\"" + t.wheelEffect + "\"");
        in.Colour(*fx, "color", fp, t.wheelEffectColor, true);
    }
    ReadZones(v, at, in, t);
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
        // Compared before the terrain is appended, so the error lands on the later of the two.
        // Both stay in the list. Empty ids are skipped, or terrains without an id would be
        // reported as duplicates as well.
        for (const TerrainContent& earlier : out)
            if (!terrain.id.empty() && earlier.id == terrain.id)
                in.Error(ContentReader::Join(at, "id"), "an id no other terrain has", "\"" + terrain.id + "\"");
        out.push_back(std::move(terrain));
    }
}

// Fills one level from one JSON document. The lists are appended to and the kinds are compared
// with those already there, so `out` should come in with empty lists.
void ReadLevelFile(const JsonValue& root, ContentReader& in, LevelContent& out) {
    in.OnlyKnown(root, "", {"startKind", "kinds", "platforms", "perfectZone", "hazards", "tutorial"});
    in.Float(root, "perfectZone", "", out.perfectZone, false, 1.0f, kMaxPlatformLength);
    in.Kind(root, "startKind", "", out.startKind, true);
    if (const JsonValue* kinds = in.Array(root, "kinds", "", true)) {
        for (size_t i = 0; i < kinds->items.size(); ++i) {
            VehicleType kind = VehicleType::Null;
            const std::string at = ContentReader::At("kinds", i);
            if (!in.AsKind(kinds->items[i], at, kind)) continue;
            bool again = false;
            for (VehicleType k : out.kinds) again = again || k == kind;
            // A repeated kind is reported and left out, unlike a repeated terrain id, so out.kinds
            // holds no kind twice.
            if (again)
                in.Error(at, "each kind once", "a second " + std::string(ToString(kind)));
            else
                out.kinds.push_back(kind);
        }
    }
    if (const JsonValue* platforms = in.Array(root, "platforms", "", true)) {
        // Too many platforms are reported but still read, so the list can be longer than the limit
        // after an error.
        if (platforms->items.size() > kMaxPlatformsPerLane)
            in.Error("platforms", "at most " + std::to_string(kMaxPlatformsPerLane) + " platforms per lane",
                     std::to_string(platforms->items.size()));
        for (size_t i = 0; i < platforms->items.size(); ++i) {
            const JsonValue& p = platforms->items[i];
            const std::string at = ContentReader::At("platforms", i);
            TrackPlatform platform;
            in.OnlyKnown(p, at, {"terrain", "length"});
            in.String(p, "terrain", at, platform.terrain, true);
            // Optional: a platform that gives no length keeps the value TrackPlatform starts with.
            in.Float(p, "length", at, platform.length, false, kMinPlatformLength, kMaxPlatformLength);
            out.platforms.push_back(std::move(platform));
        }
    }
    if (const JsonValue* hazards = in.Array(root, "hazards", "", false)) {
        for (size_t i = 0; i < hazards->items.size(); ++i) {
            const JsonValue& h = hazards->items[i];
            const std::string at = ContentReader::At("hazards", i);
            LevelHazard hazard;
            // Read before the check for unknown members, since the allowed ones depend on the
            // type.
            if (in.String(h, "type", at, hazard.type, true)) {
                bool known = false;
                for (const char* type : kHazardTypes) known = known || hazard.type == type;
                if (!known)
                    in.Error(ContentReader::Join(at, "type"),
                             "a hazard type (obstacle, flipRamp; fail areas come with the terrain's zones)",
                             "\"" + hazard.type + "\"");
            }
            // A missing or unknown type takes the other branch. A misspelt "flipRamp" is therefore
            // also checked against the obstacle's members, and its "height" or "kind" is reported
            // as unknown.
            if (hazard.type == "flipRamp") {
                in.OnlyKnown(h, at, {"type", "platform", "at", "kind", "maxMagnitude", "height", "length"});
                in.Kind(h, "kind", at, hazard.kind, false);
                in.Float(h, "maxMagnitude", at, hazard.maxMagnitude, false, 1.0f, kMaxSpeed);
                in.Float(h, "height", at, hazard.height, false, 0.2f, 10.0f);
                in.Float(h, "length", at, hazard.rampLength, false, 1.0f, 30.0f);
            } else {
                in.OnlyKnown(h, at, {"type", "platform", "at", "reach", "pieces"});
                in.Float(h, "reach", at, hazard.reach, false, 1.0f, 100.0f);
                in.Int(h, "pieces", at, hazard.pieces, false, 1, 30);
            }
            // Shared by both types, so it is read after the branches. The index is held to 0 to
            // 1000 and not to the number of platforms in this level.
            in.Int(h, "platform", at, hazard.platform, true, 0, 1000);
            // The member "at" is a number from 0 to 1, while the variable `at` is the JSON path
            // used in messages.
            in.Float(h, "at", at, hazard.at, false, 0.0f, 1.0f);
            out.hazards.push_back(std::move(hazard));
        }
    }
    if (const JsonValue* tutorial = in.Array(root, "tutorial", "", false)) {
        for (size_t i = 0; i < tutorial->items.size(); ++i) {
            const std::string at = ContentReader::At("tutorial", i);
            LevelTutorialTrigger trigger;
            in.OnlyKnown(tutorial->items[i], at, {"platform", "kind", "slowMotion"});
            in.Int(tutorial->items[i], "platform", at, trigger.platform, true, 0, 1000);
            // Optional, as is the slow motion; only the platform index has to be given for a
            // trigger.
            in.Kind(tutorial->items[i], "kind", at, trigger.kind, false);
            in.Bool(tutorial->items[i], "slowMotion", at, trigger.slowMotion, false);
            out.tutorial.push_back(trigger);
        }
    }
}
