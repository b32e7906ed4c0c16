#include "lobby/flow/first_view_controller.h"

#include "base/frame_time.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_rookie.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/live_ops/controller_advent_calendar.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/ui/window_events/event_popup_views.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "economy/subscribe_vip_data_local.h"
#include "engine/injection/container.h"
#include "engine/views/ui_view.h"
#include "events/tutorial_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/features/links/deep_link_reward_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/features/offers/pack_popup.h"
#include "lobby/features/packs/booster_pack_popup.h"
#include "lobby/features/passes/pass_step_state.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/season_pass_local.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/flow/event_notices.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const LobbyController<FirstViewController> Bound{LobbySlot::FirstViewController};

/// The botanic garden's word on the level at which its seasons open.
constexpr const char* OpeningLevelView = "TutorialOpenBotanicalGarden";

/// How long the pass waits for the newest configuration packs.
constexpr double ConfigsWaitSeconds = 5;
/// After the quests are ready, so that their views settle first.
constexpr int PassDelayFrames = 5;
/// A run's start dialogue at the lobby's start.
constexpr double StartDialogueDelaySeconds = 0.5;

/// A run that comes back with each day's first login opens its start window by itself on the first day the player
/// meets it; on the run's later days it waits as a badge on its button. So a player who comes back meets the runs that
/// are new to them, not again every run that still goes on, and runs met on different days stay apart.
bool TakeStartTurnOfRun(std::string_view entry, DateTime runEnd) {
  const auto& user = UserData::Instance();
  const std::string key = "StartWindow_" + std::string(entry);
  const DateTime* seen = user ? user->FirstViewTime.Find(key) : nullptr;
  if (seen && *seen == runEnd && !StartWindowBudget::MeetsEveryStartWindow()) {
    StartWindowBudget::Wait(entry);
    return false;
  }
  if (!StartWindowBudget::Take(entry)) return false;
  if (user) user->FirstViewTime.Set(key, runEnd);
  return true;
}

bool QuestsInitialized() {
  const auto quests = QuestController::Instance();
  return !quests || quests->InitializeComplete().Value();
}

bool DialogueInProgress() {
  const auto dialogue = DialogueController::Instance();
  return dialogue && dialogue->isProgress;
}

}  // namespace

FirstViewController::FirstViewController(Container& container)
    : _forcePopups{"Vip",
                   "Chests",
                   "SevenReward",
                   "Marathon",
                   "CollectBox",
                   "CookBattlePass",
                   "BattlePassStart",
                   "Pack",
                   "VipEquity",
                   "HappyChef",
                   "HappyChefEnd",
                   "HappyChefStart",
                   "ContentPreview",
                   "BattlePassEnd",
                   "Charity",
                   "CharityStart",
                   "CharityTips",
                   "CharityEnd",
                   "ExtraMapStart",
                   "ExtraMapEnd"} {
  container.Fill(_userData);
  Global<Ref<FirstViewController>>() = Ref(this);
  // A lesson that begins later than a popup that opened by itself takes the screen; the event column still has it.
  EventManager::Subscribe<Tutorial_Show>(this, [this](const Tutorial_Show&) { HideAllForcePopup(); });
}

Ref<FirstViewController> FirstViewController::Instance() { return Global<Ref<FirstViewController>>(); }

// Only those on show: hiding one that is hidden already is an error of the view stack. One that the lesson opened
// to point into it, as the chests' lesson does, stays.
void FirstViewController::HideAllForcePopup() const {
  for (const std::string& name : _forcePopups) {
    const auto popup = UIViewController::CheckView<BasePopup>(name);
    const auto view = popup ? popup->GetView() : Ref<UIView>();
    if (view && Tutorial::PointsInto(view->GetTransform())) continue;
    if (view && !view->IsHidden() && !view->IsHiding()) UIViewController::HideView(name);
  }
}

