#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

/// Small building blocks of the interface builders, in the canvas's reference units.
namespace ui {

/// A node anchored to a point of its parent (fractions of the parent's rectangle), its pivot at
/// its centre, `offset` away from that point.
engine::RectTransform* Node(std::string name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 offset,
                            engine::Vec2 size);
/// A node spanning its whole parent.
engine::RectTransform* FullNode(std::string name, engine::Transform* parent);
engine::Image* AddImage(engine::RectTransform* rect, engine::Color color, bool raycastTarget);
/// A caption that never takes a press.
engine::Text* AddLabel(engine::Transform* parent, std::string name, std::string text, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size, int fontSize);
/// A coloured button with a caption.
engine::Button* AddButton(engine::Transform* parent, std::string name, std::string caption, engine::Vec2 anchor,
                          engine::Vec2 offset, engine::Vec2 size, engine::Color color);

}  // namespace ui
