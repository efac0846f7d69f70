/*
 * Listens for the game manager's hand-out while enabled and keeps nothing from it.
 */
#include "ui/UIManager.h"

#include "core/EventManager.h"
#include "platform/scene/GameObject.h"

void UIManager::SetVariable(GameManager*) {}

void UIManager::OnEnable() { EventManager::SetVariable.Add(this, &UIManager::SetVariable); }

void UIManager::OnDisable() { EventManager::SetVariable.Remove(this, &UIManager::SetVariable); }

// The manager is held by reference, so it must outlive the state.
UIManagerState::UIManagerState(UIManager& manager) : State(manager.GetGameObject()), manager(manager) {}
