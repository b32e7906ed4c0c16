/*
 * Holds the logic of the profile's small records: names and pictures, options, tutorial flags,
 * opened mails and promotion state. Each Describe ties members to their names in the save, while
 * the other methods change the members in place and keep their rules, such as capped counters, no
 * picture owned twice and no mail id stored twice.
 */
#include "boot/profile/profile_records.h"

#include <algorithm>

#include "base/fields.h"
#include "social/guild_chat.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr int MaxChangeCount = 999;
constexpr int BuiltInImages[] = {0, 35, 36, 37};

// Caps before adding, so the sum cannot pass 999: 998 gives 998 + 1 = 999, and 999 is first
// lowered to 998 and gives 999 again. A stored value above the cap also comes back to 999.
void CountChange(ReactiveProperty<int>& count) { count = std::min(count.Value(), MaxChangeCount - 1) + 1; }

}  // namespace

void ProfileDataLocal::Describe(Fields& f) {
  f("NickName", NickName);
  f("Profile", Profile);
  f("nickNameChangeCount", nickNameChangeCount);
  f("ProfileImageList", ProfileImageList);
  f("RecentProfileImageList", RecentProfileImageList);
  f("profileChangeCount", profileChangeCount);
}

void ProfileDataLocal::SetNickName(const std::string& name, bool countsAsChange) {
  NickName = name;
  if (countsAsChange) AddNickNameChangeCount();
  // Chat gets the new name whether or not the change is counted.
  ChatController::ChangeNickName(name);
}

void ProfileDataLocal::AddNickNameChangeCount() { CountChange(nickNameChangeCount); }

void ProfileDataLocal::SetProfileImage(int index) {
  Profile = index;
  CountChange(profileChangeCount);
}

bool ProfileDataLocal::ContainsProfileImage(int index) const {
  // Built-in pictures count as owned although ProfileImageList does not hold them.
  return std::ranges::count(BuiltInImages, index) > 0 || ProfileImageList.Contains(index);
}

void ProfileDataLocal::AddProfileImage(const std::vector<int>& indexes) {
  if (indexes.size() == 1) return AddProfileImage(indexes.front(), true);
  // Marking is off here because SetRecentProfileList then appends the whole batch; marking in both
  // places would list a new picture twice.
  for (const int index : indexes) AddProfileImage(index, false);
  SetRecentProfileList(indexes);
}

void ProfileDataLocal::AddProfileImage(int index, bool markAsRecent) {
  // An owned or built-in picture leaves both lists as they are.
  if (ContainsProfileImage(index)) return;
  ProfileImageList.Add(index);
  if (markAsRecent) RecentProfileImageList.Add(index);
}

void ProfileDataLocal::SetRecentProfileList(const std::vector<int>& indexes) {
  for (const int index : indexes) RecentProfileImageList.Add(index);
}

void SettingsLocal::Describe(Fields& f) {
  f("OptionSoundEffect", OptionSoundEffect);
  f("OptionBGM", OptionBGM);
  f("OptionHaptic", OptionHaptic);
  f("SelectedLanguage", SelectedLanguage);
  f("OptionNotification_Wheat", OptionNotification_Wheat);
  f("OptionNotification_Energy", OptionNotification_Energy);
  f("FirstUnLockEnergy", FirstUnLockEnergy);
}

void GameLockSetting::Describe(Fields& f) {
  f("TaskUnlock", TaskUnlock);
  f("MapButton", MapButton);
  f("ProfileTutorialComplete", ProfileTutorialComplete);
  f("Freeze", Freeze);
  f("ChestTutorialComplete", ChestTutorialComplete);
  f("TaskButton", TaskButton);
  f("FirstQuicklySeed", FirstQuicklySeed);
  f("FirstUnlockSevenReward", FirstUnlockSevenReward);
  f("FirstPopRookies", FirstPopRookies);
  f("FirstPopLimits", FirstPopLimits);
}

void PostProcessDataLocal::Describe(Fields& f) { f("WreckShipQuestRollback", WreckShipQuestRollback); }

void SimpleMail::Describe(Fields& f) {
  f("Id", Id);
  f("ExpiredDateTicks", ExpiredDateTicks);
  f("RewardType", RewardType);
}

void MailDataLocal::Describe(Fields& f) { f("Mid", Mid); }

SimpleMail* MailDataLocal::GetMid(int id) {
  // The result points into the vector, so it must not be kept across AddMid, which may move or
  // erase elements.
  const auto found = std::ranges::find(Mid, id, &SimpleMail::Id);
  return found == Mid.end() ? nullptr : &*found;
}

void MailDataLocal::AddMid(int id, int64_t expiredDateTicks, MailRewardType type) {
  // A known id returns before the clean-up too, and keeps its first expiry and reward type.
  if (ContainsMid(id)) return;
  Mid.push_back({id, expiredDateTicks, type});
  const int64_t now = AppUtils::GetGameTime().Ticks();
  // Runs after the insertion, so a mail that arrives already expired is dropped at once. One that
  // expires exactly now stays until a later call.
  std::erase_if(Mid,
                [now](const SimpleMail& mail) { return mail.ExpiredDateTicks != 0 && mail.ExpiredDateTicks < now; });
}

void MailDataLocal::AddMidReward(int id, MailRewardType type) {
  // An id that was never added, or has been forgotten since, is ignored.
  if (SimpleMail* mail = GetMid(id)) mail->RewardType = type;
}

void VelkasDataLocal::Describe(Fields& f) {
  f("ShownUrls", ShownUrls);
  f("ClaimReward", ClaimReward);
}
