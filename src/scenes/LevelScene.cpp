/*
 * Turns authored content into playable scenes. Shared records are filled once from the content,
 * then a registered builder assembles a level whenever its scene is built: camera, track, racers,
 * interface, and last the game manager's references to them. The steps pass results forward, so
 * their order matters: the track's start, finish and surface feed the level manager, shadows,
 * tutorial and finish line, and the interface feeds the shops and the manager. The registered
 * closures keep addresses of the content and records rather than copies, so each build reads what
 * those objects hold at that moment.
 */
#include "scenes/LevelScene.h"

#include <memory>
#include <string>

#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SceneNames.h"
#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/AIVehicleController.h"
#include "race/CameraManager.h"
#include "race/NearViewFade.h"
#include "race/OccluderFade.h"
#include "scenes/CameraRig.h"
#include "scenes/GameScenes.h"
#include "scenes/JuiceBuilder.h"
#include "scenes/DevToolBuilder.h"
#include "scenes/RaceInterface.h"
#include "scenes/RacerBuilder.h"
#include "scenes/RacerShadow.h"
#include "scenes/SceneAssets.h"
#include "scenes/ShopBuilder.h"
#include "scenes/SpectatorBuilder.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/VehicleModels.h"
#include "track/FinishLine.h"
#include "track/Obstacle.h"
#include "ui/RequestStoreReview.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

