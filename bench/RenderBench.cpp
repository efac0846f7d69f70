// Frame time of a level-sized scene in the window at 1280 × 720: 300 primitives with an effect
// and a name tag, under a full interface (a row of six kind buttons with icons, a progress
// bar, texts). Run it under a virtual display with software rendering, as CI machines have:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/RenderBench
// (without a display it draws offscreen through EGL). LP_NUM_THREADS=2 limits the software
// rasteriser to two threads, as on a two-core machine. BM_RealLevelFrame1280x720 plays the
// game's last level instead of the synthetic scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/FrameCapture.h"
#include "platform/window/InputPump.h"
#include "platform/window/Renderer.h"
#include "platform/window/Window.h"
#include "sim/SimRun.h"
#include "vehicles/VehicleSystem.h"

namespace {

using namespace engine;

RectTransform* Node(Transform* parent, const std::string& name, Vec2 centre, Vec2 size) {
    RectTransform* r = CreateUiNode(name, parent, size);
    r->SetAnchors({0, 0}, {0, 0});
    r->SetAnchoredPosition(centre);
    return r;
}

// Objects are created without naming a world, so a World has to exist already, as it does in
// RunFrames.
void BuildLevel(bool withCanvas) {
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag(Camera::kMainCameraTag);
    c->AddComponent<Camera>()->SetBackgroundColor({0.3f, 0.55f, 0.9f, 1});
    c->GetTransform().SetPosition({0, 5, -9});
    c->GetTransform().SetEulerAngles({18, 0, 0});
    // Box fills three of the six slots, so i % 6 gives 150 boxes and 50 each of wedges, cylinders
    // and spheres.
    const PrimitiveMesh meshes[] = {PrimitiveMesh::Box, PrimitiveMesh::Box, PrimitiveMesh::Box, PrimitiveMesh::Wedge,
                                    PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere};
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::Create("Piece");
        float lane = (i % 2) ? 2.5f : -2.5f;
        // Pieces come in pairs, one per lane, 1.5 apart in z through the integer division i / 2.
        // For piece 7, x is 2.5 + 1 - 1 = 2.5, y is 0.3 * 3 = 0.9 and z is 3 * 1.5 = 4.5; the last
        // pair lies at z 223.5.
        o->GetTransform().SetPosition({lane + static_cast<float>(i % 3) - 1.0f, 0.3f * static_cast<float>(i % 4),
                                       static_cast<float>(i / 2) * 1.5f});
        o->GetTransform().SetLocalScale({1.2f, 0.6f, 1.4f});
        // Five reds and three blues. Together with the shape the mix repeats after 30 pieces, so
        // there are 30 pairs of shape and colour with ten pieces each.
        Color color{0.2f + 0.6f * static_cast<float>(i % 5) / 5.0f, 0.7f, 0.3f + 0.1f * static_cast<float>(i % 3), 1};
        o->AddComponent<MeshRenderer>(meshes[i % 6], Material::Create("Terrain", color));
    }
    GameObject* fx = GameObject::Create("Dust");
    fx->GetTransform().SetPosition({-2.5f, 0.2f, 6});
    fx->AddComponent<Effect>("dust", Color{0.8f, 0.7f, 0.5f, 1}, 2.0f, true);
    GameObject* tag = GameObject::Create("Tag");
    tag->GetTransform().SetPosition({2.5f, 2.0f, 8});
    tag->GetTransform().SetForward({0, 0, -1});
    tag->AddComponent<Text3D>("Rival", 8.0f);
    // Everything above is in both synthetic benchmarks, so the difference between their times is
    // the cost of the interface.
    if (!withCanvas) return;

