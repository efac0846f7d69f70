/*
 * Serialises the live scene to one JSON string. DumpScene settles the interface first, then starts
 * a walk at each parentless object; Visit writes an object's common fields and hands the same JSON
 * object to AddWidgets and AddRenderData, which append a block for each component they find. The
 * results land in one flat array, parents before their children, so the hierarchy can be read only
 * from the paths. Key order follows the order of the statements, because ordered_json keeps
 * insertion order.
 */
#include "platform/ui/SceneDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderState.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DeferredPlacement.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Text3D.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// NaN and infinity become 0, because JSON has no number for them and the library would write null
// where a reader expects a number.
double Num(float v) {
    if (!std::isfinite(v)) return 0.0;
    // The rounding is done in double so the printed digits stay short: 0.1f widens to
    // 0.10000000149, which gives 1000 after scaling and rounding, and prints as 0.1. A tiny value
    // such as -0.00001 rounds to -0.0 here and is caught by the next line.
    double r = std::round(static_cast<double>(v) * 1e4) / 1e4;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}
Json Arr(Vec2 v) { return Json::array({Num(v.x), Num(v.y)}); }
Json Arr(Vec3 v) { return Json::array({Num(v.x), Num(v.y), Num(v.z)}); }
Json Arr(Color c) { return Json::array({Num(c.r), Num(c.g), Num(c.b), Num(c.a)}); }
Json Arr(const Rect& r) { return Json::array({Num(r.x), Num(r.y), Num(r.width), Num(r.height)}); }
// A missing sprite is written as null, so the key is present for every image.
Json SpriteName(const SpritePtr& s) { return s ? Json(s->name) : Json(nullptr); }

// Adds nothing for a component the object lacks. A disabled component still gets its block, with
// "enabled" telling the difference. Moving one of these tests changes the key order of the output.
void AddWidgets(const GameObject& o, Json& j) {
    if (auto* rect = o.GetComponent<RectTransform>()) {
        // The library reads a braced list as an object only when every element is a pair starting
        // with a string. One entry of another shape would turn the whole block into an array.
        j["rect"] = {{"anchorMin", Arr(rect->AnchorMin())}, {"anchorMax", Arr(rect->AnchorMax())},
                     {"pivot", Arr(rect->Pivot())},         {"anchoredPosition", Arr(rect->AnchoredPosition())},
                     {"size", Arr(rect->Size())},           {"screenRect", Arr(rect->ScreenRect())}};
    }
    if (auto* canvas = o.GetComponent<Canvas>()) {
        j["canvas"] = {{"enabled", canvas->IsEnabled()},
                       {"scaleFactor", Num(canvas->ScaleFactor())},
                       {"sortingOrder", canvas->SortingOrder()}};
    }
    if (auto* grid = o.GetComponent<GridLayoutGroup>()) {
        j["grid"] = {{"enabled", grid->IsEnabled()},
                     {"constraintCount", grid->ConstraintCount()},
                     {"columns", grid->Columns()},
                     {"rows", grid->Rows()},
                     {"cellSize", Arr(grid->CellSize())}};
    }
    if (auto* image = o.GetComponent<Image>()) {
        // The fill values are written whatever the image's type; "filled" tells whether the type
        // is Filled.
        j["image"] = {{"enabled", image->IsEnabled()},
                      {"sprite", SpriteName(image->GetSprite())},
                      {"overrideSprite", SpriteName(image->OverrideSprite())},
                      {"color", Arr(image->GetColor())},
                      {"fillAmount", Num(image->FillAmount())},
                      {"filled", image->GetType() == Image::Type::Filled},
                      {"fillMethod", ImageFillMethodName(image->GetFillMethod())}};
    }
    if (auto* text = o.GetComponent<Text>()) {
        // "text" is the string as set, rich-text tags included. The two sizes can differ only with
        // best fit on, and the resolved one is measured against the rectangle, so it depends on
        // the layout being up to date.
        j["text"] = {{"enabled", text->IsEnabled()},
                     {"text", text->GetText()},
                     {"fontSize", text->FontSize()},
                     {"resolvedFontSize", text->ResolvedFontSize()},
                     {"color", Arr(text->GetColor())}};
    }
    if (auto* button = o.GetComponent<Button>()) {
        j["button"] = {{"enabled", button->IsEnabled()},
                       {"interactable", button->IsInteractable()},
                       {"listeners", button->onClick.ListenerCount()}};
    }
    if (auto* slider = o.GetComponent<Slider>()) {
        j["slider"] = {{"enabled", slider->IsEnabled()}, {"interactable", slider->IsInteractable()},
                       {"min", Num(slider->MinValue())}, {"max", Num(slider->MaxValue())},
                       {"value", Num(slider->Value())},  {"normalized", Num(slider->NormalizedValue())}};
    }
    if (auto* dropdown = o.GetComponent<Dropdown>()) {
        // Starts as an explicit array so that a dropdown without options gives [] and not null.
        Json options = Json::array();
        for (const auto& opt : dropdown->Options()) options.push_back(opt.text);
        j["dropdown"] = {{"enabled", dropdown->IsEnabled()},
                         {"interactable", dropdown->IsInteractable()},
                         {"value", dropdown->Value()},
                         {"options", options},
                         {"expanded", dropdown->IsExpanded()}};
    }
    if (auto* field = o.GetComponent<InputField>()) {
        j["inputField"] = {{"enabled", field->IsEnabled()},
                           {"interactable", field->IsInteractable()},
                           {"text", field->GetText()},
                           {"focused", field->IsFocused()}};
    }
    if (auto* text3d = o.GetComponent<Text3D>()) {
        j["text3D"] = {{"enabled", text3d->IsEnabled()},
                       {"text", text3d->GetText()},
                       {"fontSize", Num(text3d->FontSize())},
                       {"color", Arr(text3d->GetColor())}};
    }
}

