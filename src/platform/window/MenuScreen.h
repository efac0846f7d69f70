#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

class World;
class GameObject;
class Button;

/// A full-screen menu over the game: a dimmed backdrop that takes every press, a title and a
/// column of buttons (its own canvas, above the game's and below the ad screen's, kept across
/// scene loads). It is built when shown and works without the world ticking: it lays itself out
/// at once, and a press reaches its buttons through the interface's pointer path.
class MenuScreen {
public:
    struct Choice {
        std::string label;
        std::function<void()> action;
    };

    explicit MenuScreen(World& world);
    ~MenuScreen();
    MenuScreen(const MenuScreen&) = delete;
    MenuScreen& operator=(const MenuScreen&) = delete;

    /// Shows `title` over the choices, top to bottom (replacing what showed). A choice's action
    /// runs at its button's click, after the menu came down.
    void Show(std::string title, std::vector<Choice> choices);
    void Hide();
    bool IsShowing() const;
    /// What shows, "" when nothing.
    const std::string& Title() const { return title; }
    /// The choices' buttons, top to bottom (empty while nothing shows).
    std::vector<Button*> Buttons() const;

    /// Sorting order of the menu's canvas: over the game's canvases, under the ad screen's.
    static constexpr int kSortingOrder = 29000;

private:
    World& world;
    Ref<GameObject> root;
    std::vector<Ref<Button>> buttons;
    std::string title;
};

}  // namespace engine
