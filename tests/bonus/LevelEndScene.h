/*
 * Builds a small level-end scene in code and steps it by hand, for tests of the perfect meter, the
 * win and lose panels, ads and the race. SetUp puts up preferences, services, world, managers and
 * canvas in that order. A test then adds the panels and track it needs, calls BuildDirector after
 * the panels and StartRace after the racers. Time moves through Step and the helpers built on it.
 * The raw pointers refer to objects of the world and are valid until TearDown destroys it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bonus/LevelEndProbes.h"
#include "bonus/MeterLine.h"
#include "bonus/PerfectCounter.h"
#include "bonus/PerfectManager.h"
#include "bonus/PerfectPlatform.h"
#include "bonus/PerfectPlatfromObject.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SaveManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "race/AIVehicleController.h"
#include "race/ControlPanel.h"
#include "race/SelectButton.h"
#include "services/ads/AppLovinAdManager.h"
#include "services/attribution/AdRevenueTracker.h"
#include "services/consent/GdprConsentManager.h"
#include "track/Platform.h"
#include "track/PlatformCreator.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace test::levelend {

// Used both as the world's fixed step and as the length of each Tick, which is what gives one
// physics step per frame; 50 frames make one second.
inline constexpr float kStep = 0.02f;
inline constexpr int kGroundLayer = 0;
inline constexpr int kTriggerLayer = 8;
// The lanes lie 4 apart, so two racers 1 wide keep 3 between them, and both are well inside ground
// and platforms 20 wide centred on x = 0.
inline constexpr float kPlayerLane = 2.0f;
inline constexpr float kOpponentLane = -2.0f;

/// A level scene built in code: in-memory preferences and recording service stand-ins (ads fill
/// at once, the watch takes `kWatchSeconds`), one physics step of 0.02 s per frame, the game
/// manager and level manager as reference carriers only (never enabled), the interface registry
/// with the perfect meter and both panels, and helpers for a track with perfect counters, the
/// bonus road, the two racers and the ad manager.
struct LevelEndScene : ::testing::Test {
    static constexpr double kWatchSeconds = 0.5;

    std::unique_ptr<engine::World> world;
    engine::LocalServices* services = nullptr;
    // gm points at this member, so a test can read or set the game's coins here directly.
    GameData gameData;
    GameManager* gm = nullptr;
    LevelManager* level = nullptr;
    UIManager* ui = nullptr;
    PlatformCreator* creator = nullptr;
    engine::Canvas* canvas = nullptr;
    // This and the pointers below stay null until the matching Build function or StartAds has run.
    PerfectManager* perfect = nullptr;
    GG_UI_WinPanel* win = nullptr;
    GG_UI_LosePanel* lose = nullptr;
    PanelDirector* director = nullptr;
    Velmoran::AppLovinAdManager* ads = nullptr;

    void SetUp() override {
        engine::Preferences::OpenInMemory();
        engine::ServiceSettings settings;
        settings.network.reachability = "local";
        // Nothing to wait for at start-up or loading, so StartAds needs only a few frames.
        settings.ads.initSeconds = 0;
        settings.ads.loadSeconds = 0;
        settings.ads.watchSeconds = kWatchSeconds;
        services = &engine::Services::InstallLocal(settings);
        // Haptics and HapticCount read the kept calls, so keeping must be on before the first one
        // is made.
        services->recorder->SetKeepCalls(true);
        // Consent state and the revenue tracker are static and would otherwise carry over from an
        // earlier test.
        Velmoran::GDPR::GdprConsentManager::ResetConsentState();
        Velmoran::AdRevenueTracker::Reset();
        world = std::make_unique<engine::World>();
        world->GetTime().fixedStep = kStep;
        // The frame loop walks its list of systems while trigger callbacks run, and the first tween
        // of a world adds the tween system to that list: have it from the start.
        engine::TweenSystem::Of(*world);

        engine::GameObject* holder = world->CreateObject("managers");
        holder->SetActive(false);  // carriers of references only: no flow of their own runs
        gm = holder->AddComponent<GameManager>();
        level = holder->AddComponent<LevelManager>();
        ui = holder->AddComponent<UIManager>();
        gm->levelManager = level;
        gm->uIManager = ui;
        gm->gameData = &gameData;
        creator = world->CreateObject("PlatformCreator")->AddComponent<PlatformCreator>();
        // Node falls back to this canvas when it is given no parent, so it has to exist before the
        // first panel is built.
        canvas = engine::Canvas::Create("Interface");
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while services and preferences are
        // still installed.
        world.reset();
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        Velmoran::AdRevenueTracker::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Tick(kStep);
    }
    // Rounds to the nearest frame, so a quotient that floating point leaves just under 30 still
    // gives 30 frames. Less than half a frame gives none.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
    static float Now() { return engine::Time::GameTime(); }
    template <class Pred>
    bool RunUntil(Pred done, float limitSeconds = 60.0f) {
        // The limit is game time, not wall-clock time, so a slow machine gets just as many frames.
        const float until = Now() + limitSeconds;
        // The condition is tested before the first step, so one that already holds costs no frame.
        // It is also tested once more after the frame that passes the limit.
        while (!done()) {
            if (Now() > until) return false;
            Step();
        }
        return true;
    }

    // Interface ------------------------------------------------------------------------------

    engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vec2 centre,
                                engine::Vec2 size = {200, 100}) {
        engine::RectTransform* rect = engine::CreateUiNode(name, parent ? parent : &canvas->GetTransform(), size);
        // Both anchors sit on one corner of the parent, so positions count from that corner and do
        // not scale with the parent: a child centred at {500, 100} with size {1000, 200} exactly
        // covers a parent of that size.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(centre);
        return rect;
    }
    engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vec2 centre) {
        return Node(name, parent, centre)->GetGameObject().AddComponent<engine::Text>();
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vec2 centre) {
        engine::RectTransform* rect = Node(name, parent, centre);
        rect->GetGameObject().AddComponent<engine::Image>();
        return rect->GetGameObject().AddComponent<engine::Button>();
    }

    /// The perfect meter: a holder that stays active, its panel (hidden), the meter with its fill,
    /// the cell and line rows (inactive until built), the popping text.
    PerfectManager* BuildPerfectPanel(std::vector<engine::Color> colours) {
        // The manager sits on the root and the panel below it, so hiding the panel leaves the
        // manager active. No frame runs inside this builder, so all references are in place by the
        // next Step.
        engine::RectTransform* root = Node("PerfectManager", nullptr, {540, 1700}, {1000, 200});
        perfect = root->GetGameObject().AddComponent<PerfectManager>();
        engine::GameObject& panel = Node("PerfectPanel", &root->GetTransform(), {500, 100}, {1000, 200})->GetGameObject();
        perfect->perfectPanel = &panel;
        engine::RectTransform* meterNode = Node("Meter", &panel.GetTransform(), {500, 100}, {800, 40});
        auto* meter = meterNode->GetGameObject().AddComponent<engine::Slider>();
        engine::RectTransform* fill = Node("Fill", &meterNode->GetTransform(), {400, 20}, {800, 40});
        fill->GetGameObject().AddComponent<engine::Image>();
        meter->SetFillRect(fill);
        perfect->perfectMeter = meter;
        perfect->fillArea = Node("FillArea", &panel.GetTransform(), {500, 100}, {800, 40})
                                ->GetGameObject()
                                .AddComponent<engine::Image>();
        engine::RectTransform* cells = Node("Colours", &panel.GetTransform(), {500, 100}, {800, 40});
        cells->GetGameObject().SetActive(false);
        perfect->colourfulPanel = &cells->GetTransform();
        engine::RectTransform* lines = Node("Lines", &panel.GetTransform(), {500, 150}, {800, 40});
        lines->GetGameObject().SetActive(false);
        perfect->perfectMeterLinePanel = &lines->GetTransform();
        perfect->perfectText = Label("PerfectText", &panel.GetTransform(), {500, 0});
        // The function is the recipe for a copy, so each cell gets components of its own; the line
        // prefab below works the same way.
        perfect->colorPanelObjPrefab = engine::Prefab("Cell", [](engine::GameObject& cell) {
            cell.AddComponent<engine::RectTransform>();
            cell.AddComponent<engine::Image>();
        });
        perfect->perfectMeterLineObjPrefab = engine::Prefab("Line", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            auto* line = root.AddComponent<MeterLine>();
            // The text sits on this child, so switching panel off hides it while the line object
            // itself stays active.
            engine::GameObject* shown = engine::GameObject::Create("Panel", &root.GetTransform());
            shown->AddComponent<engine::RectTransform>();
            line->panel = shown;
            line->text = shown->AddComponent<engine::Text>();
        });
        perfect->notPerfectTextList = {"Too bad!", "Oops!", "Missed it!"};
        perfect->colourfulPanelColors = std::move(colours);
        // Code that goes from gm through uIManager finds the meter here; the other panel builders
        // register theirs in the same way.
        ui->perfectManager = perfect;
        // Hidden once everything is wired; PanelDirector opens it when the race starts.
        panel.SetActive(false);
        return perfect;
    }

    /// The win panel: a holder that stays active and its panel (hidden) with the three offers.
    GG_UI_WinPanel* BuildWinPanel() {
        engine::RectTransform* root = Node("WinPanel", nullptr, {540, 960}, {1080, 1920});
        win = root->GetGameObject().AddComponent<GG_UI_WinPanel>();
        engine::Transform* panel = &Node("Panel", &root->GetTransform(), {540, 960}, {1080, 1920})->GetTransform();
        win->winPanel = &panel->GetGameObject();
        win->youEarnedCoinText = Label("YouEarned", panel, {540, 1400});
        win->getCoinText = Label("GetCoin", panel, {540, 300});
        engine::GameObject& offer = Node("MultiRevenue", panel, {540, 900}, {800, 600})->GetGameObject();
        win->multiRevenuePanel = &offer;
        win->indicator = &Node("Needle", &offer.GetTransform(), {400, 300}, {20, 300})->GetTransform();
        win->claimText = Label("ClaimText", &offer.GetTransform(), {400, 100});
        win->claimCoinTextMultiRev = Label("ClaimCoin", &offer.GetTransform(), {400, 50});
        // This button hangs on the panel and not inside the offer, so hiding multiRevenuePanel
        // leaves it shown. claimPanel is its own object, so hiding that takes the button away.
        win->claimButton = MakeButton("Double", panel, {540, 500});
        win->claimPanel = &win->claimButton->GetGameObject();  // the doubling offer
        win->nextButton = &MakeButton("Next", panel, {540, 200})->GetGameObject();
        // Hidden on its own account, so opening the panel is not enough to show it.
        win->nextButton->SetActive(false);
        ui->winPanel = win;
        panel->GetGameObject().SetActive(false);
        return win;
    }

    /// The lose panel: a holder that stays active and its panel (hidden) with its three buttons (the
    /// give-up one with its caption) and the countdown bar with its seconds.
    GG_UI_LosePanel* BuildLosePanel() {
        engine::RectTransform* root = Node("LosePanel", nullptr, {540, 960}, {1080, 1920});
        lose = root->GetGameObject().AddComponent<GG_UI_LosePanel>();
        engine::Transform* panel = &Node("Panel", &root->GetTransform(), {540, 960}, {1080, 1920})->GetTransform();
        lose->losePanel = &panel->GetGameObject();
        lose->continueButton = MakeButton("Continue", panel, {540, 900});
        lose->continueAnim = lose->continueButton->GetGameObject().AddComponent<engine::Animator>();
        lose->noThanksButton = MakeButton("NoThanks", panel, {540, 500});
        // A child of the button, so the caption appears and disappears with it.
        lose->noThanksText = Label("NoThanksCaption", &lose->noThanksButton->GetTransform(), {0, 0});
        lose->restartButton = MakeButton("Restart", panel, {540, 300});
        auto* bar = Node("TimeBar", panel, {540, 1100}, {600, 40})->GetGameObject().AddComponent<engine::Image>();
        // A filled image shows only part of itself, so the countdown can shorten the bar without
        // resizing its rectangle.
        bar->SetType(engine::Image::Type::Filled);
        lose->timeBar = bar;
        lose->countdownText = Label("Seconds", &bar->GetTransform(), {0, 80});
        ui->losePanel = lose;
        panel->GetGameObject().SetActive(false);
        return lose;
    }

    /// The selection row, one button per kind, registered with the interface.
    ControlPanel* BuildControlPanel(const std::vector<VehicleType>& kinds) {
        engine::RectTransform* holder = Node("ControlPanel", nullptr, {540, 200}, {1000, 200});
        holder->GetGameObject().SetActive(false);  // the row's buttons exist before the panel is created
        engine::RectTransform* row = Node("Row", &holder->GetTransform(), {500, 100}, {1000, 200});
        for (size_t i = 0; i < kinds.size(); ++i) {
            // Buttons 150 wide stand every 200: the first is centred at 100, the third at 500 and
            // the fifth at 900, so five kinds fit the row's width of 1000.
            engine::RectTransform* node =
                Node(std::string(ToString(kinds[i])), &row->GetTransform(), {100.0f + 200.0f * i, 100}, {150, 150});
            auto* button = node->GetGameObject().AddComponent<SelectButton>();
            button->vehicleType = kinds[i];
            button->buttonImage = node->GetGameObject().AddComponent<engine::Image>();
            // Two separate sprites per button let a test tell the selected state from the
            // unselected one by pointer.
            button->s_selected = std::make_shared<engine::Sprite>();
            button->s_unselected = std::make_shared<engine::Sprite>();
        }
        // Added while the holder is still inactive, so controlPanel is set before the activation
        // below brings the panel to life.
        auto* panel = holder->GetGameObject().AddComponent<ControlPanel>();
        panel->controlPanel = &row->GetGameObject();
        holder->GetGameObject().SetActive(true);
        ui->controlPanel = panel;
        return panel;
    }

    PanelDirector* BuildDirector() {
        director = world->CreateObject("director")->AddComponent<PanelDirector>();
        // Copies the fixture's pointers as they are now, so build the meter and both panels first;
        // one built later would not reach the director.
        director->perfect = perfect;
        director->win = win;
        director->lose = lose;
        return director;
    }

    /// The ad manager, started by a settled consent; an ad is loaded when this returns.
    Velmoran::AppLovinAdManager* StartAds() {
        ads = world->CreateObject("AppLovinAdManager")->AddComponent<Velmoran::AppLovinAdManager>();
        // Gives the manager a frame to start before the consent event, which is raised once and
        // not repeated for late listeners.
        Step();
        Velmoran::GDPR::GdprConsentManager::OnGdprConsentVerified.Raise(Velmoran::GDPR::ConsentInfo());
        // Three frames carry the zero-second start-up and the first load through.
        Step(3);
        return ads;
    }
    // A reference to the settings of the installed services, so a test can change how ads behave
    // after SetUp.
    engine::AdSettings& AdSettings() { return services->Settings().ads; }
    /// Frames until the ad now showing has been watched and closed.
    void WatchAd() { Seconds(static_cast<float>(kWatchSeconds) + 0.1f); }

    /// Names of the haptic presets played, in order.
    std::vector<std::string> Haptics() const {
        std::vector<std::string> out;
        for (const auto* c : services->recorder->CallsOf("haptics", "PlayPreset")) out.push_back(c->ArgText("preset"));
        return out;
    }
    // Counts exact matches of the preset's text over the whole test so far, so compare with an
    // earlier count to judge a single step.
    size_t HapticCount(const std::string& preset) const {
        size_t n = 0;
        for (const std::string& p : Haptics()) n += p == preset;
        return n;
    }
    // Loads into a fresh GameData, so it tells what was saved, while gameData.coin tells what is
    // in memory.
    static int StoredCoin() {
        GameData stored;
        SaveManager::Load(stored);
        return stored.coin;
    }

    // Track ----------------------------------------------------------------------------------

    engine::GameObject* Ground(float z0, float z1) {
        engine::GameObject* g = world->CreateObject("ground");
        g->SetLayer(kGroundLayer);
        // Half the box's height below zero puts the top surface at y = 0. For z from 0 to 100 the
        // centre is at 50 and the box is 100 long.
        g->GetTransform().SetPosition({0.0f, -0.5f, (z0 + z1) / 2});
        g->AddComponent<engine::BoxCollider>(engine::Vec3{20.0f, 1.0f, z1 - z0});
        return g;
    }

    /// A platform whose trigger spans z from `z0` to `z1`; with `counter`, a perfect counter over
    /// its first 30 %.
    Platform* AddPlatform(const std::string& name, PlatfromType role, VehicleType optimal,
                          std::vector<PlatformData> rows, float z0, float z1, float x = 0.0f, float width = 20.0f,
                          bool counter = false) {
        engine::GameObject* o = world->CreateObject(name);
        o->SetActive(false);  // role and table in place before the platform is created
        o->SetLayer(kTriggerLayer);
        o->GetTransform().SetPosition({x, 0.0f, (z0 + z1) / 2});
        // The length is z1 - z0, so z1 must be the larger. A height of 6 about y = 0 reaches from
        // -3 to 3, which takes in a racer on the ground.
        auto* box = o->AddComponent<engine::BoxCollider>(engine::Vec3{width, 6.0f, z1 - z0}, engine::Vec3::Zero(), true);
        auto* platform = o->AddComponent<Platform>(role);
        platform->optimalType = optimal;
        platform->SetPlatformDatas(std::move(rows));
        platform->SetBoxCollider(box);
        if (counter) {
            const float length = z1 - z0;
            engine::GameObject* c = world->CreateObject(name + " counter", &o->GetTransform());
            c->SetLayer(kTriggerLayer);
            // The offset counts from the platform's centre. With a length of 100 it is -50 + 15 =
            // -35, and with a depth of 30 the counter spans -50 to -20, which is the first 30
            // units.
            c->GetTransform().SetLocalPosition({0.0f, 0.0f, -length / 2 + 0.15f * length});
            c->AddComponent<engine::BoxCollider>(engine::Vec3{width, 6.0f, 0.3f * length}, engine::Vec3::Zero(), true);
            c->AddComponent<PerfectCounter>();
        }
        // The counter is a child, so it comes to life here together with its platform.
        o->SetActive(true);
        return platform;
    }

    /// A bonus road whose origin is at `z`, with trigger segments 10 long drawn with `material`
    /// (shared by every segment the templates make) or, without one, a material of their own.
    PerfectPlatform* AddBonusRoad(float z, engine::MaterialPtr material = nullptr) {
        engine::GameObject* road = world->CreateObject("PerfectPlatform");
        road->GetTransform().SetPosition({0.0f, 0.0f, z});
        auto* component = road->AddComponent<PerfectPlatform>();
        // The material is captured by value, so the prefabs still hold it after this function has
        // returned and build segments from it later.
        const auto segment = [material](engine::GameObject& root) {
            root.SetLayer(kTriggerLayer);
            root.AddComponent<engine::BoxCollider>(engine::Vec3{20.0f, 6.0f, 10.0f}, engine::Vec3::Zero(), true);
            auto* object = root.AddComponent<PerfectPlatfromObject>();
            object->meshRenderer =
                root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box,
                                                        material ? material : engine::Material::Create("Road"));
            object->text = root.AddComponent<engine::Text3D>();
            engine::GameObject* fx = engine::GameObject::Create("fx", &root.GetTransform());
            fx->SetActive(false);
            object->fx = fx;
        };
        // Ordinary and end segments are built alike and differ only in the prefab's name.
        component->perfectPlatformPrefab = engine::Prefab("Segment", segment);
        component->perfectPlatfromEndPrefab = engine::Prefab("EndSegment", segment);
        return component;
    }

    // The model is a VehicleObject with a bare child as its mesh: the references a vehicle needs,
    // with nothing to draw.
    static engine::Prefab ModelPrefab(VehicleType kind) {
        return engine::Prefab(std::string(ToString(kind)), [kind](engine::GameObject& root) {
            auto* model = root.AddComponent<VehicleObject>(kind);
            engine::GameObject* mesh = engine::GameObject::Create("mesh", &root.GetTransform());
            model->mesh = &mesh->GetTransform();
        });
    }

    // Plain handles into the world: copying one does not copy the racer, and they are valid no
    // longer than the world.
    struct Racer {
        engine::GameObject* root = nullptr;
        VehicleSystem* system = nullptr;
        engine::Vec3 Position() const { return root->GetTransform().Position(); }
    };
    // Builds what player and opponent have in common; AddPlayer and AddOpponent add the controller
    // and register it with gm.
    Racer AddRacer(const std::string& name, engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r;
        r.root = world->CreateObject(name);
        r.root->SetLayer(kRacerLayer);
        r.root->GetTransform().SetPosition(position);
        // Friction is zero so that contact with the ground does not brake the racer. With a height
        // of 1 the box rests with its centre at y = 0.5.
        r.root->AddComponent<engine::BoxCollider>(engine::Vec3{1.0f, 1.0f, 2.0f})->SetFriction(0.0f);
        auto* rb = r.root->AddComponent<engine::Rigidbody>();
        engine::GameObject* models = world->CreateObject("models", &r.root->GetTransform());
        r.system = r.root->AddComponent<VehicleSystem>();
        r.system->rb = rb;
        r.system->parentVehicles = &models->GetTransform();
        // Only the ground layer is in the mask, so platform and counter triggers, which have a
        // layer of their own, are not taken for ground.
        r.system->stabilizerLayerMask = engine::LayerBit(kGroundLayer);
        for (VehicleType kind : kinds) r.system->vehiclePrefabs.push_back({kind, ModelPrefab(kind)});
        return r;
    }
    Racer AddPlayer(engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r = AddRacer("player", position, kinds);
        auto* controller = r.root->AddComponent<VehicleController>();
        controller->vehicle = r.system;
        // gm holds one player, so a second call replaces the first. Add the racers before
        // StartRace, which hands gm out to the listeners.
        gm->player = controller;
        return r;
    }
    Racer AddOpponent(engine::Vec3 position, const std::vector<VehicleType>& kinds) {
        Racer r = AddRacer("opponent", position, kinds);
        auto* controller = r.root->AddComponent<AIVehicleController>();
        controller->vehicle = r.system;
        // The opponent has its own place in gm, so the order of AddPlayer and AddOpponent does not
        // matter here.
        gm->enemy = controller;
        return r;
    }

    /// The hand-out of references, the level start on `start` in `startKind`, a second of waiting
    /// at the start line, then the race.
    void StartRace(const std::vector<VehicleType>& kinds, VehicleType startKind, Platform* start) {
        // Objects the test has just added get a frame to start before the events below are raised.
        Step();
        // Filled before SetVariable, so a listener that reads the level through gm already finds
        // the kinds; the same list goes out with VehicleStart.
        level->optimalTypes = kinds;
        EventManager::SetVariable.Raise(gm);
        Step();
        EventManager::VehicleStart.Raise(startKind, start, level->optimalTypes);
        // 50 frames of 0.02 s are the second of waiting. With the two single steps above, the race
        // starts 1.04 s after the call.
        Step(50);
        // No step follows, so the first frame of the race is the caller's next Step.
        EventManager::VehicleStartRace.Raise();
    }
};

}  // namespace test::levelend
