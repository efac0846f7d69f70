#pragma once

#include "platform/scene/Behaviour.h"
#include "vehicles/VehicleType.h"

/// The perfect volume of a platform: a trigger on a node under the platform. It tells the perfect
/// manager (over the bus) when the player's racer comes in and goes out, and judges once, by the
/// kind switched to, the first switch the player makes while inside. The opponent and every
/// collider that is not the player's racer go unnoticed. None of its flags is ever reset: a level
/// is played once per scene load.
class PerfectCounter : public engine::Behaviour {
public:
    /// The optimal kind of the platform this counter sits in (taken when created).
    VehicleType perfectType = VehicleType::Null;
    /// The kind the player last switched to.
    VehicleType playerVehicleType = VehicleType::Null;
    /// The player switched while inside.
    bool change = false;
    /// The player's racer has been inside for a physics step.
    bool stay = false;
    /// Decided: a counter judges at most once.
    bool _active = false;
    /// The player's racer has left the volume (read by the sky zone).
    bool playerExit = false;

    void VehicleChange(VehicleType veh);
    /// Raises PerfectManagerAdd for a switch to `perfectType`, PerfectManagerClear for any other,
    /// and then stays decided; nothing before a switch inside.
    void Control();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Whether `collider` is the player's racer: its root collider, on the racer layer, carrying
    /// the player's controller.
    static bool IsPlayerRacer(const engine::Collider& collider);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
