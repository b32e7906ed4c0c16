// The mailbox, "MailBox": the server's mails in tabs, unread and pinned first, each with its countdown; the detail of
// the chosen one with its rewards and the button that claims them once. Its button lives in the inbox side panel.

#include <algorithm>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/core/game_state.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "lobby/mail/mail_box_controller.h"
#include "lobby/mail/mail_box_detail_item.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/store_bubble.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/widgets/notification.h"
#include "lobby/ui/widgets/small_behaviours.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/view_db.h"

namespace {

/// Unread before read, then pinned before the rest; the others keep their order.
bool ComesBefore(const MailBoxData& a, const MailBoxData& b) {
  // Read pinned P, unread U and unread pinned V come out as V, U, P. Equal mails give false both
  // ways, as the sort needs.
  if (a.IsReceived != b.IsReceived) return !a.IsReceived;
  return a.TopSwitch && !b.TopSwitch;
}

// Whole minutes by integer division: 59 is shown in seconds, 125 as 2 minutes.
std::string TimeLeft(int seconds) {
  return seconds / 60 < 1 ? AppUtils::TermFormat("DurationInfo_Seconds", seconds)
                          : AppUtils::GetTwoDuration_Min(static_cast<float>(seconds / 60));
}

}  // namespace

class MailBoxPopup;

/// One mail in the list: its icon, title and time left; the selected look while it is the chosen one.
class MailBoxTab final : public Component {
 public:
  void Describe(Fields& f) override {
    f("obj_Bgs", _bgs).Required();
    f("img_TabIcon", _icon).Required();
    f("spr_TabIcon", _iconSprites).Required();
    f("txt_Title", _title).Required();
    f("txt_TitleSelected", _titleSelected).Required();
    f("txt_Time", _time).Required();
    f("txt_TimeSelected", _timeSelected).Required();
    f("btn", _button).Required();
    f("_uiNotification", _dot).Required();
  }
  void Inject(Container&) override {
    _button->OnClick.Add(this, [this] {
      // Reads the mail at click time, so one handler serves the tab through all its reuses.
      if (_data) _action(*_data);
    });
  }

  void SetAction(Action<const MailBoxData&> action) { _action = std::move(action); }
  const MailBoxData* Data() const { return _data ? &*_data : nullptr; }

  // Returns the tab to the popup's pool. Without data it counts as unused, and Select passes over
  // it.
  void Hide() {
    _data.reset();
    _dot->SetKey("");
    StopCountdown();
    GetObject().SetActive(false);
  }

  void Init(const MailBoxData& mail, Action<> onExpired) {
    // The tab's own copy: a later change in the controller's list, such as the opened mark, shows
    // here only after another Init.
    _data = mail;
    _onExpired = std::move(onExpired);
    // Named by the mail, so that a script can find it.
    GetObject().SetName(Format("Mail{0}", mail.UniqueServerID));
    _dot->SetKey(Format("root/mail/{0}", mail.UniqueServerID));
    _titleSelected->SetText(mail.Title);
    ClipTextWithEllipsisIfNeeded(*_title, mail.Title);
    SetView(false);
  }

  void SetView(bool selected) {
    _icon->SetSprite(_iconSprites.at(_data && _data->IsReceived ? 1 : 0));
    _bgs.at(0)->SetActive(!selected);
    _bgs.at(1)->SetActive(selected);
    _title->GetObject().SetActive(!selected);
    _titleSelected->GetObject().SetActive(selected);
    Holder(*_time).SetActive(!selected);
    Holder(*_timeSelected).SetActive(selected);
    // Has to come last: it moves the countdown to the text now visible, and hides that text's
    // holder again if the mail has no expiry.
    SetDurations(selected ? _timeSelected : _time);
  }

 private:
  void OnDestroy() override { StopCountdown(); }

  /// The time text's container, which holds its clock.
  static SceneObject& Holder(Text& text) {
    // A text without a parent stands for its own holder.
    const Ref<Transform>& parent = text.GetTransform().Parent();
    return parent ? parent->GetObject() : text.GetObject();
  }

  void StopCountdown() {
    _countdown.Cancel();
    _countdown = {};
  }

