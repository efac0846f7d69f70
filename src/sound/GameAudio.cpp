#include "sound/GameAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/EventManager.h"
#include "platform/audio/Synth.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "sim/RaceView.h"
#include "sound/SoundSwitches.h"
#include "ui/GG_UI_WinPanel.h"
#include "vehicles/VehicleSystem.h"

namespace {

GameAudio* current = nullptr;

constexpr float kEngineFade = 0.08f;
/// The perfect chime climbs a whole tone per perfect in a row, up to an octave.
constexpr float kStreakStepSemitones = 2.0f;
constexpr float kStreakTopPitch = 2.0f;
/// Coins counting up tick at most this often.
constexpr double kCoinGap = 0.07;
/// Lanes this far apart (scene units) put the opponent fully to its side.
constexpr float kLaneSpread = 3.0f;

}  // namespace

GameAudio::GameAudio(const SoundsContent& sounds, bool heard) : content(sounds), offline(system.GetMixer()) {
    constexpr int kRate = engine::Mixer::kSampleRate;
    for (const engine::SoundRecipe& recipe : content.sounds) {
        // Each sound's entry is made now, so that its first start in a race allocates nothing;
        // "never" is far enough back for any gap.
        lastStarted.emplace(recipe.name, -std::numeric_limits<double>::max());
        if (heard) {
            system.AddClip(engine::Synthesize(recipe, kRate));
        } else {
            // Voices start, fade and end by the clip's length alone when the mix is only skipped.
            system.AddClip(engine::SoundClip::Silent(recipe.name, engine::SynthesizedLength(recipe, kRate), recipe.loop));
        }
    }
    offline.SetMetering(heard);
    current = this;
    engine::AudioSystem::Install(&system);
    ApplySwitches(0.0f);  // a switch left off is silent from the first sample
    EventManager::AwakeGame.Add(this, &GameAudio::OnLevelAwake);
    EventManager::VehicleStartRace.Add(this, &GameAudio::OnRaceStart);
    EventManager::PerfectManagerAdd.Add(this, &GameAudio::OnPerfect);
    EventManager::PerfectManagerClear.Add(this, &GameAudio::OnStreakBroken);
    EventManager::LevelManagerWin.Add(this, &GameAudio::OnWin);
    EventManager::LevelManagerLose.Add(this, &GameAudio::OnLose);
}

GameAudio::~GameAudio() {
    EventManager::AwakeGame.Remove(this, &GameAudio::OnLevelAwake);
    EventManager::VehicleStartRace.Remove(this, &GameAudio::OnRaceStart);
    EventManager::PerfectManagerAdd.Remove(this, &GameAudio::OnPerfect);
    EventManager::PerfectManagerClear.Remove(this, &GameAudio::OnStreakBroken);
    EventManager::LevelManagerWin.Remove(this, &GameAudio::OnWin);
    EventManager::LevelManagerLose.Remove(this, &GameAudio::OnLose);
    if (engine::AudioSystem::Current() == &system) engine::AudioSystem::Install(nullptr);
    if (current == this) current = nullptr;
}

GameAudio* GameAudio::Current() { return current; }

void GameAudio::ApplySwitches(float seconds) {
    engine::Mixer& mixer = system.GetMixer();
    mixer.SetBusGain(engine::AudioBus::Effects, SoundSwitches::IsSoundOn() ? content.effectsVolume : 0.0f, seconds);
    mixer.SetBusGain(engine::AudioBus::Music, SoundSwitches::IsMusicOn() ? content.musicVolume : 0.0f, seconds);
}

void GameAudio::SetUnderAd(bool under) { system.GetMixer().SetDuck(under ? content.underAd : 1.0f); }

void GameAudio::PlayEffect(std::string_view name, float pitch, float minimumGap) {
    const double now = engine::Time::GameTime();
    auto it = lastStarted.find(name);
    if (it != lastStarted.end() && now - it->second < minimumGap && now >= it->second) return;
    if (it != lastStarted.end()) it->second = now;
    else lastStarted.emplace(std::string(name), now);
    system.Play(name, {.pitch = pitch});
}

