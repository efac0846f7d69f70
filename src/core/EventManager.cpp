#include "core/EventManager.h"

// Constant-initialised before any code runs, so a component enabled during static start-up
// finds its event ready.
constinit Event<GameManager*> EventManager::SetVariable;
constinit Event<> EventManager::AwakeGame;
constinit Event<> EventManager::StartGame;
constinit Event<> EventManager::WinGame;
constinit Event<> EventManager::LoseGame;
constinit Event<> EventManager::ContinuousGame;
constinit Event<> EventManager::CameraMoveNextPoint;
constinit Event<engine::Transform*> EventManager::CameraMoveManuelPos;
constinit Event<> EventManager::CameraMoveCompleted;
constinit Event<float> EventManager::CameraZoomInOut;
constinit Event<> EventManager::CameraShopPosition;
constinit Event<> EventManager::CameraGamePosition;
constinit Event<VehicleType, Platform*, const std::vector<VehicleType>&> EventManager::VehicleStart;
constinit Event<> EventManager::VehicleStartRace;
constinit Event<VehicleType> EventManager::VehicleChange;
constinit Event<Platform*> EventManager::VehicleSetPlatform;
constinit Event<float> EventManager::VehicleSetSpeedMultiple;
constinit Event<> EventManager::VehicleFall;
constinit Event<VehicleType> EventManager::AIVehicleChange;
constinit Event<Platform*> EventManager::AIVehicleSetPlatform;
constinit Event<> EventManager::AllButtonUnselected;
constinit Event<> EventManager::LevelManagerWin;
constinit Event<> EventManager::LevelManagerLose;
constinit Event<> EventManager::PerfectManagerAdd;
constinit Event<> EventManager::PerfectManagerClear;
constinit Event<> EventManager::PerfectManagerPerfectReduce;
constinit Event<> EventManager::PerfectManagerPerfectlyDone;
constinit Event<> EventManager::PerfectEnter;
constinit Event<> EventManager::PerfectExit;
constinit Event<> EventManager::ShopAttentionSolve;
constinit Event<> EventManager::Ads_GameStart;
constinit Event<> EventManager::Ads_GamePause;
constinit Event<InternetStatus> EventManager::InternetStatusChanged;
