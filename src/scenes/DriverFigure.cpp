/*
 * Assembles people from primitive shapes under one root node per driver, standing or seated. A
 * build makes the scaled root first, then a Figure that ties root, content and assets to a look
 * and an accent, then the body, and the head last. Every shape goes through Part in unscaled
 * units, so the root's scale alone sets the size; Part also gathers the renderers, which only the
 * standing build returns. The deferred seated driver splits this path: root and scale at once,
 * Figure and shapes when first shown.
 */
#include "scenes/DriverFigure.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scenes/SceneAssets.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveMesh;
using engine::Transform;
using engine::Vec3;

/// The head's diameter, units before the figure's scale: large for the body, so that the face
/// reads on a phone.
constexpr float kHead = 0.42f;

const Color kEyeWhite = Color::Bytes(250, 250, 250);
const Color kPupil = Color::Bytes(25, 25, 30);
const Color kMouth = Color::Bytes(150, 50, 50);
const Color kShoes = Color::Bytes(35, 35, 40);
const Color kGear = Color::Bytes(40, 40, 48);

// Linear from `a` at t = 0 to `b` at t = 1, without clamping `t`; the result is opaque whatever
// the inputs' alpha. A channel of 0.2 mixed 0.3 towards 1 gives 0.44.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

/// The looks, each with its own hair colour; one with `dyed` wears its accent colour as hair.
enum class Style { Cap, Pigtails, FlatTop, Bob, Curls, Buns, Crest };
struct Look {
    Style style;
    Color hair;
    bool dyed = false;
};
// The driver's index picks the row, so reordering rows changes who wears what. The crest's black
// is never seen: `dyed` makes Hair() return the accent instead.
const Look kLooks[driver::kLooks] = {
    {Style::Cap, Color::Bytes(96, 60, 34)},      {Style::Pigtails, Color::Bytes(150, 62, 30)},
    {Style::FlatTop, Color::Bytes(28, 22, 20)},  {Style::Bob, Color::Bytes(34, 32, 44)},
    {Style::Curls, Color::Bytes(58, 38, 24)},    {Style::Buns, Color::Bytes(232, 196, 112)},
    {Style::Crest, Color::Bytes(0, 0, 0), true},
};

// Lives for one build. It refers to the node, assets and content, which must outlast it, but keeps
// its own copy of the look and accent.
struct Figure {
    Transform& root;
    const SceneAssets& assets;
    const CharacterContent& c;
    Look look;
    /// The accent of the driver's gear (cap, band, tie, stripe): its outfit, lighter.
    Color accent;
    std::vector<engine::MeshRenderer*> renderers;

    Color Hair() const { return look.dyed ? accent : look.hair; }

    void Part(const char* name, PrimitiveMesh mesh, Vec3 at, Vec3 size, Color color, Vec3 euler = {}) {
        renderers.push_back(AddShape(root, name, mesh, at, size, color, assets, euler));
    }
    // `at` and `euler` describe the part on the +x side; the other is its mirror image in the
    // root's plane x = 0. Mirroring keeps a turn about x and reverses those about y and z: an arm
    // at x = 0.26 turned {0, 0, 8} gets a partner at -0.26 turned {0, 0, -8}. Pairs on a head
    // match only if the head is centred at x = 0.
    void Pair(const char* left, const char* right, PrimitiveMesh mesh, Vec3 at, Vec3 size, Color color,
              Vec3 euler = {}) {
        Part(left, mesh, {-at.x, at.y, at.z}, size, color, {euler.x, -euler.y, -euler.z});
        Part(right, mesh, at, size, color, euler);
    }

    /// Short hair over the top and back of the head, the face left clear below the hairline.
    void HairCap(Vec3 h, float grow = 1.08f) {
        // The shift backwards is what bares the face: at the default size the hair's front reaches
        // 0.54 - 0.08 = 0.46 head diameters, inside the head's 0.5, while its back reaches 0.62
        // and covers the skin.
        Part("Hair", PrimitiveMesh::Sphere, h + Vec3{0, 0.08f, -0.08f} * kHead, Vec3{grow, grow, grow} * kHead, Hair());
    }

