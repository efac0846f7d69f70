/*
 * Builds the two shops of a race scene and puts drivers into the player's vehicles. BuildShops
 * first makes a 3D showcase in front of the shop camera, then a screen of tiles for each shop,
 * connects the drivers' speech to the screen, and at the end registers both shops with the UI
 * manager. Tiles, records and showcase entries are matched by their position in the content's
 * lists, so those orders must stay the same. SeatDrivers works apart from this, by extending the
 * vehicle prefabs. Much of the building is deferred to recipes that refer back to the scene assets
 * and their content, which must therefore outlive the objects.
 */
#include "scenes/ShopBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/GameAssets.h"
#include "core/TapToStart.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/CameraManager.h"
#include "scenes/DriverFigure.h"
#include "scenes/RaceInterface.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiNodes.h"
#include "scenes/VehicleModels.h"
#include "shop/CharacterManager.h"
#include "shop/CharacterShop.h"
#include "shop/ShopItem.h"
#include "shop/ShopLayout.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSkin.h"
#include "shop/ShopSystemMesh.h"
#include "shop/SpeechBubble.h"
#include "shop/VehicleShop.h"
#include "ui/UIManager.h"
#include "vehicles/VehicleObject.h"
#include "vehicles/VehicleSystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// How far in front of the shop camera the pedestal stands, units.
constexpr float kShowcaseDistance = 13.0f;
// The drivers on the pedestal, times their own size: about a vehicle's height there.
constexpr float kShowcaseDriverScale = 1.9f;
// How far from the pedestal's middle the drivers stand toward the camera, units. It is used
// negated, because the showcase is turned with the camera and its z runs away from it.
constexpr float kShowcaseDriverForward = 1.2f;
constexpr Color kTileOff = Color(0.16f, 0.18f, 0.24f, 0.92f);
constexpr Color kTileOn = Color(1.0f, 0.78f, 0.18f, 1.0f);
// Also the colour of the "In use" and "Owned" badges, as kSocialPink is of the social video mark.
constexpr Color kSelectGreen = Color(0.22f, 0.72f, 0.32f, 1.0f);
constexpr Color kBuyOrange = Color(0.96f, 0.55f, 0.12f, 1.0f);
constexpr Color kSocialPink = Color(0.93f, 0.18f, 0.42f, 1.0f);

