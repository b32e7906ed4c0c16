// The lobby's way into the food truck: its event button, its start and end popups, and the region popup's section.

#include "lobby/ui/regional/regional_extra_map.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/level/regional_level.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(RegionalExtraMapLevel);
REGISTER_COMPONENT(RegionalExtraMap);

namespace {

enum SlotKind { RewardSlot, TargetSlot, BoosterSlot };
/// The first levels of the chain tell of the prize at its end instead of showing it.
constexpr int LevelsBeforePrize = 4;

Controller_Extra_Map& Truck() { return *Controller_Extra_Map::Instance(); }

/// The prize for the whole chain, as the player sees it.
std::vector<IRewardComponent> FinalPrize() {
  const std::string& name = Truck().CurEventName();
  return Truck().GerRewardForDisplay(name).GetIRewardComponents(Truck().GetImmortality(name));
}

/// Fills a reward list with one slot for each row of the prize, made from `slot` under its parent.
void FillPrizeList(const Ref<PropItem>& slot, std::vector<Ref<PropItem>>& made) {
  size_t k = 0;
  for (const IRewardComponent& component : FinalPrize()) {
    for (const auto& row : component.rewardsType()) {
      if (made.size() <= k) made.push_back(Instantiate(slot, slot->GetTransform().Parent()));
      made[k++]->Init(row.Icon, std::nullopt, row.Caption());
    }
  }
}

/// The time left, or nothing while it is not known.
std::string TimeLeft(bool available, TimeDelta timer) {
  if (!available || !MapHandler::IsCustomMapAvailable(LevelType::ExtraMap)) return {};
  return timer.PrettyShortWithDays();
}

// The event column's button: shown while the truck's map can be opened, with the time left as its popup gives it.
bool IsTruckLive() { return Controller_Extra_Map::Instance() && MapHandler::IsCustomMapAvailable(LevelType::ExtraMap); }
std::optional<DateTime> TruckEndsAt() { return Truck().GetCurrentEventEndTime(); }
std::string TruckTimeLeft(TimeSpan left) { return TimeDelta::FromSpan(left).PrettyShortWithDays(); }
void OpenTruck() { UIViewController::ShowView(ViewDB::ExtraMapStart); }
const EventColumnEntry ExtraMapEntry{
    "ExtraMap", {.IsLive = &IsTruckLive, .EndsAt = &TruckEndsAt, .TimerText = &TruckTimeLeft, .Open = &OpenTruck}};

}  // namespace

// A level of the chain

void RegionalExtraMapLevel::Describe(Fields& f) {
  f("Locked", _locked).Required();
  f("Complete", _complete).Required();
  f("Current", _current).Required();
  f("Level", _level).Required();
  f("Button", _button).Required();
  f("Index", _index);
  f("RegionIndex", _regionIndex);
}

RegionId RegionalExtraMapLevel::RegionId() const {
  IMapHandler* handler = MapHandler::Active();
  return handler ? handler->GetCurRegion(_regionIndex) : ::RegionId();
}

LevelId RegionalExtraMapLevel::LevelId() const { return {RegionId(), _index, MapHandler::LevelType()}; }

void RegionalExtraMapLevel::Setup() {
  _locked->SetActive(false);
  _complete->SetActive(false);
  _current->SetActive(false);
  _progressState = Handler_Level::GetLevelProgressState(LevelId());
  if (_progressState == LevelProgressState::Completed) {
    _complete->SetActive(true);
  } else if (_progressState == LevelProgressState::UnLocked) {
    _current->SetActive(true);
    _level->SetText(ToText(_index + 1));
  } else {
    _locked->SetActive(true);
  }
}

void RegionalExtraMapLevel::OnEnable() {
  if (!std::exchange(_listening, true)) _button->OnClick.Add(this, &RegionalExtraMapLevel::OnClick);
  Setup();
  const bool current = _progressState == LevelProgressState::UnLocked;
  _button->SetInteractable(current);
  if (current) OnClick();
}

void RegionalExtraMapLevel::OnClick() { EventManager::Fire(OnClickExtraMapLevel{LevelId()}); }

// The section

void RegionalExtraMap::Describe(Fields& f) {
  f("PropItems", _propItem).Required();
  f("Containers", _templateParent).Required();
  f("DetailTitle", _detailTitle).Required();
  f("StartButton", _btnStart).Required();
  f("BoosterTips", _btnBoosterTips);
  f("RewardText", _rewardText).Required();
  f("Tips", _tipsContent).Required();
  f("Template", _template).Required();
}

