#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Prefab.h"

namespace engine {
struct Sprite;
}

/// Which skins of one vehicle model the player owns and which one it wears, plus the vehicle
/// shop's authored data for it. One shared record per vehicle model for the whole run. Only
/// `data` is stored, as JSON under the record's name, which must be unique among the records.
class VehicleData {
public:
    /// The stored part: exactly these two members.
    struct DATA {
        int skinSelectedIndex = 0;
        /// One entry per skin; true = owned.
        std::vector<bool> skinEnabled;

        template <class V>
        void Visit(V& v) {
            v("skinSelectedIndex", skinSelectedIndex);
            v("skinEnabled", skinEnabled);
        }
    };

    explicit VehicleData(std::string name) : name(std::move(name)) {}

    DATA data;
    /// Authored, never stored.
    int vehicleID = 0;
    /// The level from which the vehicle shop offers this vehicle.
    int unlockedLevelIndex = 0;
    std::shared_ptr<const engine::Sprite> sprite;
    std::vector<int> skinPrices;
    /// The model of each skin.
    std::vector<engine::Prefab> skinPrefab;

    /// The storage key.
    const std::string& Name() const { return name; }

    void Save() const;
    /// Overwrites `data` from storage (a stored array keeps its stored length); with nothing stored,
    /// stores `data` as it is.
    void Load();
    /// Only the first skin owned and selected. Does not save.
    void Reset();

private:
    std::string name;
};