// The strings are taken by value and moved into the sprite, which is then shared as const, so
// images holding it cannot alter it.
engine::SpritePtr Icon(std::string name, Color color, engine::SpriteShape shape, std::string icon) {
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.color = color;
    sprite.shape = shape;
    sprite.icon = std::move(icon);
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

// The position is in the parent's space, so a point given in a model's coordinates, such as a
// driver's seat, can be passed in unchanged.
GameObject* WorldNode(std::string name, Transform& parent, Vec3 position = {}) {
    GameObject* node = GameObject::Create(std::move(name), &parent);
    node->GetTransform().SetLocalPosition(position);
    return node;
}

// The material comes from the shared cache, so parts of one colour use the same one. The size is
// set as a local scale, which would also stretch anything placed under the part.
void Shape(Transform& parent, std::string name, engine::PrimitiveMesh mesh, Vec3 position, Vec3 size,
           Color color, const SceneAssets& assets, Vec3 euler = {}) {
    GameObject* part = WorldNode(std::move(name), parent, position);
    part->GetTransform().SetLocalScale(size);
    part->GetTransform().SetLocalEulerAngles(euler);
    part->AddComponent<engine::MeshRenderer>(mesh, assets.Material(color));
}

/// The room a vehicle keeps for its rider, whose place a driver takes: its box, with the seat at
/// the bottom. Models without a rider part seat the driver on their seat, in their cabin or on top.
struct RiderRoom {
    // A point in the model's own coordinates; its y is the bottom of the driver's box, not the
    // centre.
    Vec3 seat;
    Vec3 box;
};
// Each name gets its own pass over the parts, so the choice goes by priority and not by the order
// of the list: a rider part anywhere wins over a "Seat", and that over a "Cabin". Part positions
// are centres, so half the height is taken off to reach the rider's bottom: a centre at 1.0 with
// height 0.8 seats the driver at 0.6, in a box of the rider's own size.
RiderRoom RoomOf(const VehicleContent& v) {
    constexpr Vec3 kRiderBox{0.46f, 0.92f, 0.5f};
    for (const ModelPart& p : v.parts)
        if (p.name == kRiderPart) return {{p.position.x, p.position.y - p.size.y / 2, p.position.z}, p.size};
    // Here the driver sits on the part's upper face, so half the height is added: centre 0.5 and
    // height 0.2 give 0.6. With no rider to measure, the standard box is used.
    for (const ModelPart& p : v.parts)
        if (p.name == "Seat") return {{p.position.x, p.position.y + p.size.y / 2, p.position.z}, kRiderBox};
    // A quarter of the height below the centre is halfway down to the cabin's floor: centre 1.0
    // and height 1.0 give 0.75.
    for (const ModelPart& p : v.parts)
        if (p.name == "Cabin") return {{p.position.x, p.position.y - p.size.y / 4, p.position.z}, kRiderBox};
    // The last choice is the highest upper face among the parts. The search starts at 0.5, so a
    // model without parts, or with none reaching above that, seats the driver at height 0.25 and z
    // 0. Of equally high parts the first one found sets z, since only a strictly higher one
    // replaces it.
    float top = 0.5f;
    float z = 0.0f;
    for (const ModelPart& p : v.parts)
        if (p.position.y + p.size.y / 2 > top) {
            top = p.position.y + p.size.y / 2;
            z = p.position.z;
        }
    // Sunk 0.25 into the highest part: a centre at 1.2 with height 0.6 tops out at 1.5 and seats
    // the driver at 1.25. The x stays 0 even when that part stands to one side.
    return {{0, top - 0.25f, z}, kRiderBox};
}

// ---------------------------------------------------------------------------------------------
// The screens.

RectTransform* Full(std::string name, Transform* parent, Color color) {
    // The image lets presses through, so such a layer can cover a tile without stopping the tile's
    // button.
    RectTransform* rect = ui::FullNode(std::move(name), parent);
    ui::AddImage(rect, color, false);
    return rect;
}

// A square badge, hidden until its owner shows it. It is placed by its centre: anchor {1, 1} with
// offset {-14, -14} and size 40 puts the centre 14 inside the top right corner, so the badge
// sticks out by 6 on both sides.
GameObject* Mark(Transform* tile, std::string name, Vec2 anchor, Vec2 offset, float size, engine::SpritePtr sprite) {
    RectTransform* rect = ui::Node(std::move(name), tile, anchor, offset, {size, size});
    ui::AddImage(rect, Color::White(), false)->SetSprite(std::move(sprite));
    rect->GetGameObject().SetActive(false);
    return &rect->GetGameObject();
}

// What the item and skin tiles have in common, handed back so that each can pass the two
// backgrounds to its own component.
struct TileParts {
    RectTransform* cell = nullptr;
    engine::Button* button = nullptr;
    GameObject* off = nullptr;
    GameObject* on = nullptr;
};

// The backgrounds are made here, before the callers add pictures, captions and marks, so that
// these lie on top of them.
TileParts Tile(Transform* row, const std::string& name, Vec2 cellSize) {
    TileParts t;
    t.cell = engine::CreateUiNode(name, row, cellSize);
    // Draws nothing, but is the image of the tile that takes presses; the backgrounds over it let
    // them through. Without it the button would have nothing to be hit on.
    engine::Image* hit = ui::AddImage(t.cell, Color::Clear(), true);
    t.button = t.cell->GetGameObject().AddComponent<engine::Button>();
    t.button->SetTargetGraphic(hit);
    t.off = &Full("Unselected", &t.cell->GetTransform(), kTileOff)->GetGameObject();
    t.on = &Full("Selected", &t.cell->GetTransform(), kTileOn)->GetGameObject();
    t.on->SetActive(false);
    return t;
}

// A grid sized from its cells. Six columns and two rows of 150 with 16 between them give 6 * 150 +
// 5 * 16 = 980 by 2 * 150 + 16 = 316. The y given is the height of the lower edge above the
// screen's bottom; the node is placed by its centre, so half the height is added, for instance 50
// + 158 = 208.
RectTransform* Row(Transform* screen, std::string name, float y, Vec2 cell, float spacing, int columns, int rows) {
    const Vec2 size{columns * cell.x + (columns - 1) * spacing, rows * cell.y + (rows - 1) * spacing};
    RectTransform* row = ui::Node(std::move(name), screen, {0.5f, 0}, {0, y + size.y / 2}, size);
    auto* grid = row->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    // With the column count fixed, tiles beyond columns times rows go into further rows, which the
    // size worked out above does not allow for.
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(columns);
    grid->SetCellSize(cell);
    grid->SetSpacing({spacing, spacing});
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return row;
}

// Links the tile and the panel both ways: the item knows its panel, and the panel lists the item.
// BuildShops calls this with ids counting up from 0 on a new panel, so an item's place in
// shopItems equals its id.
ShopItem* ItemTile(Transform* row, ShopPanel& panel, int id, const std::string& label, Vec2 cell) {
    TileParts t = Tile(row, "Item " + std::to_string(id), cell);
    Transform* node = &t.cell->GetTransform();
    auto* item = t.cell->GetGameObject().AddComponent<ShopItem>();
    item->shopPanel = &panel;
    item->panel = node;
    item->id = id;
    item->unselectBackground = t.off;
    item->selectBackground = t.on;
    // Smaller than the cell and raised by 14 to leave the lower edge to the name: a cell of 150 by
    // 150 gives 106 by 86. No sprite is set at this point.
    item->itemImage = ui::AddImage(ui::Node("Icon", node, {0.5f, 0.5f}, {0, 14}, {cell.x - 44, cell.y - 64}),
                                   Color::White(), false);
    ui::AddLabel(node, "Name", label, {0.5f, 0}, {0, 22}, {cell.x, 36}, 26);
    // Made after the picture and the name so that its dark layer covers them, and before the marks
    // so that they stay bright over it. It takes no presses, so a locked tile can still be
    // pressed.
    RectTransform* lock = Full("Lock", node, Color(0.02f, 0.02f, 0.05f, 0.62f));
    ui::AddImage(ui::Node("Padlock", &lock->GetTransform(), {0.5f, 0.5f}, {0, 16}, {62, 62}), Color::White(), false)
        ->SetSprite(Icon("Lock", Color::Clear(), engine::SpriteShape::Rect, "lock"));
    item->unlockLevelText = ui::AddLabel(&lock->GetTransform(), "Level", "", {0.5f, 0}, {0, 28}, {cell.x, 40}, 32);
    item->close = &lock->GetGameObject();
    lock->GetGameObject().SetActive(false);
    // The three marks sit in different corners and can show at the same time.
    item->attention = Mark(node, "Attention", {1, 1}, {-14, -14}, 40, Icon("Attention", Color::Bytes(235, 45, 45), engine::SpriteShape::Circle, "star"));
    item->purchased = Mark(node, "In use", {1, 0}, {-16, 16}, 44, Icon("In use", kSelectGreen, engine::SpriteShape::Circle, "check"));
    item->tiktok = Mark(node, "Social video", {0, 1}, {18, -18}, 48, Icon("Social video", kSocialPink, engine::SpriteShape::RoundedRect, "video"));
    t.button->onClick.AddListener(item, &ShopItem::SELECTEVENT);
    panel.shopItems.emplace_back(item);
    return item;
}

// The id is a slot and not a particular skin: BuildShops makes a fixed number of these tiles,
// however many skins a vehicle has. In place of a picture the tile gets an empty node, 40 smaller
// than the cell each way, and its lock is a simple mark without a dark layer or a level.
ShopSkin* SkinTile(Transform* row, ShopPanel& panel, int id, Vec2 cell) {
    TileParts t = Tile(row, "Skin " + std::to_string(id), cell);
    Transform* node = &t.cell->GetTransform();
    auto* skin = t.cell->GetGameObject().AddComponent<ShopSkin>();
    skin->shopPanel = &panel;
    skin->panel = node;
    skin->id = id;
    skin->unselectBackground = t.off;
    skin->selectBackground = t.on;
    skin->skinArea = &ui::Node("Preview", node, {0.5f, 0.5f}, {0, 0}, {cell.x - 40, cell.y - 40})->GetTransform();
    skin->attention = Mark(node, "Attention", {1, 1}, {-14, -14}, 40, Icon("Attention", Color::Bytes(235, 45, 45), engine::SpriteShape::Circle, "star"));
    skin->purchased = Mark(node, "Owned", {1, 0}, {-16, 16}, 44, Icon("Owned", kSelectGreen, engine::SpriteShape::Circle, "check"));
    skin->close = Mark(node, "Lock", {0.5f, 0.5f}, {0, 0}, 70, Icon("Lock", Color::Clear(), engine::SpriteShape::Rect, "lock"));
    t.button->onClick.AddListener(skin, &ShopSkin::SELECTEVENT);
    panel.shopSkins.emplace_back(skin);
    return skin;
}

/// The screen of either shop, its close and switch buttons bound to `Shop`'s operations.
template <class Shop>
ShopPanel* Screen(Transform* root, const std::string& name, const std::string& title, const std::string& switchTo,
                  float actionY, void (Shop::*close)(), void (Shop::*switchShop)(), Shop*& shop) {
    // The panel and the shop sit on the holder, which stays active, while everything visible hangs
    // under the "Screen" child that is shown and hidden. The panel is the result; the shop goes
    // back through the reference.
    RectTransform* holder = ui::FullNode(name, root);
    auto* panel = holder->GetGameObject().AddComponent<ShopPanel>();
    shop = holder->GetGameObject().AddComponent<Shop>();
    RectTransform* screen = ui::FullNode("Screen", &holder->GetTransform());
    // Takes every press the tiles and buttons do not: nothing reaches the start screen beneath.
    ui::AddImage(screen, Color::Clear(), true);
    Transform* s = &screen->GetTransform();
    RectTransform* band = ui::Node("Title band", s, {0.5f, 1}, {0, -360}, {0, 110});
    // Anchored to both top corners, so the band spans a screen of any width; the width of 0 in its
    // size then means exactly the anchors' width.
    band->SetAnchors({0, 1}, {1, 1});
    ui::AddImage(band, Color(0, 0, 0, 0.35f), false);
    ui::AddLabel(s, "Title", title, {0.5f, 1}, {0, -360}, {700, 100}, 70);
    ui::AddButton(s, "Close", "X", {0, 1}, {100, -220}, {120, 110}, Color::Bytes(200, 55, 55))
        ->onClick.AddListener(shop, close);
    engine::Button* other = ui::AddButton(s, "Switch shop", switchTo, {1, 1}, {-180, -360}, {300, 96},
                                          Color::Bytes(60, 110, 200));
    other->onClick.AddListener(shop, switchShop);

    panel->panel = &screen->GetGameObject();
    // The select, buy and social video buttons all lie at this same spot, so they have to be shown
    // one at a time.
    panel->selectedButton = ui::AddButton(s, "Select", "SELECT", {0.5f, 0}, {0, actionY}, {420, 120}, kSelectGreen);
    panel->selectText = panel->selectedButton->GetGameObject().GetComponentInChildren<engine::Text>();
    panel->buyButton = ui::AddButton(s, "Buy", "", {0.5f, 0}, {0, actionY}, {420, 120}, kBuyOrange);
    Transform* buy = &panel->buyButton->GetTransform();
    ui::AddImage(ui::Node("Coin", buy, {0, 0.5f}, {70, 0}, {70, 70}), Color::White(), false)
        ->SetSprite(Icon("Price coin", Color::Bytes(255, 205, 40), engine::SpriteShape::Circle, "coin"));
    // The caption that AddButton made; the coin added beside it carries no text, so the search
    // cannot find a wrong one.
    panel->buyPriceText = buy->GetGameObject().GetComponentInChildren<engine::Text>();
    // Shifted right to make room for the coin, which takes up 35 to 105 from the button's left
    // edge.
    panel->buyPriceText->GetRectTransform()->SetAnchoredPosition({35, 0});
    panel->tiktokButton = ui::AddButton(s, "Social video", "FOLLOW TO UNLOCK", {0.5f, 0}, {0, actionY}, {520, 120},
                                        kSocialPink);
    // The band begins 13 above the action button: 105 - 32 = 73 against the button's half height
    // of 60. The counter's text is a sibling of the band and not its child, so hiding the band
    // leaves the text node active.
    RectTransform* counterBand = ui::Node("Counter band", s, {0.5f, 0}, {0, actionY + 105}, {220, 64});
    ui::AddImage(counterBand, Color(0, 0, 0, 0.45f), false);
    panel->counterText = ui::AddLabel(s, "Counter", "", {0.5f, 0}, {0, actionY + 105}, {220, 60}, 44);
    // Select and buy are bound by name, so a type used as `Shop` must have both methods. The close
    // and switch operations are passed in because the switch one is named differently in each
    // shop.
    panel->selectedButton->onClick.AddListener(shop, &Shop::SELECTBUTTON);
    panel->buyButton->onClick.AddListener(shop, &Shop::BUYBUTTON);
    // The first state is set once the buttons and texts it concerns are assigned; the tiles are
    // added later by the caller.
    panel->SetBuyButton(ShopPanel::BuyButtonType::Selected, 0, true);
    screen->GetGameObject().SetActive(false);
    return panel;
}

// BuildShops looks the mark up again by the name "Attention", so the two must stay the same. With
// x at -170 and 170 and a width of 300, the two open buttons stand 40 apart.
GameObject* OpenButton(Transform* holder, std::string name, std::string caption, float x, Color color) {
    engine::Button* button = ui::AddButton(holder, std::move(name), std::move(caption), {0.5f, 1}, {x, -560}, {300, 120},
                                           color);
    Mark(&button->GetTransform(), "Attention", {1, 1}, {-12, -12}, 46,
         Icon("Attention", Color::Bytes(235, 45, 45), engine::SpriteShape::Circle, "star"));
    return &button->GetGameObject();
}

// ---------------------------------------------------------------------------------------------
// The showcase.

Vec3 ShowcasePoint(Vec3 pivot) {
    using engine::Quat;
    // Rebuilds the shop camera's pose from the camera manager's constants. The camera's own turn
    // is applied inside the pivot's, as for a child under its parent; with the factors swapped,
    // the showcase would end up off the camera's axis.
    const Quat pivotTurn = Quat::Euler(CameraManager::kShopPivotEuler.x, CameraManager::kShopPivotEuler.y,
                                       CameraManager::kShopPivotEuler.z);
    const Quat look = pivotTurn * Quat::Euler(CameraManager::kShopEuler.x, CameraManager::kShopEuler.y,
                                              CameraManager::kShopEuler.z);
    // Only the pivot's turn moves the camera's offset; the camera's own turn changes where it
    // looks, not where it stands.
    const Vec3 eye = pivot + pivotTurn * CameraManager::kShopPosition;
    Vec3 ahead = eye + look * Vec3{0, 0, kShowcaseDistance};
    return ahead;
}

// The root stays active, while the pedestal, the sparkle, the vehicles and the drivers all start
// switched off. The vehicle and driver entries follow the order of the content, which is also the
// numbering of the shop tiles.
ShopSystemMesh* BuildShowcase(Vec3 pivot, const SceneAssets& assets, const Content& content) {
    using engine::PrimitiveMesh;
    const Vec3 at = ShowcasePoint(pivot);
    GameObject* root = GameObject::Create("Showcase");
    // Above the camera's axis: the upper half of the screen is the showroom's, the lower the tiles'.
    root->GetTransform().SetPosition(at + Vec3{0, 0.9f, 0});
    // Faces the shop camera, so the turntable's front is the camera's view.
    root->GetTransform().SetLocalEulerAngles({0, CameraManager::kShopPivotEuler.y + CameraManager::kShopEuler.y, 0});
    auto* showcase = root->AddComponent<ShopSystemMesh>();
    Transform& r = root->GetTransform();

    GameObject* pedestal = WorldNode("Pedestal", r);
    Shape(pedestal->GetTransform(), "Base", PrimitiveMesh::Cylinder, {0, -0.35f, 0}, {5.2f, 0.35f, 5.2f},
          Color::Bytes(245, 245, 250), assets);
    Shape(pedestal->GetTransform(), "Rim", PrimitiveMesh::Cylinder, {0, -0.6f, 0}, {5.6f, 0.2f, 5.6f},
          Color::Bytes(255, 190, 40), assets);
    showcase->platform = &pedestal->GetTransform();
    pedestal->SetActive(false);

    GameObject* sparkle = WorldNode("Sparkle", r, {0, 1.5f, 0});
    sparkle->AddComponent<engine::Effect>("sparkle", Color::Bytes(255, 240, 160), 1.5f, true);
    sparkle->SetActive(false);
    showcase->sparkleFX = sparkle;

    GameObject* vehicles = WorldNode("Vehicles", r);
    showcase->vehiclesParent = &vehicles->GetTransform();
    for (const VehicleContent& v : content.vehicles) {
        // Its skins are added in the order of the vehicle's own list, so a skin has the same
        // number in both.
        ShopSystemMesh::VehicleMeshData data;
        GameObject* mesh = WorldNode(std::string(ToString(v.kind)), vehicles->GetTransform());
        // The enlargement sits on the vehicle's node, so it applies to every skin beneath it.
        mesh->GetTransform().SetLocalScale({1.6f, 1.6f, 1.6f});
        for (size_t k = 0; k < v.skins.size(); ++k) {
            // The model is made when the skin is first shown: most levels never open a shop.
            const engine::Prefab model = MakeSkinPrefab(v, assets, static_cast<int>(k));
            GameObject* skin = GameObject::Create(model.Name(), &mesh->GetTransform());
            // A skin has its own switch below the vehicle's, so it is visible only while both
            // nodes are active.
            skin->SetActive(false);
            skin->BuildWhenShown(model.GetRecipe());
            data.skins.emplace_back(skin);
        }
        mesh->SetActive(false);
        data.mesh = mesh;
        showcase->vehicleMeshDatas.push_back(std::move(data));
    }

    // The drivers stand toward the pedestal's front edge: lower on the screen than its middle,
    // so that a tall figure stays clear of the title band on a tablet's wider view.
    GameObject* characters = WorldNode("Characters", r, {0, 0, -kShowcaseDriverForward});
    showcase->characterParent = &characters->GetTransform();
    for (size_t i = 0; i < content.characters.size(); ++i) {
        const CharacterContent& c = content.characters[i];
        ShopSystemMesh::CharacterMeshData data;
        GameObject* holder = WorldNode("Showcase " + c.name, characters->GetTransform());
        holder->GetTransform().SetLocalEulerAngles({0, 150, 0});  // with the sway, facing the camera
        // The figure is made when the driver is first shown: most levels never open a shop.
        holder->BuildWhenShown([showcaseRef = engine::Ref<ShopSystemMesh>(showcase), &c, i, &assets](GameObject& self) {
            // This runs long after the loop has ended. The driver's number is a copy, but the
            // content entry and the assets are references and must still exist by then.
            const std::vector<engine::MeshRenderer*> renderers =
                BuildStandingDriver(self.GetTransform(), c, i, kShowcaseDriverScale, assets);
            // The renderers do not exist before this moment, so the figure reports them itself. If
            // the showcase is gone, the reference yields null and the report is skipped.
            if (ShopSystemMesh* owner = showcaseRef.Get()) owner->AddCharacterRenderers(i, renderers);
        });
        // Added to the holder directly and not within the recipe, so it is there before the figure
        // has been made: BuildShops goes through the holders and gives each bubble its text to
        // write to.
        auto* bubble = holder->AddComponent<SpeechBubble>();
        bubble->textSTR = c.line;
        holder->SetActive(false);
        data.obj = holder;
        showcase->characterMeshDatas.push_back(std::move(data));
    }
    GameObject* fx = WorldNode("Fireworks point", r, {0, 3.5f, 0});
    // Vehicles and drivers share this one node, so moving it moves the fireworks of both.
    showcase->vehicleFXPoint = &fx->GetTransform();
    showcase->characterFXPoint = &fx->GetTransform();
    // Three prefabs that differ only in colour. Each recipe copies its colour, since the loop's
    // variable is gone by the time a firework is made.
    for (const Color color : {Color::Bytes(255, 80, 80), Color::Bytes(80, 200, 255), Color::Bytes(255, 220, 60)})
        showcase->fireworkPrefab.emplace_back("Firework", [color](GameObject& firework) {
            firework.AddComponent<engine::Effect>("fireworks", color, 2.0f, false);
        });
    return showcase;
}

}  // namespace

