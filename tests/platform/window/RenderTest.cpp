/*
 * Draws small scenes into a real GL window and judges the renderer by the pixels it reads back.
 * Scene sets the screen size, a main camera and a canvas; a test adds meshes or interface nodes,
 * and Draw() lays the interface out, renders and returns the frame. Where the place of an object
 * matters, the expected pixel comes from the camera's own projection, so camera and renderer must
 * agree. Tests for text and effects compare a frame drawn before with one drawn after instead of
 * fixed colours. The suite runs once for desktop GL and once for GL ES.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Font.h"
#include "platform/window/FrameCapture.h"

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 480;
constexpr Color kSky{0.2f, 0.4f, 0.8f, 1.0f};

/// A camera at the origin looking along +z, on a 320 × 480 screen, and a canvas at its
/// reference size (one reference unit = one pixel).
struct Scene {
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;

    Scene() {
        // Screen is static, so a size left by an earlier test has to be replaced before camera and
        // canvas are set up.
        Screen::SetSize(kWidth, kHeight);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(Camera::kMainCameraTag);
        camera = c->AddComponent<Camera>();
        camera->SetBackgroundColor(kSky);
        canvas = Canvas::Create("Canvas");
        canvas->SetReferenceResolution({kWidth, kHeight});
    }
    MeshRenderer* Add(PrimitiveMesh mesh, Vec3 at, Color color, Vec3 scale = Vec3::One()) {
        GameObject* o = GameObject::Create(std::string(PrimitiveMeshName(mesh)));
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetLocalScale(scale);
        return o->AddComponent<MeshRenderer>(mesh, Material::Create("m", color));
    }
    /// A node whose rectangle's lower-left corner is at `corner` (pixels from the bottom left).
    RectTransform* Node(const std::string& name, Vec2 corner, Vec2 size) {
        // Adds no component; the caller chooses an Image or a Text. With anchors and pivot at the
        // lower left, the anchored position is the corner.
        RectTransform* rect = CreateUiNode(name, &canvas->GetTransform(), size);
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(corner);
        return rect;
    }
    FramePixels Draw(test::GlWindow& w) {
        // Layout has to run before rendering, because tests add and move nodes right up to this
        // call. The read takes no target, so it must follow the render while that frame is the
        // current one.
        UiSystem::Of(world).UpdateLayout();
        w.renderer->Render(world, kWidth, kHeight);
        return ReadFramePixels();
    }
};

// Compares each channel on its own and ignores alpha. The default tolerance of 0.06 is about 15
// steps of 255.
bool Near(Color a, Color b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance;
}

std::string Show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// Pixels inside `r` (pixels, bottom-left origin) that differ between two frames.
int ChangedPixels(const FramePixels& a, const FramePixels& b, Rect r) {
    int changed = 0;
    // The upper bounds are exclusive: a box from x 40, 240 wide, covers 40 to 279. The rectangle
    // is not clipped here, so it must lie within both frames. The tolerance of 0.02 lets about 5
    // steps of 255 pass as unchanged.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.YMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.XMax()); ++x)
            if (!Near(a.At(x, y), b.At(x, y), 0.02f)) ++changed;
    return changed;
}

class Render : public testing::TestWithParam<GlProfile> {};

// GoogleTest accepts only letters, digits and underscores in a parameter's name.
std::string ProfileTestName(const testing::TestParamInfo<GlProfile>& info) {
    return info.param == GlProfile::Core33 ? "Core33" : "Es30";
}

TEST_P(Render, BoxInFrontIsRedAtItsProjectedCentreUnderASkyGradient) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    Scene s;
    // Off-centre, so a wrong projection (sign, aspect, handedness) misses it.
    Vec3 at{1.0f, -0.8f, 6.0f};
    s.Add(PrimitiveMesh::Box, at, Color::Red());
    FramePixels frame = s.Draw(w);
    ASSERT_EQ(frame.width, kWidth);

    // The projected point counts from the bottom left, as At() does, so it indexes the frame
    // without a flip.
    Vec3 p = s.camera->WorldToScreenPoint(at);
    Color centre = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(centre.r, 0.5f) << Show(centre);
    EXPECT_LT(centre.g, 0.15f) << Show(centre);
    EXPECT_LT(centre.b, 0.15f) << Show(centre);
    // The box is 1 unit wide at depth 5.5 to 6.5: a point 1.5 units to its side is sky.
    Vec3 beside = s.camera->WorldToScreenPoint(at + Vec3{-1.5f, 0, 0});
    EXPECT_FALSE(Near(frame.At(static_cast<int>(beside.x), static_cast<int>(beside.y)), centre, 0.2f));

    // Looking level, the top row is higher in the sky than the middle row: nearer the
    // background colour overhead, and the middle is whitened towards the horizon.
    Color top = frame.At(kWidth / 2, kHeight - 1);
    // Column 10 keeps this sample well away from the box, which lies right of the centre.
    Color middle = frame.At(10, kHeight / 2);
    EXPECT_LT(std::fabs(top.b - kSky.b), std::fabs(middle.b - kSky.b) + 0.01f) << Show(top) << Show(middle);
    EXPECT_GT(middle.r, top.r + 0.1f) << "the horizon is lighter than the sky above: " << Show(top) << Show(middle);
    EXPECT_GT(top.b, top.r) << "the sky is blue overhead: " << Show(top);
}

TEST_P(Render, WidgetImageFillsItsRectangleAndFillsCutIt) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    Scene s;
    s.Node("Green", {20, 40}, {100, 60})->GetGameObject().AddComponent<Image>()->SetColor(Color::Green());
    // Spans x 160..260, so half a fill ends at x 210; the samples at 185 and 235 are the middles
    // of the two halves.
    auto* half = s.Node("Half", {160, 40}, {100, 60})->GetGameObject().AddComponent<Image>();
    half->SetColor(Color::Blue());
    half->SetType(Image::Type::Filled);
    half->SetFillMethod(Image::FillMethod::Horizontal);
    half->SetFillAmount(0.5f);
    // Its centre is (210, 250). The samples lie 25 pixels from it both ways, one in each quarter,
    // so a wrong origin or direction colours one of the three that must stay empty.
    auto* quarter = s.Node("Quarter", {160, 200}, {100, 100})->GetGameObject().AddComponent<Image>();
    quarter->SetColor(Color::Blue());
    quarter->SetType(Image::Type::Filled);
    quarter->SetFillMethod(Image::FillMethod::Radial360);
    quarter->SetFillOrigin(0);  // from the bottom, clockwise: the lower-left quarter first
    quarter->SetFillAmount(0.25f);
    FramePixels f = s.Draw(w);

    EXPECT_TRUE(Near(f.At(70, 70), Color::Green())) << Show(f.At(70, 70));
    EXPECT_TRUE(Near(f.At(22, 42), Color::Green())) << "inside, near its lower-left corner";
    EXPECT_FALSE(Near(f.At(17, 70), Color::Green())) << "left of it";
    EXPECT_FALSE(Near(f.At(70, 103), Color::Green())) << "above it";

    EXPECT_TRUE(Near(f.At(185, 70), Color::Blue())) << "filled left half";
    EXPECT_FALSE(Near(f.At(235, 70), Color::Blue())) << "empty right half";

    EXPECT_TRUE(Near(f.At(185, 225), Color::Blue())) << "lower-left quarter";
    for (auto [x, y] : {std::pair{235, 225}, {235, 275}, {185, 275}})
        EXPECT_FALSE(Near(f.At(x, y), Color::Blue())) << x << "," << y;
}

TEST_P(Render, TextChangesPixelsOnlyInsideItsRectangle) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    ASSERT_NE(w.renderer->GetFont(), nullptr) << "fonts-dejavu-core provides the game's font";
    Scene s;
    // The baseline is the same scene without the label, so any difference between the frames comes
    // from the text.
    FramePixels before = s.Draw(w);
    Rect box{40, 300, 240, 60};
    auto* text = s.Node("Label", box.Min(), box.Size())->GetGameObject().AddComponent<Text>("Hello racer");
    text->SetFontSize(32);
    text->SetColor(Color::Black());
    text->SetAlignment(TextAnchor::MiddleCenter);
    FramePixels after = s.Draw(w);

    EXPECT_GT(ChangedPixels(before, after, box), 300);
    // Everything lower than two pixels under the box must be unchanged, and the next line does the
    // same above it: 362 up to 480.
    EXPECT_EQ(ChangedPixels(before, after, {0, 0, kWidth, box.y - 2}), 0);
    EXPECT_EQ(ChangedPixels(before, after, {0, box.YMax() + 2, kWidth, kHeight - box.YMax() - 2}), 0);

    // Held as the base type so the addresses compare directly. The pointer must not be used after
    // the reset below, which destroys the renderer.
    const TextMetrics* drawn = w.renderer->GetFont();
    EXPECT_EQ(&CurrentTextMetrics(), drawn) << "interface texts measure with the drawn font";
    // With the renderer gone, measuring must fall back rather than keep using its font. The
    // estimate gives 1.15 times the font size, so 11.5 for size 10.
    w.renderer.reset();
    EXPECT_NEAR(CurrentTextMetrics().LineHeight(10), 11.5f, 1e-4f) << "back to the estimate";
}

TEST_P(Render, LabelsEffectsAndSeeThroughMeshesDrawInTheScene) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    Scene s;
    // Taken before anything is added, it serves as the baseline for the changed pixels and as the
    // plain sky behind the sphere.
    FramePixels empty = s.Draw(w);

    GameObject* label = GameObject::Create("Tag");
    label->GetTransform().SetPosition({0, 1.5f, 8});
    label->GetTransform().SetForward({0, 0, -1});  // facing the camera
    label->AddComponent<Text3D>("RIVAL", 12.0f)->SetColor(Color::Black());
    GameObject* spray = GameObject::Create("Spray");
    spray->GetTransform().SetPosition({0, -1.5f, 8});
    spray->AddComponent<Effect>("smoke", Color{1, 0.5f, 0, 1}, 2.0f, true);
    // Stands left of the label and the effect, so the colour at its centre shows sphere over sky
    // and nothing else. Alpha 0.5 should let about half of the sky through.
    s.Add(PrimitiveMesh::Sphere, {-1.5f, 0, 6}, Color{0, 1, 0, 0.5f});
    // Must come before the second draw, or the effect would be drawn at the very start of its
    // life.
    s.world.Tick(0.5);  // the effect's clock runs on game time
    FramePixels full = s.Draw(w);

    Vec3 tag = s.camera->WorldToScreenPoint({0, 1.5f, 8});
    EXPECT_GT(ChangedPixels(empty, full, {tag.x - 40, tag.y - 12, 80, 24}), 40) << "the 3D label";
    Vec3 smoke = s.camera->WorldToScreenPoint({0, -1.5f, 8});
    // The region reaches 10 pixels below the effect's position and 50 above it.
    EXPECT_GT(ChangedPixels(empty, full, {smoke.x - 30, smoke.y - 10, 60, 60}), 40) << "the effect";
    Vec3 ball = s.camera->WorldToScreenPoint({-1.5f, 0, 6});
    Color seen = full.At(static_cast<int>(ball.x), static_cast<int>(ball.y));
    Color sky = empty.At(static_cast<int>(ball.x), static_cast<int>(ball.y));
    // Blending at half strength with a colour without red roughly halves the sky's red, while
    // green rises and some blue remains.
    EXPECT_LT(seen.r, sky.r - 0.15f) << "a green filter over the sky: " << Show(seen) << Show(sky);
    EXPECT_GT(seen.g, seen.r + 0.2f) << Show(seen);
    EXPECT_GT(seen.b, 0.2f) << "the sky shows through it: " << Show(seen);
}

TEST_P(Render, ThreeHundredBoxesAreOneInstancedDraw) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    Scene s;
    // The integer division is wanted: it gives the row. Box 0 stands at (-10, -7) and box 299 at
    // (9, 7).
    for (int i = 0; i < 300; ++i)
        s.Add(PrimitiveMesh::Box, {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 30.0f},
              Color{0.8f, 0.3f, 0.2f, 1});
    // A second kind of mesh shows that draws are counted per kind: sky 1, boxes 1, cylinder 1,
    // canvas 1.
    s.Add(PrimitiveMesh::Cylinder, {0, 0, 10}, Color::White());
    s.Node("Panel", {0, 0}, {kWidth, 80})->GetGameObject().AddComponent<Image>();
    s.Draw(w);
    const RenderStats& stats = w.renderer->LastFrame();
    EXPECT_EQ(stats.meshInstances, 301u);
    // The sky, one draw per mesh kind in use, and the canvas.
    EXPECT_EQ(stats.drawCalls, 4);
}

TEST_P(Render, ScreenshotIsAPngWithTheTopRowFirst) {
    OPEN_GL_WINDOW_OR_SKIP(w, GetParam(), kWidth, kHeight);
    Scene s;
    s.Node("Floor", {0, 0}, {kWidth, 40})->GetGameObject().AddComponent<Image>()->SetColor(Color::Red());
    s.Draw(w);
    auto file = std::filesystem::path(testing::TempDir()) / "render-screenshot.png";
    ASSERT_TRUE(CaptureFrame(file));
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels fixes the stride at four bytes a pixel, whatever the file itself
    // holds.
    unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // Rows count from the top here, unlike At(). Row 475 is the fifth from the bottom, inside the
    // 40-pixel red strip.
    auto pixel = [&](int x, int row) { return Color::Bytes(png[(row * width + x) * 4], png[(row * width + x) * 4 + 1], png[(row * width + x) * 4 + 2]); };
    EXPECT_TRUE(Near(pixel(5, height - 5), Color::Red())) << "the bottom strip is the last rows";
    EXPECT_FALSE(Near(pixel(5, 5), Color::Red()));
    stbi_image_free(png);
    // Setting this variable to a path keeps a copy of the picture for a person to look at.
    if (const char* keep = std::getenv("RACER_KEEP_RENDER_PNG")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
}

// Without this the TEST_P bodies would not run at all; it gives each of them both profiles.
INSTANTIATE_TEST_SUITE_P(Profiles, Render, testing::Values(GlProfile::Core33, GlProfile::Es30), ProfileTestName);

}  // namespace
