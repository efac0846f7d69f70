/*
 * Links six sliders to one node, in the fixed order position x, y, z, then rotation x, y, z. Open
 * copies the node into the sliders and sets toolUpdate; from then on OnFrame copies the sliders
 * into the node every frame until Close clears the flag.
 */
#include "devtools/DevTool_Transform.h"

#include "devtools/NumberFormat.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void DevTool_Transform::DevSlider::SetSliderValue(float value) {
    engine::Slider* s = slider.Get();
    if (!s) return;
    s->SetValue(value);
    if (engine::Text* text = valueText.Get()) text->SetText(FormatHashDotHashHash(s->Value()));
}

float DevTool_Transform::DevSlider::GetSliderValue() {
    engine::Slider* s = slider.Get();
    // A missing slider reads as 0, so its component of the node is driven to 0.
    const float value = s ? s->Value() : 0.0f;
    if (engine::Text* text = valueText.Get()) text->SetText(FormatHashDotHashHash(value));
    return value;
}

void DevTool_Transform::Open() {
    engine::Transform* node = target.Get();
    if (!node || devSliders.size() < 6) return;
    toolUpdate = true;
    const engine::Vec3 place = node->Position();
    const engine::Vec3 turn = node->LocalEulerAngles();
    const float values[6] = {place.x, place.y, place.z, turn.x, turn.y, turn.z};
    // A value beyond a slider's range is clamped, and the next frame moves the node to it: 12 on a
    // slider ending at 10 puts the node at 10.
    for (size_t i = 0; i < 6; ++i) devSliders[i].SetSliderValue(values[i]);
}

void DevTool_Transform::OnFrame() {
    engine::Transform* node = target.Get();
    if (!toolUpdate || !node || devSliders.size() < 6) return;
    pos = {devSliders[0].GetSliderValue(), devSliders[1].GetSliderValue(), devSliders[2].GetSliderValue()};
    rot = {devSliders[3].GetSliderValue(), devSliders[4].GetSliderValue(), devSliders[5].GetSliderValue()};
    node->SetPosition(pos);
    node->SetRotation(engine::Quat::Euler(rot));
}