    /// The head centred at `h`: face, then the look's hair and gear. `detailed` adds the whites
    /// of the eyes, brows and nose, which only the pedestal's close view shows.
    void Head(Vec3 h, bool detailed) {
        const float d = kHead;
        Part("Head", PrimitiveMesh::Sphere, h, {d, d, d}, c.skin);
        // Features sit on the sphere's front, half sunk in it.
        if (detailed) {
            Pair("Eye white L", "Eye white R", PrimitiveMesh::Sphere, h + Vec3{0.18f, 0.04f, 0.43f} * d,
                 Vec3{0.2f, 0.22f, 0.12f} * d, kEyeWhite);
            // Each layer must reach further forward to be seen: the white's front is at 0.43 +
            // 0.06 = 0.49 head diameters, the pupil's at 0.48 + 0.03 = 0.51.
            Pair("Eye L", "Eye R", PrimitiveMesh::Sphere, h + Vec3{0.18f, 0.03f, 0.48f} * d,
                 Vec3{0.11f, 0.14f, 0.06f} * d, kPupil);
            Pair("Brow L", "Brow R", PrimitiveMesh::Box, h + Vec3{0.19f, 0.19f, 0.44f} * d, Vec3{0.2f, 0.045f, 0.06f} * d,
                 Hair(), {0, 0, -8});
            Part("Nose", PrimitiveMesh::Sphere, h + Vec3{0, -0.07f, 0.49f} * d, Vec3{0.12f, 0.12f, 0.1f} * d,
                 Mix(c.skin, kPupil, 0.15f));
        } else {
            Pair("Eye L", "Eye R", PrimitiveMesh::Box, h + Vec3{0.18f, 0.04f, 0.45f} * d, Vec3{0.13f, 0.17f, 0.08f} * d,
                 kPupil);
        }
        Part("Mouth", PrimitiveMesh::Box, h + Vec3{0, -0.22f, 0.44f} * d, Vec3{0.24f, 0.05f, 0.06f} * d, kMouth);

        // The curls are the tallest look, with their top 0.22 + 0.6 = 0.82 head diameters above
        // the centre. On a standing figure that is 1.01 + 0.82 * 0.42 = 1.354, just under
        // driver::kStandingHeight, so a taller style needs that constant and kSeatedHeight raised.
        switch (look.style) {
            case Style::Cap:
                HairCap(h);
                Part("Cap", PrimitiveMesh::Sphere, h + Vec3{0, 0.2f, -0.05f} * d, Vec3{1.04f, 0.98f, 1.04f} * d,
                     accent);
                Part("Peak", PrimitiveMesh::Box, h + Vec3{0, 0.3f, 0.5f} * d, Vec3{0.8f, 0.06f, 0.5f} * d, accent,
                     {-8, 0, 0});
                break;
            case Style::Pigtails:
                HairCap(h);
                Pair("Pigtail L", "Pigtail R", PrimitiveMesh::Capsule, h + Vec3{0.48f, -0.14f, -0.12f} * d,
                     Vec3{0.22f, 0.24f, 0.22f} * d, Hair(), {0, 0, 20});
                Pair("Tie L", "Tie R", PrimitiveMesh::Sphere, h + Vec3{0.44f, 0.08f, -0.12f} * d,
                     Vec3{0.16f, 0.16f, 0.16f} * d, accent);
                break;
            case Style::FlatTop:
                HairCap(h, 1.04f);
                Part("Flat top", PrimitiveMesh::Box, h + Vec3{0, 0.44f, -0.06f} * d, Vec3{0.76f, 0.36f, 0.78f} * d,
                     Hair());
                Part("Shades", PrimitiveMesh::Box, h + Vec3{0, 0.05f, 0.45f} * d, Vec3{0.78f, 0.17f, 0.12f} * d, kGear);
                Pair("Shades arm L", "Shades arm R", PrimitiveMesh::Box, h + Vec3{0.42f, 0.07f, 0.1f} * d,
                     Vec3{0.05f, 0.05f, 0.6f} * d, kGear);
                break;
            case Style::Bob:
                // Straight hair down to the chin, wider below: a bell round the face.
                Part("Hair", PrimitiveMesh::Sphere, h + Vec3{0, 0.02f, -0.1f} * d, Vec3{1.14f, 1.12f, 1.1f} * d, Hair());
                // The box ends at z = -0.2 + 0.33 = 0.13 head diameters, well behind the features,
                // so the hair hangs beside the face and not across it.
                Part("Hair ends", PrimitiveMesh::Box, h + Vec3{0, -0.22f, -0.2f} * d, Vec3{1.16f, 0.5f, 0.66f} * d,
                     Hair());
                Part("Fringe", PrimitiveMesh::Box, h + Vec3{0, 0.33f, 0.34f} * d, Vec3{0.74f, 0.16f, 0.22f} * d, Hair(),
                     {-20, 0, 0});
                break;
            case Style::Curls:
                Part("Curls", PrimitiveMesh::Sphere, h + Vec3{0, 0.22f, -0.17f} * d, Vec3{1.26f, 1.2f, 1.26f} * d,
                     Hair());
                Part("Headband", PrimitiveMesh::Cylinder, h + Vec3{0, 0.3f, 0.02f} * d, Vec3{1.0f, 0.05f, 1.0f} * d,
                     accent, {-14, 0, 0});
                break;
            case Style::Buns:
                HairCap(h);
                Pair("Bun L", "Bun R", PrimitiveMesh::Sphere, h + Vec3{0.3f, 0.42f, -0.06f} * d,
                     Vec3{0.36f, 0.36f, 0.36f} * d, Hair());
                break;
            case Style::Crest:
                Part("Crest", PrimitiveMesh::Box, h + Vec3{0, 0.5f, -0.06f} * d, Vec3{0.16f, 0.34f, 0.86f} * d, Hair());
                // Headphones: a cup over each ear, a band up each side and across the top.
                Pair("Ear cup L", "Ear cup R", PrimitiveMesh::Cylinder, h + Vec3{0.5f, 0, 0} * d,
                     Vec3{0.34f, 0.06f, 0.34f} * d, kGear, {0, 0, 90});
                Pair("Band L", "Band R", PrimitiveMesh::Box, h + Vec3{0.44f, 0.3f, 0} * d, Vec3{0.07f, 0.44f, 0.12f} * d,
                     kGear, {0, 0, 28});
                Part("Band", PrimitiveMesh::Box, h + Vec3{0, 0.53f, 0} * d, Vec3{0.46f, 0.07f, 0.12f} * d, kGear);
                break;
        }
    }
};

