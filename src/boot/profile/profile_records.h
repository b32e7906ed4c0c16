#pragma once

// The small records of the profile that belong to no larger feature.

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/reactive_collection.h"
#include "base/reactive_property.h"

class Fields;

/// The player's name and picture.
struct ProfileDataLocal {
  void Describe(Fields& f);

  void SetNickName(const std::string& name, bool countsAsChange);
  void AddNickNameChangeCount();
  void SetProfileImage(int index);
  bool ContainsProfileImage(int index) const;
  void AddProfileImage(const std::vector<int>& indexes);
  void AddProfileImage(int index, bool markAsRecent);
  void SetRecentProfileList(const std::vector<int>& indexes);
  void ClearRecentProfileList() { RecentProfileImageList.Clear(); }

  ReactiveProperty<std::string> NickName;
  /// The chosen picture.
  ReactiveProperty<int> Profile;
  ReactiveProperty<int> nickNameChangeCount;
  /// The pictures owned beyond the built-in ones.
  ReactiveCollection<int> ProfileImageList;
  /// Those gained since the new-picture popup last showed.
  ReactiveCollection<int> RecentProfileImageList;
  ReactiveProperty<int> profileChangeCount;
};

/// The player's options.
struct SettingsLocal {
  void Describe(Fields& f);

  ReactiveProperty<bool> OptionSoundEffect{true};
  ReactiveProperty<bool> OptionBGM{true};
  ReactiveProperty<bool> OptionHaptic{true};
  /// Empty until the player has chosen.
  std::string SelectedLanguage;
  ReactiveProperty<bool> OptionNotification_Wheat;
  ReactiveProperty<bool> OptionNotification_Energy;
  bool FirstUnLockEnergy = false;
};

/// What the tutorials have unlocked, and which first-time popups are still to come.
struct GameLockSetting {
  void Describe(Fields& f);

  bool TaskUnlock = false;
  bool MapButton = false;
  bool ProfileTutorialComplete = false;
  bool Freeze = false;
  bool ChestTutorialComplete = false;
  bool TaskButton = false;
  bool FirstQuicklySeed = true;
  bool FirstUnlockSevenReward = true;
  bool FirstPopRookies = true;
  bool FirstPopLimits = true;
};

/// One-time repairs that have run.
struct PostProcessDataLocal {
  void Describe(Fields& f);

  bool WreckShipQuestRollback = false;
};

NAMED_ENUM(MailRewardType, None, HasReward, Received);

/// A server mail that the player has opened.
struct SimpleMail {
  void Describe(Fields& f);

  int Id = 0;
  /// Local time; 0 never expires.
  int64_t ExpiredDateTicks = 0;
  MailRewardType RewardType = MailRewardType::None;
};

/// The mails already opened and claimed.
struct MailDataLocal {
  void Describe(Fields& f);

  SimpleMail* GetMid(int id);
  bool ContainsMid(int id) { return GetMid(id) != nullptr; }
  /// Also forgets the mails that have expired.
  void AddMid(int id, int64_t expiredDateTicks, MailRewardType type);
  void AddMidReward(int id, MailRewardType type);

  std::vector<SimpleMail> Mid;
};

/// The player's part in the promotion of other games.
struct VelkasDataLocal {
  void Describe(Fields& f);

  std::vector<std::string> ShownUrls;
  /// 0: no link opened yet; 1: the reward waits; 2: it has been granted.
  int ClaimReward = 0;
};