// Runs after AddWidgets on the same JSON object, so these keys follow the interface ones.
void AddRenderData(const GameObject& o, Json& j) {
    if (auto* camera = o.GetComponent<Camera>()) {
        // "main" compares pointers with the camera that Camera::Main picks for this object's
        // world.
        j["camera"] = {{"enabled", camera->IsEnabled()},
                       {"main", Camera::Main(o.GetWorld()) == camera},
                       {"fieldOfView", Num(camera->FieldOfView())},
                       {"aspect", Num(camera->Aspect())},
                       {"near", Num(camera->NearClipPlane())},
                       {"far", Num(camera->FarClipPlane())}};
    }
    if (auto* renderer = o.GetComponent<MeshRenderer>()) {
        const MaterialPtr& m = renderer->SharedMaterial();
        // The colour is read from the renderer itself, so it is written even when the material is
        // null.
        j["renderer"] = {{"enabled", renderer->IsEnabled()},
                         {"mesh", PrimitiveMeshName(renderer->Mesh())},
                         {"material", m ? Json(m->Name()) : Json(nullptr)},
                         {"color", Arr(renderer->GetColor())}};
    }
    if (auto* effect = o.GetComponent<Effect>()) {
        j["effect"] = {
            {"enabled", effect->IsEnabled()}, {"kind", effect->Kind()},         {"color", Arr(effect->GetColor())},
            {"playing", effect->IsPlaying()}, {"time", Num(effect->Elapsed())}, {"duration", Num(effect->Duration())},
            {"loop", effect->Loop()}};
    }
    if (auto* animator = o.GetComponent<Animator>()) {
        // An explicit object, so an animator without integers gives {} and not null. The names
        // keep the order in which Integers() yields them.
        Json params = Json::object();
        for (const auto& [name, value] : animator->Integers()) params[name] = value;
        j["animator"] = {{"enabled", animator->IsEnabled()},
                         {"state", animator->State()},
                         {"speed", Num(animator->Speed())},
                         {"integers", params}};
    }
}

// Both early returns come before the recursion, so skipping an object skips everything below it.
// With inactive objects included, a child may show activeSelf true and activeInHierarchy false: it
// is on, but something above it is off.
void Visit(const GameObject& o, const std::string& parentPath, const DumpOptions& options, Json& out) {
    if (o.IsDestroyRequested()) return;
    if (!o.ActiveInHierarchy() && !options.includeInactive) return;
    // An empty parent path marks a root: "Hud" with a child "Score" gives "Hud" and "Hud/Score".
    // Names are neither escaped nor checked for duplicates, so two siblings with one name share a
    // path, and it cannot serve as a unique key.
    std::string path = parentPath.empty() ? o.Name() : parentPath + "/" + o.Name();
    const Transform& t = o.GetTransform();
    Json j;
    j["name"] = o.Name();
    j["path"] = path;
    j["tag"] = o.Tag();
    j["layer"] = o.Layer();
    j["activeSelf"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    j["position"] = Arr(t.Position());
    j["rotation"] = Arr(t.EulerAngles());
    j["scale"] = Arr(t.LossyScale());
    AddWidgets(o, j);
    AddRenderData(o, j);
    // Pushed before the children are visited, which puts the parent first in the array. The JSON
    // object is moved from here and must not be used below.
    out.push_back(std::move(j));
    for (size_t i = 0; i < t.ChildCount(); ++i) Visit(t.GetChild(i)->GetGameObject(), path, options, out);
}

}  // namespace

// Takes a mutable world because it is not a pure read: it may run a layout pass and move queued
// rectangles before anything is written.
std::string DumpScene(World& world, const DumpOptions& options) {
    // Lay the interface out first, so positions are those a frame would show.
    if (auto* ui = world.FindSystem<UiSystem>()) ui->UpdateLayout();
    DeferredPlacement::PlaceQueued();  // also without a layout pass: the Transforms are read as placed
    const RenderState& screen = RenderState::Of(world);
    Json objects = Json::array();
    // The list holds children as well as roots, so only parentless objects start a walk. Without
    // that test a child would appear again, with a path cut short. Empty entries are skipped.
    for (const auto& o : world.Objects())
        if (o && !o->GetTransform().Parent()) Visit(*o, "", options, objects);
    Json root;
    root["scene"] = world.ActiveSceneName();
    root["frame"] = world.GetTime().frameCount;
    root["screen"] = {{"width", screen.ScreenWidth()}, {"height", screen.ScreenHeight()}};
    root["objects"] = std::move(objects);
    // The library throws on strings that are not valid UTF-8, so names and texts must be.
    return root.dump(options.indent);
}

}  // namespace engine