namespace {

// The window queue waits for the pass, so that nothing it shows comes twice; also when the lobby goes first.
struct PassRunning {
  explicit PassRunning(bool pass) : Pass(pass) {
    if (Pass) Helper_Window::IsStartUpPassRunning() = true;
  }
  PassRunning(const PassRunning&) = delete;
  PassRunning& operator=(const PassRunning&) = delete;
  ~PassRunning() {
    if (Pass) Helper_Window::IsStartUpPassRunning() = false;
  }
  bool Pass;
};

}  // namespace

Task<> FirstViewController::StartInitializeAsync() {
  co_await Wait::Until([] { return SceneGame::Exist(); });
  auto running = std::make_shared<PassRunning>(IsFirstForcePopup());
  if (!ShopController::Instance()) co_return;
  const bool packOnSale = co_await ShopController::Instance()->CheckCanPurchaseOrPlayAd(BoosterPackPopup::ShopKey);
  // Tells of a pack that waits on the map until its popup has first been seen.
  constexpr int BoosterPackDialogue = 209000;
  if (const auto* appear = GameData::Find<GameData::Shop_BaseData>("BoosterPack_AppearQuest");
      packOnSale && appear && !_userData->FirstViewTime.Find(BoosterPackPopup::FirstViewKey) &&
      _userData->Quest->Completed.Contains(appear->Var_3)) {
    if (const auto dialogue = DialogueController::Instance())
      co_await dialogue->StartDiaglogue(BoosterPackDialogue, false);
  }
  _dialogueWatch = StartObserveLobbyEventDialogue();
  MessageBroker::Publish(GameInitializedDialogue{});
  _pass = AwaitFirst(std::move(running));
  // From here on, not after the pass: the region popup can open while a dialogue still holds the pass back.
  MessageBroker::Receive<UIViewPush>()
      .Where([](const UIViewPush& push) { return push.UIView && push.UIView->ViewName() == ViewDB::Regional; })
      .Subscribe(this, [this](const UIViewPush&) { OnRegionPopup(); });
}

Task<> FirstViewController::AwaitFirst(std::shared_ptr<void> running) {
  co_await Wait::Until([] { return QuestsInitialized() && !DialogueInProgress(); });
  co_await Wait::Frames(PassDelayFrames);
  // A dialogue that began meanwhile holds the pass until it has ended.
  while (DialogueInProgress()) {
    co_await Wait::Until([] { return !DialogueInProgress(); });
    co_await Wait::Frames(PassDelayFrames);
  }
  co_await ShowFirst();
  running.reset();
}

