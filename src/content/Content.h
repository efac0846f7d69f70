#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/audio/Synth.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"
#include "vehicles/VehicleType.h"

/// The designer's data of the game, as read from content/ (content/README.md describes every
/// file and field). Plain values only: the scene builder turns them into scene objects.

/// One variant of an A/B test: its name, its weight in the draw (lots, 0 or more) and the value
/// it stands for.
struct ABVariantContent {
    std::string name;
    int weight = 0;
    std::string value;
};

/// One A/B test: the player is drawn, once and for good, into one of its variants.
struct ABGroupContent {
    std::string name;
    std::vector<ABVariantContent> variants;
};

/// game.json: the authored game record, the opponent's names, texts, the meter colours and the
/// A/B tests.
struct GameContent {
    int levelCount = 0;
    std::vector<int> randomLevelList;
    int coin = 0;
    std::vector<std::string> nickNames;
    /// The game's name on the start screen.
    std::string titleText;
    std::string tapToStartText;
    /// Remarks shown when the perfect streak breaks, one drawn at random.
    std::vector<std::string> notPerfectTexts;
    /// One per meter cell and end-road segment; a level needs at least as many as it has platforms.
    std::vector<engine::Color> meterColors;
    std::vector<ABGroupContent> abGroups;
};

/// One primitive of a model, in the model's frame (y = 0 is the ground under the racer, +z ahead).
struct ModelPart {
    std::string name;
    engine::PrimitiveMesh shape = engine::PrimitiveMesh::Box;
    engine::Vec3 position;
    /// Euler degrees.
    engine::Vec3 rotation;
    engine::Vec3 size{1, 1, 1};
    /// "paint" or "trim" take the skin's colours; otherwise a fixed colour.
    enum class Paint { Paint, Trim, Fixed } paint = Paint::Paint;
    engine::Color color = engine::Color::White();
};

struct ModelWheel {
    engine::Vec3 position;
    float radius = 0.35f;
    float width = 0.2f;
};

struct VehicleSkin {
    std::string name;
    int price = 0;
    engine::Color paint = engine::Color::White();
    engine::Color trim = engine::Color::Black();
};

struct VehicleWing {
    float span = 2.4f;
    float chord = 0.7f;
    float height = 1.0f;
};

/// vehicles.json: one vehicle per kind, with its model and shop record.
struct VehicleContent {
    VehicleType kind = VehicleType::Null;
    /// Caption of its selection button.
    std::string label;
    /// Its button's colour.
    engine::Color color = engine::Color::White();
    int vehicleID = 0;
    int unlockedLevelIndex = 0;
    std::vector<VehicleSkin> skins;
    std::vector<ModelPart> parts;
    std::vector<ModelWheel> wheels;
    std::optional<VehicleWing> wing;
};

/// characters.json: the drivers of the character shop.
struct CharacterContent {
    std::string name;
    int price = 0;
    /// Unlocked by the social-video follow button instead of coins.
    bool socialVideo = false;
    engine::Color skin = engine::Color::White();
    engine::Color outfit = engine::Color::White();
    /// What the driver says on the showroom's pedestal.
    std::string line;
};

/// A zone of a terrain template: built on every platform of that terrain, in both lanes (content/README.md).
struct TerrainZone {
    enum class Type { Water, Sky, SkyV2, Gravity, Friction, Grass, Ice, FailArea };
    Type type = Type::Gravity;
    /// Water and sky: the kind carried (the others sink or fall).
    VehicleType kind = VehicleType::Null;
    /// Water, sky, skyV2, gravity: the target vertical speed inside, units per second.
    float liftingForce = 0.0f;
    /// Where along the platform, as fractions of its length (water, sky and fail areas span it).
    float start = 0.0f;
    float length = 1.0f;
    /// World heights of the volume's bottom and top; a fail area's volume is centred on `bottom`.
    float bottom = 0.0f;
    float top = 0.0f;
    /// Grass and ice: units between tufts or patches along the lane.
    float spacing = 3.0f;
    /// Friction: the kerb's height.
    float height = 0.6f;
};

struct SpeedRow {
    VehicleType kind = VehicleType::Null;
    float speed = 0.0f;
};

/// terrains.json: a platform template.
struct TerrainContent {
    std::string id;
    std::string name;
    VehicleType optimalKind = VehicleType::Null;
    /// In table order (the first row of a kind wins; content has one row per kind).
    std::vector<SpeedRow> speeds;
    /// Default length along the track, units.
    float length = 40.0f;
    engine::Color color = engine::Color::White();
    /// Height of the ground's top face; water's bed lies well below the road.
    float floorTop = 0.0f;
    /// False: no ground at all (a sky gap).
    bool floor = true;
    /// Scenery scattered beside the lanes, reading as the terrain ("rock", "tree", "cone", …).
    std::string decoration;
    engine::Color decorationColor = engine::Color::White();
    /// The ground beside the lanes, under the decorations (none: the floor's colour, darker).
    std::optional<engine::Color> vergeColor;
    /// What the floor shows to read as this terrain ("dashes", "waves", …; empty for nothing),
    /// and its main colour (none: the dressing's own).
    std::string dressing;
    std::optional<engine::Color> dressingColor;
    /// The perfect-counter volume: where it starts and how long it is, as fractions of the length.
    float perfectStart = 0.0f;
    float perfectLength = 0.3f;
    /// The effect the wheels show on this terrain ("dust", "splash", …; empty for none).
    std::string wheelEffect;
    engine::Color wheelEffectColor = engine::Color::White();
    std::vector<TerrainZone> zones;

