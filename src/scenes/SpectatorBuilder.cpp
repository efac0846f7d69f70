#include "scenes/SpectatorBuilder.h"

#include <cmath>
#include <iterator>

#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "race/Spectator.h"
#include "scenes/SceneAssets.h"
#include "scenes/TrackBuilder.h"
#include "scenes/ViewingDeck.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using Motion = SpectatorPose::Motion;

// The figure, in units: about 1.75 tall, standing on y = 0, facing its +z.
constexpr Vec3 kShoulder{0.33f, 1.25f, 0.0f};
constexpr float kArmLength = 0.55f;
constexpr Vec3 kArmSize{0.13f, kArmLength, 0.13f};
/// Runs past the finish platform along which the bonus road carries the player on.
constexpr float kBeyondFinish = 100.0f;
/// Arms hang this far out from the body at rest, degrees; the idle bob is this high, units.
constexpr float kRestArm = 8.0f;
constexpr float kIdleBob = 0.03f;
/// Turned from facing the track straight toward the start by this much, degrees.
constexpr float kTowardStart = 35.0f;

const Color kTrousers = Color::Bytes(52, 58, 84);
const Color kStand = Color::Bytes(128, 132, 140);
const Color kEyes = Color::Bytes(25, 25, 30);
const Color kHair[] = {Color::Bytes(40, 28, 20), Color::Bytes(120, 72, 30), Color::Bytes(215, 180, 100),
                       Color::Bytes(20, 20, 24), Color::Bytes(150, 60, 30)};

/// A look's materials. The crowd draws thousands of parts in a few colours: each build looks
/// every colour up once, not once per part.
struct Look {
    engine::MaterialPtr skin;
    engine::MaterialPtr outfit;
};
struct CrowdMaterials {
    engine::MaterialPtr trousers, stand, eyes;
    std::vector<engine::MaterialPtr> hair;  // as kHair

    explicit CrowdMaterials(const SceneAssets& assets)
        : trousers(assets.Material(kTrousers)), stand(assets.Material(kStand)), eyes(assets.Material(kEyes)) {
        for (Color c : kHair) hair.push_back(assets.Material(c));
    }
};

/// Sets an arm hanging from its shoulder, raised outward by `raised` degrees (0 down, 180 up).
void PlaceArm(Transform& arm, float side, float raised) {
    // A turn about the figure's forward axis alone: Euler (0, 0, side × raised).
    const float half = side * raised * 0.5f * engine::kDegToRad;
    const engine::Quat turn{0.0f, 0.0f, std::sin(half), std::cos(half)};
    const Vec3 shoulder{side * kShoulder.x, kShoulder.y, kShoulder.z};
    arm.SetLocalPosition(shoulder + turn * Vec3{0.0f, -kArmLength / 2, 0.0f});
    arm.SetLocalRotation(turn);
}

/// A look's torso, head and arms under its node; the arms go to the pose that swings them.
void BuildLook(Transform& t, const Look& look, SpectatorPose* pose) {
    using engine::PrimitiveMesh;
    AddShape(t, "Torso", PrimitiveMesh::Box, {0, 1.0f, 0}, {0.52f, 0.6f, 0.3f}, look.outfit);
    AddShape(t, "Head", PrimitiveMesh::Sphere, {0, 1.52f, 0}, {0.38f, 0.38f, 0.38f}, look.skin);
    std::array<engine::Ref<Transform>, 2> arms;
    for (int side = 0; side < 2; ++side) {
        GameObject* arm = GameObject::Create(side == 0 ? "Arm L" : "Arm R", &t);
        arm->GetTransform().SetLocalScale(kArmSize);
        arm->AddComponent<engine::MeshRenderer>(PrimitiveMesh::Box, look.outfit);
        PlaceArm(arm->GetTransform(), side == 0 ? -1.0f : 1.0f, kRestArm);
        arms[static_cast<size_t>(side)] = &arm->GetTransform();
    }
    if (pose) pose->arms.push_back(arms);
}

void DeclareReactions(engine::Animator& animator) {
    animator.DeclareInteger(Spectator::kAnimationParameter);
    constexpr Motion kWins[] = {Motion::Jump, Motion::Wave, Motion::Pump};
    constexpr Motion kLosses[] = {Motion::Slump, Motion::Shake, Motion::HandsOnHead, Motion::Stamp};
    for (int i = 0; i < Spectator::kWinAnimations; ++i)
        animator.AddIntegerTransition(Spectator::kAnimationParameter, i + 1, SpectatorPose::StateName(kWins[i]));
    for (int i = 0; i < Spectator::kLoseAnimations; ++i)
        animator.AddIntegerTransition(Spectator::kAnimationParameter, -(i + 1), SpectatorPose::StateName(kLosses[i]));
    animator.Play(SpectatorPose::StateName(Motion::Idle));
}