namespace {

// Leaves the sprite's icon at its default, so the result is a plain coloured shape. Each call
// allocates a new immutable sprite that its holders share.
engine::SpritePtr Picture(std::string name, engine::Color color, engine::SpriteShape shape) {
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.color = color;
    sprite.shape = shape;
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

}  // namespace

// Works by reset and refill, so a second call replaces the lists instead of appending to them.
void FillGameAssets(const SceneAssets& sceneAssets, GameAssets& assets) {
    const Content& content = sceneAssets.GetContent();
    GameData& data = assets.gameData;
    // Assigning a fresh record first returns every field the content doesn't set to its default.
    data = GameData();
    data.levelCount = content.game.levelCount;
    data.randomLevelList = content.game.randomLevelList;
    data.coin = content.game.coin;

    CharacterData& characters = assets.characterData;
    characters = CharacterData();
    // Sprites, prices, videos and enabled flags are parallel lists: index i means the same
    // character in all four, so each pass must push to every one.
    for (size_t i = 0; i < content.characters.size(); ++i) {
        const CharacterContent& c = content.characters[i];
        characters.characterSprites.push_back(Picture("Character " + c.name, c.outfit, engine::SpriteShape::Circle));
        characters.skinPrices.push_back(c.price);
        characters.tiktokCharacter.push_back(c.socialVideo);
        characters.data.characterEnabled.push_back(i == 0);  // the first driver is the player's from the start
    }

    // This drops the old records, so no raw pointer to one should be held across a refill.
    assets.vehicleData.clear();
    for (const VehicleContent& v : content.vehicles) {
        // The name doubles as the storage key; changing how a kind is spelled would make its
        // record look under a different key.
        auto record = std::make_unique<VehicleData>(std::string(ToString(v.kind)) + "Data");
        record->vehicleID = v.vehicleID;
        record->unlockedLevelIndex = v.unlockedLevelIndex;
        record->sprite = Picture(std::string(ToString(v.kind)), v.color, engine::SpriteShape::RoundedRect);
        // Prices, swatches and enabled flags share the skin's index, and only skin 0 starts
        // enabled. A vehicle without skins keeps three empty lists.
        for (size_t i = 0; i < v.skins.size(); ++i) {
            record->skinPrices.push_back(v.skins[i].price);
            record->skinPrefab.push_back(MakeSkinSwatch(v.skins[i]));
            record->data.skinEnabled.push_back(i == 0);
        }
        assets.vehicleData.push_back(std::move(record));
    }
}

void BuildLevelScene(int level, GameManager& gm, const SceneAssets& sceneAssets, GameAssets& assets) {
    const Content& content = sceneAssets.GetContent();
    const LevelContent* l = content.Level(level);
    if (!l) {
        // Registered scenes are the content's levels; this is a caller's mistake, kept harmless.
        engine::Log::Error("no content for level " + std::to_string(level) + "; its scene stays empty");
        // Leaves before anything is created or any of the manager's references is set.
        return;
    }
    // Half the body's height puts a racer's underside at 0, the height of the road, when its
    // origin is at the body's middle.
    const float rideHeight = racer::kBodyHeight / 2;
    const engine::Vec3 playerStart{-track::kLaneOffset, rideHeight, track::kStartZ};
    // First: the selection row reads the main camera's aspect when it is built.
    CameraManager* cameraManager = BuildCameraRig(playerStart);
    const BuiltTrack track = BuildTrack(*l, sceneAssets);
    BuildSpectators(track, sceneAssets);

    auto* levelManager = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    levelManager->startVehicleType = l->startKind;
    levelManager->startPlatform = track.start;
    levelManager->finishPlatform = track.finish;
    levelManager->optimalTypes = l->kinds;

    // Both racers get the same list of kinds, so neither has a vehicle the other lacks.
    VehicleSystem* player = BuildRacer("Player", playerStart, l->kinds, sceneAssets, assets);
    SeatDrivers(*player, sceneAssets, assets);
    player->GetGameObject().AddComponent<VehicleController>()->vehicle = player;
    // A barrier the player's racer is held in, or its pieces after the smash, lets it show through.
    for (Obstacle* obstacle : engine::World::Current().FindAll<Obstacle>())
        obstacle->GetGameObject().AddComponent<OccluderFade>()->target = &player->GetTransform();
    VehicleSystem* enemy =
        BuildRacer("Enemy", {track::kLaneOffset, rideHeight, track::kStartZ}, l->kinds, sceneAssets, assets);
    // Needs both racers built, since each shadow entry pairs a racer's transform with its
    // vehicles' parent.
    AddRacerShadows(*track.environment, track.surface,
                    {{&player->GetTransform(), player->parentVehicles.Get()}, {&enemy->GetTransform(), enemy->parentVehicles.Get()}},
                    sceneAssets);
    auto* opponent = enemy->GetGameObject().AddComponent<AIVehicleController>();
    opponent->vehicle = enemy;
    // Its lane lies between the camera and the player's: fallen behind, it would fill the foreground.
    enemy->GetGameObject().AddComponent<NearViewFade>();
    BuildTutorial(*l, track, opponent);
    BuildRaceJuice(*player, *cameraManager, sceneAssets);
    auto* line = track.finish->GetGameObject().AddComponent<FinishLine>();
    line->finish = track.finish;
    // The line is moved back by half a body, so a racer measured at its middle reaches it as its
    // nose reaches finishZ. With a body 4 long and finishZ at 100, lineZ is 98.
    line->lineZ = track.finishZ - racer::kBodyLength / 2;
    line->racers = {&player->GetTransform(), &enemy->GetTransform()};

    RaceInterfaceLook look;
    for (VehicleType kind : l->kinds) look.buttons.push_back(sceneAssets.Button(kind));
    look.title = content.game.titleText;
    look.tapToStartText = content.game.tapToStartText;
    look.coinIcon = sceneAssets.CoinIcon();
    look.levelEnd.meterColors = content.game.meterColors;
    look.levelEnd.notPerfectTexts = content.game.notPerfectTexts;
    // Pass the full platform count, not the cell count: the meter subtracts one itself. Six
    // platforms give five cells; one or none still gives one cell.
    look.levelEnd.playerPlatforms = static_cast<int>(l->platforms.size());
    const RaceInterface ui = BuildRaceInterface(look);

    BuildShops(ui, sceneAssets, assets, playerStart);
    // The transform page moves the scenery, which nothing of the race depends on.
    engine::GameObject* scenery = engine::World::Current().FindObject("Environment");
    // When no "Environment" object is found, the tool is built with a null scenery pointer.
    BuildDevTool(assets, static_cast<int>(content.levels.size()), scenery ? &scenery->GetTransform() : nullptr);

    gm.uIManager = ui.uIManager;
    // The manager's callback holds this reference instead of a raw pointer and resolves it at each
    // call, so with the prompt gone the call does nothing.
    engine::Ref<RequestStoreReview> review = ui.requestStoreReview;
    gm.openStoreReview = [review] {
        if (RequestStoreReview* prompt = review.Get()) prompt->OpenClosePanel(true);
    };
    gm.cameraManager = cameraManager;
    gm.levelManager = levelManager;
}

void RegisterContentScenes(engine::World& world, const SceneAssets& sceneAssets, GameAssets& assets,
                           ContentSceneHooks hooks) {
    GameSceneBuilders builders;
    const SceneAssets* scene = &sceneAssets;
    GameAssets* shared = &assets;
    // Both builders outlive this call, so they share ownership of one copy of the hooks; any state
    // inside the callables is shared too.
    auto built = std::make_shared<ContentSceneHooks>(std::move(hooks));
    builders.level = [scene, shared, built](int level, GameManager& gm) {
        // Runs ahead of the content lookup, so a level without content is still reported. The hook
        // receives a view of the name and should copy it to keep it.
        if (built->sceneBuilt) built->sceneBuilt(LevelSceneName(level));
        BuildLevelScene(level, gm, *scene, *shared);
    };
    // The loading scene's first step is where its publisher managers are added.
    builders.services = [built] {
        // The scene is announced before the services are added, so a trace sees the load ahead of
        // anything they do.
        if (built->sceneBuilt) built->sceneBuilt(kLoadingSceneName);
        if (built->services) built->services();
    };
    // The count is read once, at registration, while each level's content is looked up only when
    // its scene is built.
    RegisterGameScenes(world, assets, sceneAssets.GetContent().game.levelCount, std::move(builders));
}
