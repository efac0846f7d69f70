#include "platform/window/SpriteIcons.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

using S = CanvasShape;

IconPart P(S shape, float cx, float cy, float w, float h, float rotation = 0) {
    return {shape, {cx, cy}, {w, h}, rotation, false};
}
IconPart Cut(S shape, float cx, float cy, float w, float h, float rotation = 0) {
    return {shape, {cx, cy}, {w, h}, rotation, true};
}
// A wheel: a disc with a cut-out hub.
void Wheel(std::vector<IconPart>& v, float cx, float cy, float d) {
    v.push_back(P(S::Circle, cx, cy, d, d));
    v.push_back(Cut(S::Circle, cx, cy, d * 0.38f, d * 0.38f));
}

struct Icon {
    std::string_view code;
    std::vector<IconPart> parts;
};

std::vector<Icon> BuildIcons() {
    std::vector<Icon> icons;
    auto add = [&](std::string_view code, std::vector<IconPart> parts) { icons.push_back({code, std::move(parts)}); };

    std::vector<IconPart> v;
    // Two wheels, a slanted frame and a leaning rider.
    v = {P(S::RoundedRect, 0.5f, 0.42f, 0.5f, 0.1f, 12), P(S::RoundedRect, 0.4f, 0.52f, 0.28f, 0.07f),
         P(S::RoundedRect, 0.72f, 0.55f, 0.05f, 0.26f, -25), P(S::RoundedRect, 0.5f, 0.66f, 0.1f, 0.24f, -30),
         P(S::Circle, 0.58f, 0.82f, 0.13f, 0.13f)};
    Wheel(v, 0.2f, 0.28f, 0.3f);
    Wheel(v, 0.8f, 0.28f, 0.3f);
    add("motorcycle", v);
    // A tall, boxy body with a high cabin.
    v = {P(S::RoundedRect, 0.5f, 0.42f, 0.94f, 0.28f), P(S::RoundedRect, 0.44f, 0.66f, 0.62f, 0.26f),
         Cut(S::RoundedRect, 0.3f, 0.66f, 0.22f, 0.15f), Cut(S::RoundedRect, 0.58f, 0.66f, 0.22f, 0.15f)};
    Wheel(v, 0.24f, 0.27f, 0.27f);
    Wheel(v, 0.76f, 0.27f, 0.27f);
    add("suv", v);
    // A deep hull with a pointed bow, a windscreen, an outboard motor and a wake.
    v = {P(S::Rect, 0.44f, 0.4f, 0.62f, 0.2f), P(S::Triangle, 0.86f, 0.4f, 0.2f, 0.24f, -90),
         P(S::Triangle, 0.56f, 0.58f, 0.22f, 0.16f), P(S::RoundedRect, 0.1f, 0.36f, 0.07f, 0.26f),
         P(S::RoundedRect, 0.5f, 0.2f, 0.96f, 0.05f), P(S::RoundedRect, 0.32f, 0.1f, 0.6f, 0.04f)};
    add("speedboat", v);
    // A long thin wing over a slim fuselage with a tail fin.
    v = {P(S::RoundedRect, 0.5f, 0.56f, 0.98f, 0.07f), P(S::RoundedRect, 0.46f, 0.45f, 0.72f, 0.11f, -4),
         P(S::Triangle, 0.15f, 0.58f, 0.12f, 0.26f), P(S::RoundedRect, 0.15f, 0.47f, 0.2f, 0.05f),
         Cut(S::Circle, 0.66f, 0.46f, 0.08f, 0.06f)};
    add("glider", v);
    // A quad bike: big knobbly wheels, fenders, a seat and handlebars.
    v = {P(S::RoundedRect, 0.5f, 0.48f, 0.74f, 0.14f), P(S::RoundedRect, 0.22f, 0.56f, 0.34f, 0.07f),
         P(S::RoundedRect, 0.78f, 0.56f, 0.34f, 0.07f), P(S::RoundedRect, 0.45f, 0.62f, 0.28f, 0.08f),
         P(S::RoundedRect, 0.7f, 0.68f, 0.05f, 0.18f, -20), P(S::RoundedRect, 0.74f, 0.77f, 0.16f, 0.04f)};
    Wheel(v, 0.22f, 0.28f, 0.34f);
    Wheel(v, 0.78f, 0.28f, 0.34f);
    add("atv", v);
    // Long and low: a pointed nose, a rear wing, a front wing and the driver's helmet.
    v = {P(S::RoundedRect, 0.48f, 0.36f, 0.7f, 0.12f), P(S::Triangle, 0.9f, 0.35f, 0.1f, 0.2f, -90),
         P(S::Rect, 0.08f, 0.48f, 0.05f, 0.26f), P(S::Rect, 0.11f, 0.62f, 0.2f, 0.06f),
         P(S::Rect, 0.92f, 0.26f, 0.14f, 0.04f), P(S::Circle, 0.48f, 0.47f, 0.12f, 0.12f)};
    Wheel(v, 0.25f, 0.3f, 0.24f);
    Wheel(v, 0.74f, 0.3f, 0.22f);
    add("formula1", v);
    // A huge rear wheel, a small front one, a cab with a window, a hood and an exhaust.
    v = {P(S::Rect, 0.32f, 0.7f, 0.32f, 0.34f), Cut(S::Rect, 0.32f, 0.74f, 0.2f, 0.18f),
         P(S::Rect, 0.64f, 0.46f, 0.5f, 0.2f), P(S::Rect, 0.74f, 0.64f, 0.04f, 0.2f)};
    Wheel(v, 0.3f, 0.32f, 0.5f);
    Wheel(v, 0.82f, 0.2f, 0.24f);
    add("tractor", v);
    // A long ski with an upturned tip, a track, a wedge of body and a windscreen.
    v = {P(S::RoundedRect, 0.55f, 0.12f, 0.78f, 0.05f), P(S::RoundedRect, 0.95f, 0.17f, 0.12f, 0.05f, 40),
         P(S::RoundedRect, 0.34f, 0.28f, 0.56f, 0.16f), Cut(S::Rect, 0.34f, 0.28f, 0.44f, 0.04f),
         P(S::RoundedRect, 0.5f, 0.46f, 0.72f, 0.18f), P(S::Triangle, 0.74f, 0.62f, 0.2f, 0.18f, 20),
         P(S::RoundedRect, 0.36f, 0.6f, 0.3f, 0.08f)};
    add("snowmobile", v);
    // A ride-on mower over blades of grass: seat with backrest, steering column, small wheels.
    v = {P(S::RoundedRect, 0.52f, 0.42f, 0.66f, 0.18f), P(S::RoundedRect, 0.4f, 0.6f, 0.22f, 0.08f),
         P(S::RoundedRect, 0.28f, 0.68f, 0.05f, 0.22f), P(S::RoundedRect, 0.7f, 0.62f, 0.04f, 0.22f, -20),
         P(S::RoundedRect, 0.74f, 0.73f, 0.14f, 0.04f)};
    Wheel(v, 0.26f, 0.26f, 0.24f);
    Wheel(v, 0.78f, 0.24f, 0.18f);
    for (float x : {0.08f, 0.46f, 0.56f, 0.94f}) v.push_back(P(S::Triangle, x, 0.1f, 0.07f, 0.18f));
    add("lawnmower", v);
    // A long car on a rail under its wire, with a row of windows and a pantograph.
    v = {P(S::RoundedRect, 0.5f, 0.44f, 0.94f, 0.4f), Cut(S::Rect, 0.22f, 0.52f, 0.18f, 0.14f),
         Cut(S::Rect, 0.5f, 0.52f, 0.18f, 0.14f), Cut(S::Rect, 0.78f, 0.52f, 0.18f, 0.14f),
         P(S::Rect, 0.5f, 0.93f, 1.0f, 0.025f), P(S::Rect, 0.42f, 0.77f, 0.03f, 0.2f, -35),
         P(S::Rect, 0.58f, 0.77f, 0.03f, 0.2f, 35), P(S::Rect, 0.5f, 0.12f, 1.0f, 0.04f)};
    Wheel(v, 0.25f, 0.2f, 0.12f);
    Wheel(v, 0.75f, 0.2f, 0.12f);
    add("tram", v);
    // A bucket heaped with rocks on small wheels on a rail.
    v = {P(S::Rect, 0.5f, 0.44f, 0.64f, 0.3f), P(S::Triangle, 0.14f, 0.44f, 0.16f, 0.3f, 180),
         P(S::Triangle, 0.86f, 0.44f, 0.16f, 0.3f, 180), P(S::Rect, 0.5f, 0.6f, 0.92f, 0.04f),
         P(S::Circle, 0.34f, 0.68f, 0.2f, 0.16f), P(S::Circle, 0.54f, 0.72f, 0.22f, 0.2f),
         P(S::Circle, 0.7f, 0.67f, 0.18f, 0.14f), P(S::Rect, 0.5f, 0.1f, 1.0f, 0.04f)};
    Wheel(v, 0.3f, 0.22f, 0.18f);
    Wheel(v, 0.7f, 0.22f, 0.18f);
    add("minecart", v);
    // A tall rounded machine with a snow tank on top, its driver up front, the shaving blade
    // trailing at the back, over a shining sheet of ice.
    v = {P(S::RoundedRect, 0.5f, 0.42f, 0.84f, 0.36f), P(S::RoundedRect, 0.42f, 0.66f, 0.52f, 0.16f),
         P(S::Circle, 0.8f, 0.8f, 0.12f, 0.12f), P(S::RoundedRect, 0.8f, 0.68f, 0.12f, 0.14f),
         P(S::Rect, 0.05f, 0.28f, 0.06f, 0.24f), Cut(S::Rect, 0.5f, 0.46f, 0.6f, 0.04f),
         P(S::Rect, 0.5f, 0.06f, 1.0f, 0.05f), P(S::Star, 0.9f, 0.18f, 0.14f, 0.14f)};
    Wheel(v, 0.28f, 0.22f, 0.18f);
    Wheel(v, 0.72f, 0.22f, 0.18f);
    add("zamboni", v);

    add("coin", {P(S::Circle, 0.5f, 0.5f, 0.9f, 0.9f), Cut(S::Ring, 0.5f, 0.5f, 0.68f, 0.68f),
                 Cut(S::RoundedRect, 0.5f, 0.5f, 0.12f, 0.4f)});
    add("lock", {P(S::Ring, 0.5f, 0.64f, 0.44f, 0.5f), P(S::RoundedRect, 0.5f, 0.36f, 0.66f, 0.5f),
                 Cut(S::Circle, 0.5f, 0.4f, 0.12f, 0.12f), Cut(S::Rect, 0.5f, 0.3f, 0.05f, 0.14f)});
    add("play", {P(S::Triangle, 0.55f, 0.5f, 0.7f, 0.62f, -90)});
    add("close", {P(S::RoundedRect, 0.5f, 0.5f, 0.14f, 0.9f, 45), P(S::RoundedRect, 0.5f, 0.5f, 0.14f, 0.9f, -45)});
    add("check", {P(S::RoundedRect, 0.32f, 0.42f, 0.14f, 0.42f, 45), P(S::RoundedRect, 0.6f, 0.5f, 0.14f, 0.78f, -35)});
    add("star", {P(S::Star, 0.5f, 0.5f, 0.95f, 0.95f)});
    add("video", {P(S::RoundedRect, 0.42f, 0.5f, 0.62f, 0.5f), P(S::Triangle, 0.84f, 0.5f, 0.34f, 0.24f, 90)});
    add("arrowleft", {P(S::Triangle, 0.3f, 0.5f, 0.56f, 0.4f, 90), P(S::Rect, 0.68f, 0.5f, 0.4f, 0.2f)});
    // A cog wheel: eight teeth round a disc with a hole.
    v = {P(S::Circle, 0.5f, 0.5f, 0.66f, 0.66f), Cut(S::Circle, 0.5f, 0.5f, 0.26f, 0.26f)};
    for (int i = 0; i < 4; ++i) v.insert(v.begin(), P(S::Rect, 0.5f, 0.5f, 0.16f, 0.92f, i * 45.0f));
    add("gear", v);
    // A hand pointing up, the index fingertip at the top of the box, a little left of centre.
    add("hand", {P(S::RoundedRect, 0.38f, 0.74f, 0.15f, 0.52f), P(S::RoundedRect, 0.56f, 0.3f, 0.56f, 0.46f),
                 P(S::RoundedRect, 0.53f, 0.52f, 0.13f, 0.2f), P(S::RoundedRect, 0.67f, 0.5f, 0.13f, 0.18f),
                 P(S::RoundedRect, 0.79f, 0.46f, 0.12f, 0.16f), P(S::RoundedRect, 0.25f, 0.38f, 0.13f, 0.3f, 35)});
    // A chequered finish flag on its pole.
    v = {P(S::Rect, 0.2f, 0.5f, 0.07f, 0.92f), P(S::Rect, 0.55f, 0.7f, 0.62f, 0.42f)};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 0) v.push_back(Cut(S::Rect, 0.3175f + 0.155f * col, 0.805f - 0.21f * row, 0.155f, 0.21f));
    add("flag", v);
    add("arrowright", {P(S::Triangle, 0.7f, 0.5f, 0.56f, 0.4f, -90), P(S::Rect, 0.32f, 0.5f, 0.4f, 0.2f)});
    return icons;
}

const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = BuildIcons();
    return icons;
}

std::string Normalise(std::string_view code) {
    std::string out;
    for (char c : code)
        if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::span<const IconPart> IconParts(std::string_view code) {
    std::string key = Normalise(code);
    for (const Icon& icon : Icons())
        if (icon.code == key) return icon.parts;
    return {};
}

std::vector<std::string_view> IconCodes() {
    std::vector<std::string_view> codes;
    for (const Icon& icon : Icons()) codes.push_back(icon.code);
    return codes;
}

}  // namespace engine
