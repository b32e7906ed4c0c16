#include "cooking/ui/window_events/event_map_windows.h"

#include "base/fields.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/animation_event_reward.h"
#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "events/social_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/notice_message_types.h"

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
  f("ExtraContentRoot", ExtraContentRoot).Required();
  f("Back", Back);
  f("Caption", Caption);
  f("StarsHolder", StarsHolder);
}

void Window_Event_Prize::Show(::LevelType levelType) {
  _levelType = levelType;
  if (!_listening) {
    _listening = true;
    EventManager::Subscribe(this, &Window_Event_Prize::OnActiveChange);
    EventManager::Subscribe(this, &Window_Event_Prize::OnWindowHide);
    ConfirmButton->OnClick.Add(this, &Window_Event_Prize::Close);
  }
  Init();
  if (!MapHandler::IsCustomMapAvailable(levelType) || !MapHandler::IsCustomMap()) return GetObject().Destroy();
  // The renovation's town shows it at once; the other maps let their scene settle first.
  if (levelType == ::LevelType::ExtraContent) return Controller().Show();
  Controller().DelayedShow(0.5f);
}

void Window_Event_Prize::Init() {
  // Kept in their parents' terms: the window's own entrance and exit move and scale it in the world.
  _confirmButtonStartPos = ConfirmButton->GetTransform().LocalPosition();
  if (const Ref<Button>& hide = Controller().HideButton) _closeButtonStartPos = hide->GetTransform().LocalPosition();
  Content->SetupForLevel(_levelType);
  Handler_Base_Custom_Map* handler = MapHandler::GetCustomMapHandler(_levelType);
  const auto* custom = dynamic_cast<const ICustomContentMapHandler*>(handler);
  // A road of steps shows all it pays; the truck its one prize.
  RewardInfo reward = custom ? custom->SummaryReward() : MapHandler::GetNextReward(_levelType);
  int immortality = custom ? 0 : MapHandler::GetNextImmortality(_levelType);
  // The big truck's steps bring unlimited lives of their own, which its sum of rewards leaves out.
  if (_levelType == ::LevelType::LargeFT) {
    const Controller_Large_FT& truck = *Controller_Large_FT::Instance();
    immortality = truck.GetImmortalityAllStep(truck.CurEventName());
  }
  // The truck's prize shows the pass's points that its run would bring.
  if (_levelType == ::LevelType::ExtraMap)
    if (const auto& pass = Controller_Battle_Pass::Instance())
      pass->AddPoints(reward, BattlePass::ScoringEventType::FoodTruck, -1);
  TweenSequence unused;
  Fill(*Rewards, reward, immortality, unused, this);
  _summary = reward;
  _summaryImmortality = immortality;
  if (custom) LoadCustomContent(custom->CustomContentName(), custom->DefaultContentName());
  UpdateContent();
}

void Window_Event_Prize::LoadCustomContent(const std::string& name, const std::string& fallback) {
  ILoader_Window_Content& loader = ILoader_Window_Content::Instance();
  if (_levelType != ::LevelType::LargeFT && _levelType != ::LevelType::Diner) {
    loader.LoadExtraContent("Window_Event_Prize", name, "ExtraContent_" + name)
        .Then(this, [this, name](const Ref<SceneObject>& original) { PlaceContent(original, name, false); })
        .Catch(this, [this, name](const Failure&) { PlaceContent(nullptr, name, false); });
    return;
  }
  // An event dressed in a look of its own that is missing wears the default one.
  const auto useFallback = [this, name, fallback] {
    if (fallback == name) {
      PlaceContent(nullptr, fallback, false);
      return;
    }
    ILoader_Window_Content::Instance()
        .LoadExtraContent("Window_Event_Prize", fallback, "ExtraContent_" + fallback)
        .Then(this, [this, fallback](const Ref<SceneObject>& original) { PlaceContent(original, fallback, false); })
        .Catch(this, [this, fallback](const Failure&) { PlaceContent(nullptr, fallback, false); });
  };
  loader.SafeLoadExtraContent("Window_Event_Prize", name, "ExtraContent_" + name)
      .Then(this,
            [this, name, useFallback](const Ref<SceneObject>& original) {
              if (!PlaceContent(original, name, true)) useFallback();
            })
      .Catch(this, [useFallback](const Failure&) { useFallback(); });
}

