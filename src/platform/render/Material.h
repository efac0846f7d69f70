#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace engine {

class Material;
/// Materials are shared assets: several renderers may draw with one, so changing it changes
/// all of them. Copy it (Clone, or a renderer's GetMaterial) to change one object alone.
using MaterialPtr = std::shared_ptr<Material>;

/// The look of a surface: for now a name and a colour (RGBA).
class Material {
public:
    explicit Material(std::string name, Color color = Color::White()) : name(std::move(name)), color(color) {}

    static MaterialPtr Create(std::string name, Color color = Color::White()) {
        return std::make_shared<Material>(std::move(name), color);
    }
    /// A new material with the same values, named "<name> (Instance)".
    MaterialPtr Clone() const {
        auto copy = std::make_shared<Material>(*this);
        copy->name += " (Instance)";
        return copy;
    }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    std::string name;
    Color color;
};

}  // namespace engine
