#pragma once

#include <string_view>

/// The shop visits a bot script can make, each pressed through the interface's pointer path like
/// a player's finger (a press the screen refuses, a hidden or greyed button, does nothing):
///     open:vehicles  open:drivers   the start screen's shop buttons
///     tap:N          skin:N         the item tile N, the skin tile N of the open shop
///     buy  select  unlock           the action buttons (unlock: the social-video one)
///     switch  close                 to the other shop, back to the start screen
///     open:settings                 the start screen's gear
///     open:devtool                  the developer menu's hidden button (a build without the menu has none)
bool IsShopAction(std::string_view action);
/// Presses what the action names in the current world's level scene; false when the press was
/// refused or there is nothing to press.
bool RunShopAction(std::string_view action);
