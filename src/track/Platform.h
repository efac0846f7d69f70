#pragma once

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "track/PlatformData.h"
#include "track/PlatfromType.h"
#include "vehicles/VehicleType.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

/// The physics layer that every racer's root collider is on; platforms answer nothing else.
inline constexpr int kRacerLayer = 6;

/// One track segment: a trigger volume with a per-kind speed table and one optimal kind.
/// A racer's root collider entering the volume tells that racer (over the event bus) that it is
/// on this platform; an armed end platform instead decides the level for the first racer in and
/// then disarms itself (role `Null`), so the racer arriving after it is told about it as usual.
///
/// The role must be set before the component is created (in the platform's recipe, or before the
/// object is activated): creation is when an `End` platform remembers that a continue may re-arm
/// it. The speed table is authored data, fixed once racing starts; racers keep pointers to its
/// rows (only the scripted end move writes a row's speed).
class Platform : public engine::Behaviour {
public:
    Platform() = default;
    /// A platform of that role (so that an `End` role is in place when the component is created).
    explicit Platform(PlatfromType role) : platfromType(role) {}

    PlatfromType platfromType = PlatfromType::Road;
    /// Switched on when the player's racer reaches the armed end; may be unset.
    engine::Ref<engine::GameObject> finishFX;
    VehicleType optimalType = VehicleType::Null;
    /// No code reads it.
    engine::Ref<engine::Transform> endPos;

    /// Rows in the speed table; 0 means racers ignore this platform.
    int GetPlatformCount() const { return static_cast<int>(platformDatas.size()); }
    /// The first row for `vehicleType` in table order; null when the table has none.
    PlatformData* GetPlatformData(VehicleType vehicleType);
    const PlatformData* GetPlatformData(VehicleType vehicleType) const;
    /// Handler of the rewarded continue: an end platform becomes armed again.
    void ContinuousGame();

    bool IsArmedEnd() const { return platfromType == PlatfromType::End; }
    bool IsContinuable() const { return _continous; }

    /// Authoring: the speed table, in priority order (the first row of a kind wins).
    void SetPlatformDatas(std::vector<PlatformData> datas) { platformDatas = std::move(datas); }
    const std::vector<PlatformData>& GetPlatformDatas() const { return platformDatas; }
    /// Authoring: the trigger volume (kept for the scene's record; no rule reads it).
    void SetBoxCollider(engine::BoxCollider* collider);
    engine::BoxCollider* GetBoxCollider() const;

    /// An armed end platform decides the level for `racer` (the player's wins, the opponent's
    /// loses) and disarms itself; true when it did. Anything else is left alone.
    bool DecideFor(engine::GameObject& racer);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<PlatformData> platformDatas;
    engine::Ref<engine::BoxCollider> boxCollider;
    bool _continous = false;
};
