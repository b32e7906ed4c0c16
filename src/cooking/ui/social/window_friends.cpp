/*
 * Lists the friends a message can go to and reports the player's choice through one callback. Show
 * stores the message type and callback, then fills the rows; a row's button reports one friend and
 * keeps the window open, while closing it reports all the listed friends or a cancel. Rows are
 * reused by clearing their ids, and copies of the first are added when they run out. Changes of
 * friends or of what can be sent fill the list again.
 */
#include "cooking/ui/social/window_friends.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/message_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Window_Friends);

void Window_Friends::Describe(Fields& f) {
  f("Header", Header);
  f("ActionText", ActionText);
  f("OkButton", OkButton).Required();
  f("CancelButton", CancelButton);
  f("TrackingMessage", TrackingMessage);
  f("Friends", Friends).Required();
}

void Window_Friends::OnWake() {
  OkButton->OnClick.Add(this, &Window_Friends::Confirm);
  if (CancelButton) CancelButton->OnClick.Add(this, &Window_Friends::Cancel);
  EventManager::Subscribe(this, &Window_Friends::OnWindowHide);
  EventManager::Subscribe(this, &Window_Friends::OnLoggedInChange);
  EventManager::Subscribe(this, &Window_Friends::OnFriendsChange);
  EventManager::Subscribe(this, &Window_Friends::OnCanSendChanged);
}

void Window_Friends::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Friends::OnWindowHide);
  EventManager::Unsubscribe(this, &Window_Friends::OnLoggedInChange);
  EventManager::Unsubscribe(this, &Window_Friends::OnFriendsChange);
  EventManager::Unsubscribe(this, &Window_Friends::OnCanSendChanged);
}

void Window_Friends::Show(MessageType message, Action<const Callback_Selection&> onClose) {
  _message = message;
  _onClose = std::move(onClose);
  // A window closed in any other way than by OK thus counts as cancelled.
  _confirm = false;
  Controller().Show();
  InitList();
  InitTexts();
}

void Window_Friends::Hide() { Controller().Hide(); }

void Window_Friends::Confirm() {
  _confirm = true;
  Hide();
}

void Window_Friends::Cancel() {
  _confirm = false;
  Hide();
}

// The row counts as free until Init gives it an id, so the caller must do that before taking the
// next. At least one row must exist to copy from.
Ref<UserView> Window_Friends::TakeRow() {
  for (const Ref<UserView>& row : Friends) {
    if (!row->IsInited()) return row;
  }
  const Ref<UserView> copy = Instantiate(Friends.front(), Friends.front()->GetTransform().Parent());
  copy->GetTransform().SetAsLastSibling();
  copy->Deinit();
  Friends.push_back(copy);
  return copy;
}

void Window_Friends::InitList() {
  // Frees the rows for reuse: two rows and five friends make three copies, and a later fill with
  // three friends takes the first three and leaves two hidden.
  for (const Ref<UserView>& row : Friends) row->Deinit();
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  const bool limited = social && social->IsFacebookLogged() && !social->IsFacebookClassicLogged();
  if (TrackingMessage) TrackingMessage->SetActive(limited);
  std::vector<UserInfo> friends;
  // A limited Facebook login skips the lookup, which leaves the list empty and OK switched off
  // below.
  if (!limited) friends = Controller_Message::Instance()->GetFriends(_message);
  const std::string action = Controller_Locale::Trans("Common.Social.Actions." + EnumName(_message));
  for (const UserInfo& user : friends) {
    const Ref<UserView> row = TakeRow();
    row->Init(user.RaveId);
    if (const Ref<Button>& send = row->CustomButton()) {
      // A reused row still holds its earlier friend's action, which would otherwise run as well.
      send->OnClick.Clear();
      send->OnClick.Add({this, [this, id = user.RaveId] { SendTo(id); }});
    }
    if (const Ref<Text>& text = row->CustomText()) text->SetText(action);
  }
  OkButton->SetInteractable(!friends.empty());
}

void Window_Friends::InitTexts() {
  if (Header) {
    Header->SetText(Controller_Locale::Trans(_message == MessageType::Remind ? "MapUI.Window_Friends.HeaderPoke"
                                                                             : "MapUI.Window_Friends.Header"));
  }
  if (ActionText)
    ActionText->SetText(Controller_Locale::Trans(Format("Common.Social.Actions.{0}All", EnumName(_message))));
}

std::vector<Ref<UserView>> Window_Friends::ShownRows() const {
  std::vector<Ref<UserView>> shown;
  for (const Ref<UserView>& row : Friends) {
    if (row->IsInited()) shown.push_back(row);
  }
  return shown;
}

void Window_Friends::SendTo(const std::string& userId) {
  // The callback is kept, so several friends can be sent to one after another.
  if (_onClose) _onClose(Callback_Selection{.Selection = std::vector{userId}});
}

void Window_Friends::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !_onClose) return;
  // Confirm and Cancel only set _confirm and hide; the result is put together here, from the ids
  // still listed at that moment. A cancel carries no selection.
  Callback_Selection result{.Closed = true, .Cancelled = !_confirm};
  if (_confirm) {
    std::vector<std::string> ids;
    for (const Ref<UserView>& row : ShownRows()) ids.push_back(row->UserId());
    result.Selection = std::move(ids);
  }
  _onClose(result);
}

void Window_Friends::OnLoggedInChange(const Social_LoggedInChange&) {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  if (social && !social->IsLoggedInAsUser()) Cancel();
}

void Window_Friends::OnFriendsChange(const Social_FriendsChange&) { InitList(); }

void Window_Friends::OnCanSendChanged(const Message_CanSendChanged&) { InitList(); }

void Starter_Common::ShowWindow_Friends(MessageType type, Action<const Callback_Selection&> onSelected) {
  // The setup holds its own copies of the type and callback, so it does not depend on this call's
  // arguments.
  Manager_Window::Instance().ShowWindow<Window_Friends>(
      [type, onSelected](Window_Friends& window) { window.Show(type, onSelected); });
}
