#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

class GameData;
class GameManager;
class PerfectManager;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

/// The panel that pays a won level. 1.3 s after it is asked to open it shows the reward (by the
/// player's level number, times the perfect streak + 1 when there was one) and offers three ways
/// out: take it, watch a rewarded ad to multiply it by the zone under the swinging needle (2x to
/// 5x), or watch one to double it. Each way out adds the coins and raises WinGame.
///
/// Coins: the reward is paid once. The first way out that pays (the plain button, a granted
/// claim, a granted doubling) closes the other two, and nothing is paid before the reward is
/// shown; an ad's reward that arrives after that is ignored. Balances saturate at the largest int.
///
/// The component must sit on a node that stays active while `winPanel` is hidden: the needle
/// swings from the hand-out of references on, and leaving the scene (which disables it) saves the
/// game record, so coins added after WinGame was raised are kept.
class GG_UI_WinPanel : public engine::Behaviour {
public:
    /// Seconds from OpenPanel to the reward being shown.
    static constexpr float kClaimDelay = 1.3f;
    /// The needle: kNeedleDegrees × sin(kNeedleSpeed × game time), in degrees.
    static constexpr float kNeedleDegrees = 17.0f;
    static constexpr float kNeedleSpeed = 2.5f;  // radians per second: a swing takes 2π/2.5 ≈ 2.51 s
    /// The claimed coins count up over this many seconds; WinGame follows kWinGameDelay after
    /// the count began.
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kWinGameDelay = 1.1f;

    engine::Ref<engine::GameObject> winPanel;
    /// The plain reward's button; hidden once the multiplier paid.
    engine::Ref<engine::GameObject> nextButton;
    /// The doubling offer; hidden once the multiplier paid.
    engine::Ref<engine::GameObject> claimPanel;
    /// Made non-interactable when the doubling offer cannot pay.
    engine::Ref<engine::Button> claimButton;
    /// A scene reference the code does not drive.
    engine::Ref<engine::Image> claimTimer;
    /// The reward; counts up during a granted claim.
    engine::Ref<engine::Text> youEarnedCoinText;
    engine::Ref<engine::Text> nextLevelCoinText;
    engine::Ref<engine::Text> claimCoinText;
    /// The multiplier offer (needle, zone caption, amount); hidden when a claim is granted.
    engine::Ref<engine::GameObject> multiRevenuePanel;
    engine::Ref<engine::Transform> indicator;
    /// "CLAIM 2X" … "CLAIM 5X", for the zone under the needle.
    engine::Ref<engine::Text> claimText;
    /// The reward times the zone's multiplier.
    engine::Ref<engine::Text> claimCoinTextMultiRev;
    /// The plain reward, on the plain button.
    engine::Ref<engine::Text> getCoinText;
    int32_t earnedCoin = 0;
    /// The shared game record (not owned).
    GameData* gameData = nullptr;
    engine::Ref<PerfectManager> perfectManager;
    /// The needle's angle, degrees.
    float rotZ = 0.0f;
    /// The needle swings while true.
    bool loop = false;

    /// Coins for a level: 100 up to level 30, 125 up to 60, 150 above.
    static int BaseReward(int levelLoop);
    /// The multiplier of the zone under a needle at `angle` degrees: 5 up to 2.5 either way, 4 up
    /// to 7.85, 3 up to 13.3, 2 beyond (bounds inclusive); 1 at exactly 0, which is no zone.
    static int ClaimMultiplier(float angle);
    /// "CLAIM 5X" … "CLAIM 2X"; empty for 1.
    static std::string_view ClaimCaption(int multiplier);

    void SetVariable(GameManager* gm);
    void OpenClosePanel(bool active);
    /// Shows the reward kClaimDelay later (a delayed call, kept even while the node is hidden)
    /// and lets the lose panel offer its rescue again.
    void OpenPanel();
    void ClosePanel();
    /// Shows the panel and works out the reward.
    void ClaimSolve();
    void OpenNextButton();
    /// Takes the plain reward: paid, saved, then WinGame.
    void GETBUTTON();
    /// Stops the needle and asks for the multiplier's rewarded ad; with none ready the needle stays
    /// where it stopped and a later press tries again at that angle.
    void APPLYCLAIM();
    /// Asks for the doubling offer's rewarded ad; with none, or when it fails to show, the
    /// doubling button goes inert.
    void RWContinue();
    /// The doubling offer's reward: WinGame first, then the coins (saved when the scene goes).
    void WinGame();

    /// The reward is shown and no way out has paid yet.
    bool IsRewardOffered() const { return rewardShown && !rewardTaken; }
    bool IsRewardTaken() const { return rewardTaken; }
    /// The coins shown so far while the reward counts up.
    int CountedCoin() const { return countedCoin; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    /// The multiplier's ad paid out: hide the offers, count the coins up, pay and save.
    void ClaimSuccess();
    /// The doubling ad paid out.
    void DoubleReward();
    void DisableClaimButton();
    /// The zone caption and amount for the needle where it is (untouched at exactly 0).
    void WriteClaimTexts();
    void AddCoins(int64_t amount);
    /// Counts youEarnedCoinText from the reward to `multiple` times it, then raises WinGame.
    engine::Sequence EndGame(int multiple);

    bool rewardShown = false;
    bool rewardTaken = false;
    int countedCoin = 0;
};
