/*
 * Turns a server message into the lobby's mail and reads or writes the reward state kept for it in
 * the profile.
 */
#include "lobby/mail/mail_box_data.h"

#include "backend/channel/packets.h"
#include "base/exception.h"
#include "boot/profile/user_data.h"

// An unset expiry date becomes 0, which HasExpiry reads as none; any other is moved by the local
// UTC offset before it becomes ticks.
MailBoxData::MailBoxData(const ::Message& message)
    : UniqueID(message.Umid),
      UniqueServerID(message.Mid),
      SenderID(message.Sender),
      Title(message.Subject),
      Message(message.Body),
      ExpiredDateTicks(message.ExpireDate == DateTime() ? 0 : (message.ExpireDate + Clock::UtcOffset()).Ticks()),
      IsReceived(message.IsRead == 1),
      Switch(message.Switch),
      TopSwitch(message.TopSwitch),
      MailType(static_cast<::MailType>(message.MessageType)) {
  SetRewardInfos(message.RewardInfo);
}

void MailBoxData::SetRewardInfos(const std::vector<MessageReward>& rewards) {
  ItemKeyList.clear();
  ItemCountList.clear();
  for (const MessageReward& reward : rewards) {
    // Skipped in both lists, so that key and count share an index: "1000" x50, "" x9, "77" x2
    // gives Coins 50 and "77" 2.
    if (reward.Id.empty()) continue;
    ItemKeyList.push_back(reward.Id == "1000"   ? "Coins"
                          : reward.Id == "1001" ? "Diamonds"
                          : reward.Id == "1002" ? "Energy"
                                                : reward.Id);
    ItemCountList.push_back(reward.Count);
  }
}

MailRewardType MailBoxData::GetRewardType() const {
  const SimpleMail* mail = UserData::Instance()->MailDataLocal->GetMid(UniqueServerID);
  if (!mail) throw InvalidOperationException("The mail has not been opened.");
  return mail->RewardType;
}

// Const because it changes the profile's record, not this copy.
void MailBoxData::SetRewardType(MailRewardType type) const {
  UserData::Instance()->MailDataLocal->AddMidReward(UniqueServerID, type);
}

std::vector<int> MailBoxData::GetItemCountList() const { return {ItemCountList.begin(), ItemCountList.end()}; }