// The recipe keeps its own copy of the skin, so the prefab does not depend on the caller's. The
// root stretches over whatever parent it is made under.
engine::Prefab MakeSkinSwatch(const VehicleSkin& skin) {
    return engine::Prefab("Swatch " + skin.name, [skin](GameObject& root) {
        RectTransform* rect = root.AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        // Draws nothing and lets presses through to what lies beneath.
        auto* paint = root.AddComponent<engine::Image>();
        paint->SetRaycastTarget(false);
        paint->SetColor(Color::Clear());
        RectTransform* swatch = ui::Node("Paint", &root.GetTransform(), {0.5f, 0.62f}, {0, 0}, {0, 0});
        // These anchors replace the placing given above: the paint covers the middle 90 percent of
        // the width and the upper 70 percent of the height, leaving the rest to the name. Under a
        // parent of 150 by 110 that makes 135 by 77.
        swatch->SetAnchors({0.05f, 0.3f}, {0.95f, 1.0f});
        swatch->SetSizeDelta({0, 0});
        ui::AddImage(swatch, Color::White(), false)
            ->SetSprite(Icon("Skin " + skin.name, skin.paint, engine::SpriteShape::RoundedRect, ""));
        RectTransform* band = ui::Node("Trim", &swatch->GetTransform(), {0.5f, 0.3f}, {0, 0}, {0, 26});
        // Both vertical anchors are equal, so the height stays at the fixed 26 while the width
        // follows the paint: 80 percent of 135 is 108.
        band->SetAnchors({0.1f, 0.3f}, {0.9f, 0.3f});
        ui::AddImage(band, skin.trim, false);
        ui::AddLabel(&root.GetTransform(), "Name", skin.name, {0.5f, 0.1f}, {0, 0}, {170, 36}, 28);
    });
}

