#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum.h"
#include "boot/profile/profile_records.h"

struct Message;
struct MessageReward;

NAMED_ENUM(MailType, Normal = 0, DetailedItem = 1, Item = 2, RequestFriend = 3, FriendGift = 4);
NAMED_ENUM(DummyType, Normal = 0, Firstmail = 1, Dummy = 99);

/// One of the server's mails as the mailbox shows it.
struct MailBoxData {
  MailBoxData() = default;
  explicit MailBoxData(const Message& message);

  /// Keeps the rewards in order, under the lobby's own names for the currencies.
  void SetRewardInfos(const std::vector<MessageReward>& rewards);
  bool CheckHasItem() const { return !ItemKeyList.empty(); }
  /// From the profile's record of the mail, which opening it creates.
  MailRewardType GetRewardType() const;
  void SetRewardType(MailRewardType type) const;
  std::vector<int> GetItemCountList() const;
  bool HasExpiry() const { return ExpiredDateTicks != 0; }

  int UniqueID = 0;
  int UniqueServerID = 0;
  int SenderID = 0;
  std::string Title;
  std::string Message;
  /// Local time; 0 never expires.
  int64_t ExpiredDateTicks = 0;
  /// Opened.
  bool IsReceived = false;
  std::vector<std::string> ItemKeyList;
  std::vector<int64_t> ItemCountList;
  bool Switch = false;
  bool TopSwitch = false;
  ::MailType MailType = MailType::Item;
  ::DummyType DummyType = DummyType::Normal;
};
