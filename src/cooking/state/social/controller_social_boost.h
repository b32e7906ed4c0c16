#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"

struct State_Friend_Updated;
struct UserInfo;

/// One who can be called: a friend, or the game's own chef.
struct SocialBoostInfo {
  std::string UserId;
  bool IsChef = false;
};

/// The friends who can be called to help in a lost level: each usable friend once a day, and the chef once.
class Controller_Social_Boost final : public Controller_State<Controller_Social_Boost> {
 public:
  /// The day's refresh is looked at on frames that are a multiple of this.
  static constexpr int UpdateFramePeriod = 487;

  struct State {
    int LastUpdateDay = 0;
    /// The day's usable friends; true once called.
    OrderedMap<std::string, bool> State_Friends;
    bool IsChefUsed = false;
    std::optional<SocialBoostInfo> SelectedFriend;
    std::optional<SocialBoostInfo> UsedFriend;
  };

  using Controller_State::Controller_State;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Update() override;

  /// Switched on and a friends' login.
  bool IsAvailable() const;
  int Count() const;
  bool NeedToUpdate() const;
  std::vector<UserInfo> Friends() const;
  const SocialBoostInfo* GetSelectedInfo() const { return _state.SelectedFriend ? &*_state.SelectedFriend : nullptr; }
  /// Picks who comes next: a friend at random, else the chef while unused; none when neither is left.
  const SocialBoostInfo* SelectInfo();
  /// Spends the friend who was called.
  void UseSelectedInfo();
  /// Who came last; none means the chef.
  const SocialBoostInfo* UsedFriend() const { return _state.UsedFriend ? &*_state.UsedFriend : nullptr; }
  /// Spends everyone for the day.
  void ResetCount();
  void UpdateFriends();

  const State& GetState() const { return _state; }

 private:
  std::string SelectRandomFriend() const;
  void FireCountChange() const;
  void OnFriendUpdated(const State_Friend_Updated& e);
  void SaveAll();

  State _state;
};