/// A figure's root at its place, facing `yaw`: what the game reads of it (its animator, pose and
/// Spectator). Its body is made when the world is first drawn (MakeBody).
Spectator* AddFigure(Transform& parent, Vec3 position, float yaw) {
    GameObject* root = GameObject::Create("Spectator", &parent);
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto* animator = root->AddComponent<engine::Animator>();
    DeclareReactions(*animator);
    auto* pose = root->AddComponent<SpectatorPose>();
    pose->animator = animator;
    auto* spectator = root->AddComponent<Spectator>();
    spectator->animator = animator;
    spectator->lookCount = crowd::kLooks;
    return spectator;
}

/// The body of the figure built `n`-th: legs, face and every look, each look hidden and made
/// when first shown.
void MakeBody(Spectator& spectator, size_t n, const std::vector<Look>& palette, const CrowdMaterials& materials) {
    using engine::PrimitiveMesh;
    GameObject* body = GameObject::Create("Body", &spectator.GetTransform());
    AddShape(body->GetTransform(), "Legs", PrimitiveMesh::Box, {0, 0.35f, 0}, {0.34f, 0.7f, 0.22f}, materials.trousers);
    // The face, the same under every look: a cap of hair over the top and back of the head and
    // a band of dark eyes on its front, so that a figure facing the camera reads as a face and
    // not a ball. Boxes: the crowd is large, and a box costs the renderer a tenth of a sphere.
    AddShape(body->GetTransform(), "Hair", PrimitiveMesh::Box, {0, 1.68f, -0.03f}, {0.36f, 0.12f, 0.36f},
             materials.hair[n % materials.hair.size()]);
    AddShape(body->GetTransform(), "Eyes", PrimitiveMesh::Box, {0, 1.54f, 0.17f}, {0.22f, 0.07f, 0.04f},
             materials.eyes);

    auto* pose = spectator.GetGameObject().GetComponent<SpectatorPose>();
    if (pose) pose->body = &body->GetTransform();
    for (int i = 0; i < crowd::kLooks; ++i) {
        const Look& look = palette[(n + static_cast<size_t>(i)) % palette.size()];
        GameObject* node = GameObject::Create("Look " + std::to_string(i), &body->GetTransform());
        // Every look starts hidden and the figure shows the one it drew: a look nobody shows is
        // never made, so each figure makes one of three.
        node->SetActive(false);
        spectator.skins.emplace_back(node);
        node->BuildWhenShown([look, poseRef = engine::Ref<SpectatorPose>(pose)](GameObject& self) {
            BuildLook(self.GetTransform(), look, poseRef.Get());
        });
    }
}

/// A low stand under a row of figures along z from `z0` to `z1`, its underside at `base`.
void AddStand(Transform& parent, float x, float base, float z0, float z1, const engine::MaterialPtr& stand) {
    AddShape(parent, "Stand", engine::PrimitiveMesh::Box, {x, base + crowd::kStandHeight / 2, (z0 + z1) / 2},
            {crowd::kStandWidth, crowd::kStandHeight, z1 - z0}, stand);
}

/// A row's stand, made with the figures' bodies: on the verge, or on a deck of its own.
struct StandPlace {
    float x, z0, z1;
    bool onDeck;
};

struct CrowdBuilder {
    Transform& root;
    const std::vector<VergeStretch>& verges;
    CrowdMaterials materials;
    std::vector<Look> palette;
    std::vector<Spectator*> built;
    std::vector<StandPlace> stands;

