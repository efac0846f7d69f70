/*
 * Drives the overlay with two sequences: enabling starts the endless loading texts, and Close
 * either hides the panel or swaps them for the timed message.
 */
#include "ui/ConnectProblemPanel.h"

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void ConnectProblemPanel::StopTimers() {
    StopSequence(_loadTimer);
    StopSequence(_closeTimer);
}

void ConnectProblemPanel::Show(std::string_view text) {
    if (panelText) panelText->SetText(std::string(text));
}

void ConnectProblemPanel::OnEnable() {
    StopTimers();
    _loadTimer = StartSequence(LoadTimer());
}

// Hiding the panel from outside also drops a pending close, which could otherwise hide a later
// opening too early.
void ConnectProblemPanel::OnDisable() { StopTimers(); }

void ConnectProblemPanel::Close(bool connectProblem) {
    // The loading loop never ends by itself and would overwrite the problem message at its next
    // step.
    StopSequence(_loadTimer);
    if (!connectProblem) {
        GetGameObject().SetActive(false);
        return;
    }
    _closeTimer = StartSequence(CloseTimer());
}

engine::Sequence ConnectProblemPanel::LoadTimer() {
    for (;;) {
        for (std::string_view text : kLoadingTexts) {
            Show(text);
            co_await engine::WaitRealSeconds(kLoadingStep);
        }
    }
}

engine::Sequence ConnectProblemPanel::CloseTimer() {
    Show(kProblemText);
    co_await engine::WaitRealSeconds(showTime);
    GetGameObject().SetActive(false);
}
