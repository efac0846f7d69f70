#pragma once

#include "platform/scene/Behaviour.h"

class GameManager;

/// One page of the developer menu. The menu hands every page the scene's game manager and
/// calls these on all pages together; the base does nothing but keep the manager.
class DevToolMain : public engine::Behaviour {
public:
    GameManager* gameManager = nullptr;

    virtual void SetVariable(GameManager* gm) { gameManager = gm; }
    virtual void Open() {}
    virtual void Close() {}
    virtual void Save() {}
    virtual void Restart() {}
};
