/*
 * Keeps the delivered mails and the count of open ones in one global state, so both outlast any
 * single controller. SetMailList fills the list, the constructor or SetMailList matches it with
 * the profile's records, and CheckMailCount turns the result into dots and a number. Callers edit
 * the list in place through MailDatas(), so CheckMailCount has to run after such an edit.
 */
#include "lobby/mail/mail_box_controller.h"

#include <algorithm>
#include <memory>

#include "backend/channel/packets.h"
#include "base/format.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "engine/localization/localization.h"
#include "framework/log/debug.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/widgets/notification.h"
#include "utils/lobby/game_time.h"

namespace {

struct MailState {
  std::optional<std::vector<MailBoxData>> Mails;
  std::unique_ptr<ReactiveProperty<int>> Count;
};

MailState& State() { return Global<MailState>(); }

// Null when no user is loaded or the mail has no record; the callers that set IsReceived take a
// record as proof of opening.
const SimpleMail* LocalRecord(int serverId) {
  const auto user = UserData::Instance();
  return user ? user->MailDataLocal->GetMid(serverId) : nullptr;
}

const LobbyController<MailBoxController> Bound{LobbySlot::MailBoxController};

}  // namespace

MailBoxController::MailBoxController(Container&) {
  if (MailDatas()) {
    for (MailBoxData& mail : *MailDatas()) {
      if (!mail.IsReceived && LocalRecord(mail.UniqueServerID)) mail.IsReceived = true;
    }
  }
  // The count exists from here on even before the mail has come, so that the lobby's views can follow it.
  CheckMailCount();
}

std::optional<std::vector<MailBoxData>>& MailBoxController::MailDatas() { return State().Mails; }

ReactiveProperty<int>* MailBoxController::MailCount() { return State().Count.get(); }

void MailBoxController::SetMailList(const GetMailsResponse& response) {
  std::vector<MailBoxData> mails;
  try {
    // Thrown inside the try, so a refused answer and a parse error end the same way: logged, with
    // any mails parsed so far dropped.
    if (!response.Result()) throw FormatException("The mails were not delivered.");
    for (const Message& message : response.ParseMessageList(Localization::LanguageCode())) mails.emplace_back(message);
  } catch (const Exception& error) {
    Debug::LogError("登录邮件数据加载错误");
    mails.clear();
  }
  std::ranges::stable_sort(mails, std::greater{}, &MailBoxData::UniqueID);
  // Assigned even when empty: a present but empty list means the answer was handled, an absent one
  // that it was not.
  MailDatas() = std::move(mails);
  // The boot does not wait for the mail, so the lobby may be open already: it counts the new list at once. At the
  // title the lobby to come does it, with its own profile's records.
  if (SceneGame::Exist()) {
    for (MailBoxData& mail : *MailDatas()) {
      if (!mail.IsReceived && LocalRecord(mail.UniqueServerID)) mail.IsReceived = true;
    }
    CheckMailCount();
  }
}

// Replaces the entry with the same UniqueID; a mail that is not in the list is not added.
void MailBoxController::SetMail(const MailBoxData& mail) {
  if (MailDatas()) {
    const auto found = std::ranges::find(*MailDatas(), mail.UniqueID, &MailBoxData::UniqueID);
    if (found != MailDatas()->end()) *found = mail;
  }
  CheckMailCount();
}

void MailBoxController::CheckMailCount() {
  if (!State().Count) State().Count = std::make_unique<ReactiveProperty<int>>(0);
  const int64_t now = AppUtils::GetGameTime().Ticks();
  // The count was created above, so MailCount() is valid from here on even without a list.
  if (!MailDatas()) return;
  int open = 0;
  for (MailBoxData& mail : *MailDatas()) {
    if (!mail.IsReceived && mail.HasExpiry() && now >= mail.ExpiredDateTicks) mail.IsReceived = true;
    Notification& dot = NotificaionController::Instance().Find(Format("root/mail/{0}", mail.UniqueServerID));
    const SimpleMail* record = LocalRecord(mail.UniqueServerID);
    const MailRewardType kind = record                ? record->RewardType
                                : mail.CheckHasItem() ? MailRewardType::HasReward
                                                      : MailRewardType::None;
    // Unread gives a red dot; read with rewards unclaimed gives the greed dot; read with nothing
    // to claim, or with a record saying Received, gives none.
    const bool waiting = kind == MailRewardType::HasReward;
    dot.SetType(mail.IsReceived && waiting ? NotificationType::greed : NotificationType::red);
    dot.SetValue(!mail.IsReceived || waiting);
    if (!mail.IsReceived && mail.HasExpiry() && mail.ExpiredDateTicks > now) ++open;
  }
  *State().Count = open;
}

// The count object stays and keeps its last value, so views that follow it are not cut off.
void MailBoxController::CleanUp() { MailDatas().reset(); }

void MailBoxController::Debug_ClearMail() {
  if (const auto user = UserData::Instance()) user->MailDataLocal->Mid.clear();
  if (MailDatas()) {
    for (MailBoxData& mail : *MailDatas()) mail.IsReceived = false;
  }
  CheckMailCount();
}

// The id is matched against UniqueServerID, not UniqueID. Negative minutes put the expiry in the
// past, and the recount then marks the mail as read.
void MailBoxController::Debug_SetMailTime(int id, int minutes) {
  const int64_t ticks = AppUtils::GetGameTime().AddMinutes(minutes).Ticks();
  if (const auto user = UserData::Instance()) {
    if (SimpleMail* record = user->MailDataLocal->GetMid(id)) record->ExpiredDateTicks = ticks;
  }
  if (MailDatas()) {
    for (MailBoxData& mail : *MailDatas()) {
      if (mail.UniqueServerID == id) mail.ExpiredDateTicks = ticks;
    }
  }
  CheckMailCount();
}
