/*
 * Defines the storage for the game's event bus, one object per event, shared by the whole process.
 * Each starts with an empty handler list, so raising it before anything has subscribed does
 * nothing. The text given to each constructor is what a trace observer receives as the event's
 * name; an event without one would be missing from traces. Event keeps only the pointer, which is
 * fine for string literals because they live as long as the program.
 */
#include "core/EventManager.h"

// Constant-initialised before any code runs, so a component enabled during static start-up
// finds its event ready.
constinit Event<GameManager*> EventManager::SetVariable{"SetVariable"};
constinit Event<> EventManager::AwakeGame{"AwakeGame"};
constinit Event<> EventManager::StartGame{"StartGame"};
constinit Event<> EventManager::WinGame{"WinGame"};
constinit Event<> EventManager::LoseGame{"LoseGame"};
constinit Event<> EventManager::ContinuousGame{"ContinuousGame"};
constinit Event<> EventManager::CameraMoveNextPoint{"CameraMoveNextPoint"};
// Only the pointer travels, so the forward declaration of Transform is enough here.
constinit Event<engine::Transform*> EventManager::CameraMoveManuelPos{"CameraMoveManuelPos"};
constinit Event<> EventManager::CameraMoveCompleted{"CameraMoveCompleted"};
constinit Event<float> EventManager::CameraZoomInOut{"CameraZoomInOut"};
constinit Event<> EventManager::CameraShopPosition{"CameraShopPosition"};
constinit Event<> EventManager::CameraGamePosition{"CameraGamePosition"};
// The list goes by reference through to the handlers, with no copy made by the event. A handler
// that needs it after the raise must copy it, unless the raiser's vector is known to outlive that
// use.
constinit Event<VehicleType, Platform*, const std::vector<VehicleType>&> EventManager::VehicleStart{"VehicleStart"};
constinit Event<> EventManager::VehicleStartRace{"VehicleStartRace"};
constinit Event<VehicleType> EventManager::VehicleChange{"VehicleChange"};
constinit Event<Platform*> EventManager::VehicleSetPlatform{"VehicleSetPlatform"};
constinit Event<float> EventManager::VehicleSetSpeedMultiple{"VehicleSetSpeedMultiple"};
constinit Event<> EventManager::VehicleFall{"VehicleFall"};
constinit Event<VehicleType> EventManager::AIVehicleChange{"AIVehicleChange"};
constinit Event<Platform*> EventManager::AIVehicleSetPlatform{"AIVehicleSetPlatform"};
constinit Event<> EventManager::AllButtonUnselected{"AllButtonUnselected"};
constinit Event<> EventManager::LevelManagerWin{"LevelManagerWin"};
constinit Event<> EventManager::LevelManagerLose{"LevelManagerLose"};
constinit Event<> EventManager::PerfectManagerAdd{"PerfectManagerAdd"};
constinit Event<> EventManager::PerfectManagerClear{"PerfectManagerClear"};
constinit Event<> EventManager::PerfectManagerPerfectReduce{"PerfectManagerPerfectReduce"};
constinit Event<> EventManager::PerfectManagerPerfectlyDone{"PerfectManagerPerfectlyDone"};
constinit Event<> EventManager::PerfectEnter{"PerfectEnter"};
constinit Event<> EventManager::PerfectExit{"PerfectExit"};
constinit Event<> EventManager::ShopAttentionSolve{"ShopAttentionSolve"};
constinit Event<> EventManager::Ads_GameStart{"Ads_GameStart"};
constinit Event<> EventManager::Ads_GamePause{"Ads_GamePause"};
constinit Event<InternetStatus> EventManager::InternetStatusChanged{"InternetStatusChanged"};