GameObject* FigureRoot(Transform& parent, const CharacterContent& c, float scale) {
    GameObject* root = GameObject::Create("Driver " + c.name, &parent);
    root->GetTransform().SetLocalScale({scale, scale, scale});
    return root;
}

// Takes a root that already exists, which lets the immediate builds and the deferred one share it.
// The modulo keeps any index inside the table: 9 gives entry 2.
Figure Parts(Transform& root, const CharacterContent& c, size_t index, const SceneAssets& assets) {
    const Color accent = Mix(c.outfit, Color::White(), 0.3f);
    return Figure{root, assets, c, kLooks[index % driver::kLooks], accent, {}};
}

Figure Start(Transform& parent, const CharacterContent& c, size_t index, float scale, const SceneAssets& assets) {
    return Parts(FigureRoot(parent, c, scale)->GetTransform(), c, index, assets);
}

/// As large as the rider's room allows, to its height (less a little headroom, as the riders'
/// own figures keep under a cabin's roof) and its width.
float SeatedScale(Vec3 box) {
    constexpr float kHeadroom = 0.03f;
    // The smaller ratio scales all three axes, so proportions hold; `box.z` plays no part. A box 1
    // high and 0.8 wide gives 0.97 / 1.06 = 0.915 against 0.8 / 0.58 = 1.379, so the height
    // decides.
    return std::min(box.y * (1.0f - kHeadroom) / driver::kSeatedHeight, box.x / driver::kSeatedWidth);
}

