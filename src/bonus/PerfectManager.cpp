/*
 * Keeps the player's streak of right vehicle switches and drives the meter, its lines, the pop-up
 * text and the speed multiplier from it. SetVariable must run first, since it finds the player and
 * sizes the meter from the platform count. The switch, enter and exit handlers only record flags
 * and kinds; OnFrame then judges a switch against the current platform's optimalType, not through
 * PerfectManagerAdd or PerfectManagerClear, and extends, breaks or silently resets the streak.
 * Reduce counts the streak down by one per event and closes the panel once it reaches zero.
 */
#include "bonus/PerfectManager.h"

#include <algorithm>

#include "bonus/MeterLine.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"  // Slider.h reads it
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/haptics/HapticFeedbackManagerNew.h"
#include "track/Platform.h"
#include "track/PlatformCreator.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehicleSystem.h"

using Velmoran::HapticFeedbackManagerNew;

void PerfectManager::OnEnable() {
    EventManager::SetVariable.Add(this, &PerfectManager::SetVariable);
    EventManager::PerfectManagerPerfectReduce.Add(this, &PerfectManager::Reduce);
    EventManager::VehicleChange.Add(this, &PerfectManager::VehicleChange);
    EventManager::PerfectEnter.Add(this, &PerfectManager::PerfectEnter);
    EventManager::PerfectExit.Add(this, &PerfectManager::PerfectExit);
    EventManager::LevelManagerWin.Add(this, &PerfectManager::ControlPerfectCount);
    EventManager::LevelManagerLose.Add(this, &PerfectManager::ClosePanel);
    // The rescue puts the racer back at multiplier 1, so the streak it stood for ends with it;
    // left standing, the win would wait for a bonus road the racer no longer rolls onto.
    EventManager::ContinuousGame.Add(this, &PerfectManager::SilentReset);
}

void PerfectManager::OnDisable() {
    EventManager::SetVariable.Remove(this, &PerfectManager::SetVariable);
    EventManager::PerfectManagerPerfectReduce.Remove(this, &PerfectManager::Reduce);
    EventManager::VehicleChange.Remove(this, &PerfectManager::VehicleChange);
    EventManager::PerfectEnter.Remove(this, &PerfectManager::PerfectEnter);
    EventManager::PerfectExit.Remove(this, &PerfectManager::PerfectExit);
    EventManager::LevelManagerWin.Remove(this, &PerfectManager::ControlPerfectCount);
    EventManager::LevelManagerLose.Remove(this, &PerfectManager::ClosePanel);
    EventManager::ContinuousGame.Remove(this, &PerfectManager::SilentReset);
}

void PerfectManager::SetVariable(GameManager* gm) {
    vehicleController = engine::FindFirst<VehicleController>();
    if (!vehicleController && gm) vehicleController = gm->player;

    const PlatformCreator* creator = engine::FindFirst<PlatformCreator>();
    if (!creator) engine::Log::Error("perfect meter: the scene has no PlatformCreator; the meter stays empty");
    playerPlatformCount = creator ? static_cast<int>(creator->playerPlatforms.size()) : 0;

    // The meter has one step fewer than there are platforms: with 5 player platforms the maximum
    // is 4 and it starts full at 4.
    if (engine::Slider* meter = perfectMeter.Get()) {
        meter->SetMinValue(0.0f);
        meter->SetMaxValue(static_cast<float>(playerPlatformCount - 1));
        meter->SetValue(static_cast<float>(playerPlatformCount - 1));
    }
    SetABVariant();
}

// Colours wrap round the list: with 3 colours, cell 4 takes colour 1. The empty check also keeps
// the modulo from dividing by zero.
engine::Color PerfectManager::CellColor(size_t index) const {
    if (colourfulPanelColors.empty()) return engine::Color::White();
    return colourfulPanelColors[index % colourfulPanelColors.size()];
}

