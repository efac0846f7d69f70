#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenario/LevelRun.h"
#include "vehicles/VehicleSystem.h"

namespace {

using engine::Rect;
using engine::Vec3;

bool Overlap(const Rect& a, const Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

/// The player's racer as the camera shows it: the pixel bounds of every visible part's corners.
Rect RacerOnScreen(const engine::Camera& camera, const VehicleSystem& racer) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::MeshRenderer* part : racer.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!part->IsVisible()) continue;
        const engine::Bounds b = part->WorldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 c{corner & 1 ? b.Max().x : b.Min().x, corner & 2 ? b.Max().y : b.Min().y,
                         corner & 4 ? b.Max().z : b.Min().z};
            const Vec3 p = camera.WorldToScreenPoint(c);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Whether a graphic draws anything: a visible colour, or a sprite (its icon) or a text.
bool Draws(const engine::Graphic& g) {
    if (!g.IsActiveAndEnabled()) return false;
    if (const auto* text = dynamic_cast<const engine::Text*>(&g)) return !text->GetText().empty() && g.GetColor().a > 0.05f;
    if (const auto* image = dynamic_cast<const engine::Image*>(&g))
        return g.GetColor().a > 0.05f || (image->ActiveSprite() && !image->ActiveSprite()->icon.empty());
    return g.GetColor().a > 0.05f;
}

struct RacerInSight : test::LevelRun {
    /// Races `level` with the good player on a `width` × `height` screen and checks, every few
    /// frames of its first `seconds` of racing, that nothing the race interface draws lies over the
    /// player's racer. Returns how many frames were checked.
    int Race(int level, int width, int height, double seconds) {
        Start(level, level, "good");
        engine::Screen::SetSize(width, height);
        EXPECT_TRUE(RunUntil([&] { return LevelStarted() && !View().WaitingForTap(); }, 30));
        int checked = 0;
        for (int frame = 0; frame < static_cast<int>(seconds / SimRun::kFrame); ++frame) {
            run->Frame();
            if (frame % 12 != 0) continue;
            const VehicleSystem* racer = View().Player();
            if (!racer || View().WinShown() || View().LoseShown()) break;
            const engine::Camera* camera = engine::Camera::Main(run->World());
            if (!camera) return checked;
            engine::UiSystem::Of(run->World()).UpdateLayout();
            const Rect car = RacerOnScreen(*camera, *racer);
            if (car.width <= 0 || car.YMax() < 0 || car.YMin() > static_cast<float>(height)) continue;
            ++checked;
            for (const engine::Graphic* g : run->World().FindAll<engine::Graphic>()) {
                if (!Draws(*g) || !g->GetGameObject().GetComponentInParent<engine::Canvas>()) continue;
                const auto* rect = g->GetGameObject().GetComponent<engine::RectTransform>();
                if (!rect) continue;
                const Rect r = rect->ScreenRect();
                if (Overlap(car, r)) {
                    ADD_FAILURE() << g->GetGameObject().Name() << " (" << r.XMin() << ".." << r.XMax() << " x "
                                  << r.YMin() << ".." << r.YMax() << ") covers the racer (" << car.XMin() << ".."
                                  << car.XMax() << " x " << car.YMin() << ".." << car.YMax() << ") at frame "
                                  << frame;
                    return checked;
                }
            }
        }
        return checked;
    }
};

TEST_F(RacerInSight, TheInterfaceNeverCoversThePlayersRacerOnAPhoneOrATablet) {
    struct Case {
        int level, width, height;
    };
    // Three buttons in one line and four in two; a phone, a small tablet window and a tablet.
    const Case cases[] = {{4, 360, 640}, {4, 691, 921}, {4, 1536, 2048}, {7, 1080, 1920}, {7, 691, 921}, {7, 768, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " on " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        TearDown();
        SetUp();
        EXPECT_GT(Race(c.level, c.width, c.height, 12), 30) << "the racer was in sight most of the time";
    }
}

}  // namespace