Task<> FirstViewController::ShowFirst() {
  if (!std::exchange(IsFirstForcePopup(), false)) co_return;
  if (const auto links = DeepLinkRewardController::Instance(); links && links->FirstCheck()) co_await Wait::NextFrame();
  if (!_userData->LastPlayTutorialInfo.empty()) co_return;
  co_await Wait::Until([] { return SceneGame::Exist() && static_cast<bool>(Controller_Tutorial::Instance()); });
  if (Controller_Tutorial::Instance()->IsTutorialActive()) co_return;

  const ConfigsLoader* loader = Context_Cooking::Instance().ConfigsLoader.Get();
  double waited = 0;
  while (!loader || !loader->IsNewestConfigsDownload()) {
    if (waited >= ConfigsWaitSeconds) co_return;
    co_await Wait::NextFrame();
    waited += FrameTime::Delta();
    loader = Context_Cooking::Instance().ConfigsLoader.Get();
  }

  // One popup at a time, each at the next idle moment, in this order; of the runs' start windows only the visit's
  // few, the others marked on their buttons.
  StartWindowBudget::NewVisit();
  const auto turn = [] { return Wait::Until([] { return Helper_Window::MayOpenByItself(); }); };
  co_await turn();
  const bool notice = ShowLobbyEventNoticePopups();
  // A run's notice or end window is one of the visit's few. An end window past them keeps for the next visit.
  if (notice) StartWindowBudget::Counted();
  co_await turn();
  if (StartWindowBudget::HasRoom() && ShowHalloweenEnd()) StartWindowBudget::Counted();
  co_await turn();
  const bool ended = StartWindowBudget::HasRoom() && ShowLobbyEventEndPopups();
  if (ended) StartWindowBudget::Counted();
  co_await turn();
  if (StartWindowBudget::HasRoom() && ShowLocalEventStart()) StartWindowBudget::Counted();
  co_await turn();
  if (!notice && !ended && StartWindowBudget::HasRoom() && ShowPeriodicalEventPopups()) StartWindowBudget::Counted();
  // The day's gifts come later in the pass but are owed: while there is room their place is kept, so the offers
  // before them wait. Without room they wait too, on the gifts' button, which counts them.
  const bool giftsKept = StartWindowBudget::HasRoom() && DailyGiftsWaiting();
  if (giftsKept) StartWindowBudget::Counted();
  for (const auto check : {&FirstViewController::ShowCharity, &FirstViewController::ShowWinStreakChallenge,
                           &FirstViewController::ShowExtraMap, &FirstViewController::ShowHappyChef}) {
    co_await turn();
    check();
  }
  co_await turn();
  ShowVipPopup();
  co_await turn();
  if (StartWindowBudget::HasRoom() && ShowAdvancedOffer()) StartWindowBudget::Counted();
  for (const auto check : {&FirstViewController::ShowLimitPack, &FirstViewController::ShowRookiePack,
                           &FirstViewController::ShowSubjectPack, &FirstViewController::ShowChest,
                           &FirstViewController::ShowBlackFriday}) {
    co_await turn();
    check();
  }
  co_await turn();
  if (giftsKept) ShowSevenDay();
  for (const auto check : {&FirstViewController::ShowFourteenDay, &FirstViewController::ShowFourteenDayEnd,
                           &FirstViewController::ShowBattlePass}) {
    co_await turn();
    check();
  }
  IsFirstDailyLogin() = false;
  MessageBroker::Publish(GameInitialized{});
}

namespace {

using EventRow = GameData::LobbyEventData;

bool AllDone(const UserData& user, const std::vector<int>& quests) {
  return std::ranges::all_of(quests, [&user](int id) { return user.Quest->Completed.Contains(id); });
}

/// A run's end popup opens once for each run: the kinds come back every year under one view.
std::string EndMarker(const EventRow& row) { return row.EndPopupName + ":" + row.Key; }

}  // namespace

bool FirstViewController::IsLobbyEventNoticeDue(const std::string& eventKey) const {
  const auto events = LobbyEventController::Instance();
  const EventRow* row = LobbyEventController::GetRow(eventKey);
  const DateTime today = AppUtils::GetGameTime().Date();
  return events && row && AllDone(*_userData, row->StartNoticeQuest) && today >= row->GetNoticeStartDate() &&
         today < row->GetPointStartDate() && events->AfterFirstStartDate(*row);
}

bool FirstViewController::ShowLobbyEventNoticePopups() {
  const auto events = LobbyEventController::Instance();
  if (!events) return false;
  const DateTime today = AppUtils::GetGameTime().Date();
  for (const EventRow& row : GameData::All<EventRow>()) {
    if (today >= row.GetPointStartDate() || !events->AfterFirstStartDate(row) || row.NoticeName.empty()) continue;
    if (IsLobbyEventNoticeDue(row.Key)) {
      ShowLobbyEventNotice(row.Key);
      return true;
    }
    // Announced later the same run, once its quests are done or its notice days come.
    const std::string key = row.Key;
    Streams::AnyOf(_userData->Quest->Completed.ObserveAnyChange().BatchFrame(), TimeUtil::IntervalDay())
        .Where([this, key](const Unit&) { return IsLobbyEventNoticeDue(key); })
        .First()
        .Subscribe(this, [this, key](const Unit&) {
          _deferred.push_back(EventNotices::DeferredShow(*this, [this, key] { ShowLobbyEventNotice(key); }));
        });
  }
  return false;
}

