#pragma once

#include <string>

#include "cooking/ui/rewards/reward_views.h"

class Image;
class Text;
struct AvatarFrame;
struct AvatarId;

/// A slot: one icon with its count, or with its duration. It stays free when it finds nothing to show.
class RewardItem final : public Component {
 public:
  void Describe(Fields& f) override;

  bool IsSetup() const { return _setup; }
  void Setup(const Model_Sprite_And_Text_View& model);
  /// In `format`, {0} stands for the count.
  void SetupAs(const std::string& rewardName, int count, const std::string& format = {},
               const std::string& cityName = {});
  void SetupWithEndless(const std::string& rewardName, int minutes);
  void SetupChefCardIngredient(const std::string& name, int count, const std::string& format);
  /// Half a ticket, as a first tier drops, reads "0.5", never "0".
  void SetupChestsTicket(const std::string& chestName, float amount, const std::string& format);
  /// An avatar or frame the player does not have a picture of leaves the slot free.
  void SetupAvatar(const AvatarId& avatar);
  void SetupAvatar(const AvatarFrame& frame);
  /// Frames are shown through SetupAvatar; a caller that asks for the frame alone gets nothing.
  void SetupAvatarFrame() {}
  void ResetRewards();
  void ResetAndHideReward();

  Ref<Image> Icon;
  ViewModelType Type{};
  /// The name the slot was set up with ("Real", a booster's), so that a card can tell its icons apart.
  std::string RewardName;

 private:
  void SetIcon(const Sprite& icon);
  void SetIconOfCity(const std::string& cityName);
  void SetIconByName(const std::string& name);
  void SetPortrait(const Sprite& picture);
  /// "?" for a count of one or less, where the slot hides it.
  std::string CountText(int count) const;
  void SetCount(int count, const std::string& format);
  void SetActiveCount(bool active);
  void ShowWithHolder(Text& label, bool active);
  void CompleteSetup();

  Ref<Text> _count, _endlessDuration;
  Ref<Image> _typeBadge;
  bool _overrideIcon = true, _hideCounter = false, _showUnknownValue = false;
  bool _setup = false;
};

/// Owns slots, and hands out the free ones.
class IObtainRewardItem {
 public:
  virtual ~IObtainRewardItem() = default;

  /// The one meant for that kind of reward.
  virtual Ref<RewardItem> GetRewardItem(std::string_view kind) const = 0;
  virtual Ref<RewardItem> GetFirstAvailableRewardItem() const = 0;
  virtual Ref<RewardItem> GetLastAvailableRewardItem() const = 0;
  virtual Ref<RewardItem> GetChestRewardItem() const { return GetFirstAvailableRewardItem(); }
};
