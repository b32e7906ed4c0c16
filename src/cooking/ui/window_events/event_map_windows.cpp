#include "cooking/ui/window_events/event_map_windows.h"

#include "base/fields.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/animation_event_reward.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/notice_message_types.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Window_Event_Prize);
REGISTER_COMPONENT(Window_Event_End);

namespace {

/// What a reward shows, with its unlimited lives counted apart.
void Fill(Setup_Event_Prize& setup, const RewardInfo& reward, int immortality, TweenSequence& seq, Object* owner) {
  const std::vector<Ref<RewardItem>> items = setup.TryInit(reward, immortality);
  seq = TweenSequence(owner).AppendInterval(0.3f);
  for (const Ref<RewardItem>& item : items) {
    Transform& slot = item->GetTransform();
    slot.SetLocalScale({0, 0, 0});
    seq = seq.Append(Tween::Scale(&slot, 1, 0.3f).SetEase(Ease::OutBack));
  }
}

}  // namespace

// The prize window

void Window_Event_Prize::Describe(Fields& f) {
  f("ConfirmButton", ConfirmButton).Required();
  f("Content", Content).Required();
  f("Rewards", Rewards).Required();
}

void Window_Event_Prize::Show(::LevelType levelType) {
  _levelType = levelType;
  if (!_listening) {
    _listening = true;
    EventManager::Subscribe(this, &Window_Event_Prize::OnActiveChange);
    ConfirmButton->OnClick.Add(this, &Window_Event_Prize::Close);
  }
  Content->SetupForLevel(levelType);
  Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(levelType);
  const auto* custom = dynamic_cast<const ICustomContentMapHandler*>(handler);
  // A road of steps shows all it pays; the truck its one prize.
  const RewardInfo reward = custom ? custom->SummaryReward() : MapHandler::GetNextReward(levelType);
  int immortality = custom ? 0 : MapHandler::GetNextImmortality(levelType);
  // The big truck's steps bring unlimited lives of their own, which its sum of rewards leaves out.
  if (levelType == ::LevelType::LargeFT) {
    const Controller_Large_FT& truck = *Controller_Large_FT::Instance();
    immortality = truck.GetImmortalityAllStep(truck.CurEventName());
  }
  TweenSequence unused;
  Fill(*Rewards, reward, immortality, unused, this);
  if (!MapHandler::IsCustomMapAvailable(levelType) || !MapHandler::IsCustomMap()) return GetObject().Destroy();
  // The renovation's town shows it at once; the other maps let their scene settle first.
  if (levelType == ::LevelType::ExtraContent) return Controller().Show();
  Controller().DelayedShow(0.5f);
}

void Window_Event_Prize::OnDestroy() {
  if (_listening) EventManager::Unsubscribe(this, &Window_Event_Prize::OnActiveChange);
}

void Window_Event_Prize::OnActiveChange(const ExtraMap_EventActiveChange& e) {
  if (e.LevelType == _levelType && !MapHandler::IsCustomMapAvailable(_levelType)) Close();
}

void Window_Event_Prize::Close() { Controller().Hide(); }

// The end window

void Window_Event_End::Describe(Fields& f) {
  f("ConfirmButton", ConfirmButton).Required();
  f("Content", Content).Required();
  f("Rewards", Rewards).Required();
  f("WinParticles", WinParticles);
  f("FCRewardAnim", FCRewardAnim).Required();
  f("ShareButton", ShareButton);
  f("Button_Login", Button_Login);
  f("HideButton", HideButton);
}

