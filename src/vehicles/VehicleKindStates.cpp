/*
 * Holds what a racer does in the physics step while it drives one kind. KindTraits maps a kind to
 * the body constraints and the wheel flag, and VehicleKindState applies them on entry and reads
 * the wheel flag again in TickFixed. Entry raises runFixedUpdate and exit drops it, so the two
 * must stay paired.
 */
#include "vehicles/VehicleKindStates.h"

#include "platform/physics/Rigidbody.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

VehicleKindTraits KindTraits(VehicleType kind) {
    switch (kind) {
        case VehicleType::Motorcycle: return {kind, kUprightConstraints, true};
        case VehicleType::SUV: return {kind, kRollingConstraints, true};
        case VehicleType::SpeedBoat: return {kind, kUprightConstraints, false};  // a hull, no wheels
        case VehicleType::Glider: return {kind, kUprightConstraints, true};
        case VehicleType::ATV: return {kind, kRollingConstraints, true};
        case VehicleType::Formula1: return {kind, kRollingConstraints, true};
        case VehicleType::Tractor: return {kind, kRollingConstraints, true};
        case VehicleType::Snowmobile: return {kind, kUprightConstraints, true};
        case VehicleType::LawnMower: return {kind, kRollingConstraints, true};
        case VehicleType::Tram: return {kind, kRollingConstraints, true};
        case VehicleType::MineCart: return {kind, kRollingConstraints, true};
        case VehicleType::Zamboni: return {kind, kRollingConstraints, true};
        case VehicleType::Null: break;
    }
    // Reached by Null and by values outside the enum. With no default label above, a compiler's
    // switch warning can point out a kind missing from the table.
    return {VehicleType::Null, kUprightConstraints, false};
}

void VehicleKindState::OnStateEnter() {
    // Null when no model was built for this kind. The constraints below are set all the same, and
    // ChangeVehicle and WheelPhysic are then handed a null model.
    control->currentVehicle = control->GetVehicleObject(traits.kind);
    if (engine::Rigidbody* rb = control->rb.Get()) rb->SetConstraints(traits.constraints);
    ChangeVehicle(control->currentVehicleType, control->currentVehicle.Get());
    control->runFixedUpdate = true;
}

void VehicleKindState::OnStateExit() { control->runFixedUpdate = false; }

void VehicleKindState::TickFixed() {
    if (traits.simulatesWheels) WheelPhysic(control->currentVehicle.Get());
    // The row is read anew on every step, so a platform change through SetPlatform takes effect
    // without entering the state again.
    VehiclePhysic(control->currentPlatformData);
}
