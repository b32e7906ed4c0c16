/*
 * Runs the window that gives lives back, the button that asks friends for them, and the animation
 * for unlimited lives. When the lives window appears or the login changes, UpdateButtons picks the
 * one free way on offer, while restoring for spoons has its own operation. A video ends in the
 * static OnAdFinish, which finds the window again through the window manager and grants the life
 * with or without it. Two flags carry the player's choice to OnWindowHide, so they must be set
 * before the window is hidden.
 */
#include "cooking/ui/common_windows/window_lives.h"

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/spoon_shortfall.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/particles/particle_system.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/message_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

namespace {

constexpr std::string_view AdPlacement = "restore_life";

bool CanShowAd() { return Controller_Advertisement::Instance()->CanShowAd(AdPlacement); }
Controller_Statistics& Statistics() { return *Controller_Statistics::Instance(); }
Starter_Common& CurrentStarter() { return *Starter_Common::AbstractInstance(); }

void ThankForWatching() {
  // The map shows the thanks in its own way, and elsewhere a window is opened. The lambda holds a
  // copy of the message, so it does not depend on this function's local variable.
  const std::string message = Controller_Locale::Trans("MapUI.Window_Lives.WatchAd");
  if (MapStarter::Instance()) return MapStarter::Instance()->ShowNotification_Ad(message);
  Manager_Window::Instance().ShowWindow<Notification_Ad>([message](Notification_Ad& window) { window.Init(message); });
}

}  // namespace

REGISTER_COMPONENT(Window_Lives);
REGISTER_COMPONENT(Button_All_Ask_Live);
REGISTER_COMPONENT(Animation_Infinite_Lives_UI);

void Window_Lives::Describe(Fields& f) {
  f("Description", _description).Required();
  f("AskFriends", _askFriends).Required();
  f("WatchAd", _watchAd).Required();
  f("Button_Login", _buttonLogin).Required();
}

void Window_Lives::DescribeOperations(Operations& op) {
  op("OnButtonRestore", &Window_Lives::OnButtonRestore);
  op("OnButtonWatchAd", &Window_Lives::OnButtonWatchAd);
  op("OnButtonAsk", &Window_Lives::OnButtonAsk);
  op("OnButtonLogin", &Window_Lives::OnButtonLogin);
}

Ref<Window_Lives> Window_Lives::GetActiveInstance() {
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  return top ? top->GetComponent<Window_Lives>() : nullptr;
}

// Subscribed from wake to destruction, not from enable to disable, because OnButtonWatchAd makes
// the window inactive while it is still in use.
void Window_Lives::OnWake() {
  EventManager::Subscribe(this, &Window_Lives::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Lives::OnWindowHide);
  EventManager::Subscribe<Social_LoggedInChange>(this, &Window_Lives::UpdateButtons);
}

void Window_Lives::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Lives::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Lives::OnWindowHide);
  EventManager::Unsubscribe<Social_LoggedInChange>(this, &Window_Lives::UpdateButtons);
}

void Window_Lives::OnWindowAppear(const Window_Appear& e) {
  if (!IsOwn(e.Window)) return;
  _description->SetText(
      Controller_Locale::TransFormat("MapUI.Window_Lives.Description", Controller_Lives::RestoreAllLivesPrice().Real));
  UpdateButtons();
}

void Window_Lives::OnWindowHide(const Window_Hide& e) {
  // The controllers are checked because a window can also be hidden while they are absent.
  if (!IsOwn(e.Window) || !Controller_Lives::Instance() || !Controller_Statistics::Instance()) return;
  // Counts as a closed offer only if a video was offered and the player chose nothing. The
  // exchange clears the flag, so one offer is reported once.
  if (std::exchange(_trackAdStats, false)) Statistics().RewardVideoLivesSelectClose();
  // Leaving with full lives or after starting a video is not giving up, and is not reported as
  // such.
  if (!Controller_Lives::Instance()->IsMaxLives() && !_videoAdShown)
    Statistics().EmitPlacement("restore_lives_window_close");
}