void GameAudio::OnLevelAwake() {
    StopEngines(kEngineFade);
    streak = 0;
    lastCounted = -1;
}

void GameAudio::OnRaceStart() { enginesOn = true; }

void GameAudio::OnPerfect() {
    ++streak;
    const float semitones = kStreakStepSemitones * static_cast<float>(streak - 1);
    const float pitch = std::min(kStreakTopPitch, std::exp2(semitones / 12.0f));
    PlayEffect("perfect", pitch, 0.0f);
}

void GameAudio::OnStreakBroken() {
    if (streak > 0) PlayEffect("wrong", 1.0f, 0.0f);
    streak = 0;
}

void GameAudio::OnWin() {
    StopEngines(0.4f);
    PlayEffect("win", 1.0f, 0.0f);
}

void GameAudio::OnLose() {
    StopEngines(0.3f);
    PlayEffect("lose", 1.0f, 0.0f);
}

void GameAudio::StopEngines(float seconds) {
    enginesOn = false;
    for (EngineVoice* e : {&playerEngine, &opponentEngine}) {
        system.GetMixer().Stop(e->voice, seconds);
        *e = EngineVoice{};
    }
}

void GameAudio::RunEngine(EngineVoice& engine, const VehicleSystem* racer, float gain, float pan) {
    engine::Mixer& mixer = system.GetMixer();
    const VehicleType kind = racer ? racer->currentVehicleType : VehicleType::Null;
    const EngineSoundContent* sound = content.Engine(kind);
    if (!sound) {
        mixer.Stop(engine.voice, kEngineFade);
        engine = EngineVoice{};
        return;
    }
    const float along = std::clamp(std::fabs(racer->currentSpeed) / sound->topSpeed, 0.0f, 1.0f);
    const float pitch = sound->idlePitch + (sound->topPitch - sound->idlePitch) * along;
    if (engine.kind == kind && mixer.Change(engine.voice, gain, pan, pitch, 0.05f)) return;
    // A new kind (or the engine had ended): the old engine fades out under the new one.
    mixer.Stop(engine.voice, kEngineFade);
    engine.kind = kind;
    engine.voice = system.Play(sound->sound, {.gain = gain, .pan = pan, .pitch = pitch,
                                              .followsTimeScale = true, .fadeIn = kEngineFade});
}

void GameAudio::CountCoins(const RaceView& view) {
    const GG_UI_WinPanel* win = view.WinPanel();
    const int counted = win ? win->CountedCoin() : -1;
    if (counted > 0 && lastCounted >= 0 && counted != lastCounted) PlayEffect("coin", 1.0f, kCoinGap);
    lastCounted = counted;
}

void GameAudio::Frame(const RaceView& view, double seconds) {
    engine::Mixer& mixer = system.GetMixer();
    // The music starts with the first frame (the start screen) and loops from then on.
    if (!music) music = system.Play("music", {.gain = 1.0f, .bus = engine::AudioBus::Music, .fadeIn = 0.5f});
    const float scale = engine::Time::TimeScale();
    // Told only on a change: the same pause or time scale again would change nothing in the mix.
    const bool paused = scale <= 0.0f;
    if (pausedSent != paused) {
        mixer.SetPaused(paused, engine::Mixer::kGamePaused);
        pausedSent = paused;
    }
    if (!paused && scale != timeScaleSent) {
        mixer.SetTimeScale(scale);
        timeScaleSent = scale;
    }
    if (enginesOn) {
        const VehicleSystem* player = view.Player();
        const VehicleSystem* opponent = view.Enemy();
        RunEngine(playerEngine, player, 1.0f, 0.0f);
        float pan = 0.0f;
        if (player && opponent) {
            const float apart = opponent->GetTransform().Position().x - player->GetTransform().Position().x;
            pan = std::clamp(apart / kLaneSpread, -1.0f, 1.0f) * content.opponentPan;
        }
        RunEngine(opponentEngine, opponent, content.opponentVolume, pan);
    }
    CountCoins(view);
    if (!deviceDriven) offline.Advance(seconds);
}