void FirstViewController::ShowLobbyEventNotice(const std::string& eventKey) {
  const EventRow* row = LobbyEventController::GetRow(eventKey);
  if (!row || !EventPopupViews::MayOpenByThemselves()) return;
  EventNotices::ShowNotice(*_userData, row->NoticeName, row->NoticeFirstViewCoolTime);
}

bool FirstViewController::ShowHalloweenEnd() {
  const EventRow* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(LobbyEvent::Halloween_0));
  const auto& seen = _userData->FirstViewTime;
  if (!row || AppUtils::GetGameTime() <= row->GetPointEndDate() || seen.Contains("HalloweenEnd")) return false;
  if (!seen.Contains("HalloweenNotice") && !seen.Contains("HalloweenPoint") && !seen.Contains("HalloweenShop"))
    return false;
  if (!EventPopupViews::MayOpenByThemselves()) return false;
  _userData->FirstViewTime.Set("HalloweenEnd", AppUtils::GetGameTime());
  UIViewController::ShowView("HalloweenEnd", row->Key);
  return true;
}

bool FirstViewController::ShowLobbyEventEndPopups() {
  const auto events = LobbyEventController::Instance();
  if (!events || !EventPopupViews::MayOpenByThemselves()) return false;
  const DateTime now = AppUtils::GetGameTime();
  // A player who met the winter shop is reminded of the season's steps that wait, once winter is over.
  const auto& seen = _userData->FirstViewTime;
  if (now > events->TryGetEventEndTime(LobbyEventController::KeyOf(LobbyEvent::Christmas_0)) &&
      (seen.Contains("ChristmasShop") || seen.Contains("ChristmasCalendar")) &&
      SeasonPassSteps::HaveUnreceivedRewards(*_userData->SeasonPass, true)) {
    UIViewController::ShowView("SeasonStep", static_cast<int>(SeasonStepGuideViewType::AfterEvent));
    return true;
  }
  for (const EventRow& row : GameData::All<EventRow>()) {
    const DateTime end = events->TryGetEventEndTime(row.Key);
    if (row.EndPopupName.empty() || end == DateTime::MinValue() || now <= end) continue;
    const int points = events->GetEventPoint(row.Key);
    if (points > 0 && !EventNotices::WasEndShown(*_userData, EndMarker(row))) {
      EventNotices::MarkEndShown(*_userData, EndMarker(row), false);
      UIViewController::ShowView(row.EndPopupName, row.Key);
      return true;
    }
    if (row.EventType == static_cast<int>(LobbyEventType::EventPass) && events->NeedToShowPassAfterEnd(row.Key)) {
      UIViewController::ShowView("EventPass_" + row.PassKey(), row.Key, 1);
      return true;
    }
  }
  return false;
}

bool FirstViewController::ShowLocalEventStart() {
  const EventDataLocal& run = *_userData->EventDataLocal;
  if (run.EventKey.Value() != "Lemon" || !run.IsProgress()) return false;
  constexpr const char* view = "EventStart";
  const DateTime* shown = _userData->FirstViewTime.Find(view);
  if (shown && *shown >= run.OpenTime.Value()) return false;
  UIViewController::ShowView(view);
  _userData->FirstViewTime.Set(view, AppUtils::GetGameTime());
  return true;
}

bool FirstViewController::NeedToStartDialogue() const {
  const auto events = LobbyEventController::Instance();
  if (!events) return false;
  const DateTime now = AppUtils::GetGameTime();
  return std::ranges::any_of(GameData::All<EventRow>(), [&](const EventRow& row) {
    const auto data = _userData->LobbyEventLocal->GetLobbyEventData(row.Key);
    return AllDone(*_userData, row.StartQuest) && events->TryGetEventEndTime(row.Key) != DateTime::MinValue() &&
           now <= events->GetEventEndTime(row.Key) && now >= row.GetPointStartDate() && data && data->PassDialogue == 0;
  });
}