// Measured from the seat at y = 0, without lower legs or feet. The arms' outer faces at 0.235 +
// 0.055 = 0.29 make up the 0.58 of driver::kSeatedWidth, so moving them outwards means changing
// that constant too.
void SeatedParts(Figure& f) {
    const CharacterContent& c = f.c;
    const Color legs = Mix(c.outfit, kPupil, 0.45f);
    f.Pair("Thigh L", "Thigh R", PrimitiveMesh::Box, {0.1f, 0.07f, 0.12f}, {0.14f, 0.13f, 0.34f}, legs);
    f.Part("Torso", PrimitiveMesh::Box, {0, 0.3f, -0.02f}, {0.36f, 0.42f, 0.24f}, c.outfit);
    // Slightly wider and deeper than the torso, so that the faces of the two never share a plane
    // and flicker.
    f.Part("Band", PrimitiveMesh::Box, {0, 0.4f, -0.02f}, {0.37f, 0.07f, 0.25f}, f.accent);
    // The 25 degree tilt lowers the arm's front end to about 0.38 - 0.17 * sin 25 = 0.31, the
    // height of the hand.
    f.Pair("Arm L", "Arm R", PrimitiveMesh::Box, {0.235f, 0.38f, 0.12f}, {0.11f, 0.12f, 0.34f}, c.outfit, {25, 0, 0});
    f.Pair("Hand L", "Hand R", PrimitiveMesh::Sphere, {0.235f, 0.31f, 0.3f}, {0.11f, 0.11f, 0.11f}, c.skin);
    f.Head({0, 0.51f + kHead / 2 - 0.02f, 0}, false);
}

}  // namespace

std::vector<engine::MeshRenderer*> BuildStandingDriver(Transform& parent, const CharacterContent& c, size_t index,
                                                       float scale, const SceneAssets& assets) {
    Figure f = Start(parent, c, index, scale, assets);
    // A racing suit: darker legs, the outfit's torso with a band of the accent, sleeves and hands.
    const Color legs = Mix(c.outfit, kPupil, 0.45f);
    // The shoes' centre is half their height, which puts the soles on y = 0. Neighbouring parts
    // overlap a little to hide the joins: the shoe ends at 0.08 and the leg starts at 0.07.
    f.Pair("Shoe L", "Shoe R", PrimitiveMesh::Box, {0.1f, 0.04f, 0.03f}, {0.15f, 0.08f, 0.24f}, kShoes);
    f.Pair("Leg L", "Leg R", PrimitiveMesh::Box, {0.1f, 0.26f, 0}, {0.14f, 0.38f, 0.16f}, legs);
    f.Part("Torso", PrimitiveMesh::Box, {0, 0.63f, 0}, {0.4f, 0.38f, 0.24f}, c.outfit);
    f.Part("Band", PrimitiveMesh::Box, {0, 0.72f, 0}, {0.41f, 0.07f, 0.25f}, f.accent);
    f.Pair("Arm L", "Arm R", PrimitiveMesh::Box, {0.26f, 0.64f, 0}, {0.11f, 0.34f, 0.13f}, c.outfit, {0, 0, 8});
    f.Pair("Hand L", "Hand R", PrimitiveMesh::Sphere, {0.29f, 0.45f, 0}, {0.12f, 0.12f, 0.12f}, c.skin);
    f.Head({0, 0.82f + kHead / 2 - 0.02f, 0}, true);
    return f.renderers;
}

void BuildSeatedDriver(Transform& parent, const CharacterContent& c, size_t index, Vec3 box,
                       const SceneAssets& assets) {
    Figure f = Start(parent, c, index, SeatedScale(box), assets);
    SeatedParts(f);
}

GameObject* AddSeatedDriverWhenShown(Transform& parent, const CharacterContent& c, size_t index, Vec3 box,
                                     const SceneAssets& assets) {
    GameObject* root = FigureRoot(parent, c, SeatedScale(box));
    root->SetActive(false);
    // The callback can run long after this function has returned, so `index` is copied into it,
    // while the content and assets are only referred to.
    root->BuildWhenShown([&c, index, &assets](GameObject& self) {
        Figure f = Parts(self.GetTransform(), c, index, assets);
        SeatedParts(f);
    });
    return root;
}