void Window_Event_End::Show(::LevelType levelType, bool win, bool withSharing, const RewardInfo& reward,
                            int immortality) {
  if (reward.IsEmpty() && immortality <= 0) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                          "Trying to show Window_Event_End without proper reward. LevelType: {0}", levelType);
    return GetObject().Destroy();
  }
  _levelType = levelType;
  _eventWin = win;
  _withSharing = withSharing;
  Content->SetupForLevel(levelType);
  for (const Ref<Button>& button : {ConfirmButton, HideButton}) {
    if (!button) continue;
    button->OnClick.Clear();
    button->OnClick.Add(this, &Window_Event_End::Close);
  }
  if (!std::exchange(_watchesLogin, true)) EventManager::Subscribe(this, &Window_Event_End::OnLoggedInChange);
  if (ShareButton) {
    ShareButton->OnClick.Clear();
    ShareButton->OnClick.Add(this, &Window_Event_End::Share);
  }
  if (Button_Login) {
    Button_Login->OnClick.Clear();
    Button_Login->OnClick.Add(this, &Window_Event_End::Login);
  }
  // An event whose picture brings a gift of its own lets the gift hand out the prize.
  const Ref<Anim_Extra_Content_Reward> gift = Content->GetComponentInChildren<Anim_Extra_Content_Reward>();
  Rewards->GetObject().SetActive(!gift);
  const bool court = !gift && levelType == ::LevelType::FoodCourt;
  FCRewardAnim->GetObject().SetActive(court);
  if (gift) {
    gift->Init(reward, immortality);
    // It opens once the window stands open, so that the player sees it.
    _gift = gift;
    if (!_waitsForOpen) EventManager::Subscribe(this, &Window_Event_End::OnShown);
    _waitsForOpen = true;
  } else if (court) {
    FCRewardAnim->Init(Controller_Food_Court::Instance()->GetLastRewardLevel(), Rewards->TryInit(reward, immortality));
  } else {
    Fill(*Rewards, reward, immortality, _seq, this);
  }
  UpdateShareButtons();
  if (WinParticles) WinParticles->SetActive(true);
  Controller().Show();
}

void Window_Event_End::UpdateShareButtons() {
  const auto& social = Controller_Social::Instance();
  const auto& requests = Controller_Game_Request::Instance();
  if (Button_Login) Button_Login->SetActive(_withSharing && social && !social->IsFacebookLogged());
  if (ShareButton) ShareButton->SetActive(_withSharing && _eventWin && requests && requests->CanShareEventComplete());
}

void Window_Event_End::Login() {
  if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance()) starter->ProcessLogin({});
}

void Window_Event_End::Share() {
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!Controller_Download::Instance()->IsConnected()) {
    if (starter) starter->OpenNoConnectionWindow();
    return;
  }
  std::string eventName = MapHandler::GetLastEventName(_levelType);
  if (eventName.empty()) eventName = MapHandler::GetCurEventName(_levelType);
  if (eventName.empty()) Log::TraceError(Tag_Cooking_Log::Social, "GetEventName: can't find eventName!");
  ShareButton->SetActive(false);
  Controller_Game_Request::Instance()->ShareEventComplete(
      _levelType, eventName,
      {this, [](bool sent) {
         if (const Ref<Starter_Common>& current = Starter_Common::AbstractInstance())
           current->OpenWindow_Notice(sent ? NoticeMessageTypes::share_sent : NoticeMessageTypes::message_error);
       }});
}

void Window_Event_End::OnShown(const Window_Show& e) {
  if (e.Window.Get() != &Controller()) return;
  EventManager::Unsubscribe(this, &Window_Event_End::OnShown);
  _waitsForOpen = false;
  if (_gift) _gift->StartAnimation();
}

void Window_Event_End::OnDestroy() {
  _seq.Kill();
  if (_watchesLogin) EventManager::Unsubscribe(this, &Window_Event_End::OnLoggedInChange);
  if (_waitsForOpen) EventManager::Unsubscribe(this, &Window_Event_End::OnShown);
}

void Window_Event_End::Close() {
  // The court's first tap opens its gift; the prize is taken with the next.
  if (FCRewardAnim->GetObject().IsActiveSelf() && !FCRewardAnim->IsShown()) {
    FCRewardAnim->StartAnimation();
    EventManager::Fire(Window_Event_End_Hide{_eventWin, _withSharing});
    return;
  }
  ConfirmButton->SetInteractable(false);
  if (HideButton) HideButton->SetInteractable(false);
  if (ShareButton) ShareButton->SetInteractable(false);
  if (Button_Login) Button_Login->SetInteractable(false);
  Controller().Hide();
  if (_eventWin) MapHandler::ApplyEventEnd(_levelType);
  EventManager::Fire(Window_Event_End_Hide{_eventWin, _withSharing});
}

// The openers

void EventMapWindows::ShowPrize(::LevelType levelType) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Event_Prize>(
      [levelType](Window_Event_Prize& window) { window.Show(levelType); });
}

void EventMapWindows::ShowEnd(::LevelType levelType, const RewardInfo& reward, int immortality, bool withSharing) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Event_End>(
      [=](Window_Event_End& window) { window.Show(levelType, true, withSharing, reward, immortality); });
}