    const SpeedRow* Row(VehicleType kind) const {
        for (const SpeedRow& r : speeds)
            if (r.kind == kind) return &r;
        return nullptr;
    }
};

/// One platform of a level's track (the same in both lanes).
struct TrackPlatform {
    std::string terrain;
    /// Units; 0 takes the terrain's length.
    float length = 0.0f;
};

/// A hazard on one platform of the player's lane.
struct LevelHazard {
    /// "obstacle" or "flipRamp".
    std::string type;
    int platform = 0;
    /// Where the obstacle's pieces stand or the ramp's lip is, as a fraction of the platform's length.
    float at = 0.5f;
    /// Obstacle: how far ahead of its pieces its volume starts to hold a wrong kind, units.
    float reach = 18.0f;
    /// Obstacle: the loose pieces it breaks into.
    int pieces = 6;
    /// Flip ramp: the kind it flips (Null: the platform's optimal kind) and its top take-off speed.
    VehicleType kind = VehicleType::Null;
    float maxMagnitude = 20.0f;
    /// Flip ramp: the wedge's height and length, units.
    float height = 1.0f;
    float rampLength = 6.0f;
};

/// A teaching trigger just before a platform of the player's lane.
struct LevelTutorialTrigger {
    int platform = 0;
    /// The kind withheld from the opponent until this trigger prompts (Null: the platform's kind).
    VehicleType kind = VehicleType::Null;
    /// The prompt slows the game to a fifth.
    bool slowMotion = true;
};

/// levels/N.json.
struct LevelContent {
    int number = 0;
    VehicleType startKind = VehicleType::Null;
    /// The kinds this level uses: its buttons, in order, and both racers' models.
    std::vector<VehicleType> kinds;
    std::vector<TrackPlatform> platforms;
    /// Units: how long every platform's perfect counter is in this level, from where the terrain
    /// starts it; 0 leaves each terrain's own fraction of the platform.
    float perfectZone = 0.0f;
    std::vector<LevelHazard> hazards;
    std::vector<LevelTutorialTrigger> tutorial;

    /// The perfect counter's length on a platform of `length` units of terrain `t`.
    float PerfectLength(const TerrainContent& t, float length) const {
        return perfectZone > 0.0f ? perfectZone : t.perfectLength * length;
    }
};

/// sounds.json: an engine loop per vehicle kind, bent in pitch by the racer's speed.
struct EngineSoundContent {
    VehicleType kind = VehicleType::Null;
    /// A looping sound of the file.
    std::string sound;
    /// Pitch standing still and at `topSpeed` (and above).
    float idlePitch = 0.7f;
    float topPitch = 1.6f;
    float topSpeed = 20.0f;
};

/// sounds.json: every sound the game makes, as synthesiser recipes, and the mix.
struct SoundsContent {
    float effectsVolume = 1.0f;
    float musicVolume = 0.5f;
    /// The opponent's engine against the player's, and how far to its side it sounds (0…1).
    float opponentVolume = 0.4f;
    float opponentPan = 0.5f;
    /// The whole mix under the ad screen.
    float underAd = 0.15f;
    std::vector<engine::SoundRecipe> sounds;
    std::vector<EngineSoundContent> engines;

    const EngineSoundContent* Engine(VehicleType kind) const {
        for (const EngineSoundContent& e : engines)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

/// The sounds the game plays by name; sounds.json must make each.
inline constexpr const char* kGameSoundNames[] = {"click", "perfect", "wrong", "splash", "sparks", "smash", "flip",
                                                  "fall",  "tick",    "coin",  "win",    "lose",   "music"};

/// Everything content/ holds, checked.
struct Content {
    std::string directory;
    GameContent game;
    std::vector<VehicleContent> vehicles;
    std::vector<CharacterContent> characters;
    /// characters.json: the publisher's social-video profile page, which unlocks the
    /// social-video drivers.
    std::string socialVideoPage;
    std::vector<TerrainContent> terrains;
    /// By level number, 1 first.
    std::map<int, LevelContent> levels;
    SoundsContent sounds;

    const VehicleContent* Vehicle(VehicleType kind) const {
        for (const VehicleContent& v : vehicles)
            if (v.kind == kind) return &v;
        return nullptr;
    }
    const TerrainContent* Terrain(const std::string& id) const {
        for (const TerrainContent& t : terrains)
            if (t.id == id) return &t;
        return nullptr;
    }
    /// The terrain whose optimal kind this is (the first in file order).
    const TerrainContent* TerrainFor(VehicleType kind) const {
        for (const TerrainContent& t : terrains)
            if (t.optimalKind == kind) return &t;
        return nullptr;
    }
    const LevelContent* Level(int number) const {
        auto it = levels.find(number);
        return it == levels.end() ? nullptr : &it->second;
    }
};
