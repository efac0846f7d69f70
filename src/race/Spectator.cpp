/*
 * Gives a crowd figure a random look and pace at its start, then turns the level's win or lose
 * event into an animation number. The event handlers are attached only between enable and disable.
 */
#include "race/Spectator.h"

#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

void Spectator::OnEnable() {
    EventManager::LevelManagerWin.Add(this, &Spectator::Win);
    EventManager::LevelManagerLose.Add(this, &Spectator::Lose);
}

void Spectator::OnDisable() {
    EventManager::LevelManagerWin.Remove(this, &Spectator::Win);
    EventManager::LevelManagerLose.Remove(this, &Spectator::Lose);
}

void Spectator::OnStart() {
    const int looks = skins.empty() ? lookCount : static_cast<int>(skins.size());
    if (looks <= 0) {
        engine::Log::Error("spectator '" + Name() + "' has no looks to show");
    } else {
        // The upper bound is excluded, so the draw is a valid index; with skins empty only the
        // index is kept.
        shownLook = engine::Random::Range(0, looks);
        if (!skins.empty()) {
            // Hiding the first look before showing the drawn one matters when 0 is drawn: the
            // reverse order would leave nothing visible.
            if (engine::GameObject* first = skins[0].Get()) first->SetActive(false);
            if (engine::GameObject* shown = skins[static_cast<size_t>(shownLook)].Get()) shown->SetActive(true);
        }
    }
    const float speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
    if (engine::Animator* a = animator.Get()) a->SetSpeed(speed);
}

void Spectator::Win() { SetAnimation(engine::Random::Range(1, kWinAnimations + 1)); }

void Spectator::Lose() { SetAnimation(-engine::Random::Range(1, kLoseAnimations + 1)); }

void Spectator::SetAnimation(int id) {
    if (engine::Animator* a = animator.Get()) a->SetInteger(kAnimationParameter, id);
}
