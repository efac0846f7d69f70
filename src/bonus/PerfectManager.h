#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "vehicles/VehicleType.h"

class GameManager;
class MeterLine;
class VehicleController;
namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

/// The player's perfect streak: platforms in a row on which the player switched to the optimal
/// kind while inside the platform's perfect counter. Each perfect speeds the racer up by 0.1 (up
/// to 1.5), pops a "Perfect x…" text and lowers the meter one step; a wrong switch inside a
/// counter breaks the streak with a red remark; a switch outside counters, or a counter passed
/// without switching, resets it without a word. After a win the streak is spent on the bonus
/// road, one segment per perfect, and the streak at the win sets the win panel's multiplier.
///
/// The switches are judged once per frame. Switches on the start or the end platform never count.
/// The component must sit on a node that stays active while `perfectPanel` is hidden: it keeps
/// judging and spending then.
class PerfectManager : public engine::Behaviour {
public:
    /// Speed multiplier added per perfect, and its ceiling.
    static constexpr float kSpeedStep = 0.1f;
    static constexpr float kMaxSpeedMultiple = 1.5f;
    /// Seconds of the meter's motion after a perfect or a break, and after a spent perfect.
    static constexpr float kMeterSeconds = 1.0f;
    static constexpr float kReduceMeterSeconds = 0.5f;
    /// The text's pop: scale and turn in, then fade to transparent orange.
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopMaxDegrees = 40.0f;
    static constexpr float kFadeSeconds = 1.5f;
    static constexpr engine::Color kPerfectColor{1, 1, 1, 1};
    static constexpr engine::Color kBreakColor{1, 0, 0, 1};
    static constexpr engine::Color kFadeColor{1, 0.6f, 0.2f, 0};
    static constexpr engine::Color kFillAreaColor{0.57f, 0.57f, 0.57f, 1};
    static constexpr engine::Color kMeterFillColor{0.26f, 0.27f, 0.31f, 1};

    /// The whole perfect interface (meter and text), shown and hidden as a unit.
    engine::Ref<engine::GameObject> perfectPanel;
    /// Parent of the meter's colour cells.
    engine::Ref<engine::Transform> colourfulPanel;
    /// Parent of the meter's label lines.
    engine::Ref<engine::Transform> perfectMeterLinePanel;
    /// One colour cell (an image on its root).
    engine::Prefab colorPanelObjPrefab;
    /// One label line (a MeterLine on its root).
    engine::Prefab perfectMeterLineObjPrefab;
    engine::Ref<engine::Image> fillArea;
    engine::Ref<engine::Text> perfectText;
    /// Its value is n − 1 − streak: full with no streak, one step lower per perfect.
    engine::Ref<engine::Slider> perfectMeter;
    int perfectCount = 0;
    /// The streak when the level was won (the win panel's multiplier is this + 1).
    int gameEndTotalPerfectCount = 0;
    /// Remarks for a broken streak, one drawn at random; must not be empty.
    std::vector<std::string> notPerfectTextList;
    /// Colour of each meter cell, and of each bonus road segment. A list shorter than the
    /// player's track is reused from its start.
    std::vector<engine::Color> colourfulPanelColors;
    /// Line i reads "x" followed by i + 2.
    std::vector<engine::Ref<MeterLine>> meterLines;
    engine::Ref<VehicleController> vehicleController;
    /// n: platforms on the player's track.
    int playerPlatformCount = 0;
    /// The player's racer is inside a perfect counter.
    bool perfectStay = false;
    /// The player switched since the last judgement.
    bool changedVehicle = false;
    /// The player's kind when the racer entered, and when it left, the last counter.
    VehicleType startType = VehicleType::Null;
    VehicleType endType = VehicleType::Null;

    /// Takes the player and the track's length, sizes the meter (0 … n − 1, full) and builds it.
    void SetVariable(GameManager* gm);
    /// n − 1 colour cells and n − 1 label lines (x2 … xn, hidden).
    void SetABVariant();
    /// One more perfect.
    void AddTestAB();
    /// A wrong switch inside a counter: the streak breaks with a remark.
    void ClearTestAB();
    /// Spends one perfect on the bonus road; the last one raises PerfectManagerPerfectlyDone and
    /// closes the panel once the meter is back. A segment reached with nothing left spends
    /// nothing: the streak never goes below 0.
    void Reduce();
    /// At the win: keeps the streak for the win panel; with none, closes the panel.
    void ControlPerfectCount();
    void VehicleChange(VehicleType playerVehicle);
    void PerfectEnter();
    void PerfectExit();

    void OpenClosePanel(bool active);
    void OpenPanel();
    void ClosePanel();

    /// The streak ends without text or haptics: count 0, meter back to full, multiplier 1.
    void SilentReset();
    void HideMeterLines();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    /// The player's current kind (`Null` without a racer).
    VehicleType PlayerKind() const;
    /// Tweens the meter to `value` over `seconds` (default easing); `then` runs when it arrives.
    void MoveMeter(float value, float seconds, void (PerfectManager::*then)() = nullptr);
    /// After a perfect's motion: the line of the count at that moment, if there is one.
    void ShowCountLine();
    /// Scale and turn the text in from nothing, then fade it with `fadeEase`.
    void PopText(engine::Color color, std::string text, bool flashFade);
    engine::Color CellColor(size_t index) const;
};
