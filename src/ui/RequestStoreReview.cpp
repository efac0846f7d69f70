/*
 * Shows a star prompt and records whether the player has answered it. SUBMIT and NOTHANKS both go
 * through Answered, which sets requestReview in the game record and saves it, while CANCEL leaves
 * the record alone.
 */
#include "ui/RequestStoreReview.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/SaveManager.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "util/WebAddress.h"

void RequestStoreReview::SetVariable(GameManager* gm) {
    // A null manager leaves the earlier record in place.
    if (gm) gameData = gm->gameData;
}

void RequestStoreReview::OpenClosePanel(bool active) {
    if (android_panel) android_panel->SetActive(active);
}

void RequestStoreReview::OPENSTAR(int id) {
    selectedStar = id;
    // OPENSTAR(3) lights indices 0, 1 and 2 and turns the rest off. The index is cast to int so
    // that a negative id compares as signed and lights none.
    for (size_t i = 0; i < starts.size(); ++i)
        if (starts[i]) starts[i]->SetActive(static_cast<int>(i) < id);
}

void RequestStoreReview::Answered() {
    if (gameData) {
        gameData->requestReview = true;
        SaveManager::Save(*gameData);
    }
    OpenClosePanel(false);
}

void RequestStoreReview::SUBMIT() {
    // Done before the address is checked, so the prompt counts as answered even if the page is not
    // opened.
    Answered();
    // Whatever the stars say, the player is sent to the store page.
    const std::string page = engine::Application::StorePage();
    if (!IsWebAddress(page)) {
        engine::Log::Error("review: not opening the store page '" + page + "': expected an https:// address with a host");
        return;
    }
    engine::Application::OpenURL(page);
}

void RequestStoreReview::NOTHANKS() { Answered(); }

void RequestStoreReview::CANCEL() { OpenClosePanel(false); }

void RequestStoreReview::OnEnable() { EventManager::SetVariable.Add(this, &RequestStoreReview::SetVariable); }

void RequestStoreReview::OnDisable() { EventManager::SetVariable.Remove(this, &RequestStoreReview::SetVariable); }
