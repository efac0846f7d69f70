#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"

namespace engine {

/// The outline a sprite is drawn with; the game ships no image files, so every picture is a
/// coloured shape, optionally with an icon on it.
enum class SpriteShape { Rect, RoundedRect, Circle, Triangle, Diamond, Star };

std::string_view SpriteShapeName(SpriteShape shape);

/// A named picture: a shape in a colour, and an optional icon code (a short name such as
/// "coin" or "lock" that the renderer draws on top; empty for none).
struct Sprite {
    std::string name;
    Color color = Color::White();
    SpriteShape shape = SpriteShape::Rect;
    std::string icon;
};

/// Sprites are shared assets; widgets hold them by pointer, so "shows sprite s" is a pointer
/// comparison and a sprite outlives any widget that shows it.
using SpritePtr = std::shared_ptr<const Sprite>;

/// The process-wide registry of named sprites (content loads it at start-up).
class SpriteLibrary {
public:
    /// Adds a sprite; a second sprite of the same name replaces the first for later look-ups
    /// (widgets that show the old one keep it) and is logged.
    static SpritePtr Register(Sprite sprite);
    /// The sprite of that name, or null.
    static SpritePtr Find(std::string_view name);
    /// Like Find, and logs an error naming the missing sprite.
    static SpritePtr Get(std::string_view name);
    static size_t Count();
    static void Clear();
};

}  // namespace engine