Task<bool> FirstViewController::CheckStartDialogue(bool fromInit) {
  const auto events = LobbyEventController::Instance();
  if (!events) co_return false;
  const DateTime now = AppUtils::GetGameTime();
  for (const EventRow& row : GameData::All<EventRow>()) {
    if (now > events->GetEventEndTime(row.Key) || now < row.GetPointStartDate()) continue;
    const auto data = _userData->LobbyEventLocal->GetLobbyEventData(row.Key);
    if (!data || data->PassDialogue != 0) {
      SetSpecific(row);
      continue;
    }
    // Marked before it starts, so that each run's dialogue is tried once.
    _userData->LobbyEventLocal->SetPassDialogue(row.Key, 1);
    const int startDialogue = row.StartDialogue;
    const GameData::LobbyEventData started = row;
    if (fromInit) co_await Wait::Seconds(StartDialogueDelaySeconds);
    if (startDialogue != 0 && SceneGame::Exist()) {
      if (const auto dialogue = DialogueController::Instance()) dialogue->StartDiaglogue(startDialogue, false).Forget();
    }
    CheckAndShowSpecific(started);
    co_return true;
  }
  co_return false;
}

namespace {

/// The egg hunt's arch over the café's door, put up as the hunt begins.
constexpr const char* EasterGate = "Default_FrontGate_CustomBase";
/// Long enough for the gate's change to play out in the wide view.
constexpr double GateViewSeconds = 2.5;

bool IsEaster(const GameData::LobbyEventData& row) {
  return LobbyEventController::KindOf(row.Key) == LobbyEvent::Easter_0;
}

}  // namespace

void FirstViewController::ShowGate() {
  _userData->LobbyObjectData->AddObject(EasterGate);
  if (const auto* object = GameData::Find<GameData::LobbyObjectData>(EasterGate)) {
    _userData->MapData->SetChangeable(object->MapArea, object->ChangeableIndex, EasterGate, 0);
  }
}

void FirstViewController::CheckAndShowSpecific(const GameData::LobbyEventData& row) {
  if (!SceneGame::Exist() || !IsEaster(row)) return;
  ShowGate();
  _gateShow = PresentGate();
}

Task<> FirstViewController::PresentGate() {
  co_await Wait::Until([] { return QuestsInitialized() && !DialogueInProgress(); });
  co_await Wait::Frames(2);
  if (!SceneGame::Exist()) co_return;
  CameraController* camera = CameraController::Main();
  const Ref<Transform> target = camera ? camera->GetTarget() : nullptr;
  const Vector3 home = target ? target->Position() : Vector3();
  if (camera) camera->UpdateScreenToMax();
  if (const auto objects = LobbyObjectController::Instance()) objects->ShowChangeEffect(EasterGate);
  if (!target) co_return;
  // The wide view is there to show the new gate; once it has been seen, the lobby goes back to where it opens on
  // any other day, or the first visit of the spring run would leave the café high and the pier under the buttons.
  co_await Wait::Seconds(GateViewSeconds);
  if (!SceneGame::Exist()) co_return;
  if (CameraController* back = CameraController::Main()) {
    back->MoveToByCustomary(home);
    back->ZoomToOpeningSize();
  }
}

// At later starts the arch stands again, whatever look the spot was given meanwhile.
void FirstViewController::SetSpecific(const GameData::LobbyEventData& row) {
  if (!SceneGame::Exist() || !IsEaster(row)) return;
  const auto* object = GameData::Find<GameData::LobbyObjectData>(EasterGate);
  if (!_userData->LobbyObjectData->HaveObject(EasterGate)) return ShowGate();
  const ChangeableObjData* saved =
      object ? _userData->MapData->GetChangeable(object->MapArea, object->ChangeableIndex) : nullptr;
  if (saved && saved->ImageIndex != 0) ShowGate();
}

