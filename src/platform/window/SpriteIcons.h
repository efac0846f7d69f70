#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/window/CanvasBatch.h"

namespace engine {

/// One piece of an icon, in the icon's square box (0..1, y up): a shape centred at `centre`
/// of `size`, turned `rotation` degrees counter-clockwise. A cut-out piece is drawn in the
/// sprite's own colour over the icon (windows, hubs).
struct IconPart {
    CanvasShape shape;
    Vec2 centre;
    Vec2 size;
    float rotation = 0;
    bool cutout = false;
};

/// The pictures a sprite's icon code names, built from simple shapes so that each reads at
/// button size without words. Vehicle kinds are side views facing right: "motorcycle", "suv",
/// "speedboat", "glider", "atv", "formula1", "tractor", "snowmobile", "lawnmower", "tram",
/// "minecart", "zamboni" (the ice resurfacer); and "coin", "lock", "play", "close", "check",
/// "star", "video", "arrowleft", "arrowright", "hand" (a pointing hand), "gear". Codes match ignoring case, spaces, '-' and '_'.
/// An unknown code gives no parts (the renderer logs it once).
std::span<const IconPart> IconParts(std::string_view code);
/// Every code above, for content checks.
std::vector<std::string_view> IconCodes();

}  // namespace engine
