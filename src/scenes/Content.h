#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Mesh.h"
#include "vehicles/VehicleType.h"

/// The designer's data of the game, as read from content/ (content/README.md describes every
/// file and field). Plain values only: the scene builder turns them into scene objects.

/// game.json: the authored game record, the opponent's names, texts and the meter colours.
struct GameContent {
    int levelCount = 0;
    std::vector<int> randomLevelList;
    int coin = 0;
    std::vector<std::string> nickNames;
    std::string tapToStartText;
    /// Remarks shown when the perfect streak breaks, one drawn at random.
    std::vector<std::string> notPerfectTexts;
    /// One per meter cell and end-road segment; a level needs at least as many as it has platforms.
    std::vector<engine::Color> meterColors;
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
    /// Height of the floor's top face; water lies well below the road.
    float floorTop = 0.0f;
    /// Scenery scattered beside the lanes, reading as the terrain ("rock", "tree", "cone", …).
    std::string decoration;
    engine::Color decorationColor = engine::Color::White();
    /// The perfect-counter volume: where it starts and how long it is, as fractions of the length.
    float perfectStart = 0.0f;
    float perfectLength = 0.3f;
    /// The effect the wheels show on this terrain ("dust", "splash", …; empty for none).
    std::string wheelEffect;
    engine::Color wheelEffectColor = engine::Color::White();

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

/// A hazard on a platform; placed once its scene component exists.
struct LevelHazard {
    std::string type;
    int platform = 0;
    /// Fraction of the platform's length.
    float at = 0.5f;
};

/// A tutorial trigger before a platform; placed once the tutorial exists.
struct LevelTutorialTrigger {
    int platform = 0;
};

/// levels/N.json.
struct LevelContent {
    int number = 0;
    VehicleType startKind = VehicleType::Null;
    /// The kinds this level uses: its buttons, in order, and both racers' models.
    std::vector<VehicleType> kinds;
    std::vector<TrackPlatform> platforms;
    std::vector<LevelHazard> hazards;
    std::vector<LevelTutorialTrigger> tutorial;
};

/// Everything content/ holds, checked.
struct Content {
    std::string directory;
    GameContent game;
    std::vector<VehicleContent> vehicles;
    std::vector<CharacterContent> characters;
    std::vector<TerrainContent> terrains;
    /// By level number, 1 first.
    std::map<int, LevelContent> levels;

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
