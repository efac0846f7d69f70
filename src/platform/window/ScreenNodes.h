#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/math/Color.h"

namespace engine {

class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class World;

/// The small building blocks of the window's own screens (the ad screen, the pause and quit
/// menus): interface nodes in reference units, laid out without the game's scene builders.
namespace screen {

/// A new interface node under `parent`.
RectTransform* Node(World& world, const char* name, Transform& parent);
/// Spans the parent's rectangle, inset by `inset` reference units on every side.
void Stretch(RectTransform& rect, float inset = 0);
/// At a fixed size, its pivot at `anchor` of the parent plus `offset`.
void Place(RectTransform& rect, Vec2 anchor, Vec2 offset, Vec2 size);
/// A centred label that takes no presses.
Text* Label(RectTransform& rect, std::string text, int size, Color ink);

/// The top of a screen: its own canvas at `sortingOrder` (drawn and pressed over every canvas
/// below it), kept across scene loads.
GameObject* Top(World& world, const char* name, int sortingOrder);
/// A plain graphic over the whole of `parent`: it takes every press that misses what lies on it.
RectTransform* Backdrop(World& world, Transform& parent, Color color);
/// A rounded panel placed as Place does.
RectTransform* Card(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                    Color color);
/// A rounded button with a centred label, placed as Place does.
Button* AddButton(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size,
                  Color color, std::string label, int labelSize, Color ink);

}  // namespace screen
}  // namespace engine
