/*
 * Builds the scene that the shop tests run against and takes it down again after each test. SetUp
 * opens a preferences store in a fresh folder, fills the game, driver and vehicle records, and
 * then creates the showcase, the racers and the interface inside one world's build scope. The
 * records come first because the builders size their meshes, models and tiles from them. A test
 * then adjusts the records, calls Start to raise the reference event, and moves time on with
 * Frames or Seconds. It checks the result through the raw pointers into the scene, the collected
 * error messages and the text read back from the store.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/CharacterData.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/TapToStart.h"
#include "core/VehicleData.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/AIVehicleController.h"
#include "shop/CharacterManager.h"
#include "shop/CharacterShop.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSkin.h"
#include "shop/ShopSystemMesh.h"
#include "shop/VehicleShop.h"
#include "ui/GG_UI_CoinPanel.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace test {

/// A level scene's two shops over a stored profile in a temporary folder: three vehicles
/// (unlocked from levels 1, 10 and 3; four, three and three skins), four drivers (the last a
/// social-video one), the player's racer with a model per vehicle (skins and drivers), the
/// opponent, the track and scenery nodes, the start screen, the coin panel and the showcase.
struct ShopScene : ::testing::Test {
    // The folder that mkdtemp creates for this one test. Stored opens it a second time, and
    // TearDown deletes it.
    std::filesystem::path dir;
    // The raw pointers below refer to objects built in this world's scope, so they must not be
    // used once TearDown has reset it.
    std::unique_ptr<engine::World> world;
    GameData gameData;
    CharacterData characters;
    // Scene components keep raw pointers to these records. Holding each one through a unique_ptr
    // keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<VehicleData>> vehicles;
    UIManager* ui = nullptr;
    VehicleShop* vehicleShop = nullptr;
    CharacterShop* characterShop = nullptr;
    ShopSystemMesh* showcase = nullptr;
    VehicleController* player = nullptr;
    AIVehicleController* enemy = nullptr;
    engine::Transform* platforms = nullptr;
    engine::Transform* environment = nullptr;
    // The player's models, in the same order as `vehicles`, so one item index works for both
    // lists.
    std::vector<VehicleObject*> models;
    // The showcase drivers are built with `normal`, which is also the character shop's
    // characterMaterial; `dull` is its characterMaterialUnlit.
    engine::MaterialPtr normal = std::make_shared<engine::Material>("Driver", engine::Color::Bytes(230, 90, 40));
    engine::MaterialPtr dull = std::make_shared<engine::Material>("Driver dull", engine::Color::Bytes(90, 90, 90));
    // Collects the Error-level messages from the log listener. Start empties it, so a test that
    // calls Start sees only what was logged afterwards.
    std::vector<std::string> errors;
    static constexpr const char* kPage = "https://video.example/@racer";

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string and `dir` is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-shop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Preferences::Open(dir);
        engine::Services::InstallLocal(engine::ServiceSettings{});
        engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::Log::SetListener([this](engine::Log::Level level, std::string_view message) {
            if (level == engine::Log::Level::Error) errors.emplace_back(message);
        });
        world = std::make_unique<engine::World>();
        // The scope lasts until SetUp returns. The Create calls here and in the builders name no
        // world, so they depend on it being open.
        engine::World::BuildScope scope(*world);

        // At level 1 only the first vehicle is unlocked. Tests for the others raise levelLoop
        // before opening the shop.
        gameData.levelLoop = 1;
        gameData.coin = 0;
        // The three driver lists run in parallel with four entries each, so an index names the
        // same driver in all of them. Driver 0 is in use from the start.
        characters.data = {0, {true, false, false, false}};
        characters.skinPrices = {0, 100, 200, 50};
        characters.tiktokCharacter = {false, false, false, true};
        // The number of prices sets the number of skins. The leading 0 belongs to skin 0, which
        // AddVehicle marks as owned.
        AddVehicle("VehicleData_Moto", 1, {0, 100, 200, 300});
        AddVehicle("VehicleData_Boat", 10, {0, 150, 250});
        AddVehicle("VehicleData_Glider", 3, {0, 400, 800});

        engine::GameObject* gate = engine::GameObject::Create("InputController");
        gate->AddComponent<InputController>();
        platforms = &engine::GameObject::Create("Platforms")->GetTransform();
        environment = &engine::GameObject::Create("Environment")->GetTransform();
        BuildShowcase();
        BuildRacers();
        BuildInterface();

        engine::GameObject* holder = engine::GameObject::Create("GameManager");
        holder->SetActive(false);  // only its references matter here
        auto* gm = holder->AddComponent<GameManager>();
        gm->uIManager = ui;
        gm->gameData = &gameData;
        gm->player = player;
        gm->enemy = enemy;
        // Keeps a raw pointer to the manager, which lives in the world, so it can be called only
        // between SetUp and TearDown.
        SetVariable = [gm] { EventManager::SetVariable.Raise(gm); };
    }

    void TearDown() override {
        // The world goes first, while the records, store and services its components may refer to
        // still exist. Without this explicit reset, member destruction in reverse order would
        // destroy gameData, characters and vehicles before the world, because they are declared
        // after it.
        world.reset();
        engine::Log::SetListener(nullptr);
        engine::Application::SetReachabilityOverride(std::nullopt);
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        // With an error_code, remove_all reports a failure there instead of throwing, so a folder
        // that cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Set at the end of SetUp but raised only by Start, which leaves a test room to change coins,
    // levels or ownership first.
    std::function<void()> SetVariable;

    /// The level's first frame hands out the references; the records load then.
    void Start() {
        SetVariable();
        Frames(2);
        errors.clear();  // the bare racers' own complaints (no level to build kinds for)
    }
    // Each tick is a fixed sixtieth of a second, so timings do not depend on how fast the machine
    // runs.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(1.0 / 60.0);
    }
    // Rounds up to whole frames so that at least the requested time passes: 0.5 gives 30 frames,
    // and 0.51 would give 31.
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60.0))); }

    /// What the database holds, read through a second connection: what a restart would load.
    std::string Stored(const std::string& key) const { return engine::Preferences(dir).GetString(key); }

    ShopPanel& VehiclePanel() const { return *vehicleShop->shopPanel; }
    ShopPanel& CharacterPanel() const { return *characterShop->shopPanel; }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text->GetText(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->ActiveSelf(); }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }

    /// The skin the racer's model of vehicle `item` shows.
    int WornSkin(int item) const {
        const VehicleObject& model = *models[static_cast<size_t>(item)];
        for (size_t k = 0; k < model.skins.size(); ++k)
            if (model.skins[k]->ActiveSelf()) return static_cast<int>(k);
        return -1;
    }
    // Works like WornSkin, but over the drivers of that model's own CharacterManager.
    int WornDriver(int item) const {
        const CharacterManager& driver = *models[static_cast<size_t>(item)]->characterManager;
        for (size_t k = 0; k < driver.characters.size(); ++k)
            if (driver.characters[k]->ActiveSelf()) return static_cast<int>(k);
        return -1;
    }

private:
    // `prices` must not be empty, because entry 0 of the ownership flags is set without a check.
    void AddVehicle(const std::string& name, int unlockLevel, std::vector<int> prices) {
        auto vehicle = std::make_unique<VehicleData>(name);
        // Taken before the push, so the ids run 0, 1, 2 in call order and equal the record's index
        // in `vehicles`.
        vehicle->vehicleID = static_cast<int>(vehicles.size());
        vehicle->unlockedLevelIndex = unlockLevel;
        // One flag per price, with only the first set: four prices give true, false, false, false.
        vehicle->data.skinEnabled.assign(prices.size(), false);
        vehicle->data.skinEnabled[0] = true;
        // Each skin gets a prefab whose build function adds nothing, since the tests look only at
        // which nodes are active.
        for (size_t k = 0; k < prices.size(); ++k)
            vehicle->skinPrefab.emplace_back(name + " skin " + std::to_string(k), [](engine::GameObject&) {});
        // Moved last, because the flags and prefabs above still need the size of `prices`.
        vehicle->skinPrices = std::move(prices);
        vehicles.push_back(std::move(vehicle));
    }

    static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.GetTransform());
    }

    // Creates one mesh per vehicle with a node per skin, and one capsule per driver. List
    // positions match the record indices, so OpenVehicle(2) and OpenSkin(2, 1) refer to the third
    // vehicle and its second skin.
    void BuildShowcase() {
        engine::GameObject* root = engine::GameObject::Create("Showcase");
        showcase = root->AddComponent<ShopSystemMesh>();
        showcase->platform = &Child(*root, "Pedestal")->GetTransform();
        showcase->vehiclesParent = &Child(*root, "Vehicles")->GetTransform();
        showcase->characterParent = &Child(*root, "Characters")->GetTransform();
        showcase->sparkleFX = Child(*root, "Sparkle");
        for (const auto& vehicle : vehicles) {
            ShopSystemMesh::VehicleMeshData mesh;
            mesh.mesh = engine::GameObject::Create(vehicle->Name(), showcase->vehiclesParent.Get());
            for (size_t k = 0; k < vehicle->skinPrices.size(); ++k)
                mesh.skins.push_back(Child(*mesh.mesh, "Skin " + std::to_string(k)));
            showcase->vehicleMeshDatas.push_back(std::move(mesh));
        }
        for (size_t c = 0; c < characters.skinPrices.size(); ++c) {
            ShopSystemMesh::CharacterMeshData character;
            character.obj = engine::GameObject::Create("Driver " + std::to_string(c), showcase->characterParent.Get());
            // This is the material the showcase test expects to get back after it sets another one
            // and then passes null.
            character.skinnedMeshRenderer.push_back(
                character.obj->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Capsule, normal));
            showcase->characterMeshDatas.push_back(std::move(character));
        }
    }

    // Builds what both racers share: a system, a rigidbody on the same root and a parent node for
    // vehicles. The caller adds the controller.
    VehicleSystem* Racer(const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* system = root->AddComponent<VehicleSystem>();
        system->rb = root->AddComponent<engine::Rigidbody>();
        system->parentVehicles = &Child(*root, "Vehicles")->GetTransform();
        return system;
    }

    // Needs `vehicles` and `characters` filled in, since it creates one model per vehicle and, in
    // each, one driver node per driver price.
    void BuildRacers() {
        VehicleSystem* mine = Racer("Player");
        player = mine->GetGameObject().AddComponent<VehicleController>();
        player->vehicle = mine;
        for (const auto& vehicle : vehicles) {
            engine::GameObject* node = engine::GameObject::Create(vehicle->Name(), mine->parentVehicles.Get());
            auto* model = node->AddComponent<VehicleObject>(VehicleType::Motorcycle);
            // The model, the shop and the test share one record, so a purchase made in the shop is
            // visible to the racer's model without copying.
            model->vehicleData = vehicle.get();
            for (size_t k = 0; k < vehicle->skinPrices.size(); ++k)
                model->skins.push_back(Child(*node, "Skin " + std::to_string(k)));
            engine::GameObject* seat = Child(*node, "Driver").Get();
            auto* driver = seat->AddComponent<CharacterManager>();
            // All the models point to the same driver record, so a change of
            // characterSelectedIndex applies to whichever model is updated next.
            driver->characterData = &characters;
            for (size_t c = 0; c < characters.skinPrices.size(); ++c)
                driver->characters.push_back(Child(*seat, "Driver " + std::to_string(c)));
            model->characterManager = driver;
            mine->vehicleObjects.push_back(model);
            models.push_back(model);
        }
        // The player starts on the first vehicle, so at least one must have been added.
        mine->currentVehicle = models[0];
        // The opponent gets a body and a controller but no vehicle models, and Start clears
        // whatever errors that leads to.
        VehicleSystem* theirs = Racer("Enemy");
        enemy = theirs->GetGameObject().AddComponent<AIVehicleController>();
        enemy->vehicle = theirs;
    }

    // Builds a closed panel with the given number of tiles. The shop component is added by the
    // caller, so the panel's link to its shop is still unset on return.
    ShopPanel* Panel(const std::string& name, size_t itemTiles, size_t skinTiles) {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* panel = root->AddComponent<ShopPanel>();
        panel->panel = Child(*root, "Screen");
        engine::GameObject& screen = *panel->panel;
        panel->selectedButton = Child(screen, "Select")->AddComponent<engine::Button>();
        panel->buyButton = Child(screen, "Buy")->AddComponent<engine::Button>();
        panel->tiktokButton = Child(screen, "Social video")->AddComponent<engine::Button>();
        panel->selectText = Child(screen, "Select text")->AddComponent<engine::Text>();
        panel->buyPriceText = Child(screen, "Price")->AddComponent<engine::Text>();
        panel->counterText = Child(screen, "Counter")->AddComponent<engine::Text>();
        for (size_t i = 0; i < itemTiles; ++i) {
            engine::GameObject& node = *Child(screen, "Item " + std::to_string(i));
            auto* tile = node.AddComponent<ShopItem>();
            tile->shopPanel = panel;
            tile->panel = &node.GetTransform();
            // The id equals the tile's place in shopItems, so tapping entry i considers item i.
            tile->id = static_cast<int>(i);
            tile->itemImage = node.AddComponent<engine::Image>();
            tile->unlockLevelText = Child(node, "Level")->AddComponent<engine::Text>();
            tile->unselectBackground = Child(node, "Unselected");
            tile->selectBackground = Child(node, "Selected");
            tile->attention = Child(node, "Attention");
            tile->purchased = Child(node, "In use");
            tile->tiktok = Child(node, "Social badge");
            tile->close = Child(node, "Lock");
            panel->shopItems.push_back(tile);
        }
        // Runs zero times for the character shop, which has no skins to offer.
        for (size_t k = 0; k < skinTiles; ++k) {
            engine::GameObject& node = *Child(screen, "Skin " + std::to_string(k));
            auto* tile = node.AddComponent<ShopSkin>();
            tile->shopPanel = panel;
            tile->panel = &node.GetTransform();
            tile->id = static_cast<int>(k);
            tile->skinArea = &Child(node, "Preview")->GetTransform();
            tile->unselectBackground = Child(node, "Unselected");
            tile->selectBackground = Child(node, "Selected");
            tile->attention = Child(node, "Attention");
            tile->purchased = Child(node, "Owned");
            tile->close = Child(node, "Lock");
            panel->shopSkins.push_back(tile);
        }
        // Only the Screen child is hidden. The root, which holds the panel and later the shop,
        // stays active.
        screen.SetActive(false);
        return panel;
    }

    // Wires the start screen, the coin panel and both shops to the UIManager. SetUp hands that
    // object to the GameManager, so this has to run before the manager is filled in.
    void BuildInterface() {
        engine::GameObject* root = engine::GameObject::Create("UIManager");
        ui = root->AddComponent<UIManager>();
        auto* start = Child(*root, "TapToStart")->AddComponent<TapToStart>();
        start->panel = Child(start->GetGameObject(), "Start screen");
        ui->tapToStart = start;
        auto* coins = Child(*root, "Coins")->AddComponent<GG_UI_CoinPanel>();
        coins->coinPanel = Child(coins->GetGameObject(), "Panel");
        coins->coinText = coins->coinPanel->AddComponent<engine::Text>();
        ui->coinPanel = coins;

        // Three skin tiles cover ids 0 to 2. The first vehicle has four skins, so its skin 3 has
        // no tile and a test must call SelectedSkin to reach it.
        ShopPanel* vehiclePanel = Panel("Vehicle shop", vehicles.size(), 3);
        vehicleShop = vehiclePanel->GetGameObject().AddComponent<VehicleShop>();
        // The panel and the shop hold each other: a tile leads to its panel and the panel to its
        // shop, while the shop writes its state back through shopPanel.
        vehiclePanel->vehicleShop = vehicleShop;
        vehicleShop->shopPanel = vehiclePanel;
        for (const auto& vehicle : vehicles) vehicleShop->vehicleDatas.push_back(vehicle.get());
        vehicleShop->openButton = Child(*root, "Vehicle shop button");
        vehicleShop->attention = Child(*vehicleShop->openButton, "Attention");

        // One tile per driver price, which gives four.
        ShopPanel* characterPanel = Panel("Character shop", characters.skinPrices.size(), 0);
        characterShop = characterPanel->GetGameObject().AddComponent<CharacterShop>();
        characterPanel->characterShop = characterShop;
        characterShop->shopPanel = characterPanel;
        characterShop->characterData = &characters;
        characterShop->characterMaterial = normal;
        characterShop->characterMaterialUnlit = dull;
        characterShop->socialVideoAddress = kPage;
        characterShop->openButton = Child(*root, "Character shop button");
        characterShop->attention = Child(*characterShop->openButton, "Attention");

        ui->vehicleShop = vehicleShop;
        ui->characterShop = characterShop;
    }
};

}  // namespace test