  void SetDurations(Ref<Text> text) {
    // At most one countdown runs per tab; without this the old one would go on writing to the
    // other text.
    StopCountdown();
    // The clock beside the text goes too: a mail that never ends has no time to show.
    Holder(*text).SetActive(_data && _data->HasExpiry());
    if (!_data || !_data->HasExpiry()) return;
    const TimeSpan left = DateTime(_data->ExpiredDateTicks) - AppUtils::GetGameTime();
    // The fraction is cut off and one added, so the countdown does not end before the expiry: 90.4
    // seconds left counts from 91. ReloadData then finds the mail expired and removes it.
    const int seconds = static_cast<int>(left.TotalSeconds()) + 1;
    // A mail long past its end shows zero and starts no countdown, so it does not trigger a reload
    // from here.
    text->SetText(TimeLeft(std::max(seconds, 0)));
    if (seconds >= 1) _countdown = Countdown(text, seconds);
  }

  Task<> Countdown(Ref<Text> text, int seconds) {
    for (int value = seconds; value >= 0; --value) {
      text->SetText(TimeLeft(value));
      // From 3 the text shows 3, 2, 1, 0 with three waits; nothing is waited for after the zero.
      if (value > 0) co_await Wait::Seconds(1);
    }
    if (SceneGame::Exist()) _onExpired();
  }

  /// Cuts a title that does not fit, letter by letter, and ends it with "...".
  static void ClipTextWithEllipsisIfNeeded(Text& text, const std::string& title) {
    const float width = text.GetTransform().Size().x;
    std::string clipped = title;
    text.SetText(clipped);
    // The full title is measured first, so one that fits stays untouched.
    if (text.PreferredWidth() <= width) return;
    while (!clipped.empty()) {
      do {
        clipped.pop_back();
      } while (!clipped.empty() && (static_cast<unsigned char>(clipped.back()) & 0xC0) == 0x80);
      text.SetText(clipped);
      if (text.PreferredWidth() <= width) break;
    }
    text.SetText(clipped + "...");
  }

  std::vector<Ref<SceneObject>> _bgs;
  Ref<Image> _icon;
  std::vector<Sprite> _iconSprites;
  Ref<Text> _title, _titleSelected, _time, _timeSelected;
  Ref<Button> _button;
  Ref<UINotification> _dot;
  std::optional<MailBoxData> _data;
  Action<const MailBoxData&> _action;
  Action<> _onExpired;
  Task<> _countdown;
};

REGISTER_COMPONENT(MailBoxTab);

void MailBoxDetailItem::Describe(Fields& f) {
  f("txt_Title", _title).Required();
  f("txt_Desc", _desc).Required();
  f("scroll_Desc", _scrollDesc).Required();
  // Not required, because the layout without rewards uses this component too. SetReward takes
  // _propItem as the sign of a reward layout, so a prefab that sets it must also have the scroll
  // view, the claim button and the claimed mark.
  f("btn_Claim", _claim);
  f("obj_Claimed", _claimed);
  f("scroll_Reward", _scrollReward);
  f("_propItem", _propItem);
  f("Bubble", _bubble);
}

void MailBoxDetailItem::Inject(Container&) {
  if (_claim) _claim->OnClick.Add(this, &MailBoxDetailItem::Click_ClaimReward);
}

void MailBoxDetailItem::SetInit(const MailBoxData& mail, bool hasRewards) {
  // A copy, so the layout does not depend on the list's storage when the claim comes later.
  _data = mail;
  if (auto* fading = dynamic_cast<TransitionText*>(_title.Get())) {
    fading->FadeTo(mail.Title);
  } else {
    _title->SetText(mail.Title);
  }
  _desc->SetText(mail.Message);
  // The layout is reused from mail to mail and would otherwise keep the scroll position of the
  // previous one.
  _scrollDesc->SetNormalizedPosition({1, 1});
  if (hasRewards) SetReward();
}