// Leaves exactly one of the three buttons active: the video if one can be shown, otherwise asking
// friends when logged in, otherwise the login. It also sets _trackAdStats anew, so a caller that
// has already recorded a choice must clear the flag afterwards.
void Window_Lives::UpdateButtons() {
  _trackAdStats = CanShowAd();
  const bool isLoggedIn = Controller_Social::Instance()->IsFacebookLogged();
  _watchAd->SetActive(_trackAdStats);
  _askFriends->SetActive(!_trackAdStats && isLoggedIn);
  _buttonLogin->SetActive(!_trackAdStats && !isLoggedIn);
}

void Window_Lives::OnButtonRestore() {
  Sound::Play(AudioEvent::MenuClick);
  if (CanShowAd()) {
    Statistics().RewardVideoLivesSelectBuy();
    // The choice is recorded, so closing the window must not be reported as a declined video.
    _trackAdStats = false;
  }
  // With a price of 30 and 12 spoons in hand, the shop is asked for the missing 18 and this window
  // stays open, so the player can press again after buying.
  if (OfferMissingSpoons(Controller_Lives::RestoreAllLivesPrice())) return;
  if (Controller_Lives::Instance()->TryRestoreAllLives()) Controller().Hide();
}

void Window_Lives::OnButtonWatchAd() {
  // The window is out of sight during the video but stays with the window manager, where
  // OnAdFinish looks for it.
  SetActive(false);
  Sound::Play(AudioEvent::MenuClick);
  if (CanShowAd()) {
    Statistics().RewardVideoLivesSelectVideo();
    _trackAdStats = false;
  }
  _watchAd->SetActive(false);
  _videoAdShown = true;
  Controller_Advertisement::Instance()->PlayVideoAd(AdPlacement, OnAdFinish);
}

// Static, because the window may be gone when the video ends. An unfinished video just brings the
// window back with fresh buttons.
void Window_Lives::OnAdFinish(bool completed) {
  if (const Ref<Window_Lives> window = GetActiveInstance()) {
    window->SetActive(true);
    window->UpdateButtons();
    if (completed) {
      // UpdateButtons may have set the flag again for a further video. It is cleared before Hide,
      // or OnWindowHide would report a closed offer.
      window->_trackAdStats = false;
      window->Controller().Hide();
    }
  } else {
    Log::TraceError(Tag_Cooking_Log::Ads, "OnAdFinish: can't find Window_Lives instance");
  }
  if (!completed) return;
  // From here on nothing touches the window, so the life, the statistics and the thanks do not
  // depend on finding it.
  Controller_Lives::Instance()->TryRestoreOneLive();
  Statistics().RewardVideoLiveCollect(1);
  Statistics().LogRewardVideoSeen("refill_life");
  ThankForWatching();
}

// There are three outcomes. If asking is possible but messages are not ready, the connection
// window opens and this one stays. If both hold, the message window replaces this one. If asking
// is not possible, a notice about the login replaces it.
void Window_Lives::OnButtonAsk() {
  Sound::Play(AudioEvent::MenuClick);
  const Controller_Message& messages = *Controller_Message::Instance();
  if (messages.CanAskLives() && !messages.IsReadyToUse()) return CurrentStarter().OpenNoConnectionWindow();
  Controller().Hide();
  if (messages.CanAskLives()) return CurrentStarter().ShowWindow_Messages(MessageType::AskLivesConfirm);
  CurrentStarter().OpenWindow_Notice(NoticeMessageTypes::message_limited_login_help_warning);
}

// The window stays open: Social_LoggedInChange calls UpdateButtons once the login has changed.
void Window_Lives::OnButtonLogin() {
  Sound::Play(AudioEvent::MenuClick);
  CurrentStarter().ProcessLogin({});
}

void Button_All_Ask_Live::OnWake() { GetComponent<Button>()->OnClick.Add(this, &Button_All_Ask_Live::SendAllFriends); }

void Button_All_Ask_Live::SendAllFriends() {
  // Hidden before anything else, so that one press sends at most one round of requests.
  SetActive(false);
  Controller_Message& messages = *Controller_Message::Instance();
  if (!messages.IsReadyToUse()) return CurrentStarter().OpenNoConnectionWindow();

  std::vector<std::string> ids;
  for (const UserInfo& user : messages.Friends().value_or(std::vector<UserInfo>{})) {
    // Friends are taken in list order up to the limit: of 80 who can be asked, the first 50 are. A
    // missing friends list counts as an empty one.
    if (ids.size() < MaxFriends && messages.CanSendToUser(MessageType::AskLives, user.RaveId))
      ids.push_back(user.RaveId);
  }
  // With nobody left to ask, the notice tells how long to wait. The time is at least one hour, so
  // 0 is shown as 1.
  if (!ids.empty()) return messages.OnFriendsSelectedForLives(ids);
  EventManager::Fire(
      Message_Notice{NoticeMessageTypes::message_wait, std::to_string(std::max(1, messages.GetWaitHours()))});
}

