/*
 * Builds the requests to the command service and turns its replies into game objects. A request
 * fixes its address on construction, and the `Describe` methods pair the names used on the wire
 * with members. For mails, `ParseMessageList` walks the described `Mails` and builds each
 * `Message` with `InLanguage` for its texts and `ParseMessageRewards` for its rewards. The sample
 * mails fill `LoginResponse::FakeMessage` without any request.
 */
#include "backend/channel/packets.h"

#include "backend/environment.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/localization/localization.h"

namespace {

std::string Command(const char* path) { return Defines::Environment().CommandUrl + path; }

/// A week, in seconds.
constexpr int SampleExpiry = 604800;

struct SampleMail {
  const char* Subject;
  const char* Body;
  std::vector<MessageReward> Rewards;
};

// `SetDummyData` to `SetDummyData7` pick entries 0 to 6 by position, so a new entry belongs at the
// end. Inserting one earlier shifts the mails that the later methods yield.
const SampleMail SampleMails[] = {
    {"Welcome gift", "A little something to start with.", {{"1001", 100}}},
    {"Weekend treat", "Enjoy the weekend!", {{"1001", 100}, {"1002", 5}}},
    {"Sorry for the wait", "Thank you for your patience.", {{"1002", 10}}},
    {"Festival coins", "The festival is on!", {{"1001", 300}}},
    {"Chef's thanks", "For all your hard work.", {{"1001", 100}, {"1003", 1}}},
    {"Empty envelope", "This one carries no reward.", {}},
    {"Big bundle", "Many rewards in one mail.", {{"1001", 500}, {"1002", 20}, {"1003", 2}}},
};

// A key without a translation is shown as itself.
std::string Term(std::string_view key) { return Localization::Find(key).value_or(std::string(key)); }

// The inner `GetOr` finds the English text, which the outer one falls back on when the wanted
// language is missing.
std::string InLanguage(const std::optional<GetMailsResponse::Texts>& texts, std::string_view languageCode) {
  if (!texts) throw FormatException("A mail has no title or no description.");
  return texts->GetOr(languageCode, texts->GetOr("en"));
}

}  // namespace

VersionRequest::VersionRequest(std::string countryCode)
    : IRequest(Command("version")), CountryCode(std::move(countryCode)) {}

void VersionRequest::Describe(Fields& f) {
  f("country_code", CountryCode);
  // The override replaces the base's `Describe`, so whatever the base describes is lost unless it
  // is called here.
  IRequest::Describe(f);
}

void VersionResponse::Describe(Fields& f) {
  f("specVersion", SpecVersion);
  f("languageVersion", LanguageVersion);
  f("optionData", OptionData);
  Recv::Describe(f);
}

// Both bounds are exclusive. With a minimum of "100" and a maximum of "120", version 90 gives
// `ForceUpdate`, 100 and 119 give `OfferUpdate`, and 120 gives `None`. The minimum comes first
// because a version below it is normally below the maximum too. An unreadable bound counts as 0,
// and no version from 0 up is below that.
VersionCheckResult VersionResponse::GetVersionCheckResult(int currentVersion) const {
  const auto isBelow = [&](const std::string& bound) { return currentVersion < ParseInt(bound); };
  if (isBelow(OptionData.VersionAosMin)) return VersionCheckResult::ForceUpdate;
  return isBelow(OptionData.VersionAosMax) ? VersionCheckResult::OfferUpdate : VersionCheckResult::None;
}

int VersionResponse::ParseInt(std::string_view text) { return Strings::TryParseInt(text).value_or(0); }

void MessageReward::Describe(Fields& f) {
  f("id", Id);
  f("cnt", Count);
}

GetMailsRequest::GetMailsRequest() : IRequest(Command("redeem/mail")) {}

void GetMailsResponse::CRMRedeemPayloadData::Describe(Fields& f) {
  f("id", Id);
  f("amount", Amount);
}

std::string GetMailsResponse::CRMRedeemPayloadData::ToString() const {
  return Format("id: {0}, amount: {1}", Id, Amount);
}