Task<> FirstViewController::StartObserveLobbyEventDialogue() {
  if (co_await CheckStartDialogue(true)) co_return;
  // A run's start task may be done by a quest whose effect plays later, or be held by the starter pack's popup.
  constexpr int OpeningQuestEffect = 1150;
  co_await Streams::AnyOf(TimeUtil::IntervalDay(),
                          MessageBroker::Receive<QuestEffectComplete>().Where(
                              [](const QuestEffectComplete& e) { return e.Index != OpeningQuestEffect; }),
                          MessageBroker::Receive<UIViewPop>().Where([](const UIViewPop& pop) {
                            return pop.UIView && pop.UIView->ViewName() == ViewDB::StarterPack;
                          }),
                          _userData->Quest->Completed.ObserveAnyChange())
      .Where([this](const Unit&) { return NeedToStartDialogue(); })
      .First()
      .ToTask();
  co_await CheckStartDialogue(false);
}

bool FirstViewController::ShowPeriodicalEventPopups() {
  const auto periodical = PeriodicalEventController::Instance();
  if (!periodical) return false;
  // A season the player is not yet at the level for says at which level it opens, as often as its notice would.
  if (const auto* season = periodical->GetEventData();
      season && periodical->GetAwaitedOpeningLevel() > 0 && EventPopupViews::MayOpenByThemselves()) {
    if (EventNotices::ShowNotice(*_userData, OpeningLevelView, season->NoticeFirstViewCoolTime)) return true;
  }
  bool shown = false;
  if (periodical->IsPassComingSoon()) {
    ShowPeriodicalNotice();
    shown = true;
  } else {
    // Announced later the same run, once the day turns or the season opens.
    periodical->ObservablePassComingSoon().Where([](bool soon) { return soon; }).First().Subscribe(this, [this](bool) {
      _deferred.push_back(EventNotices::DeferredShow(*this, [this] { ShowPeriodicalNotice(); }));
    });
  }
  // The pass that ended with rewards left opens its popup by itself, as the notices do. It comes a moment later but
  // is one of the visit's few; without room it keeps for the next visit.
  if (EventPopupViews::MayOpenByThemselves() && !periodical->CheckShowPassEndPopup() &&
      periodical->IsEventEndPopupEnable() && StartWindowBudget::HasRoom()) {
    StartWindowBudget::Counted();
    _deferred.push_back(EventNotices::DeferredShow(*this, [this] { ShowPeriodicalEnd(); }));
  }
  return shown;
}

void FirstViewController::ShowPeriodicalNotice() {
  const auto periodical = PeriodicalEventController::Instance();
  const auto* season = periodical ? periodical->GetEventData() : nullptr;
  if (!season || !EventPopupViews::MayOpenByThemselves()) return;
  EventNotices::ShowNotice(*_userData, season->NoticeName, season->NoticeFirstViewCoolTime,
                           [&periodical] { periodical->CheckShowPassEndPopup(); });
}

void FirstViewController::ShowPeriodicalEnd() {
  // By the season the record kept: once it has ended, no season is current any more.
  const auto periodical = PeriodicalEventController::Instance();
  auto& local = *_userData->PeriodicalEventLocal;
  const auto* ended = GameData::Find<GameData::PeriodicalEventData>(local.EventKey.Value());
  if (!periodical || !ended || !EventPopupViews::MayOpenByThemselves()) return;
  local.IsEndPopupShown = true;
  if (EventNotices::WasEndShown(*_userData, ended->EndPopupName)) return;
  EventNotices::MarkEndShown(*_userData, ended->EndPopupName, !periodical->CheckShowPassEndPopup());
}

bool FirstViewController::ShowCharity() {
  const auto& charity = Controller_Charity_Event::Instance();
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !charity || !charity->NeedGiveReward())
    return false;
  // The drive's reward keeps; past the visit's few it waits on the drive's button.
  if (!StartWindowBudget::Take("Charity")) return false;
  UIViewController::ShowView(ViewDB::Charity);
  return true;
}

