#pragma once

#include <memory>
#include <vector>

#include "core/CharacterData.h"
#include "core/GameData.h"
#include "core/VehicleData.h"

/// The game's shared records ("data assets"): one set that lives for the whole run, owned by the
/// program (or by a test) and handed by reference to the scenes it builds, so a change made in
/// one scene is seen by every later one. Nothing here is global: two sets never share state
/// except through the stored preferences.
struct GameAssets {
    GameData gameData;
    CharacterData characterData;
    /// One per vehicle model. Held by pointer so that scenes may keep a record's address while
    /// the list is filled.
    std::vector<std::unique_ptr<VehicleData>> vehicleData;
};