    Canvas* canvas = Canvas::Create("Canvas");
    // Equal to the window size asked for, so the positions and sizes below read as pixels at that
    // size.
    canvas->SetReferenceResolution({1280, 720});
    Transform* root = &canvas->GetTransform();
    const char* kinds[] = {"motorcycle", "suv", "speedboat", "glider", "tractor", "tram"};
    for (int i = 0; i < 6; ++i) {
        auto sprite = SpriteLibrary::Register({std::string("bench ") + kinds[i], {0.98f, 0.62f, 0.2f, 1},
                                               SpriteShape::RoundedRect, kinds[i]});
        RectTransform* b = Node(root, "Button", {240.0f + 160.0f * static_cast<float>(i), 90}, {140, 140});
        b->GetGameObject().AddComponent<Image>(sprite);
        b->GetGameObject().AddComponent<Button>();
    }
    RectTransform* bar = Node(root, "Progress", {640, 680}, {700, 30});
    bar->GetGameObject().AddComponent<Image>()->SetColor({0, 0, 0, 0.4f});
    auto* fill = Node(&bar->GetTransform(), "Fill", {0, 0}, {700, 30})->GetGameObject().AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.4f);
    auto* coins = Node(root, "Coins", {1150, 680}, {220, 50})->GetGameObject().AddComponent<Text>("12,480");
    coins->SetFontSize(40);
    auto* level = Node(root, "Level", {130, 680}, {220, 50})->GetGameObject().AddComponent<Text>("LEVEL 12");
    level->SetFontSize(36);
    auto* hint = Node(root, "Hint", {640, 400}, {900, 120})->GetGameObject().AddComponent<Text>(
        "Pick the right vehicle for every stretch of the track");
    hint->SetBestFit(true);
    hint->SetBestFitMaxSize(60);
    hint->SetAlignment(TextAnchor::MiddleCenter);
}

// Takes the samples by value, so sorting leaves the caller's vector in frame order. Rounds q * (n
// - 1) to the nearest index: with 300 samples, 0.99 gives 296.01 and so index 296, and the median
// is index 150. No samples give 0.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Locals are destroyed in reverse order, so the world and then the renderer go while the window is
// still open.
void RunFrames(benchmark::State& state, bool withCanvas) {
    WindowOptions options;
    options.size = WindowSize{1280, 720};
    // With vsync on, Swap could wait for the display, and the times would show its refresh rate
    // instead of the work.
    options.vsync = false;
    options.title = "RenderBench";
    auto window = Window::Open(options);
    if (!window) {
        state.SkipWithError("no window: run under xvfb-run, or where EGL offscreen works");
        return;
    }
    auto renderer = Renderer::Create(window->Profile());
    if (!renderer) {
        state.SkipWithError("the renderer's shaders do not build");
        return;
    }
    World world;
    InputPump input(*window);
    input.SyncScreenSize(world);
    BuildLevel(withCanvas);
    // The one tick this world gets: the loops below do not advance it, so the timed frames draw
    // the same moment of the scene.
    world.Tick(0.02);
    WindowSize size = window->DrawableSize();
    for (int i = 0; i < 5; ++i) {  // warm: shader variants compiled, buffers at size
        renderer->Render(world, size.width, size.height);
        window->Swap();
        WaitForGpu();
    }
    // Per frame: the whole frame (draw, show, wait for the rasteriser), the renderer's time on
    // the calling thread (our gathering plus GL calls, where the software driver also shades
    // vertices), and our gathering alone.
    std::vector<double> frame, cpu, gather;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // The loop does not tick the world, so layout is asked for directly and counts as part of
        // the timed span.
        UiSystem::Of(world).UpdateLayout();
        renderer->Render(world, size.width, size.height);
        window->Swap();
        // GL calls may return before the drawing is done. Without this wait inside the span, the
        // clock would miss that work or charge it to a later frame.
        WaitForGpu();
        frame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(renderer->LastFrame().cpuMilliseconds);
        gather.push_back(renderer->LastFrame().gatherMilliseconds);
    }
    state.counters["frame_median_ms"] = Percentile(frame, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frame, 0.99);
    // Derived from the median frame: 4 ms gives 250. The floor of 1e-6 keeps the divisor above
    // zero.
    state.counters["fps_median"] = 1000.0 / std::max(Percentile(frame, 0.5), 1e-6);
    state.counters["renderer_cpu_median_ms"] = Percentile(cpu, 0.5);
    // A share of a 60 Hz frame, not a time: 1000 / 60 is about 16.7 ms, so a median of 2 ms reads
    // 0.12.
    state.counters["renderer_cpu_of_16.7ms"] = Percentile(cpu, 0.5) / (1000.0 / 60.0);
    state.counters["gather_median_ms"] = Percentile(gather, 0.5);
    // This and the two counts after it come from the last frame alone; they are not averages.
    state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer->LastFrame().meshInstances);
    state.counters["canvas_quads"] = static_cast<double>(renderer->LastFrame().canvasQuads);
}

