#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Preferences.h"
#include "scenes/RaceInterface.h"
#include "vehicles/VehicleType.h"

namespace test {

/// A store in memory for the lifetime of a fixture, as the game always has one open (the
/// settings read theirs when they first run).
struct InMemoryPreferences {
    InMemoryPreferences() { engine::Preferences::OpenInMemory(); }
    ~InMemoryPreferences() { engine::Preferences::CloseCurrent(); }
    InMemoryPreferences(const InMemoryPreferences&) = delete;
    InMemoryPreferences& operator=(const InMemoryPreferences&) = delete;
};

/// A world with a main camera and the racing interface of a level offering `kinds`, built by the
/// scene builder's own interface function, and a store in memory.
struct RaceUi {
    InMemoryPreferences preferences;
    engine::World world;
    RaceInterface ui;

    explicit RaceUi(std::vector<VehicleType> kinds, int screenWidth = engine::Screen::kDefaultWidth,
                    int screenHeight = engine::Screen::kDefaultHeight) {
        engine::Screen::SetSize(screenWidth, screenHeight);
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        RaceInterfaceLook look;
        for (VehicleType kind : kinds) look.buttons.push_back(Look(kind));
        engine::World::BuildScope scope(world);
        ui = BuildRaceInterface(look);
    }

    static SelectButtonLook Look(VehicleType kind) {
        std::string name(ToString(kind));
        return {kind, name, Picture(name + " on"), Picture(name + " off")};
    }
    static engine::SpritePtr Picture(std::string name) {
        engine::Sprite sprite;
        sprite.name = std::move(name);
        return std::make_shared<engine::Sprite>(std::move(sprite));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
    }
};

}  // namespace test
