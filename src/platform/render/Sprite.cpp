/*
 * Keeps sprites in one map from name to shared pointer, built on first use. Register fills it,
 * Find looks up silently, and Get goes through Find and logs a miss. Clear drops only the map's
 * own references, so a sprite still held elsewhere stays alive.
 */
#include "platform/render/Sprite.h"

#include <map>

#include "platform/log/Log.h"

namespace engine {

namespace {
// The transparent std::less<> lets Find search with a string_view without building a std::string.
std::map<std::string, SpritePtr, std::less<>>& Registry() {
    static std::map<std::string, SpritePtr, std::less<>> sprites;
    return sprites;
}
}  // namespace

std::string_view SpriteShapeName(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rect:
            return "rect";
        case SpriteShape::RoundedRect:
            return "roundedRect";
        case SpriteShape::Circle:
            return "circle";
        case SpriteShape::Triangle:
            return "triangle";
        case SpriteShape::Diamond:
            return "diamond";
        case SpriteShape::Star:
            return "star";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "rect";
}

SpritePtr SpriteLibrary::Register(Sprite sprite) {
    auto ptr = std::make_shared<const Sprite>(std::move(sprite));
    auto [it, added] = Registry().insert_or_assign(ptr->name, ptr);
    if (!added) Log::Warning("sprite '" + ptr->name + "' was registered twice; the newer one is used");
    return ptr;
}

SpritePtr SpriteLibrary::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::Get(std::string_view name) {
    SpritePtr s = Find(name);
    if (!s) Log::Error("there is no sprite named '" + std::string(name) + "'");
    return s;
}

size_t SpriteLibrary::Count() { return Registry().size(); }

void SpriteLibrary::Clear() { Registry().clear(); }

}  // namespace engine
