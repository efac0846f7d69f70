#pragma once

#include <string>

namespace engine {

class World;

struct DumpOptions {
    /// Also list inactive objects (and what lies below them), flagged as such.
    bool includeInactive = false;
    /// Spaces per indentation level; negative: one compact line.
    int indent = -1;
};

/// The scene as JSON, the headless way to see a frame:
/// {"scene","frame","screen":{"width","height"},"objects":[…]} with the objects depth first
/// from each root in creation order, children in hierarchy order. Each object has "name",
/// "path" (names from the root joined by '/'), "tag", "layer", "activeSelf",
/// "activeInHierarchy", and its world "position", "rotation" (read-back Euler degrees) and
/// "scale" (lossy) as [x,y,z]; then, for what it carries, in this order: "rect", "canvas",
/// "grid", "image", "text", "button", "slider", "dropdown", "inputField", "text3D", "camera",
/// "renderer", "effect", "animator". Numbers are rounded to 4 decimals; member order is fixed.
std::string DumpScene(World& world, const DumpOptions& options = {});

}  // namespace engine
