/*
 * Helpers for playing a level's end in tests, driven by the static EventManager: one opens and
 * closes the panels in answer to race events, one logs events with their times, and one makes the
 * perfect player's switches. Each subscribes with its own address and removes the same handlers
 * later, the behaviours on enable and disable, the log in its constructor and destructor. A
 * handler added in one place must therefore be removed in the other.
 */
#pragma once

#include <string>
#include <vector>

#include "bonus/PerfectManager.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/SaveManager.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "track/Platform.h"
#include "track/PlatformData.h"
#include "ui/GG_UI_LosePanel.h"
#include "ui/GG_UI_WinPanel.h"
#include "vehicles/VehicleSystem.h"

namespace test::levelend {

/// What the level manager does with the perfect meter and the two panels, so that these
/// components can be played through a whole level before the level manager drives them.
class PanelDirector : public engine::Behaviour {
public:
    // These three must be set before the first race event is raised, as the handlers use them
    // without a check.
    engine::Ref<PerfectManager> perfect;
    engine::Ref<GG_UI_WinPanel> win;
    engine::Ref<GG_UI_LosePanel> lose;
    // Remembers the last result for PerfectlyDone, whose event carries none.
    bool won = false;

protected:
    void OnEnable() override {
        EventManager::VehicleStartRace.Add(this, &PanelDirector::StartRace);
        EventManager::LevelManagerWin.Add(this, &PanelDirector::Win);
        EventManager::LevelManagerLose.Add(this, &PanelDirector::Lose);
        EventManager::PerfectManagerPerfectlyDone.Add(this, &PanelDirector::PerfectlyDone);
        EventManager::ContinuousGame.Add(this, &PanelDirector::Continue);
    }
    void OnDisable() override {
        EventManager::VehicleStartRace.Remove(this, &PanelDirector::StartRace);
        EventManager::LevelManagerWin.Remove(this, &PanelDirector::Win);
        EventManager::LevelManagerLose.Remove(this, &PanelDirector::Lose);
        EventManager::PerfectManagerPerfectlyDone.Remove(this, &PanelDirector::PerfectlyDone);
        EventManager::ContinuousGame.Remove(this, &PanelDirector::Continue);
    }

private:
    void StartRace() { perfect->OpenClosePanel(true); }
    void Win() {
        won = true;
        // With a count of zero the win panel opens at once. Otherwise the meter stays open and the
        // panel waits for PerfectlyDone.
        if (perfect->perfectCount == 0) {
            perfect->OpenClosePanel(false);
            win->OpenClosePanel(true);
        }
    }
    void Lose() {
        won = false;
        // A loss does not look at the count: the meter closes and the lose panel opens in the same
        // call.
        perfect->OpenClosePanel(false);
        lose->OpenClosePanel(true);
    }
    // After a win this opens the panel that Win held back. If no win came first, or a loss came
    // since, won is false and the lose panel opens.
    void PerfectlyDone() {
        if (won)
            win->OpenClosePanel(true);
        else
            lose->OpenClosePanel(true);
    }
    void Continue() {
        perfect->OpenClosePanel(true);
        lose->OpenClosePanel(false);
    }
};

/// Records raised events in order, with the game time of each.
class EventRecord {
public:
    // The name is the short text given to Push, which can differ from the event's: LevelManagerWin
    // is logged as Win, and WinGame as WinGame.
    struct Entry {
        std::string what;
        float time;
    };
    std::vector<Entry> entries;