bool FirstViewController::ShowWinStreakChallenge() {
  const auto& marathon = Controller_Marathon::Instance();
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !marathon || !marathon->IsEventActive())
    return false;
  if (!TakeStartTurnOfRun("Marathon", marathon->GetCurrentEventEndTime())) return false;
  UIViewController::ShowView(ViewDB::Marathon);
  return true;
}

bool FirstViewController::ShowExtraMap() {
  const auto& truck = Controller_Extra_Map::Instance();
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !truck || !truck->IsEventActive())
    return false;
  if (!TakeStartTurnOfRun("ExtraMap", truck->GetCurrentEventEndTime())) return false;
  UIViewController::ShowView(ViewDB::ExtraMapStart);
  return true;
}

bool FirstViewController::ShowHappyChef() {
  const auto& chef = Controller_Happy_Chef::Instance();
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !chef || !chef->IsEventActive()) return false;
  if (!StartWindowBudget::Take("HappyChef")) return false;
  UIViewController::ShowView(ViewDB::HappyChefStart);
  return true;
}

bool FirstViewController::ShowVipPopup() const {
  const bool subscribed = _userData->SubscribeVIP->CacheVipStatus.Value() == SubscribeStatus::True;
  if (!subscribed || !_userData->GameLockSetting->ProfileTutorialComplete) return false;
  if (const auto equity = UIViewController::CheckView<BasePopup>("VipEquity"); equity && equity->IsShown()) {
    return false;
  }
  // The member's daily popup keeps too; past the visit's few it waits on the VIP button.
  if (!StartWindowBudget::Take("Vip")) return false;
  UIViewController::ShowView("Vip");
  return true;
}

bool FirstViewController::ShowAdvancedOffer() {
  // An offer that opened as the lobby started shows its popup here, after the pauses of its own.
  const auto shop = ShopController::Instance();
  const auto* offer = shop ? shop->GetStartUpPopupOffer() : nullptr;
  if (!offer) return false;
  ShopController::OpenAdvancedPopup(*offer);
  return true;
}

bool FirstViewController::ShowLimitPack() {
  const auto& offer = Controller_Offer::Instance();
  if (!EventPopupViews::MayOpenByThemselves() || !offer || !offer->IsOffersActive() || !offer->CurOffer()) return false;
  if (!StartWindowBudget::Take("LimitsPack")) return false;
  PackPopup::Show(*offer->CurOffer(), false);
  // It was the run's start window too: the queue must not bring it again once it is closed.
  offer->ApplyStartWindowAppear();
  return true;
}

bool FirstViewController::ShowRookiePack() {
  const auto& rookie = Controller_Rookie::Instance();
  if (!EventPopupViews::MayOpenByThemselves() || !rookie || !rookie->IsAvailableRookie() || !rookie->Offer())
    return false;
  if (!StartWindowBudget::Take("RookiePack")) return false;
  PackPopup::Show(*rookie->Offer(), true);
  return true;
}

bool FirstViewController::ShowSubjectPack() {
  const auto& sale = Controller_Sale::Instance();
  // Like the other event popups, once a day at most.
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !sale) return false;
  for (const auto* bundle : sale->GetActivelySubjectBundle()) {
    if (bundle->Purchase.find("extra_3") == std::string::npos) continue;
    if (!StartWindowBudget::Take("SubjectPack")) return false;
    return ContentPreviewPopup::ShowForPurchase(bundle->Purchase);
  }
  return false;
}

