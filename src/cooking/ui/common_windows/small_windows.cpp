/*
 * Simple windows and notices that take their content in a show call and then open through their
 * controller. The dialog keeps two callbacks until the player answers. The tracking notice and the
 * loading window also react to events: the first listens from its first enabling on, the second
 * only while it is enabled.
 */
#include "cooking/ui/common_windows/small_windows.h"

#include "cooking/map/searcher_recommendation.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/purchase_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/policy_handlers.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Dialog);
REGISTER_COMPONENT(Window_Question);
REGISTER_COMPONENT(Notification_Ad);
REGISTER_COMPONENT(Notification_Tracking);
REGISTER_COMPONENT(Window_Loading);

void Window_Dialog::Describe(Fields& f) { f("MessageText", _messageText); }

void Window_Dialog::DescribeOperations(Operations& op) {
  op("OnYes", &Window_Dialog::OnYes);
  op("OnNo", &Window_Dialog::OnNo);
}

void Window_Dialog::Show(const std::string& message, Action<> onYes, Action<> onNo) {
  if (_messageText) _messageText->SetText(message);
  // Each showing replaces both callbacks, so an answer never reaches the caller of an earlier
  // dialog.
  _onYesCallback = std::move(onYes);
  _onNoCallback = std::move(onNo);
  Controller().Show();
}

void Window_Dialog::Answer(Action<> callback) {
  // Hides before calling, so that a callback which opens this dialog again is not undone by a late
  // hide. The callback is taken by value and so outlives a new Show that replaces the stored one.
  Controller().Hide();
  callback();
}

void Window_Question::Describe(Fields& f) { f("Leveltext", _levelText).Required(); }

void Window_Question::Show(const LevelId& level) {
  _levelText->SetText(Controller_Locale::TransFormat("MapUI.QuestionWndow.LevelText", level.CityIndex() + 1));
  // Kept before the window opens, so that it already names the right level by then. The text above
  // counts from 1: index 2 reads as 3.
  ShownLevel = level;
  Controller().Show();
}

void Window_Question::OnFindButtonPush() {
  Sound::Play(AudioEvent::MenuClick);
  Searcher_Recommendation::ShowLevelWithRecommendation();
  Controller().Hide();
}

void Notification_Ad::Describe(Fields& f) { f("Message", _message).Required(); }

void Notification_Ad::Init(const std::string& message) {
  _message->SetText(message);
  Controller().Show();
}

void Notification_Tracking::Describe(Fields& f) { f("Button", _button); }

void Notification_Tracking::OnEnable() {
  // Once for the window's life: a cached window that comes back keeps listening.
  if (std::exchange(_isListening, true)) return;
  EventManager::Subscribe(this, &Notification_Tracking::OnWindowHide);
}

void Notification_Tracking::OnStart() {
  if (!_button) Log::TraceError(Tag_Cooking_Log::Window, this, "Notification_Tracking: Wrong description!");
}

// The native window is requested here, in answer to the event, and not by the button, which only
// hides the notice.
void Notification_Tracking::OnWindowHide(const Window_Hide&) { Handler_Tracking_Policy::Instance().ShowNativeWindow(); }

void Notification_Tracking::Show() {
  if (_button) {
    // Show can run many times on one window; without clearing, handlers would pile up and a tap
    // would hide it repeatedly.
    _button->OnClick.Clear();
    _button->OnClick.Add(this, [this] { Controller().Hide(); });
  }
  Controller().Show();
}

void Window_Loading::OnEnable() {
  // Success and failure share one handler, so the event type is named in each call.
  EventManager::Subscribe<Purchase_Fail>(this, &Window_Loading::OnPurchaseEnded);
  EventManager::Subscribe<Purchase_Success>(this, &Window_Loading::OnPurchaseEnded);
}

void Window_Loading::OnDisable() {
  // Mirrors OnEnable pair by pair; a subscription left behind would be joined by a second at the
  // next enabling.
  EventManager::Unsubscribe<Purchase_Fail>(this, &Window_Loading::OnPurchaseEnded);
  EventManager::Unsubscribe<Purchase_Success>(this, &Window_Loading::OnPurchaseEnded);
}