void Animation_Infinite_Lives_UI::Describe(Fields& f) {
  f("HeartAnim", _heartAnim).Required();
  f("AnimRoot", _animRoot).Required();
  f("CompletedRoot", _completedRoot).Required();
  f("LiveAddAnim", _liveAddAnim);
  f("LiveBacks", _liveBacks);
  f("LiveImages", _liveImages);
}

// Undoes what an earlier run moved and scaled. The hearts' places are stored on the first call,
// before any tween has moved them, and later calls restore them. With 3 lives the hearts at 0, 1
// and 2 are shown and the rest hidden.
void Animation_Infinite_Lives_UI::ResetHearts(int lives) {
  _heartAnim->SetActive(false);
  for (const Ref<Transform>& back : _liveBacks) back->SetLocalScale(1);
  for (int i = 0; const Ref<VectorClip>& heart : _liveImages) {
    if (i == std::ssize(_originPositions)) _originPositions.push_back(heart->GetTransform().LocalPosition());
    heart->GetTransform().SetLocalPosition(_originPositions[i]);
    heart->SetActive(i++ < lives);
    heart->GoToAndStop(9);
  }
}

void Animation_Infinite_Lives_UI::StartAnimation(int lives) {
  // Nothing happens without hearts or backs, during a run, or when the unlimited state is already
  // shown.
  if (_liveImages.empty() || _liveBacks.empty() || _inProgress || _completedRoot->IsActiveSelf()) return;
  _inProgress = true;
  _animRoot->SetActive(true);
  ResetHearts(lives);

  const TweenSequence sequence = Helper_Tween::CreateSequence(this);
  sequence.InsertCallback(1, [this] {
    Sound::Play(AudioEvent::ActivateSearcher_Recommendation);
    _heartAnim->SetActive(true);
    _heartAnim->SetLoopMode(VectorClip::LoopModes::Once);
    _heartAnim->PlaySequence("heart_2");
    _liveImages.front()->SetActive(false);
  });
  sequence.InsertCallback(1.4f, [this] {
    _heartAnim->SetLoopMode(VectorClip::LoopModes::Loop);
    _heartAnim->PlaySequence("heart_3");
  });
  // The backs shrink one after another: the third starts at 1.3 and is gone at 1.6.
  for (size_t i = 0; i < _liveBacks.size(); ++i) sequence.Insert(1 + 0.15f * i, Tween::Scale(_liveBacks[i], 0, 0.3f));
  // The first heart is left out, since the big heart has replaced it and the others fly to its
  // place. With 3 lives, heart 1 moves from 1.75 to 2.15 and heart 2 from 2.0 to 2.4, just before
  // the closing callback at 2.5.
  for (int i = 1; i < lives && i < std::ssize(_liveImages); ++i) {
    // Copied for the lambda, which runs long after this loop has ended.
    const Ref<VectorClip> heart = _liveImages[i];
    sequence.InsertCallback(1.4f + 0.25f * i, [heart] { heart->Play(false); });
    sequence.Insert(1.5f + 0.25f * i, Tween::LocalMove(heart, _originPositions.front(), 0.4f));
  }
  sequence.InsertCallback(2.5f, [this] {
    _inProgress = false;
    SetState(true);
  });
}

void Animation_Infinite_Lives_UI::SetState(bool isInfinite) {
  _animRoot->SetActive(false);
  _completedRoot->SetActive(isInfinite);
}

void Animation_Infinite_Lives_UI::PlayLiveAddAnim() {
  // The effect belongs to the unlimited state, so it is skipped before that state is reached.
  if (_inProgress || !_completedRoot->IsActiveSelf() || !_liveAddAnim) return;
  _liveAddAnim->SetActive(true);
  _liveAddAnim->Play();
}