// The vehicle records and the driver record are passed on as pointers into `assets`, which must
// outlive the shops. The pivot has to be the one the shop camera turns on, because the showcase is
// placed from it.
void BuildShops(const RaceInterface& ui, const SceneAssets& sceneAssets, GameAssets& assets, Vec3 pivot) {
    const Content& content = sceneAssets.GetContent();
    ShopSystemMesh* showcase = BuildShowcase(pivot, sceneAssets, content);
    Transform* root = &ui.canvas->GetTransform();

    // On the start screen, over its full-screen tap, so they take their presses first; they go
    // with it when the race starts (a shop only hides the tap's panel).
    RectTransform* buttons = ui::FullNode("ShopButtons", &ui.tapToStart->GetTransform());
    VehicleShop* vehicleShop = nullptr;
    // The action buttons stand at 650 here and at 400 in the drivers' shop, to clear the tiles
    // below. The skins' row ends at 546 and the button begins at 650 - 60 = 590; a single row of
    // drivers ends at 210.
    ShopPanel* vehiclePanel = Screen<VehicleShop>(root, "VehicleShop", "SKINS", "DRIVERS", 650, &VehicleShop::SHOPCLOSE,
                                                  &VehicleShop::CHARACTERPANELBUTTON, vehicleShop);
    CharacterShop* characterShop = nullptr;
    ShopPanel* characterPanel = Screen<CharacterShop>(root, "CharacterShop", "DRIVERS", "SKINS", 400,
                                                      &CharacterShop::SHOPCLOSE, &CharacterShop::VEHICLEPANELBUTTON,
                                                      characterShop);

    // The vehicle shop: a tile per vehicle in two rows of six, a tile per skin above them.
    vehiclePanel->vehicleShop = vehicleShop;
    vehicleShop->shopPanel = vehiclePanel;
    Transform* vScreen = &vehiclePanel->panel->GetTransform();
    RectTransform* items = Row(vScreen, "Items", 50, {150, 150}, 16, 6, 2);
    for (size_t i = 0; i < content.vehicles.size(); ++i) {
        const VehicleContent& v = content.vehicles[i];
        ItemTile(&items->GetTransform(), *vehiclePanel, static_cast<int>(i), v.label, {150, 150});
        // Vehicle and record are paired by position. Where there are fewer records than vehicles,
        // a null fills the place, so that later entries do not shift against the tile ids.
        vehicleShop->vehicleDatas.push_back(i < assets.vehicleData.size() ? assets.vehicleData[i].get() : nullptr);
    }
    // Stacked on the items: their lower edge at 50, their height of 316 and a gap of 30. The 316
    // follows from the cells and spacing of the row above and must change with them.
    RectTransform* skins = Row(vScreen, "Skins", 50 + 316 + 30, {190, 150}, 30, static_cast<int>(kShopSkinTiles), 1);
    for (size_t k = 0; k < kShopSkinTiles; ++k) SkinTile(&skins->GetTransform(), *vehiclePanel, static_cast<int>(k), {190, 150});
    vehicleShop->openButton = OpenButton(&buttons->GetTransform(), "VehicleShopButton", "SKINS", -170, Color::Bytes(60, 110, 200));
    vehicleShop->attention = vehicleShop->openButton->GetTransform().Find("Attention")->GetGameObject();
    vehicleShop->openButton->GetComponent<engine::Button>()->onClick.AddListener(vehicleShop, &VehicleShop::SHOPOPEN);

    // The character shop: a tile per driver in one row.
    characterPanel->characterShop = characterShop;
    characterShop->shopPanel = characterPanel;
    characterShop->characterData = &assets.characterData;
    characterShop->socialVideoAddress = content.socialVideoPage;
    characterShop->characterMaterial = nullptr;  // each figure keeps its own colours
    characterShop->characterMaterialUnlit = sceneAssets.Material(Color::Bytes(175, 175, 185));
    Transform* cScreen = &characterPanel->panel->GetTransform();
    // No counter in this shop; the driver's line shows in a bubble above the pedestal instead.
    if (Transform* band = cScreen->Find("Counter band")) band->GetGameObject().SetActive(false);
    // Its lower edge, 560 - 55 = 505, stays 45 above the action button, whose top is at 460.
    RectTransform* bubble = ui::Node("Speech bubble", cScreen, {0.5f, 0}, {0, 560}, {760, 110});
    ui::AddImage(bubble, Color::White(), false)->SetSprite(Icon("Bubble", Color::White(), engine::SpriteShape::RoundedRect, ""));
    engine::Text* line = ui::AddLabel(&bubble->GetTransform(), "Line", "", {0.5f, 0.5f}, {0, 0}, {720, 100}, 44);
    line->SetColor(Color::Bytes(30, 30, 40));
    // All the drivers write to this one line: each has a bubble component with its own words, but
    // they share the text node.
    for (const ShopSystemMesh::CharacterMeshData& character : showcase->characterMeshDatas)
        if (SpeechBubble* speech = character.obj ? character.obj->GetComponent<SpeechBubble>() : nullptr) speech->text = line;
    // At most seven columns, fewer for fewer drivers, and at least one, so the division below
    // cannot be by zero when there are none. The rows are rounded up: 9 drivers give 7 columns and
    // (9 + 6) / 7 = 2 rows.
    const int columns = std::max<int>(1, std::min<int>(7, static_cast<int>(content.characters.size())));
    const int rows = (static_cast<int>(content.characters.size()) + columns - 1) / columns;
    RectTransform* drivers = Row(cScreen, "Items", 60, {136, 150}, 12, columns, rows);
    for (size_t i = 0; i < content.characters.size(); ++i)
        ItemTile(&drivers->GetTransform(), *characterPanel, static_cast<int>(i), content.characters[i].name, {136, 150});
    // Bound here and not in Screen, which binds just the operations it uses from both shops.
    characterPanel->tiktokButton->onClick.AddListener(characterShop, &CharacterShop::TIKTOKBUTTON);
    characterShop->openButton = OpenButton(&buttons->GetTransform(), "CharacterShopButton", "DRIVERS", 170,
                                           Color::Bytes(150, 70, 200));
    characterShop->attention = characterShop->openButton->GetTransform().Find("Attention")->GetGameObject();
    characterShop->openButton->GetComponent<engine::Button>()->onClick.AddListener(characterShop, &CharacterShop::SHOPOPEN);

    // Registered last, when both shops have their panels, records and open buttons.
    ui.uIManager->vehicleShop = vehicleShop;
    ui.uIManager->characterShop = characterShop;
}

