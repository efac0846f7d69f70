#pragma once

#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleSystemState.h"

/// What one kind allows its body and whether it has wheels to simulate.
struct VehicleKindTraits {
    VehicleType kind;
    engine::RigidbodyConstraints constraints;
    bool simulatesWheels;
};

/// Upright: the body may only pitch and move in y and z.
inline constexpr engine::RigidbodyConstraints kUprightConstraints = engine::RigidbodyConstraints::FreezePositionX |
                                                                     engine::RigidbodyConstraints::FreezeRotationY |
                                                                     engine::RigidbodyConstraints::FreezeRotationZ;
/// Rolling: the body may pitch and roll.
inline constexpr engine::RigidbodyConstraints kRollingConstraints =
    engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezeRotationY;

/// The state of driving one kind: shows its model, sets its constraint set, and ticks each physics
/// step (wheels, then the shared physics). Kinds differ only in their traits.
class VehicleKindState : public VehicleSystemState {
public:
    VehicleKindState(VehicleSystem& control, VehicleKindTraits traits) : VehicleSystemState(control), traits(traits) {}

    void OnStateEnter() override;
    void OnStateExit() override;
    void TickFixed() override;

    const VehicleKindTraits& Traits() const { return traits; }

private:
    VehicleKindTraits traits;
};

/// The traits of `kind`; `Null` (and any unknown value) has none and gets an upright, wheel-less set.
VehicleKindTraits KindTraits(VehicleType kind);

class Vehicle_Motorcycle final : public VehicleKindState {
public:
    explicit Vehicle_Motorcycle(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Motorcycle)) {}
};
class Vehicle_SUV final : public VehicleKindState {
public:
    explicit Vehicle_SUV(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::SUV)) {}
};
class Vehicle_SpeedBoat final : public VehicleKindState {
public:
    explicit Vehicle_SpeedBoat(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::SpeedBoat)) {}
};
class Vehicle_Glider final : public VehicleKindState {
public:
    explicit Vehicle_Glider(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Glider)) {}
};
class Vehicle_ATV final : public VehicleKindState {
public:
    explicit Vehicle_ATV(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::ATV)) {}
};
class Vehicle_Formula1 final : public VehicleKindState {
public:
    explicit Vehicle_Formula1(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Formula1)) {}
};
class Vehicle_Tractor final : public VehicleKindState {
public:
    explicit Vehicle_Tractor(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Tractor)) {}
};
class Vehicle_Snowmobil final : public VehicleKindState {
public:
    explicit Vehicle_Snowmobil(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Snowmobile)) {}
};
class Vehicle_LawnMower final : public VehicleKindState {
public:
    explicit Vehicle_LawnMower(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::LawnMower)) {}
};
class Vehicle_Tram final : public VehicleKindState {
public:
    explicit Vehicle_Tram(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Tram)) {}
};
class Vehicle_MineCart final : public VehicleKindState {
public:
    explicit Vehicle_MineCart(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::MineCart)) {}
};
class Vehicle_Zamboni final : public VehicleKindState {
public:
    explicit Vehicle_Zamboni(VehicleSystem& control) : VehicleKindState(control, KindTraits(VehicleType::Zamboni)) {}
};
