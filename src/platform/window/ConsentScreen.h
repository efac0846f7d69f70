#pragma once

#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/sdk/ConsentPresenter.h"

namespace engine {

class World;
class GameObject;
class Button;

/// The consent dialog package's screens as the window shows them: the first-run dialog (what the
/// game's data is used for, ACCEPT or DECLINE) and the privacy-options form (the answer in force,
/// ALLOW or DO NOT ALLOW). Each is a full-screen interface on its own canvas over the game's and
/// under the ad screen's, kept across scene loads; it takes every press while it shows, so
/// nothing of the game below can be pressed, and the game runs on underneath as it does
/// headless. A press on a choice takes the screen down and gives the answer.
class ConsentScreen final : public ConsentPresenter {
public:
    explicit ConsentScreen(World& world);
    /// Takes a screen still shown down without an answer.
    ~ConsentScreen() override;
    ConsentScreen(const ConsentScreen&) = delete;
    ConsentScreen& operator=(const ConsentScreen&) = delete;

    void PresentDialog(std::function<void(bool granted)> answered) override;
    void PresentPrivacyOptions(bool granted, std::function<void(bool granted)> answered) override;
    void Withdraw() override;

    bool IsShowing() const;
    /// "dialog" or "privacy options" while one shows, else "".
    const std::string& Showing() const { return showing; }
    /// The choice that grants consent (ACCEPT, ALLOW) and the one that refuses it (DECLINE,
    /// DO NOT ALLOW) while a screen shows, else null.
    Button* GrantButton() const;
    Button* RefuseButton() const;

    /// Sorting order of the screen's canvas: over the game's and the pause menu's, under the ad
    /// screen's.
    static constexpr int kSortingOrder = 29500;

private:
    struct Texts {
        const char* title;
        std::string body;
        const char* grant;
        const char* refuse;
    };
    void Show(std::string what, const Texts& texts, std::function<void(bool)> answered);
    void Answer(bool granted);
    void TakeDown();

    World& world;
    Ref<GameObject> root;
    Ref<Button> grant;
    Ref<Button> refuse;
    std::string showing;
    std::function<void(bool)> answered;
};

}  // namespace engine
