#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OfflineOutput.h"

class RaceView;
class VehicleSystem;

/// The game's sound: makes every sound of sounds.json at start-up, plays the moments the bus
/// announces (the perfect with its streak, the broken streak, the win and the loss),
/// runs each racer's engine with its pitch on the racer's speed (the opponent's quieter and to
/// its side), the music loop, and follows the game's time scale and pause, the ad screen and
/// the player's switches.
///
/// Headless, the mix is pulled along by the game's frames through a silent output (so voices
/// start and end in game time and the mix can be written out); with a sound device the device
/// pulls it instead. One at a time; it is Current() while it lives.
class GameAudio {
public:
    /// `heard` false: nothing will render the mix (a headless run that neither meters nor writes
    /// it, so only its clock runs). Each sound then keeps only its length, no samples: making
    /// them is most of a short run's start-up.
    explicit GameAudio(const SoundsContent& sounds, bool heard = true);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    static GameAudio* Current();

    /// After each game frame of `seconds`.
    void Frame(const RaceView& view, double seconds);
    /// A sound device plays the mix from now on: the frames stop pulling it.
    void SetDeviceDriven(bool driven) { deviceDriven = driven; }
    /// The ad screen shows: the whole mix ducks under it.
    void SetUnderAd(bool under);
    /// Reads the player's switches again (SoundSwitches calls it); the levels glide over `seconds`.
    void ApplySwitches(float seconds = 0.1f);

    void PlayEffect(std::string_view name, float pitch, float minimumGap);

    engine::AudioSystem& System() { return system; }
    engine::OfflineOutput& Offline() { return offline; }

private:
    struct EngineVoice {
        engine::VoiceId voice;
        VehicleType kind = VehicleType::Null;
    };

    void OnLevelAwake();
    void OnRaceStart();
    void OnPerfect();
    void OnStreakBroken();
    void OnWin();
    void OnLose();

    void RunEngine(EngineVoice& engine, const VehicleSystem* racer, float gain, float pan);
    void StopEngines(float seconds);
    void CountCoins(const RaceView& view);

    const SoundsContent& content;
    engine::AudioSystem system;
    engine::OfflineOutput offline;
    bool deviceDriven = false;
    bool enginesOn = false;
    engine::VoiceId music;
    EngineVoice playerEngine;
    EngineVoice opponentEngine;
    int streak = 0;
    int lastCounted = -1;
    std::map<std::string, double, std::less<>> lastStarted;
    // What the mixer was last told (no value yet: nothing).
    std::optional<bool> pausedSent;
    std::optional<float> timeScaleSent;
};