void GetMailsResponse::RedeemGiftData::Describe(Fields& f) {
  f("id", ID);
  f("amount", Amount);
  f("duration", Duration);
  f("end_time", EndTime);
  f("switch", Switch);
  f("top_switch", TopSwitch);
  f("product", Product);
  f("redeemNotifType", NotifyType);
  f("payload", Payloads);
  f("ingame_title", Titles);
  f("ingame_description", Descriptions);
}

// Payloads take precedence: once there is one, `Product` and `Amount` are ignored. Without
// payloads the result has exactly one entry, even if `Product` is empty.
std::vector<MessageReward> GetMailsResponse::ParseMessageRewards(const RedeemGiftData& mail) {
  if (mail.Payloads.empty()) return {{mail.Product, mail.Amount}};
  std::vector<MessageReward> rewards;
  for (const auto& [id, amount] : mail.Payloads) rewards.push_back({id, amount});
  return rewards;
}

void GetMailsResponse::Describe(Fields& f) {
  f("mails", Mails);
  Recv::Describe(f);
}

// Keeps the order of `Mails` and drops none: a mail with `Switch` off is still listed, with the
// flag copied for the caller to act on. One mail that throws costs the whole list. `IsRead` keeps
// its default of 0.
std::vector<Message> GetMailsResponse::ParseMessageList(std::string_view languageCode) const {
  std::vector<Message> messages;
  for (const RedeemGiftData& mail : Mails) {
    messages.push_back({
        .Umid = mail.ID,
        .Sender = 1,
        .ExpireDate = DateTime::Parse(mail.EndTime),
        .MessageType = 1,
        .Mid = mail.ID,
        .Subject = InLanguage(mail.Titles, languageCode),
        .Body = InLanguage(mail.Descriptions, languageCode),
        .RewardInfo = ParseMessageRewards(mail),
        .Switch = mail.Switch,
        .TopSwitch = mail.TopSwitch,
    });
  }
  return messages;
}

TryGetMailRequest::TryGetMailRequest(int umid) : IRequest(Command("message/reward")), Umid(umid) {}

void TryGetMailRequest::Describe(Fields& f) {
  f("umid", Umid);
  IRequest::Describe(f);
}

void TryGetMailResponse::Describe(Fields& f) {
  f("data", Data);
  Recv::Describe(f);
}

// The platform ids go to the base, which is why this request needs no `Describe` of its own.
DeleteAccountRequest::DeleteAccountRequest(const LoginPlatformId& platformIds)
    : IRequest(Command("user/deleteAccount"), platformIds) {}

ChangeUserGroupRequest::ChangeUserGroupRequest(int group) : IRequest(Command("user/changeUserGroup")), Group(group) {}

void ChangeUserGroupRequest::Describe(Fields& f) {
  f("group", Group);
  IRequest::Describe(f);
}

void ChangeUserGroupResponse::Describe(Fields& f) {
  f("error", Error);
  Recv::Describe(f);
}

void LoginResponse::Message::Describe(Fields& f) {
  f("umid", Umid);
  f("sender", Sender);
  f("expire_date", ExpireDate);
  f("message_type", MessageType);
  f("isRead", IsRead);
  f("mid", Mid);
  f("subject", Subject);
  f("message", Body);
  f("rewardInfo", RewardInfo);
}

// `index` must be a position in `SampleMails`. Every field is overwritten, so one object can be
// filled repeatedly.
void LoginResponse::FakeMessage::SetSample(int index) {
  const SampleMail& sample = SampleMails[index];
  // Ids start at 1: index 2 gives 3 for both.
  Umid = Mid = index + 1;
  Sender = 1;
  ExpireDate = SampleExpiry;
  MessageType = 1;
  IsRead = 0;
  Subject = sample.Subject;
  Body = sample.Body;
  RewardInfo = sample.Rewards;
}

void LoginResponse::FakeMessage::SetUpdateData() {
  // A negative id cannot clash with the samples, which use 1 to 7.
  Umid = Mid = -4;
  Sender = 1;
  ExpireDate = 0;
  MessageType = 1;
  IsRead = 0;
  Subject = Term("MailBox_Firstmail_title");
  Body = Term("MailBox_Firstmail_desc");
  // The object may have held a sample before, whose rewards would otherwise stay on this mail.
  RewardInfo.clear();
}
