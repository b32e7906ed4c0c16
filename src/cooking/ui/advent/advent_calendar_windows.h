#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/reward_info.h"

class Button;
class CanvasGroup;
class Multiplier_Image;
class Randomizer_Item;
class Setup_Event_Prize;

/// The calendar's window on the cooking side. Its calendar is the lobby's popup now: the window loads its content and
/// shows none of it.
class Holder_Advent_Calendar_Window final : public Window_Base {
 public:
  void Describe(Fields& f) override;

  void Show();
  void LoadWindowContent(const std::string& decorations);
  void SetContentToPlace(const Ref<SceneObject>& content, const Ref<Transform>& root);
  void Hide();

 private:
  void OnContentLoaded();

  Ref<Transform> _contentRoot;
  Ref<Button> _closeButton;
};

/// The calendar's last gift: the prize waits in its glow, and a tap flies its pieces to their counters. The chef's
/// pass's end window on a map is the same.
class Window_Advent_Calendar_End : public Window_Base {
 public:
  static constexpr const char* CountFormat = "x{0}";
  /// The most ticket icons of a chest that fly.
  static int TicketMaxCount(ChestName chest);
  /// How many icons of each kind fly for a reward: coins, spoons, boosters, immortality, chests.
  struct Icons {
    int Coins = 0, Spoons = 0, Boosters = 0, Immortality = 0, Tickets = 0;
  };
  static Icons IconsFor(const RewardInfo& reward);

  void Describe(Fields& f) override;

  void Show(const RewardInfo& reward, Action<> onHide);

 private:
  void OnWake() override;
  void OnDisable() override;
  void ShowReward();
  void OnRewardClick();
  std::vector<Ref<Transform>> MakeBatch(const Sprite& sprite, int count);

  Ref<Button> _reward;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<CanvasGroup> _glow;
  Ref<Transform> _back;
  Ref<SceneObject> _openItems, _glowParticles;
  Ref<Multiplier_Image> _multiplier;
  Ref<Randomizer_Item> _randomizer;
  Ref<Transform> _coinTarget, _spoonsTarget, _boostsTarget, _immortalityTarget, _chestsTarget, _chefCardTarget;
  RewardInfo _rewardInfo;
  TweenSequence _rewardShowSeq, _rewardApplySeq;
  Action<> _hideAction;
};
