#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace Velmoran {

/// The publisher layer's hub: starts the progression analytics and social services under analytics
/// consent, reports level start, completion and failure to both analytics services, and hands the
/// loading scene over to the level scene. One instance lives for the whole run.
class SDKManager : public engine::Behaviour {
public:
    /// The live instance: the first one created; later copies destroy their own object.
    static SDKManager* Instance;

    /// Level index is the game's running count of levels played (1-based).
    void OnLevelStartedEvent(int levelNumber);
    void OnLevelCompletedEvent(int levelNumber);
    void OnLevelFailEvent(int levelNumber);
    /// Remembers the scene name and loads it on a later frame.
    void LoadLevelWhenGameLoading(const std::string& levelName);

    bool sdkInitialized = false;
    bool isGAInitialized = false;
    std::string level;
};

}  // namespace Velmoran