// Builds the cells and the hidden lines from playerPlatformCount, so SetVariable calls it only
// after setting that count. With 5 platforms and both panels set it makes 4 cells and lines x2 to
// x5.
void PerfectManager::SetABVariant() {
    if (fillArea) fillArea->SetColor(kFillAreaColor);
    if (engine::Slider* meter = perfectMeter.Get())
        if (engine::RectTransform* fill = meter->FillRect())
            if (auto* image = fill->GetGameObject().GetComponent<engine::Image>()) image->SetColor(kMeterFillColor);
    if (colourfulPanel) colourfulPanel->GetGameObject().SetActive(true);
    if (perfectMeterLinePanel) perfectMeterLinePanel->GetGameObject().SetActive(true);

    const int cells = playerPlatformCount - 1;
    if (cells > 0 && static_cast<int>(colourfulPanelColors.size()) < cells)
        engine::Log::Warning("perfect meter: " + std::to_string(colourfulPanelColors.size()) + " colours for " +
                             std::to_string(cells) + " cells; the colours repeat");
    meterLines.clear();
    for (int i = 0; i < cells; ++i) {
        if (colourfulPanel)
            if (engine::GameObject* cell = colorPanelObjPrefab.Instantiate(colourfulPanel.Get()))
                if (auto* image = cell->GetComponent<engine::Image>()) image->SetColor(CellColor(static_cast<size_t>(i)));
        if (!perfectMeterLinePanel) continue;
        engine::GameObject* made = perfectMeterLineObjPrefab.Instantiate(perfectMeterLinePanel.Get());
        MeterLine* line = made ? made->GetComponent<MeterLine>() : nullptr;
        if (made && !line) engine::Log::Error("perfect meter: the line template '" + made->Name() + "' has no MeterLine");
        if (line) {
            line->TextWrite(i + 2);
            line->SetActive(false);
        }
        meterLines.emplace_back(line);  // kept even when empty, so line i still reads x(i + 2)
    }
}

VehicleType PerfectManager::PlayerKind() const {
    const VehicleController* player = vehicleController.Get();
    const VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    return racer ? racer->currentVehicleType : VehicleType::Null;
}

// Consumes the changedVehicle latch. While no current platform is known it returns early and the
// latch stays set, so the switch is handled once a platform appears.
void PerfectManager::OnFrame() {
    VehicleController* player = vehicleController.Get();
    VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
    if (!platform) return;
    if (platform->platfromType == PlatfromType::Start || platform->IsArmedEnd()) {
        changedVehicle = false;
        return;
    }
    // Inside a perfect volume only a switch matters: the optimal kind extends the streak, another
    // breaks it with a remark. Without a switch nothing is decided until the racer leaves.
    if (perfectStay) {
        if (!changedVehicle) return;
        if (racer->currentVehicleType == platform->optimalType) {
            AddTestAB();
        } else {
            ClearTestAB();
            HideMeterLines();
        }
        changedVehicle = false;
        return;
    }
    if (changedVehicle) {
        SilentReset();
        changedVehicle = false;
    }
    // A counter passed on the kind it was entered with ends the streak.
    if (startType == endType && perfectCount != 0) SilentReset();
}

// Runs `then` once the slider's motion completes, or at once when there is no slider, so that
// follow-up steps such as ClosePanel still happen.
void PerfectManager::MoveMeter(float value, float seconds, void (PerfectManager::*then)()) {
    engine::Slider* meter = perfectMeter.Get();
    if (!meter) {
        if (then) (this->*then)();
        return;
    }
    engine::Tween motion = engine::Tweens::To(
        meter, [meter] { return meter->Value(); }, [meter](float v) { meter->SetValue(v); }, value, seconds);
    if (then) {
        // The motion may outlast this manager, so the callback holds a Ref and does nothing if the
        // manager has gone.
        engine::Ref<PerfectManager> self(this);
        motion.OnComplete([self, then] {
            if (PerfectManager* manager = self.Get()) (manager->*then)();
        });
    }
}

void PerfectManager::ShowCountLine() {
    const int index = perfectCount - 1;
    if (index < 0 || index >= static_cast<int>(meterLines.size())) return;
    if (MeterLine* line = meterLines[static_cast<size_t>(index)].Get()) line->SetActive(true);
}

void PerfectManager::HideMeterLines() {
    for (const engine::Ref<MeterLine>& line : meterLines)
        if (line) line->SetActive(false);
}

void PerfectManager::PopText(engine::Color color, std::string text, bool flashFade) {
    engine::Text* label = perfectText.Get();
    if (!label) return;
    engine::Transform& node = label->GetTransform();
    // A pop still running would write its values first each frame and become the new pop's start.
    engine::Tweens::Kill(node);
    // Scale and rotation run on the node but the colour fade runs on the label, so both targets
    // need a Kill.
    engine::Tweens::Kill(*label);

    label->SetColor(color);
    label->SetText(std::move(text));
    node.SetLocalRotation(engine::Quat::Identity());
    node.SetLocalScale(engine::Vec3::Zero());
    engine::Tweens::ScaleLocal(node, engine::Vec3::One(), kPopSeconds);
    const float angle = engine::Random::Range(-kPopMaxDegrees, kPopMaxDegrees);
    engine::Tweens::RotateLocal(node, {0.0f, 0.0f, angle}, kPopSeconds).SetEase(engine::Ease::Flash);
    engine::Tweens::To(
        label, [label] { return label->GetColor(); }, [label](engine::Color c) { label->SetColor(c); }, kFadeColor,
        kFadeSeconds)
        .SetEase(flashFade ? engine::Ease::Flash : engine::Ease::InExpo);
}