void RegionalExtraMap::DescribeOperations(Operations& op) {
  op("ShowBoosterDetailPopup", &RegionalExtraMap::ShowBoosterDetailPopup);
  op("OnClickTips", &RegionalExtraMap::OnClickTips);
}

void RegionalExtraMap::OnStart() {
  _selectBooster.Skip(1).Subscribe(this, [this](BoosterName booster) { ChooseBooster(*Region, _propItems, booster); });
  _btnStart->OnClick.Add(this, &RegionalExtraMap::OnClick_StartLevel);
  if (_btnBoosterTips) _btnBoosterTips->OnClick.Add(this, &RegionalExtraMap::ShowBoosterDetailPopup);
}

void RegionalExtraMap::OnEnable() {
  EventManager::Subscribe(this, &RegionalExtraMap::HandleClickExtraMapLevel);
  Detail();
  SetupReward();
  _tipsContent->SetActive(false);
}

void RegionalExtraMap::OnDisable() { EventManager::Unsubscribe(this, &RegionalExtraMap::HandleClickExtraMapLevel); }

void RegionalExtraMap::HandleClickExtraMapLevel(const RegionalExtraMapLevel::OnClickExtraMapLevel& e) {
  _curLevelId = e.LevelId;
  Detail();
}

Ref<PropItem> RegionalExtraMap::SlotAt(std::vector<Ref<PropItem>>& slots, int kind, size_t index) {
  // A new slot waits hidden until it is filled: one skipped, as a level without a limit skips the limit's, or one whose
  // picture never comes, would show the template's own.
  while (slots.size() <= index) {
    slots.push_back(Instantiate(_propItem.at(kind), _templateParent.at(kind)));
    slots.back()->Hide();
  }
  return slots[index];
}

void RegionalExtraMap::Detail() {
  if (Region) Region->ClearBooster();
  AppUtils::TermFormat(_detailTitle, "region_level", Format("{0}", _curLevelId.LevelIndex() + 1));
  int subIndex = 0;
  if (const LevelInfo* level = Controller_City::Instance()->GetLevel(_curLevelId)) {
    subIndex = std::min(static_cast<int>(level->SubLevels.size()) - 1,
                        Controller_Progress::Instance()->GetLevelMaxSubLevel(_curLevelId));
  }
  const SubLevelId sub(_curLevelId, std::max(subIndex, 0));

  const bool early = _curLevelId.LevelIndex() + 1 <= LevelsBeforePrize;
  _rewardText->SetActive(early);
  _templateParent.at(RewardSlot)->GetObject().SetActive(!early);
  for (const auto& slot : _rewards) slot->Hide();
  if (!early) {
    size_t k = 0;
    for (const IRewardComponent& component : FinalPrize()) {
      for (const auto& row : component.rewardsType())
        SlotAt(_rewards, RewardSlot, k++)->Init(row.Icon, std::nullopt, row.Caption());
    }
  }

  for (const auto& slot : _targetItems) slot->Hide();
  if (_curLevelId.IsExists())
    FillLevelTargets(sub, [this](size_t i) { return SlotAt(_targetItems, TargetSlot, i); }, this);
  for (const auto& slot : _propItems) slot->Hide();
  // The section opens only while no lesson runs or is due, so its slots are no lesson's targets.
  if (Region) {
    FillBoosterRow(
        *Region, [this](size_t i) { return SlotAt(_propItems, BoosterSlot, i); },
        {this, &RegionalExtraMap::OnClick_BoosterItem}, false);
  }
}

void RegionalExtraMap::SetupReward() {
  if (std::exchange(_initializedReward, true)) return;
  FillPrizeList(_template, _previewRewards);
  _template->GetObject().SetActive(false);
}

void RegionalExtraMap::OnClick_BoosterItem(std::string label) {
  if (const auto booster = ParseEnum<BoosterName>(label)) _selectBooster.SetValueAndForceNotify(*booster);
}

void RegionalExtraMap::OnClick_StartLevel() {
  if (Controller_Lives::Instance()->Lives() < 1) {
    UIViewController::ShowView(ViewDB::LivesLack);
    return;
  }
  if (Region) Region->EnterLevel(_curLevelId);
  // Forced, so the popup is gone from the stack before the kitchen's loading screen covers the lobby.
  if (!UIViewController::CheckViewIsHide<BasePopup>(ViewDB::Regional)) UIViewController::HideView(ViewDB::Regional);
}