    /// `count` figures from `z` on, on the side `side` (−1 left, +1 right).
    void Row(float side, float z, int count) {
        const float x = side * crowd::kSide;
        const float end = z + crowd::kSpacing * static_cast<float>(count - 1);
        const float z0 = z - crowd::kSpacing / 2, z1 = end + crowd::kSpacing / 2;
        // On the verge where it is firm all along; beside water or a gap, on a deck of its own
        // (made with the stand, its top at deck::kTop).
        const bool onDeck = !FirmAlong(verges, z0, z1);
        const float base = onDeck ? deck::kTop : 0.0f;
        stands.push_back({x, z0, z1, onDeck});
        for (int i = 0; i < count; ++i) {
            const size_t n = built.size();
            // Facing the track, turned toward the start, each a little differently.
            const float jitter = static_cast<float>(static_cast<int>(n * 37 % 21) - 10);
            const float yaw = side < 0 ? 90.0f + kTowardStart + jitter : -90.0f - kTowardStart + jitter;
            const float zi = z + crowd::kSpacing * static_cast<float>(i);
            built.push_back(AddFigure(root, {x, base + crowd::kStandHeight, zi}, yaw));
        }
    }
    /// Full rows on both sides from z0 to z1.
    void Dense(float z0, float z1) {
        const int count = static_cast<int>((z1 - z0) / crowd::kSpacing);
        if (count <= 0) return;
        for (float side : {-1.0f, 1.0f}) Row(side, z0 + crowd::kSpacing / 2, count);
    }
    /// Groups every kGroupSpacing, the right side's half a spacing after the left's.
    void Groups(float z0, float z1) {
        const float groupLength = crowd::kSpacing * static_cast<float>(crowd::kGroupSize);
        for (float side : {-1.0f, 1.0f}) {
            const float offset = side < 0 ? crowd::kGroupSpacing / 2 : crowd::kGroupSpacing;
            for (float z = z0 + offset - groupLength / 2; z + groupLength <= z1; z += crowd::kGroupSpacing)
                Row(side, z, crowd::kGroupSize);
        }
    }
};

float Wave(float t, float rate) { return std::sin(t * rate); }

}  // namespace

struct CrowdFigures::Plan {
    CrowdMaterials materials;
    std::vector<Look> palette;
    std::vector<StandPlace> stands;
    std::vector<VergeStretch> verges;
    /// The game's, which outlives every scene.
    const SceneAssets* assets;
};

std::vector<Spectator*> BuildSpectators(const BuiltTrack& track, const SceneAssets& assets) {
    GameObject* root = GameObject::Create("Spectators");
    CrowdBuilder crowdBuilder{root->GetTransform(), track.verges, CrowdMaterials(assets), {}, {}, {}};
    for (const CharacterContent& c : assets.GetContent().characters)
        crowdBuilder.palette.push_back({assets.Material(c.skin), assets.Material(c.outfit)});
    if (crowdBuilder.palette.empty())
        crowdBuilder.palette.push_back(
            {assets.Material(Color::Bytes(241, 194, 125)), assets.Material(Color::Bytes(45, 140, 224))});

    const float finishEnd = track.finishZ + track::kFinishLength;
    crowdBuilder.Dense(0.0f, track::kStartLength);
    crowdBuilder.Groups(track::kStartLength, track.finishZ);
    crowdBuilder.Dense(track.finishZ, finishEnd);
    crowdBuilder.Groups(finishEnd, finishEnd + kBeyondFinish);

    std::vector<engine::Ref<Spectator>> figures(crowdBuilder.built.begin(), crowdBuilder.built.end());
    root->AddComponent<CrowdFigures>()->Prepare(
        std::move(figures),
        std::make_unique<const CrowdFigures::Plan>(CrowdFigures::Plan{
            std::move(crowdBuilder.materials), std::move(crowdBuilder.palette), std::move(crowdBuilder.stands),
            track.verges, &assets}));
    return crowdBuilder.built;
}

CrowdFigures::CrowdFigures() = default;
CrowdFigures::~CrowdFigures() = default;

void CrowdFigures::Prepare(std::vector<engine::Ref<Spectator>> crowd, std::unique_ptr<const Plan> recipe) {
    figures = std::move(crowd);
    plan = std::move(recipe);
}

void CrowdFigures::OnEnable() {
    if (!made) engine::RenderState::Of(GetWorld()).AddDrawBuilder(this);
}

void CrowdFigures::OnDisable() { engine::RenderState::Of(GetWorld()).RemoveDrawBuilder(this); }

void CrowdFigures::BuildForDrawing() {
    made = true;
    if (!plan) return;
    // The stands, every body, then every drawn look, as the figures' first runs showed them
    // when the whole crowd was made with the scene.
    Transform& root = GetTransform();
    for (const StandPlace& s : plan->stands) {
        const float base =
            s.onDeck ? AddViewingDeck(root, s.x, crowd::kStandWidth, s.z0, s.z1, plan->verges, *plan->assets) : 0.0f;
        AddStand(root, s.x, base, s.z0, s.z1, plan->materials.stand);
    }
    for (size_t n = 0; n < figures.size(); ++n)
        if (Spectator* s = figures[n].Get()) MakeBody(*s, n, plan->palette, plan->materials);
    for (const engine::Ref<Spectator>& figure : figures) {
        Spectator* s = figure.Get();
        if (!s || s->ShownLook() < 0) continue;  // not run yet: its first run shows the look
        if (GameObject* shown = s->skins[static_cast<size_t>(s->ShownLook())].Get()) shown->SetActive(true);
    }
    figures.clear();
    plan.reset();
}

