#pragma once

#include "platform/scene/Ref.h"
#include "services/consent/ConsentInfo.h"
#include "services/network/InternetStatus.h"
#include "util/Singleton.h"

namespace engine {
class GameObject;
}

namespace Common {

/// Turns a lost connection into a full stop of the game: the no-internet panel shows, and game
/// time and physics freeze (time scale 0, physics step 0) until the connection returns, which
/// restores time scale 1 and the physics step saved when the block began. Starts watching only
/// once consent is settled.
class NoInternetController : public Velmoran::Singleton<NoInternetController> {
public:
    /// The full-screen no-internet panel (scene data).
    engine::Ref<engine::GameObject> noInternetPanel;
    /// The physics step to restore when the connection returns.
    float _fixedDeltaTime = 0.02f;

    /// Makes sure a network watcher runs, applies the current status and listens for changes.
    void Init();
    void OnInternetStatusChanged(InternetStatus status);

    bool IsBlocking() const { return blocking; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGdprConsentVerified(const Velmoran::GDPR::ConsentInfo& info);

    bool blocking = false;
};

}  // namespace Common
