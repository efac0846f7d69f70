/*
 * Hears the presses of one level on the controls themselves and writes each as a bot script line.
 * Open creates the file, the first LevelLoaded writes the header, and the first Frame after it
 * hooks listeners onto the start and selection buttons. Those listeners reach the recorder through
 * a weak pointer and end in Write, which counts time from levelStart. Playing itself is passed on
 * to the wrapped bot.
 */
#include "sim/PressRecorder.h"

#include <cmath>

#include "core/TapToStart.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "race/SelectButton.h"
#include "sim/RaceView.h"

std::unique_ptr<PressRecorder> PressRecorder::Open(const std::filesystem::path& file, std::unique_ptr<RaceBot> hands,
                                                   std::function<std::string()> header, std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = "--record: cannot write " + file.string();
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<PressRecorder>(new PressRecorder(out, std::move(hands), std::move(header)));
}

PressRecorder::PressRecorder(std::FILE* out, std::unique_ptr<RaceBot> hands, std::function<std::string()> header)
    : out(out), hands(std::move(hands)), header(std::move(header)), self(std::make_shared<PressRecorder*>(this)) {}

PressRecorder::~PressRecorder() {
    *self = nullptr;
    std::fclose(out);
}

// The 1e-6 keeps a product that lands just under a whole number from losing a millisecond: 1.005 *
// 1000 comes out slightly below 1005 and still gives "1.005", while 1.2345 is cut to "1.234".
std::string PressRecorder::SecondsText(double seconds) {
    // A press lands between two frames 1/60 s apart: a thousandth early still falls after the
    // frame before, where a rounding up could push the replay's press to the frame after.
    const double millis = std::floor(seconds * 1000.0 + 1e-6);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", millis / 1000.0);
    return text;
}

void PressRecorder::LevelLoaded(double time) {
    // Both calls are needed: the recorder and the wrapped bot each hold their own levelStart.
    RaceBot::LevelLoaded(time);
    hands->LevelLoaded(time);
    if (++levelsLoaded == 1 && header) Note(header());
}

void PressRecorder::Frame(const RaceView& view, double time) {
    // Listening comes before the bot's turn, so that a press it makes in this very frame is heard.
    if (levelsLoaded == 1 && !listening) Listen(view);
    hands->Frame(view, time);
}

void PressRecorder::Listen(const RaceView& view) {
    listening = true;
    std::weak_ptr<PressRecorder*> sink = self;
    if (TapToStart* screen = view.StartScreen(); screen && screen->startButton) {
        engine::Ref<TapToStart> start(screen);
        // After the start screen's own listener: only a tap that it took (its input gate may
        // drop one) starts the race, and only that one is a script's start.
        screen->startButton->onClick.AddListener([sink, start] {
            PressRecorder* recorder = sink.expired() ? nullptr : *sink.lock();
            if (!recorder || recorder->started || !start || !start->startGame) return;
            recorder->started = true;
            recorder->Write("start");
        });
    }
    for (VehicleType kind : view.RowKinds()) {
        SelectButton* select = view.ButtonOf(kind);
        engine::Button* button = select ? select->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([sink, kind] {
            PressRecorder* recorder = sink.expired() ? nullptr : *sink.lock();
            if (recorder) recorder->Write(std::string(ToString(kind)));
        });
    }
}

void PressRecorder::Write(const std::string& action) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return;
    const std::string line = "at " + SecondsText(world->GetTime().Now() - levelStart) + " " + action + "\n";
    std::fputs(line.c_str(), out);
    std::fflush(out);
    ++written;
}

// Each non-empty line gets "# " in front, which ParseBotScript skips; blank lines are dropped, so
// "a\n\nb" becomes "# a" and "# b".
void PressRecorder::Note(const std::string& text) {
    std::string lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) lines += "# " + text.substr(from, end - from) + "\n";
        from = end + 1;
    }
    std::fputs(lines.c_str(), out);
    std::fflush(out);
}