void RegionalExtraMap::ShowBoosterDetailPopup() { UIViewController::ShowView(ViewDB::BoosterDesc); }

void RegionalExtraMap::OnClickTips() { _tipsContent->SetActive(!_tipsContent->IsActiveSelf()); }

// The popups

/// Tells of a running food truck: its time left, its chain and its prize, and leads to the region popup's section.
class ExtraMapStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Timer", _timer);
    f("Confirm", _btnConfirm).Required();
    f("Tips", _tipsContent).Required();
    f("Template", _template).Required();
    f("LevelSetups", _levelSetups).Required();
    f("Fx", _fx);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickTips", &ExtraMapStartPopup::OnClickTips);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _btnConfirm->OnClick.Add(this, &ExtraMapStartPopup::GotoRegionalPopup);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    _tipsContent->SetActive(false);
    SetupReward();
    SetupLevel();
    UpdateEventTimer(Truck().IsTimerAvailable(), Truck().EventTimer());
    // However it opened, the run has been announced: the window queue need not open it again.
    if (Truck().CanShowNotice()) Truck().SetIsNoticeShown(true);
  }

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &ExtraMapStartPopup::OnActiveChange);
    EventManager::Subscribe(this, &ExtraMapStartPopup::OnTimerChange);
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &ExtraMapStartPopup::OnActiveChange);
    EventManager::Unsubscribe(this, &ExtraMapStartPopup::OnTimerChange);
  }

  void SetupReward() {
    if (std::exchange(_initializedReward, true)) return;
    FillPrizeList(_template, _rewards);
    _template->GetObject().SetActive(false);
  }
  void SetupLevel() {
    const int reached = Truck().CurLevelId().LevelIndex();
    for (size_t i = 0; i < _levelSetups.size(); ++i) _levelSetups[i]->Setup(reached, static_cast<int>(i), -1);
    if (_fx) _fx->SetActive(reached >= static_cast<int>(_levelSetups.size()) - 1);
  }
  void GotoRegionalPopup() {
    UIViewController::ShowView(ViewDB::Regional, std::any(), true);
    Hide(false);
  }
  void UpdateEventTimer(bool available, TimeDelta timer) {
    if (_timer) _timer->SetText(TimeLeft(available, timer));
  }
  void OnClickTips() { _tipsContent->SetActive(!_tipsContent->IsActiveSelf()); }
  void OnActiveChange(const ExtraMap_EventActiveChange& e) {
    if (e.LevelType == LevelType::ExtraMap && !MapHandler::IsCustomMapAvailable(LevelType::ExtraMap)) Hide(false);
  }
  void OnTimerChange(const ExtraMap_TimerChange& e) {
    if (e.LevelType == LevelType::ExtraMap) UpdateEventTimer(e.IsAvailable, e.Timer);
  }

  Ref<Text> _timer;
  Ref<Button> _btnConfirm;
  Ref<SceneObject> _tipsContent;
  Ref<PropItem> _template;
  std::vector<Ref<Setup_Event_Level>> _levelSetups;
  Ref<SceneObject> _fx;
  std::vector<Ref<PropItem>> _rewards;
  bool _initializedReward = false;
};
REGISTER_COMPONENT(ExtraMapStartPopup);

/// The food truck has moved on: a won run's prize, or word that it left. Its confirm closes the run.
class ExtraMapEndPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Won", _won).Required();
    f("Lost", _lost).Required();
    f("Confirm", _confirm).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _confirm->OnClick.Add(this, &ExtraMapEndPopup::OnClickConfirm);
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    const bool won = MapHandler::ExtramapIsLastEventCompleted();
    _won->SetActive(won);
    _lost->SetActive(!won);
  }

 private:
  void OnClickConfirm() {
    Hide(false);
    const bool won = MapHandler::ExtramapIsLastEventCompleted();
    // Taken before the run is closed, which forgets its name.
    const auto prize = MapHandler::GetNextReward(LevelType::ExtraMap)
                           .GetIRewardComponents(MapHandler::GetNextImmortality(LevelType::ExtraMap));
    MapHandler::ApplyEventEnd(LevelType::ExtraMap);
    // A lost run grants nothing, so showing its prize would promise a reward that never comes.
    if (won) UIViewController::ShowView(ViewDB::CookReward, prize);
  }

  Ref<SceneObject> _won, _lost;
  Ref<Button> _confirm;
};
REGISTER_COMPONENT(ExtraMapEndPopup);
