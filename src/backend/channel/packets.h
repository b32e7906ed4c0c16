#pragma once

// The requests and replies of the command service.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/channel/network_controller.h"
#include "backend/channel/option_data.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/ordered_map.h"

struct VersionRequest final : IRequest {
  explicit VersionRequest(std::string countryCode);
  void Describe(Fields& f) override;

  std::string CountryCode;
};

NAMED_ENUM(VersionCheckResult, None, OfferUpdate, ForceUpdate);

struct VersionResponse : Recv {
  void Describe(Fields& f);
  /// A bound that is missing or no number asks for nothing.
  VersionCheckResult GetVersionCheckResult(int currentVersion) const;
  /// 0 for a text that is no whole number.
  static int ParseInt(std::string_view text);

  /// The version of the game-data table to load.
  int SpecVersion = 0;
  int LanguageVersion = 0;
  ResOptionData OptionData;
};

struct MessageReward {
  void Describe(Fields& f);
  bool operator==(const MessageReward&) const = default;

  /// A reward item's key, or a currency's number.
  std::string Id;
  int Count = 0;
};

/// One mail, as the mailbox holds it.
struct Message {
  int Umid = 0;
  int Sender = 0;
  /// UTC.
  DateTime ExpireDate;
  int MessageType = 0;
  int IsRead = 0;
  int Mid = 0;
  std::string Subject;
  std::string Body;
  std::vector<MessageReward> RewardInfo;
  /// Listed in the mailbox.
  bool Switch = false;
  /// Pinned above the others.
  bool TopSwitch = false;
};

struct GetMailsRequest final : IRequest {
  GetMailsRequest();
};

struct GetMailsResponse : Recv {
  NAMED_MEMBER_ENUM(RedeemNotifyType, AUTO, MANUAL);
  /// By language code.
  using Texts = OrderedMap<std::string, std::string>;

  struct CRMRedeemPayloadData {
    void Describe(Fields& f);
    std::string ToString() const;
    void SetAmount(int amount) { Amount = amount; }

    std::string Id;
    int Amount = 0;
  };

  struct RedeemGiftData {
    void Describe(Fields& f);

    int ID = 0;
    /// With `Product`, the reward of a mail that has no payloads.
    int Amount = 0;
    int Duration = 0;
    std::string EndTime;
    bool Switch = false;
    bool TopSwitch = false;
    std::string Product;
    RedeemNotifyType NotifyType = RedeemNotifyType::AUTO;
    std::vector<CRMRedeemPayloadData> Payloads;
    std::optional<Texts> Titles;
    std::optional<Texts> Descriptions;
  };

  static std::vector<MessageReward> ParseMessageRewards(const RedeemGiftData& mail);

  void Describe(Fields& f);
  /// In that language, else in English. Throws `FormatException` if any mail lacks its date or its texts.
  std::vector<Message> ParseMessageList(std::string_view languageCode) const;

  std::vector<RedeemGiftData> Mails;
};

struct TryGetMailRequest final : IRequest {
  explicit TryGetMailRequest(int umid);
  void Describe(Fields& f) override;

  int Umid;
};

struct TryGetMailResponse : Recv {
  struct Rewards {
    void Describe(Fields& f) { f("rewardInfo", RewardInfo); }
    std::vector<MessageReward> RewardInfo;
  };

  void Describe(Fields& f);

  Rewards Data;
};

struct DeleteAccountRequest final : IRequest {
  explicit DeleteAccountRequest(const LoginPlatformId& platformIds);
};

struct DeleteAccountResponse : Recv {};

struct ChangeUserGroupRequest final : IRequest {
  explicit ChangeUserGroupRequest(int group);
  void Describe(Fields& f) override;

  int Group;
};

struct ChangeUserGroupResponse : Recv {
  void Describe(Fields& f);

  int Error = 0;
};

struct LoginResponse : Recv {
  /// A mail as it travels.
  struct Message {
    void Describe(Fields& f);

    int Umid = 0;
    int Sender = 0;
    int64_t ExpireDate = 0;
    int MessageType = 0;
    int IsRead = 0;
    int Mid = 0;
    std::string Subject;
    std::string Body;
    std::vector<MessageReward> RewardInfo;
  };

  /// Sample mails, for trying the mailbox out without a service.
  struct FakeMessage : Message {
    void SetDummyData() { SetSample(0); }
    void SetDummyData2() { SetSample(1); }
    void SetDummyData3() { SetSample(2); }
    void SetDummyData4() { SetSample(3); }
    void SetDummyData5() { SetSample(4); }
    void SetDummyData6() { SetSample(5); }
    void SetDummyData7() { SetSample(6); }
    /// The welcome mail, in the player's language; it never expires.
    void SetUpdateData();

   private:
    void SetSample(int index);
  };

  /// The shop's daily cap.
  struct Group {
    void Describe(Fields& f) { f("maxPurchasedPriceDaily", MaxPurchasedPriceDaily); }
    int MaxPurchasedPriceDaily = 0;
  };
};

/// A guild chat package that the player has received.
struct GetRewardPacks {
  void Describe(Fields& f) { f("key", Key); }
  std::string Key;
};
