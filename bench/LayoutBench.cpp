// The interface's layout pass (UiSystem::UpdateLayout: canvas placement, grids, read-back of
// moved nodes), which a window runs twice a frame.
//  - BM_LevelInterfaceLayout: the real interface of the last level while its race runs (start
//    screen gone, selection row, progress bar, perfect meter, the hidden panels), one pass; it
//    must not allocate.
//  - BM_NestedInterfaceLayout: a synthetic canvas of panels nested `depth` deep with a row of
//    twelve buttons each (icon and label), to show how the pass grows with depth.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "sim/SimRun.h"
#include "support/AllocationCounter.h"
#include "vehicles/VehicleSystem.h"

namespace {

using namespace engine;

// A fresh temporary directory, made on the first call and shared by later calls in the process.
// mkdtemp writes the unique name over the X's in place, so the pattern must be a writable string.
std::filesystem::path Profile() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-layout-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

// Counts the nodes under t, itself included, that have a RectTransform. An object without one adds
// 0, but its children are still visited.
size_t CountNodes(const Transform& t) {
    size_t n = t.GetGameObject().GetComponent<RectTransform>() ? 1 : 0;
    for (size_t i = 0; i < t.ChildCount(); ++i) n += CountNodes(*t.GetChild(i));
    return n;
}

void BM_LevelInterfaceLayout(benchmark::State& state) {
    Log::SetConsoleLevel(Log::Level::Error);
    // Preferences left by an earlier run would change the starting state, so they go before SimRun
    // is created.
    std::filesystem::remove_all(Profile() / "prefs.db");
    ContentReport report;
    // Loaded here just to learn the number of the last level; if loading fails, level 1 is used.
    std::optional<Content> content = LoadContent(DefaultContentDir(), report);
    SimOptions options;
    options.contentDir = DefaultContentDir();
    options.profile = Profile();
    options.level = content ? content->game.levelCount : 1;
    options.player = "good";
    options.layoutEveryFrame = true;
    std::string error;
    std::unique_ptr<SimRun> run = SimRun::Create(options, error);
    if (!run || !run->Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Set before the frames below, so that their layouts already work at this size.
    RenderState::Of(run->World()).SetScreenSize(720, 1280);
    while (!run->View().Player() || !run->View().Player()->startRace) run->Frame();
    // 120 frames into the race. After this no frame is run: the timed loop repeats the layout pass
    // over an interface that stands still.
    for (int i = 0; i < 120; ++i) run->Frame();

    UiSystem& ui = UiSystem::Of(run->World());
    size_t nodes = 0;
    for (Canvas* c : ui.SortedCanvases()) nodes += CountNodes(c->GetTransform());
    const long long allocationsBefore = bench::Allocations();
    for (auto _ : state) ui.UpdateLayout();
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["allocs/pass"] =
        static_cast<double>(bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetLabel("level " + std::to_string(*options.level) + ", 720x1280");
}
BENCHMARK(BM_LevelInterfaceLayout)->Unit(benchmark::kMicrosecond);

// Each depth step adds a panel, a row and twelve buttons with a label each, 26 nodes, on top of
// the canvas: 27 nodes at depth 1, 105 at 4 and 209 at 8.
void BM_NestedInterfaceLayout(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    World world;
    RenderState::Of(world).SetScreenSize(720, 1280);
    Canvas* canvas = Canvas::Create("Canvas");
    Transform* parent = &canvas->GetTransform();
    size_t nodes = 1;
    for (int d = 0; d < depth; ++d) {
        RectTransform* panel = CreateUiNode("Panel", parent);
        // Stretched over the parent and 20 units smaller each way, so a panel's size depends on
        // its parent's at every depth.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({-20, -20});
        panel->GetGameObject().AddComponent<Image>();
        RectTransform* row = CreateUiNode("Row", &panel->GetTransform(), {1000, 160});
        row->SetAnchors({0.5f, 0}, {0.5f, 0});
        nodes += 2;
        for (int b = 0; b < 12; ++b) {
            RectTransform* cell = CreateUiNode("Button", &row->GetTransform(), {80, 150});
            cell->SetAnchors({0, 0.5f}, {0, 0.5f});
            // Cells sit at 40, 122 and so on up to 942, which leaves 2 units between cells 80 wide
            // and keeps all twelve within the row's 1000.
            cell->SetAnchoredPosition({40.0f + 82.0f * static_cast<float>(b), 0});
            cell->GetGameObject().AddComponent<Image>();
            cell->GetGameObject().AddComponent<Button>();
            RectTransform* label = CreateUiNode("Label", &cell->GetTransform(), {80, 30});
            label->SetAnchors({0, 0}, {1, 0});
            label->GetGameObject().AddComponent<Text>("Kind");
            nodes += 2;
        }
        // The next panel hangs under this panel, beside its row, so the chain of panels alone
        // carries the depth.
        parent = &panel->GetTransform();
    }
    UiSystem& ui = UiSystem::Of(world);
    // The first pass places the new nodes and is kept out of the timing.
    ui.UpdateLayout();
    for (auto _ : state) ui.UpdateLayout();
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_NestedInterfaceLayout)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