Task<> FirstViewController::TryShowNewProfilePopup() {
  struct Waiting {
    bool is = false;
  };
  // One waiter at a time; it shows every picture won meanwhile.
  if (std::exchange(Global<Waiting>().is, true)) co_return;
  const auto idle = [] {
    const auto screens = ScreenController::Instance();
    const auto views = UIViewController::Instance();
    const auto scene = SceneGame::Instance();
    const auto& tutorial = Controller_Tutorial::Instance();
    return screens && screens->ScreenState().Value() == ScreenState::Lobby && views && views->IsEmpty() && scene &&
           !scene->DoingQuest && !scene->ShowingQuest && !DialogueInProgress() &&
           !(tutorial && tutorial->IsTutorialActive()) && !UIViewController::CheckView(ViewDB::GetReward);
  };
  while (SceneGame::Exist() && !idle()) co_await Wait::Seconds(0.5);
  co_await Wait::Frames(2);
  Global<Waiting>().is = false;
  const auto user = UserData::Instance();
  if (!SceneGame::Exist() || !idle() || !user || user->ProfileData->RecentProfileImageList.empty()) co_return;
  UIViewController::ShowView(ViewDB::NewProfile, user->ProfileData->RecentProfileImageList.Items());
}

bool FirstViewController::ShowChest() {
  const auto& chests = Controller_Chests::Instance();
  const auto& tutorial = Controller_Tutorial::Instance();
  if (!chests || !tutorial || !tutorial->IsTutorialFinished(TutorialNames::Chest) || !chests->IsChestsAvailable() ||
      !chests->IsRewardAvailableAny()) {
    return false;
  }
  // The chests keep too; their own button tells that something is ready.
  if (!StartWindowBudget::Take("Chests")) return false;
  UIViewController::ShowView(ViewDB::Chests);
  return true;
}

bool FirstViewController::ShowBlackFriday() {
  if (!IsFirstDailyLogin() || !EventPopupViews::MayOpenByThemselves() || !Controller_Sale::Instance() ||
      !Controller_Sale::Instance()->IsSaleActive()) {
    return false;
  }
  const std::optional<DateTime> end = Controller_Sale::Instance()->SaleEndTime();
  if (!TakeStartTurnOfRun("BlackFriday", end.value_or(DateTime::MinValue()))) return false;
  UIViewController::ShowView(ViewDB::BlackFriday);
  return true;
}

bool FirstViewController::DailyGiftsWaiting() {
  const auto& daily = Controller_Daily_Rewards::Instance();
  if (!EventPopupViews::MayOpenByThemselves() || !daily) return false;
  daily->CheckNewReward();
  return daily->IsOpened() && daily->IsAvailableRewards();
}

bool FirstViewController::ShowSevenDay() {
  if (!DailyGiftsWaiting()) return false;
  UIViewController::ShowView(ViewDB::SevenReward);
  return true;
}

bool FirstViewController::ShowFourteenDay() {
  const auto& calendar = Controller_Advent_Calendar::Instance();
  if (!EventPopupViews::MayOpenByThemselves() || !calendar || !calendar->FindCurrentEventInfo() ||
      !calendar->IsAvailableRewards()) {
    return false;
  }
  // Its gift keeps for the day: past the visit's few it waits as a badge on the calendar's button.
  if (!StartWindowBudget::Take("CollectBox")) return false;
  UIViewController::ShowView(ViewDB::CollectBox);
  return true;
}

bool FirstViewController::ShowFourteenDayEnd() {
  const auto& calendar = Controller_Advent_Calendar::Instance();
  if (!calendar || !calendar->IsEventActive() || !calendar->CanEndWindowShow()) return false;
  calendar->SetOldPlayerBox();
  calendar->SetCanEndWindowShow(false);
  return true;
}

bool FirstViewController::ShowBattlePass() {
  // Both wait for their turn in the map's queue, after the other events' popups.
  const auto& pass = Controller_Battle_Pass::Instance();
  if (!IsFirstDailyLogin() || !pass || !pass->IsEventActive()) return false;
  if (pass->IsStartWindowShown() && !pass->GetUncollectedRewards().empty()) pass->RequestForcePopup();
  return false;
}
