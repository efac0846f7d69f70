#pragma once

#include <vector>

#include "scenes/TrackScenery.h"

class SceneAssets;
namespace engine {
class Transform;
}

/// A raised deck for a stand of the crowd where the ground beside the lanes cannot carry it:
/// beside water (whose verge is the water's surface) and over a sky gap (where there is no
/// verge at all). Its posts reach down to whatever lies under each of them: onto a verge, into
/// the water, or through the gap to the country far below. Drawn only.
namespace deck {
/// Height of the deck's top over the road; high enough that its posts show over the water.
inline constexpr float kTop = 0.6f;
/// The deck reaches this far past the stand on every side.
inline constexpr float kMargin = 0.4f;
}  // namespace deck

/// What lies beside the lanes at `z`; none past either end of the track.
Verge VergeAt(const std::vector<VergeStretch>& verges, float z);

/// True when the verge is firm ground along the whole of z0..z1.
bool FirmAlong(const std::vector<VergeStretch>& verges, float z0, float z1);

/// Builds under `parent` a deck for a stand `width` wide centred at `x`, along z0..z1, with its
/// top at deck::kTop, its posts and a rail along its outer side (away from the lanes). Returns
/// the height of the deck's top, where the stand goes.
float AddViewingDeck(engine::Transform& parent, float x, float width, float z0, float z1,
                     const std::vector<VergeStretch>& verges, const SceneAssets& assets);
