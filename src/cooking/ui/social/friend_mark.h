#pragma once

#include <optional>

#include <map>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/ui/social/mark_direction.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "ids/sub_level_id.h"

class Button;
class Text;
class UserView;
struct ATT_PolicyChange;
struct State_Friend_Updated;

/// One or more friends on the map; with several, their pictures take turns after each tooltip.
class FriendMark final : public Component {
 public:
  /// Seconds that a tooltip stays before it hides by itself.
  static constexpr float AutoHideTime = 2.0f;
  static constexpr float AnimationTime = 0.2f;

  /// The mark's view for one direction.
  struct MarkHolder {
    MarkDirection Direction = MarkDirection::TopLeft;
    Ref<UserView> View;
    Ref<Button> TooltipButton;
    Ref<Text> TooltipText;
    /// Shown while the mark holds more than one user.
    Ref<SceneObject> MultiUser;
    /// Where the tooltip stands over its pin, for it to come back to after it was slid onto the screen.
    std::optional<Vector3> TooltipHome;

    void Describe(Fields& f);
    void PutTooltipHome();
  };

  void Describe(Fields& f) override;

  void Init(MarkDirection direction);
  void AddUser(const std::string& userId);
  void RemoveUser(const std::string& userId);
  void Deinit();
  bool IsEmpty() const { return UserIds.empty(); }
  bool HasMultipleUsers() const { return UserIds.size() > 1; }
  void OnTooltipClick();
  bool IsTooltipShown() const { return _tooltipShown; }
  bool IsInAnimation() const { return _inAnimation; }

  std::vector<MarkHolder> Holders;
  bool Inited = false;
  std::vector<std::string> UserIds;
  std::string CurrentUser;

 private:
  void OnDisable() override;
  void ShowUser(const std::string& userId);
  void ShowTooltip();
  void HideTooltip();
  void ResetTooltip();

  MarkHolder* _currentHolder = nullptr;
  bool _tooltipShown = false, _inAnimation = false;
  TweenSequence _seq;
};

/// The friends' marks of a map, each friend on one mark; the first template mark is the model for more.
class Base_Friend_Pool : public Component {
 public:
  /// For testers' tools: invented friends fill the map.
  static bool TestMode;

  void Describe(Fields& f) override;

  /// Only with a friends' login.
  void UpdateFriends();
  void AddUserMark(const std::string& userId, const Ref<FriendMark>& mark);
  void TryRemoveUserMark(const std::string& userId);
  Ref<FriendMark> GetOrCreateMark();
  Ref<FriendMark> FindUserMark(const std::string& userId) const;

  std::vector<Ref<FriendMark>> Marks;

 protected:
  virtual const OrderedMap<std::string, SubLevelId>& FindProgress() = 0;
  virtual void UpdateFriend(const std::string& userId, const LevelId& level) = 0;
  virtual void FakeUpdateAll() = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void OnFriendUpdated(const State_Friend_Updated& e);
  void OnPolicyChange(const ATT_PolicyChange& e);

  std::map<std::string, Ref<FriendMark>> _activeMarksByUser;
};
