#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Text;
}

/// The full-screen overlay over the settings window while the privacy-options form loads: an
/// animated "LOADING", and, when the form could not be shown, a connection message for a moment.
/// Its timing runs on real time, whatever the game's time scale.
class ConnectProblemPanel : public engine::Behaviour {
public:
    /// Real seconds the connection message stays.
    float showTime = 1.0f;
    engine::Ref<engine::Text> panelText;
    engine::SequenceHandle _loadTimer;
    engine::SequenceHandle _closeTimer;

    static constexpr std::array<std::string_view, 4> kLoadingTexts{"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    static constexpr std::string_view kProblemText = "INTERNET CONNECTION\nPROBLEM";
    /// Real seconds each loading text shows.
    static constexpr float kLoadingStep = 1.0f;

    /// The form's answer: shown (false) hides the overlay at once, not shown (true) reports the
    /// problem for `showTime`, then hides it.
    void Close(bool connectProblem);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence LoadTimer();
    engine::Sequence CloseTimer();
    void StopTimers();
    void Show(std::string_view text);
};