// Changes the player's vehicle prefabs and not vehicles already made, so it has to run before they
// are made. A kind without content is passed over. The added step keeps pointers to the scene
// assets and the driver record, so both must outlive the prefabs. A second call would add a second
// driver node to each model.
void SeatDrivers(VehicleSystem& player, const SceneAssets& sceneAssets, GameAssets& assets) {
    const Content& content = sceneAssets.GetContent();
    const SceneAssets* a = &sceneAssets;
    CharacterData* record = &assets.characterData;
    for (VehiclePrefab& entry : player.vehiclePrefabs) {
        const VehicleContent* v = content.Vehicle(entry.vehicleType);
        if (!v) continue;
        // Worked out once per kind and copied into the step below, so the parts are not searched
        // again for each vehicle made.
        const RiderRoom room = RoomOf(*v);
        entry.prefab = entry.prefab.Then([a, record, room, &content](GameObject& root) {
            // The step follows the prefab's own recipe, which has to provide the vehicle object
            // and its mesh. Where either is absent, the model is left as it is, without a seat or
            // a manager.
            auto* model = root.GetComponent<VehicleObject>();
            Transform* mesh = model ? model->mesh.Get() : nullptr;
            if (!mesh) return;
            // The driver takes the rider's place: each skin, made when first shown, leaves its rider
            // out once the model has a character manager.
            GameObject* seatNode = WorldNode("Driver", *mesh, room.seat);
            // Its list of characters follows the content's order, so a driver has the same number
            // here as in the shop's tiles.
            auto* manager = seatNode->AddComponent<CharacterManager>();
            manager->characterData = record;
            // Only the driver in use shows, and only while its kind does: the others are never made.
            for (size_t i = 0; i < content.characters.size(); ++i)
                manager->characters.emplace_back(
                    AddSeatedDriverWhenShown(seatNode->GetTransform(), content.characters[i], i, room.box, *a));
            // Assigned last, when the manager already has its record and its full list of drivers.
            model->characterManager = manager;
        });
    }
}
