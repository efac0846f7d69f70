/*
 * Carries out a bot script's shop visits by finding the control an action names and pressing it
 * through the interface. IsShopAction only checks the wording, while RunShopAction needs a running
 * world. The open actions look for their shop, settings or menu object directly; the others work
 * on the panel of whichever shop is open, so a script has to open a shop before it can tap, buy or
 * close.
 */
#include "sim/ShopScript.h"

#include "ui/SettingsPanel.h"

#include <charconv>
#include <string>

#include "devtools/DevTool.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "shop/CharacterShop.h"
#include "shop/ShopItem.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSkin.h"
#include "shop/VehicleShop.h"
#include "ui/SettingsPanel.h"

namespace {

// "tap:3" → 3; -1 when the action is not `prefix` followed by a tile number.
int TileNumber(std::string_view action, std::string_view prefix) {
    // The whole rest of the text has to be a number from 0 up: "tap:" and "tap:3x" give -1, as do
    // "tap:-2" and a number too large for an int. Callers can therefore test for n >= 0 alone.
    if (!action.starts_with(prefix) || action.size() == prefix.size()) return -1;
    int n = -1;
    const char* end = action.data() + action.size();
    auto r = std::from_chars(action.data() + prefix.size(), end, n);
    return r.ec == std::errc() && r.ptr == end && n >= 0 ? n : -1;
}

// A button that does not show (or is greyed) is not pressed at all: a press at its place would
// land on whatever shows there instead.
bool Press(engine::Button* button) {
    return button && button->CanTakePress() && engine::UiInput::PressButton(*button);
}

bool PressObject(engine::GameObject* object) { return object && Press(object->GetComponent<engine::Button>()); }

// The vehicle shop is asked first, so it wins if both report open. Null means that no shop is open
// or that the open one has no panel set.
ShopPanel* OpenPanel() {
    if (VehicleShop* shop = engine::FindFirst<VehicleShop>(); shop && shop->IsOpen()) return shop->shopPanel.Get();
    if (CharacterShop* shop = engine::FindFirst<CharacterShop>(); shop && shop->IsOpen()) return shop->shopPanel.Get();
    return nullptr;
}

// For buttons the panel keeps no field for: they are looked up by object name below the panel's
// root, so renaming the scene object makes the action fail with false.
bool PressNamed(ShopPanel& panel, std::string_view name) {
    engine::Transform* button = panel.panel ? panel.panel->GetTransform().Find(name) : nullptr;
    return button && PressObject(&button->GetGameObject());
}

}  // namespace

// A tile number passes here whatever its size; "tap:99" is a shop action even when the open shop
// has fewer tiles. The range is checked at the press.
bool IsShopAction(std::string_view action) {
    return action == "open:vehicles" || action == "open:drivers" || action == "open:settings" ||
           action == "open:devtool" || action == "buy" || action == "select" ||
           action == "unlock" || action == "switch" || action == "close" || TileNumber(action, "tap:") >= 0 ||
           TileNumber(action, "skin:") >= 0;
}

bool RunShopAction(std::string_view action) {
    if (action == "open:vehicles") {
        VehicleShop* shop = engine::FindFirst<VehicleShop>();
        return shop && PressObject(shop->openButton.Get());
    }
    if (action == "open:drivers") {
        CharacterShop* shop = engine::FindFirst<CharacterShop>();
        return shop && PressObject(shop->openButton.Get());
    }
    if (action == "open:settings") {
        SettingsPanel* settings = engine::FindFirst<SettingsPanel>();
        return settings && PressObject(settings->openButton.Get());
    }
    if (action == "open:devtool") {
        DevTool* menu = engine::FindFirst<DevTool>();
        return menu && PressObject(menu->devToolHiddenButtonObj.Get());
    }
    // From here on the actions need an open shop; the ones above had to come first because they
    // work without one.
    ShopPanel* panel = OpenPanel();
    if (!panel) return false;
    if (const int n = TileNumber(action, "tap:"); n >= 0) {
        // Tiles count from 0, so with 9 tiles "tap:8" is the last and "tap:9" is refused. An empty
        // slot is refused as well, before it is dereferenced.
        if (static_cast<size_t>(n) >= panel->shopItems.size() || !panel->shopItems[static_cast<size_t>(n)]) return false;
        return PressObject(&panel->shopItems[static_cast<size_t>(n)]->GetGameObject());
    }
    if (const int n = TileNumber(action, "skin:"); n >= 0) {
        if (static_cast<size_t>(n) >= panel->shopSkins.size() || !panel->shopSkins[static_cast<size_t>(n)]) return false;
        return PressObject(&panel->shopSkins[static_cast<size_t>(n)]->GetGameObject());
    }
    if (action == "buy") return Press(panel->buyButton.Get());
    if (action == "select") return Press(panel->selectedButton.Get());
    if (action == "unlock") return Press(panel->tiktokButton.Get());
    if (action == "switch") return PressNamed(*panel, "Switch shop");
    if (action == "close") return PressNamed(*panel, "Close");
    return false;
}