    // Only events raised while the record lives are seen, so create it before the part of the
    // level under test.
    EventRecord() {
        EventManager::VehicleSetSpeedMultiple.Add(this, &EventRecord::Multiple);
        EventManager::CameraZoomInOut.Add(this, &EventRecord::Zoom);
        EventManager::PerfectManagerAdd.Add(this, &EventRecord::Add);
        EventManager::PerfectManagerClear.Add(this, &EventRecord::Clear);
        EventManager::PerfectManagerPerfectReduce.Add(this, &EventRecord::Reduce);
        EventManager::PerfectManagerPerfectlyDone.Add(this, &EventRecord::Done);
        EventManager::PerfectEnter.Add(this, &EventRecord::Enter);
        EventManager::PerfectExit.Add(this, &EventRecord::Exit);
        EventManager::LevelManagerWin.Add(this, &EventRecord::Win);
        EventManager::LevelManagerLose.Add(this, &EventRecord::Lose);
        EventManager::WinGame.Add(this, &EventRecord::WinGame);
        EventManager::LoseGame.Add(this, &EventRecord::LoseGame);
        EventManager::ContinuousGame.Add(this, &EventRecord::Continue);
        EventManager::AllButtonUnselected.Add(this, &EventRecord::Unselected);
    }
    ~EventRecord() {
        EventManager::VehicleSetSpeedMultiple.Remove(this, &EventRecord::Multiple);
        EventManager::CameraZoomInOut.Remove(this, &EventRecord::Zoom);
        EventManager::PerfectManagerAdd.Remove(this, &EventRecord::Add);
        EventManager::PerfectManagerClear.Remove(this, &EventRecord::Clear);
        EventManager::PerfectManagerPerfectReduce.Remove(this, &EventRecord::Reduce);
        EventManager::PerfectManagerPerfectlyDone.Remove(this, &EventRecord::Done);
        EventManager::PerfectEnter.Remove(this, &EventRecord::Enter);
        EventManager::PerfectExit.Remove(this, &EventRecord::Exit);
        EventManager::LevelManagerWin.Remove(this, &EventRecord::Win);
        EventManager::LevelManagerLose.Remove(this, &EventRecord::Lose);
        EventManager::WinGame.Remove(this, &EventRecord::WinGame);
        EventManager::LoseGame.Remove(this, &EventRecord::LoseGame);
        EventManager::ContinuousGame.Remove(this, &EventRecord::Continue);
        EventManager::AllButtonUnselected.Remove(this, &EventRecord::Unselected);
    }
    // A copy would not be subscribed, and the handlers hold the address of the original.
    EventRecord(const EventRecord&) = delete;
    EventRecord& operator=(const EventRecord&) = delete;

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.what);
        return out;
    }
    size_t Count(const std::string& what) const {
        size_t n = 0;
        for (const Entry& e : entries) n += e.what == what;
        return n;
    }
    /// Game time of the first entry named so, or −1.
    float TimeOf(const std::string& what) const {
        for (const Entry& e : entries)
            if (e.what == what) return e.time;
        return -1.0f;
    }
    /// The arguments of every VehicleSetSpeedMultiple, in order.
    std::vector<float> multiples;
    // One value per Zoom entry, in the same order: zooms[1] belongs to the second Zoom in entries.
    std::vector<float> zooms;
    /// Coins in the stored record at each WinGame, and in `record` (when set) at that moment.
    std::vector<int> storedCoinAtWinGame;
    // Not owned, so it must stay alive while events are raised. If it is set after a first
    // WinGame, coinAtWinGame is shorter than storedCoinAtWinGame and their indexes no longer
    // match.
    const GameData* record = nullptr;
    std::vector<int> coinAtWinGame;

private:
    void Push(std::string what) { entries.push_back({std::move(what), engine::Time::GameTime()}); }
    void Multiple(float v) {
        multiples.push_back(v);
        Push("Multiple");
    }
    void Zoom(float v) {
        zooms.push_back(v);
        Push("Zoom");
    }
    void Add() { Push("Add"); }
    void Clear() { Push("Clear"); }
    void Reduce() { Push("Reduce"); }
    void Done() { Push("PerfectlyDone"); }
    void Enter() { Push("Enter"); }
    void Exit() { Push("Exit"); }
    void Win() { Push("Win"); }
    void Lose() { Push("Lose"); }
    void WinGame() {
        // Loaded afresh at the moment of the event, so a test can tell coins already saved by then
        // from coins changed only in memory.
        GameData stored;
        SaveManager::Load(stored);
        storedCoinAtWinGame.push_back(stored.coin);
        if (record) coinAtWinGame.push_back(record->coin);
        Push("WinGame");
    }
    void LoseGame() { Push("LoseGame"); }
    void Continue() { Push("ContinuousGame"); }
    void Unselected() { Push("AllButtonUnselected"); }
};

/// Rows for a platform: kind → speed.
inline std::vector<PlatformData> Rows(std::initializer_list<std::pair<VehicleType, float>> rows) {
    std::vector<PlatformData> out;
    for (auto [kind, speed] : rows) out.push_back({std::string(ToString(kind)), kind, speed});
    return out;
}

/// Switches the player to its platform's optimal kind a moment after the racer enters each perfect
/// counter (after the counter has seen it inside), as a perfect player does. With `wrongOn`, it
/// switches to `wrongKind` instead on that counter (1-based).
class PerfectPlayer : public engine::Behaviour {
public:
    engine::Ref<VehicleSystem> racer;
    float delay = 0.1f;
    // Zero matches no counter, since counters is at least 1 when a switch falls due. With 2, the
    // first and third switches are optimal and the second is wrongKind.
    int wrongOn = 0;
    VehicleType wrongKind = VehicleType::Null;
    int counters = 0;

protected:
    void OnEnable() override { EventManager::PerfectEnter.Add(this, &PerfectPlayer::Entered); }
    void OnDisable() override { EventManager::PerfectEnter.Remove(this, &PerfectPlayer::Entered); }
    void OnFrame() override {
        // A negative due means nothing is pending. Entering at 5.0 s with the default delay gives
        // a due of 5.1, and the first frame at or past that time switches.
        if (due < 0.0f || engine::Time::GameTime() < due) return;
        // Cleared before the lookup, so a due time is used once: if the racer has no platform at
        // this moment, the switch is dropped and not retried.
        due = -1.0f;
        const Platform* platform = racer ? racer->currentPlatform.Get() : nullptr;
        if (!platform) return;
        EventManager::VehicleChange.Raise(counters == wrongOn ? wrongKind : platform->optimalType);
    }

private:
    void Entered() {
        ++counters;
        // A second entry before the switch overwrites due, so the two make one switch, judged by
        // the later counter's number.
        due = engine::Time::GameTime() + delay;
    }
    float due = -1.0f;
};

}  // namespace test::levelend
