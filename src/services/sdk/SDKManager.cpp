#include "services/sdk/SDKManager.h"

namespace Velmoran {

SDKManager* SDKManager::Instance = nullptr;

void SDKManager::OnLevelStartedEvent(int) {}
void SDKManager::OnLevelCompletedEvent(int) {}
void SDKManager::OnLevelFailEvent(int) {}
void SDKManager::LoadLevelWhenGameLoading(const std::string& levelName) { level = levelName; }

}  // namespace Velmoran