bool Window_Event_Prize::PlaceContent(const Ref<SceneObject>& original, const std::string& name, bool tolerateMissing) {
  if (!original) {
    if (!tolerateMissing)
      Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                            "Window_Event_Prize: got empty Content_Event_Prize_Window_Extra for {0}", name);
    return false;
  }
  if (_placed) _placed->Destroy();
  _placed = Instantiate(original, ExtraContentRoot, Placement::KeepLocal);
  _placed->GetTransform().SetAsFirstSibling();
  _placed->GetTransform().SetAnchoredPosition({0, 0});
  if (const Ref<Content_Event_Prize_Window_Extra> extra = _placed->GetComponent<Content_Event_Prize_Window_Extra>()) {
    extra->Init(_summary, _summaryImmortality);
    // A window waiting for its entrance is folded to nothing, where every place is the same: unfold it to read them.
    Transform& window = GetTransform();
    const Vector3 scale = window.LocalScale();
    window.SetLocalScale({1, 1, 1});
    if (extra->ConfirmButtonPos) ConfirmButton->GetTransform().SetPosition(extra->ConfirmButtonPos->Position());
    if (const Ref<Button>& hide = Controller().HideButton; hide && extra->CloseButtonPos)
      hide->GetTransform().SetPosition(extra->CloseButtonPos->Position());
    window.SetLocalScale(scale);
  }
  _usingCustomContent.insert(name);
  UpdateContent();
  return true;
}

void Window_Event_Prize::UpdateContent() {
  if (Back) Back->SetActive(_levelType != ::LevelType::ExtraContent);
  // An event's own dressing takes the place of the built-in picture, and of the prize when it shows one itself.
  Content->GetObject().SetActive(_usingCustomContent.empty());
  const Ref<Content_Event_Prize_Window_Extra> extra =
      _placed ? _placed->GetComponent<Content_Event_Prize_Window_Extra>() : nullptr;
  // The court pays by its bar, which its map shows; a well with nothing in it would say there is nothing to win.
  const bool ownPrize = extra && extra->IsShowReward && extra->Rewards;
  const bool nothing = _levelType == ::LevelType::FoodCourt || (_summary.IsEmpty() && _summaryImmortality <= 0);
  Rewards->GetObject().SetActive(!ownPrize && !nothing);
  if (Caption) Caption->SetActive(!nothing);
  // Where the truck shows its prize, the court tells how its bar of stars pays.
  if (StarsHolder) StarsHolder->SetActive(_levelType == ::LevelType::FoodCourt);
}

void Window_Event_Prize::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  ConfirmButton->GetTransform().SetLocalPosition(_confirmButtonStartPos);
  if (const Ref<Button>& hide = Controller().HideButton) hide->GetTransform().SetLocalPosition(_closeButtonStartPos);
}

void Window_Event_Prize::OnDestroy() {
  if (!_listening) return;
  EventManager::Unsubscribe(this, &Window_Event_Prize::OnActiveChange);
  EventManager::Unsubscribe(this, &Window_Event_Prize::OnWindowHide);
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
  f("ButtonsHolder", ButtonsHolder).Required();
  f("ExtraContentRoot", ExtraContentRoot).Required();
}

void Window_Event_End::Show(::LevelType levelType, bool win, bool withSharing, const RewardInfo& reward,
                            int immortality, const Ref<SceneObject>& content) {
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
  // The court's close buttons only open its gift at first, so they must not look as if they closed.
  SetCloseTint(!court);
  if (gift) {
    gift->Init(reward, immortality);
    // It opens once the window stands open, so that the player sees it.
    _gift = gift;
    if (!_waitsForOpen) EventManager::Subscribe(this, &Window_Event_End::OnShown);
    _waitsForOpen = true;
  } else if (court) {
    // Once the gift is open, a tap beside the window may take the prize too.
    FCRewardAnim->OnAnim = {this, [this] {
                              Controller().BackgroundHide = true;
                              SetCloseTint(true);
                              // That tap closes the window without its buttons, and must hand the prize over too.
                              if (!std::exchange(_watchesHide, true))
                                EventManager::Subscribe(this, &Window_Event_End::OnWindowHide);
                            }};
    FCRewardAnim->Init(Controller_Food_Court::Instance()->GetLastRewardLevel(), Rewards->TryInit(reward, immortality));
  } else {
    Fill(*Rewards, reward, immortality, _seq, this);
  }
  if (levelType == ::LevelType::ExtraContent || levelType == ::LevelType::Diner)
    SetupExtraContent(content, reward, immortality);
  UpdateShareButtons();
  if (WinParticles) WinParticles->SetActive(true);
  Controller().Show();
}

void Window_Event_End::SetupExtraContent(const Ref<SceneObject>& content, const RewardInfo& reward, int immortality) {
  if (content) return PlaceExtraContent(content, reward, immortality, true);
  if (_levelType == ::LevelType::ExtraContent) {
    // The town's gift stands in the window itself, so going without a dressing of its own is no fault.
    Log::TraceWarningFormat(Tag_Cooking_Log::Window, "Window_Event_End: Get not Content_Event_End_Window_Extra for {0}",
                            Controller_Extra_Content_Event::Instance()->CurCityName());
    return;
  }
  const std::string name = Controller_Diner::DinerDefaultName;
  if (_usingCustomContent.contains(name)) return;
  _usingCustomContent.insert(name);
  ILoader_Window_Content::Instance()
      .SafeLoadExtraContent("Window_Event_End", name, std::string("ExtraContent_") + name)
      .Then(this,
            [this, reward, immortality](const Ref<SceneObject>& original) {
              if (original) PlaceExtraContent(original, reward, immortality, false);
            })
      .Catch(this, [](const Failure&) {});
}