const char* SpectatorPose::StateName(Motion motion) {
    switch (motion) {
        case Motion::Idle: return "Idle";
        case Motion::Jump: return "Win1";
        case Motion::Wave: return "Win2";
        case Motion::Pump: return "Win3";
        case Motion::Slump: return "Lose1";
        case Motion::Shake: return "Lose2";
        case Motion::HandsOnHead: return "Lose3";
        case Motion::Stamp: return "Lose4";
    }
    return "Idle";
}

namespace {
SpectatorPose::Motion MotionOf(const std::string& state) {
    for (Motion m : {Motion::Jump, Motion::Wave, Motion::Pump, Motion::Slump, Motion::Shake, Motion::HandsOnHead,
                     Motion::Stamp})
        if (state == SpectatorPose::StateName(m)) return m;
    return Motion::Idle;
}
}  // namespace

SpectatorPose::Motion SpectatorPose::CurrentMotion() const {
    const engine::Animator* a = animator.Get();
    return a ? MotionOf(a->State()) : motion;
}

void SpectatorPose::OnEnable() { engine::RenderState::Of(GetWorld()).AddDrawListener(this); }

void SpectatorPose::OnDisable() { engine::RenderState::Of(GetWorld()).RemoveDrawListener(this); }

void SpectatorPose::Follow(const std::string& state) {
    playing = state;
    motion = MotionOf(state);
    // The look shown was drawn at the figure's first run; only its arms move.
    shownLook = arms.size();
    for (size_t i = 0; i < arms.size(); ++i) {
        const Transform* arm = arms[i][0].Get();
        if (arm && arm->Parent() && arm->Parent()->GetGameObject().ActiveSelf()) shownLook = i;
    }
    if (motion != Motion::Idle) return;
    // Back at rest: the idle bob moves nothing else.
    if (Transform* b = body.Get()) b->SetLocalRotation(engine::Quat::Identity());
    for (const auto& pair : arms) {
        if (Transform* l = pair[0].Get()) PlaceArm(*l, -1.0f, kRestArm);
        if (Transform* r = pair[1].Get()) PlaceArm(*r, 1.0f, kRestArm);
    }
}

void SpectatorPose::OnWillDraw() {
    const engine::Animator* a = animator.Get();
    Transform* b = body.Get();
    if (!a || !b) return;
    if (a->State() != playing) Follow(a->State());
    const float t = a->StateTime();
    if (motion == Motion::Idle) {
        // The whole race long, for the whole crowd: a breathing bob of the body alone.
        b->SetLocalPosition({0.0f, kIdleBob * Wave(t, 2.5f), 0.0f});
        return;
    }

    float lift = 0.0f, pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    float left = kRestArm, right = kRestArm;  // degrees each arm is raised outward
    switch (motion) {
        case Motion::Idle:
            break;
        case Motion::Jump:
            lift = 0.35f * std::fabs(Wave(t, 5.0f));
            left = right = 165.0f;
            break;
        case Motion::Wave:
            roll = 4.0f * Wave(t, 4.0f);
            left = 20.0f;
            right = 150.0f + 25.0f * Wave(t, 8.0f);
            break;
        case Motion::Pump:
            lift = 0.08f * std::fabs(Wave(t, 9.0f));
            left = right = 140.0f + 30.0f * Wave(t, 9.0f);
            break;
        case Motion::Slump:
            lift = -0.05f;
            pitch = 22.0f;
            left = right = 3.0f;
            break;
        case Motion::Shake:
            yaw = 18.0f * Wave(t, 7.0f);
            left = right = 5.0f;
            break;
        case Motion::HandsOnHead:
            pitch = 8.0f;
            left = right = 150.0f;
            break;
        case Motion::Stamp:
            lift = 0.06f * std::fabs(Wave(t, 10.0f));
            roll = 3.0f * Wave(t, 10.0f);
            left = right = 25.0f;
            break;
    }
    b->SetLocalPosition({0.0f, lift, 0.0f});
    b->SetLocalRotation(engine::Quat::Euler(pitch, yaw, roll));
    if (shownLook < arms.size()) {
        Transform* l = arms[shownLook][0].Get();
        Transform* r = arms[shownLook][1].Get();
        if (l) PlaceArm(*l, -1.0f, left);
        if (r) PlaceArm(*r, 1.0f, right);
    }
}