void MailBoxDetailItem::Click_ClaimReward() {
  // GetRewardType throws without a record; MailBoxDetail::SetInit adds one before it fills this
  // layout.
  if (!_data || _data->GetRewardType() != MailRewardType::HasReward) return;
  {
    // The mail's mark and its gifts reach the disk in one write.
    Group_Claim claim(GameState::Instance());
    // Once this says Received, a further click stops at the check above. It stays in the same
    // scope as the gifts so that both belong to one group.
    _data->SetRewardType(MailRewardType::Received);
    UIEventHandleManage::IssueReward(_data->ItemKeyList, _data->GetItemCountList(), "MailBox");
  }
  // The icons fly from the rewards into the bubble and wait there, so the player sees what was claimed; they go
  // home when the mailbox closes.
  if (_bubble) {
    std::vector<Ref<Transform>> from;
    for (const Ref<Image>& item : _items) {
      // The icons are pooled, so those left over from a mail with more rewards are inactive and
      // must not fly.
      if (item->GetObject().IsActiveSelf()) from.push_back(Ref(&item->GetTransform()));
    }
    _bubble->StoreOrb(_data->ItemKeyList, _data->GetItemCountList(), from);
  }
  // Fills the layout again from the same mail; SetReward now reads Received and swaps the button
  // for the claimed mark.
  SetInit(*_data, true);
  // With the record at Received, nothing waits any more and the mail's greed dot goes out.
  MailBoxController::CheckMailCount();
}

void MailBoxDetailItem::HideBubble() {
  if (_bubble) _bubble->CloseOrb();
}

void MailBoxDetailItem::SetReward() {
  if (!_data || !_data->CheckHasItem() || !_propItem) return;
  // All go off first, since the pool may be longer than this mail needs.
  for (const Ref<Image>& item : _items) item->GetObject().SetActive(false);
  const auto shown = UIEventHandleManage::UnifyRewradInfo(_data->ItemKeyList, _data->GetItemCountList());
  for (size_t i = 0; i < shown.size(); ++i) {
    // The pool grows one icon at a time: after a mail with two, a mail with three creates just the
    // one at index 2.
    if (i == _items.size()) _items.push_back(Instantiate(_propItem, Ref<Transform>(&_scrollReward->Content())));
    _items[i]->SetSprite(shown[i].Icon);
    _items[i]->GetObject().SetName(Format("Reward{0}", i));
    if (const Ref<Transform> count = _items[i]->GetTransform().Find("Count")) {
      if (const auto text = count->GetObject().GetComponent<Text>()) text->SetText(shown[i].Caption);
    }
    _items[i]->GetObject().SetActive(true);
  }
  // Read from the profile rather than from the mail, so a claim made in an earlier session still
  // shows as claimed.
  const bool received = _data->GetRewardType() == MailRewardType::Received;
  _claim->GetObject().SetActive(!received);
  _claimed->SetActive(received);
}

REGISTER_COMPONENT(MailBoxDetailItem);

/// Shows the chosen mail in the layout that fits it, and records it as opened.
class MailBoxDetail final : public Component {
 public:
  void Describe(Fields& f) override {
    f("mail_Reward", _reward).Required();
    f("mail_NoReward", _noReward).Required();
  }

  // Takes the entry of the controller's list by reference, so the opened mark set here is seen by
  // CheckMailCount and by the next sort.
  void SetInit(MailBoxData& mail) {
    // Must come before the layout is filled, because SetReward reads this record. It runs at every
    // showing, also after a claim, so the single claim depends on AddMid leaving the reward state
    // of an existing record alone.
    UserData::Instance()->MailDataLocal->AddMid(mail.UniqueServerID, mail.ExpiredDateTicks,
                                                mail.CheckHasItem() ? MailRewardType::HasReward : MailRewardType::None);
    mail.IsReceived = true;
    _reward->GetObject().SetActive(mail.CheckHasItem());
    _noReward->GetObject().SetActive(!mail.CheckHasItem());
    (mail.CheckHasItem() ? _reward : _noReward)->SetInit(mail, mail.CheckHasItem());
  }

  void HideBubble() { _reward->HideBubble(); }

 private:
  Ref<MailBoxDetailItem> _reward, _noReward;
};

REGISTER_COMPONENT(MailBoxDetail);

