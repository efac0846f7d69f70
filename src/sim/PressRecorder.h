#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "sim/RaceBot.h"
#include "vehicles/VehicleType.h"

/// Writes the presses of the first level played as a bot script (see ParseBotScript): the start
/// tap that took and every press of a selection button, each as `at SECONDS ACTION` in seconds
/// of game time after the level loaded, so that `racer sim --player script:FILE` presses the same
/// controls on the same frames. It listens on the controls themselves, so it hears a press from
/// any hand (the window's pointer, its keys, or the bot it wraps) the moment the press lands.
/// Each line is flushed as it is written: a run cut short keeps what was played.
class PressRecorder final : public RaceBot {
public:
    /// `hands` plays (the person at the window presses through the window instead, and passes a
    /// bot that does nothing); `header` gives the comment lines at the top once the level loaded.
    static std::unique_ptr<PressRecorder> Open(const std::filesystem::path& file, std::unique_ptr<RaceBot> hands,
                                               std::function<std::string()> header, std::string& error);
    ~PressRecorder() override;
    PressRecorder(const PressRecorder&) = delete;
    PressRecorder& operator=(const PressRecorder&) = delete;

    void LevelLoaded(double time) override;
    void Frame(const RaceView& view, double time) override;
    void Event(std::string_view name, double time) override { hands->Event(name, time); }
    bool WantsEvents() const override { return hands->WantsEvents(); }

    /// Adds comment lines (the race's result, once known).
    void Note(const std::string& text);
    /// Presses written so far (the start tap included).
    int Written() const { return written; }

    /// Seconds after the load as written: truncated to the millisecond, never later than the
    /// press, so that a replay reaches it on the press's own frame and not the one after.
    static std::string SecondsText(double seconds);

private:
    PressRecorder(std::FILE* out, std::unique_ptr<RaceBot> hands, std::function<std::string()> header);
    void Listen(const RaceView& view);
    void Write(const std::string& action);

    std::FILE* out;
    std::unique_ptr<RaceBot> hands;
    std::function<std::string()> header;
    /// What the controls' listeners reach; cleared when the recorder goes, so a control that
    /// outlives it (its scene not torn down yet) records nothing.
    std::shared_ptr<PressRecorder*> self;
    int levelsLoaded = 0;
    bool listening = false;
    bool started = false;
    int written = 0;
};