// Extends the streak. With 5 platforms and perfectCount 1, the count becomes 2, the meter moves to
// 5 - 1 - 2 = 2 and the text reads "Perfect x3".
void PerfectManager::AddTestAB() {
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Heavy);
    const VehicleController* player = vehicleController.Get();
    const VehicleSystem* racer = player ? player->vehicle.Get() : nullptr;
    const float current = racer ? racer->speedMultiple : 1.0f;
    EventManager::VehicleSetSpeedMultiple.Raise(std::clamp(current + kSpeedStep, 1.0f, kMaxSpeedMultiple));
    // Raised before the increment, hence + 2: it is the same number that the text shows as c + 1.
    EventManager::CameraZoomInOut.Raise(static_cast<float>(perfectCount + 2));

    ++perfectCount;
    const int c = perfectCount;
    MoveMeter(static_cast<float>(playerPlatformCount - 1 - c), kMeterSeconds, &PerfectManager::ShowCountLine);
    HideMeterLines();
    PopText(kPerfectColor, "Perfect x" + std::to_string(c + 1), false);
}

// Breaks the streak with a remark. The meter lines are left alone here; OnFrame hides them
// straight after.
void PerfectManager::ClearTestAB() {
    perfectCount = 0;
    MoveMeter(static_cast<float>(playerPlatformCount), kMeterSeconds);
    EventManager::VehicleSetSpeedMultiple.Raise(1.0f);
    std::string remark;
    if (notPerfectTextList.empty())
        engine::Log::Error("perfect text: no remarks for a broken streak (notPerfectTextList is empty)");
    else
        remark = notPerfectTextList[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(notPerfectTextList.size())))];
    PopText(kBreakColor, std::move(remark), true);
}

// Ends the streak as ClearTestAB does but shows no text. It hides the lines itself, because the
// ContinuousGame event calls it directly as well as OnFrame.
void PerfectManager::SilentReset() {
    perfectCount = 0;
    MoveMeter(static_cast<float>(playerPlatformCount), kMeterSeconds);
    EventManager::VehicleSetSpeedMultiple.Raise(1.0f);
    HideMeterLines();
}

// Takes one step off the streak and moves the meter back up: with 5 platforms, going from 2 to 1
// sends it to 3. Events at count zero are ignored, so PerfectManagerPerfectlyDone is raised only
// on the step from 1 to 0.
void PerfectManager::Reduce() {
    if (perfectCount <= 0) return;
    HideMeterLines();
    --perfectCount;
    const int c = perfectCount;
    HapticFeedbackManagerNew::SetHapticImpact(ImpactType::Rigid);
    const float value = static_cast<float>(playerPlatformCount - 1 - c);
    if (c != 0) {
        MoveMeter(value, kReduceMeterSeconds);
        return;
    }
    EventManager::PerfectManagerPerfectlyDone.Raise();
    MoveMeter(value, kReduceMeterSeconds, &PerfectManager::ClosePanel);
}

// A win with a streak leaves the panel open, for Reduce to close when the count gets to zero.
void PerfectManager::ControlPerfectCount() {
    gameEndTotalPerfectCount = perfectCount;
    if (gameEndTotalPerfectCount == 0) ClosePanel();
}

// Only latches: OnFrame reads the new kind from the racer itself, and several switches before one
// frame count as one.
void PerfectManager::VehicleChange(VehicleType) { changedVehicle = true; }

void PerfectManager::PerfectEnter() {
    perfectStay = true;
    startType = PlayerKind();
}

// Leaving on the kind stored by PerfectEnter makes startType and endType equal, so the next
// OnFrame that gets past its platform checks resets a standing streak.
void PerfectManager::PerfectExit() {
    perfectStay = false;
    endType = PlayerKind();
}

void PerfectManager::OpenClosePanel(bool active) {
    if (active)
        OpenPanel();
    else
        ClosePanel();
}

void PerfectManager::OpenPanel() {
    if (perfectPanel) perfectPanel->SetActive(true);
}

void PerfectManager::ClosePanel() {
    if (perfectPanel) perfectPanel->SetActive(false);
}
