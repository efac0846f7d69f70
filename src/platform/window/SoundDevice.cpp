/*
 * Joins the mixer to an SDL audio device. SDL calls Fill for each block, which renders the mix
 * straight into SDL's buffer and then copies it to the capture ring if there is one. An event
 * watch pauses the same mixer meanwhile, so the mixer and the ring must outlive the device.
 */
#include "platform/window/SoundDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/CaptureRing.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

/// Pauses the mix (given as the watch's data) while the game is out of sight.
int SDLCALL PauseInBackground(void* mixer, SDL_Event* event) {
    Mixer& m = *static_cast<Mixer*>(mixer);
    // A watch sees this as it happens; a mobile system may suspend the app before the event queue
    // is next read.
    if (event->type == SDL_APP_WILLENTERBACKGROUND) m.SetPaused(true, Mixer::kInBackground);
    if (event->type == SDL_APP_DIDENTERFOREGROUND) m.SetPaused(false, Mixer::kInBackground);
    if (event->type == SDL_WINDOWEVENT) {
        const Uint8 what = event->window.event;
        if (what == SDL_WINDOWEVENT_MINIMIZED) m.SetPaused(true, Mixer::kInBackground);
        if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED)
            m.SetPaused(false, Mixer::kInBackground);
    }
    // SDL ignores what an event watch returns.
    return 1;
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::Open(Mixer& mixer, CaptureRing* capture) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("sound: no sound output (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    std::unique_ptr<SoundDevice> out(new SoundDevice());
    // Set before the device opens, because Fill reads both.
    out->mixer = &mixer;
    out->capture = capture;
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // ~11 ms a block
    want.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    // The object is on the heap, so this address stays valid when the unique_ptr is handed to the
    // caller.
    want.userdata = out.get();
    SDL_AudioSpec got{};
    // SDL converts to whatever the hardware takes; the mixer always sees its own format.
    out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (out->device == 0) {
        Log::Info(std::string("sound: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AddEventWatch(PauseInBackground, &mixer);
    // SDL opens devices paused; the callbacks start here.
    SDL_PauseAudioDevice(out->device, 0);
    Log::Info(std::string("sound: playing on ") + SDL_GetCurrentAudioDriver());
    return out;
}

// The watch goes first, so no later event can pause the mix again once the background pause is
// lifted. Closing the device ends the callbacks before the fields they read disappear.
SoundDevice::~SoundDevice() {
    SDL_DelEventWatch(PauseInBackground, mixer);
    mixer->SetPaused(false, Mixer::kInBackground);
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::Fill(void* self, unsigned char* stream, int bytes) {
    SoundDevice& d = *static_cast<SoundDevice*>(self);
    float* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes: a block of 4096 bytes is 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    d.mixer->Render(out, frames);
    if (d.capture) d.capture->Write(out, static_cast<size_t>(frames));
}

}  // namespace engine
