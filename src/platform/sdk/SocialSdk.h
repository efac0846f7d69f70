#pragma once

#include <functional>

namespace engine {

/// The social SDK: started once, then told each time the app is activated.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// `onInitComplete` runs once initialisation has ended (check IsInitialized: it may have
    /// failed); `onHideGame(false)` would ask the game to pause while the SDK covers it.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace engine