void Window_Event_End::PlaceExtraContent(const Ref<SceneObject>& original, const RewardInfo& reward, int immortality,
                                         bool moveButtons) {
  const Ref<SceneObject> placed = Instantiate(original, ExtraContentRoot, Placement::KeepLocal);
  placed->GetTransform().SetAsFirstSibling();
  placed->GetTransform().SetAnchoredPosition({0, 0});
  const Ref<Content_Event_End_Window_Extra> extra = placed->GetComponent<Content_Event_End_Window_Extra>();
  if (!extra) {
    Log::TraceError(Tag_Cooking_Log::Window, "Window_Event_End: Content_Event_End_Window_Extra is null");
  } else {
    if (moveButtons) ButtonsHolder->SetLocalPosition(extra->ButtonPosition);
    // Its own gift hands out the prize, in place of the window's picture and slots.
    Content->GetObject().SetActive(false);
    Rewards->GetObject().SetActive(false);
    extra->Init(reward, immortality, &ButtonsHolder->GetObject(), &Controller());
    _gift = extra->RewardAnim;
    if (Controller().IsVisible()) {
      _gift->StartAnimation();
    } else if (!_waitsForOpen) {
      EventManager::Subscribe(this, &Window_Event_End::OnShown);
      _waitsForOpen = true;
    }
  }
  UpdateShareButtons();
  if (WinParticles) WinParticles->SetActive(true);
}

void Window_Event_End::SetCloseTint(bool tint) {
  for (const Ref<Button>& button : {ConfirmButton, HideButton})
    if (button) button->SetPressTint(tint);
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
  if (eventName.empty()) eventName = MapHandler::GetCurEventName(_levelType).value_or("");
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
  if (_watchesHide) EventManager::Unsubscribe(this, &Window_Event_End::OnWindowHide);
}

void Window_Event_End::OnWindowHide(const Window_Hide& e) {
  if (IsOwn(e.Window) && !_handedOver) HandOver();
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
  _handedOver = true;
  Controller().Hide();
  HandOver();
}

void Window_Event_End::HandOver() {
  _handedOver = true;
  if (_eventWin) MapHandler::ApplyEventEnd(_levelType);
  EventManager::Fire(Window_Event_End_Hide{_eventWin, _withSharing});
}

// The openers

void EventMapWindows::ShowPrize(::LevelType levelType) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Event_Prize>(
      [levelType](Window_Event_Prize& window) { window.Show(levelType); });
}

void EventMapWindows::ShowEnd(::LevelType levelType, const RewardInfo& reward, int immortality, bool withSharing,
                              const Ref<SceneObject>& content) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Event_End>(
      [=](Window_Event_End& window) { window.Show(levelType, true, withSharing, reward, immortality, content); });
}

void EventMapWindows::LoadTownEndContent(const std::string& city, Action<const Ref<SceneObject>&> onLoaded) {
  ILoader_Window_Content& loader = ILoader_Window_Content::Instance();
  const std::string piece = "ExtraContent_" + city;
  // The loader would log a piece that is not there as an error; a town without one opens the window bare.
  if (city.empty() || !loader.HasExtraContent("Window_Event_End", city, piece)) return onLoaded(nullptr);
  loader.SafeLoadExtraContent("Window_Event_End", city, piece)
      .Then([onLoaded](const Ref<SceneObject>& content) { onLoaded(content); })
      .Catch([onLoaded](const Failure&) { onLoaded(nullptr); });
}

void EventMapWindows::LoadEndContent(const std::string& name, const std::string& fallback,
                                     Action<const Ref<SceneObject>&> onLoaded) {
  // The window opens bare rather than never when neither look is on the device.
  const auto useFallback = [fallback, onLoaded] {
    ILoader_Window_Content::Instance()
        .SafeLoadExtraContent("Window_Event_End", fallback, "ExtraContent_" + fallback)
        .Then([onLoaded](const Ref<SceneObject>& original) { onLoaded(original); })
        .Catch([onLoaded](const Failure&) { onLoaded(nullptr); });
  };
  ILoader_Window_Content::Instance()
      .SafeLoadExtraContent("Window_Event_End", name, "ExtraContent_" + name)
      .Then(
          [onLoaded, useFallback](const Ref<SceneObject>& original) { original ? onLoaded(original) : useFallback(); })
      .Catch([useFallback](const Failure&) { useFallback(); });
}