void BM_LevelFrame1280x720(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_LevelFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SceneOnly1280x720(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_SceneOnly1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

// The game's last level as `racer play` runs it: the good bot racing, the whole frame of the
// game (tick with physics, the race and the interface laid out) and then the drawing.
void BM_RealLevelFrame1280x720(benchmark::State& state) {
    WindowOptions options;
    options.size = WindowSize{1280, 720};
    options.vsync = false;
    options.title = "RenderBench";
    auto window = Window::Open(options);
    // Made only when a window exists, so the one null check below covers both failures.
    auto renderer = window ? Renderer::Create(window->Profile()) : nullptr;
    if (!renderer) {
        state.SkipWithError("no window or renderer: run under xvfb-run, or where EGL offscreen works");
        return;
    }
    Log::SetConsoleLevel(Log::Level::Error);
    // Static, so the folder is made once per process and shared if the library calls this function
    // again. mkdtemp writes the name it chose into pattern, which then becomes the path.
    static const std::filesystem::path profile = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-render-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    // The folder outlives one call, so a database left by an earlier call is removed; otherwise
    // its saved state would carry over into this run.
    std::filesystem::remove_all(profile / "prefs.db");
    ContentReport report;
    std::optional<Content> content = LoadContent(DefaultContentDir(), report);
    SimOptions run;
    run.contentDir = DefaultContentDir();
    run.profile = profile;
    // The content is loaded here just for its level count, which is also the last level's number.
    // If loading fails, the level falls back to 1.
    run.level = content ? content->game.levelCount : 1;
    run.player = "good";
    // The loops below do not call UpdateLayout as RunFrames does, so the game's own frame has to
    // lay out the interface.
    run.layoutEveryFrame = true;
    std::string error;
    std::unique_ptr<SimRun> game = SimRun::Create(run, error);
    // Both steps report through the same string. The || stops at a null game, so Start is not
    // called on it.
    if (!game || !game->Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    InputPump input(*window);
    input.SyncScreenSize(game->World());
    while (!game->View().Player() || !game->View().Player()->startRace) game->Frame();
    WindowSize size = window->DrawableSize();
    // The frames up to the start of the race were run without drawing, so these are the first to
    // reach the renderer.
    for (int i = 0; i < 30; ++i) {  // warm: into the race, shader variants and buffers at size
        game->Frame();
        renderer->Render(game->World(), size.width, size.height);
        window->Swap();
        WaitForGpu();
    }
    std::vector<double> frame, tick, cpu;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        game->Frame();
        // Splits the frame in two: up to here is the game's own work, the rest is draw, swap and
        // wait. A 6 ms frame with a 2 ms tick spent 4 ms on the drawing side.
        auto ticked = std::chrono::steady_clock::now();
        renderer->Render(game->World(), size.width, size.height);
        window->Swap();
        WaitForGpu();
        auto end = std::chrono::steady_clock::now();
        frame.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        tick.push_back(std::chrono::duration<double, std::milli>(ticked - start).count());
        cpu.push_back(renderer->LastFrame().cpuMilliseconds);
    }
    state.counters["frame_median_ms"] = Percentile(frame, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frame, 0.99);
    state.counters["game_tick_median_ms"] = Percentile(tick, 0.5);
    state.counters["renderer_cpu_median_ms"] = Percentile(cpu, 0.5);
    state.counters["renderer_cpu_of_16.7ms"] = Percentile(cpu, 0.5) / (1000.0 / 60.0);
    state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer->LastFrame().meshInstances);
    // The level was set above, so the optional holds a value. Once the race is decided, later
    // samples no longer show racing frames, and the label tells the reader so.
    state.SetLabel("level " + std::to_string(*run.level) + (game->Decided() ? " (ended during the run)" : ""));
}
BENCHMARK(BM_RealLevelFrame1280x720)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