// Works directly on the controller's list and keeps just a pool of tabs and the id of the chosen
// mail. ReloadData rebuilds the tabs when the popup opens and when a tab's countdown ends; Select
// handles a click.
class MailBoxPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("_mailBoxTab", _mailBoxTab).Required();
    f("tab_scroll", _tabScroll).Required();
    f("obj_Nothing", _nothing).Required();
    f("obj_Have", _have).Required();
    f("_boxDetail", _boxDetail).Required();
  }

 protected:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    ReloadData();
  }

  void OnFinishedHide() override {
    BasePopup::OnFinishedHide();
    _boxDetail->HideBubble();
  }

 private:
  void ReloadData() {
    auto& mails = MailBoxController::MailDatas();
    if (!mails) {
      AppUtils::Error("邮件数据加载错误");
      return;
    }
    for (const Ref<MailBoxTab>& tab : _tabs) tab->Hide();
    const int64_t now = AppUtils::GetGameTime().Ticks();
    // Removes expired mails from the controller's list itself, not just from view, and so before
    // any tab is given one.
    std::erase_if(*mails, [now](const MailBoxData& mail) { return mail.HasExpiry() && mail.ExpiredDateTicks <= now; });
    // Sorted here and not in Select, so a mail that has just been opened keeps its place until the
    // next reload.
    std::ranges::stable_sort(*mails, ComesBefore);

    size_t used = 0;
    for (const MailBoxData& mail : *mails) {
      // Such a mail gets no tab but stays in the list.
      if (!mail.Switch) continue;
      // Tabs from the last reload are used again; a new one is made when all of them are taken.
      if (used == _tabs.size()) _tabs.push_back(Instantiate(_mailBoxTab, Ref<Transform>(&_tabScroll->Content())));
      const Ref<MailBoxTab>& tab = _tabs[used++];
      tab->SetAction({this, [this](const MailBoxData& chosen) { Select(chosen.UniqueID, false); }});
      tab->GetObject().SetActive(true);
      tab->Init(mail, {this, [this] { ReloadData(); }});
    }
    _nothing->SetActive(used == 0);
    _have->SetActive(used > 0);
    if (used > 0) {
      _tabScroll->SetNormalizedPosition({0, 0});
      // Forced, because _selected may still hold this id from the last time while the detail needs
      // filling again. As Select records the mail as opened, opening the mailbox also opens its
      // first mail.
      Select(_tabs[0]->Data()->UniqueID, true);
    }
    // Needed for the case without tabs, where Select has not done the count.
    MailBoxController::CheckMailCount();
  }

  /// Shows a mail in the detail and gives its tab the selected look.
  void Select(int mailId, bool evenIfSame) {
    // A click on the tab already chosen changes nothing.
    if (_selected == mailId && !evenIfSame) return;
    _selected = mailId;
    // Needs the list to be present; ReloadData checks that before it makes the tabs that lead
    // here.
    auto& mails = *MailBoxController::MailDatas();
    const auto mail = std::ranges::find(mails, mailId, &MailBoxData::UniqueID);
    if (mail == mails.end()) return;
    // Before the tabs, because it sets IsReceived, which Init copies and SetView turns into the
    // icon.
    _boxDetail->SetInit(*mail);
    for (const Ref<MailBoxTab>& tab : _tabs) {
      if (!tab->Data()) continue;
      // The chosen tab alone takes the mail anew; the others just lose the selected look below.
      if (tab->Data()->UniqueID == mailId) tab->Init(*mail, {this, [this] { ReloadData(); }});
      tab->SetView(tab->Data()->UniqueID == mailId);
    }
    MailBoxController::CheckMailCount();
  }

  Ref<MailBoxTab> _mailBoxTab;
  Ref<ScrollView> _tabScroll;
  Ref<SceneObject> _nothing, _have;
  Ref<MailBoxDetail> _boxDetail;
  std::vector<Ref<MailBoxTab>> _tabs;
  std::optional<int> _selected;
};

REGISTER_COMPONENT(MailBoxPopup);

/// Opens the mailbox.
class MailBoxButton final : public Component {
 private:
  void OnWake() override {
    // On an object without a Button this component does nothing.
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, &MailBoxButton::OnButtonClicked);
  }
  void OnButtonClicked() {
    LobbyClicks::Count(LobbyHUDButtonCategory::ETC);
    LobbyClicks::PlaySound();
    UIViewController::ShowViewWith(ViewDB::MailBox, {});
  }
};

REGISTER_COMPONENT(MailBoxButton);
