/*
 * Builds a region's list of levels and the detail panel of the chosen one, with its goals,
 * rewards, boosters and start button. `Init` stores the region, lets `BuildList` fill the entries
 * and has `JumpThumbItem` choose one by writing `_select`. A tap on an entry writes the same
 * value, whose subscription leads through `OnSelect` to `SetupDetail`, which redraws the panel.
 * Entries and slots are kept, hidden and filled again instead of being made anew. `Region` holds
 * the booster choice, and the marks on the slots have to agree with it.
 */
#include "lobby/ui/level/regional_level.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/booster_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(RegionalLevelThumbItem);
REGISTER_COMPONENT(RegionalLevel);

namespace {

/// Units a second at which the list scrolls to an entry.
constexpr float ScrollSpeed = 1000;
/// Keeps the entry clear of the list's top edge.
constexpr float ScrollMargin = 100;

// The values index both `_propItem` and `_templateParent`, so their order must match the order of
// those two lists.
enum SlotKind { RewardSlot, TargetSlot, BoosterSlot };

Controller_City& Cities() { return *Controller_City::Instance(); }

bool IsMarathonLevel(const LevelId& level) {
  const auto& marathon = Controller_Marathon::Instance();
  return marathon && marathon->IsEventIsNotInFinalState() && marathon->IsLevelCorrect(level);
}

void SetSprite(const Ref<Image>& image, std::string_view name) {
  if (image) image->SetSprite(Sprite::Find(Format("lobby_ui/{0}", name)));
}

/// The clock's slot among a level's goals; a tap tells that the level runs against it.
void FillTimerSlot(PropItem& slot) {
  slot.Init(Controller_Sprite_Setup::Instance()->GetSprite_Shared(Sprite_SharedType::Timer), std::nullopt,
            std::nullopt);
  slot.AddListener([](std::string) { BubbleupNoticeView::Toast(AppUtils::TermFormat("Level_time_tips")); });
}

// Finds the scroll offset that brings an entry near the top of the list, within what the content
// allows. With content 2000 high in a viewport of 800 the room is 1200: an entry at -500 gives
// 400, one at -1900 is held at 1200, and one at -50 gives 0. Content shorter than its viewport has
// negative room and also gives 0.
float ScrollTarget(ScrollView& scroll, const Transform& entry) {
  const float room = scroll.Content().Size().y - scroll.Viewport().Size().y;
  return std::max(0.f, std::min(std::abs(entry.LocalPosition().y) - ScrollMargin, room));
}

}  // namespace

void RegionalLevelThumbItem::Describe(Fields& f) {
  f("Name", _name).Required();
  f("Locked", _locked).Required();
  f("Selected", _selected).Required();
  f("StarStrip", _starObj);
  f("Stars", _stars);
  f("Keys", _keys);
  f("Button", _button).Required();
  f("Tags", _tagObjects);
  f("Backgrounds", _bgs);
  f("StarSprites", _sprStars);
}

// Binds the entry to a level and shows it. `offset` is the number of levels in the regions before,
// so index 2 after 10 levels reads 13; a challenge is named by a term and ignores it. Entries are
// reused, so the click listener is added only once, while `_select` is replaced each time.
RegionalLevelThumbItem& RegionalLevelThumbItem::Init(const LevelId& level, Action<LevelId> select, int offset) {
  levelId = level;
  if (level.IsGrindLevel()) {
    AppUtils::TermFormat(_name, "region_challenge");
  } else {
    _name->SetText(ToText(offset + level.LevelIndex() + 1));
  }
  _select = std::move(select);
  if (!_listening) {
    _button->OnClick.Add(this, &RegionalLevelThumbItem::OnClick);
    _listening = true;
  }
  // The look depends on `levelId`. `Lock` may have painted the entry while it still held its
  // former level, so it is painted again here.
  SetBgColor(IsSelected);
  SetActive(true);
  return *this;
}

void RegionalLevelThumbItem::OnClick() {
  if (IsLocked) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("Unlock_levels"));
    return;
  }
  _select(levelId);
}

void RegionalLevelThumbItem::Hide() {
  SetActive(false);
  // Everything is reset because the next user of the entry may not set it all: `BuildList` gives a
  // challenge only `Lock` and `Init`, and a former level's stars, key and tags would stay on it.
  Lock(false).Select(false).Star(-1).Keys(-1);
  for (const auto& tag : _tagObjects) tag->SetActive(false);
}

RegionalLevelThumbItem& RegionalLevelThumbItem::Lock(bool locked) {
  IsLocked = locked;
  _locked->SetActive(locked);
  if (_starObj) _starObj->SetActive(!locked);
  SetBgColor(IsSelected);
  return *this;
}

RegionalLevelThumbItem& RegionalLevelThumbItem::Select(bool selected) {
  IsSelected = selected;
  _selected->SetActive(selected);
  SetBgColor(selected);
  return *this;
}

// `count` is the index of the last lit star: 0 lights one, 2 lights three and -1 none. The strip's
// sprite is picked by the same index, held within the list, so -1 shows the first sprite just as 0
// does. The last sprite sits at a different height from the others.
RegionalLevelThumbItem& RegionalLevelThumbItem::Star(int count) {
  if (_starObj && !_sprStars.empty()) {
    _starObj->SetSprite(_sprStars[std::clamp(count, 0, static_cast<int>(_sprStars.size()) - 1)]);
    const bool full = count == static_cast<int>(_sprStars.size()) - 1;
    _starObj->GetTransform().SetAnchoredPosition({0, full ? -17.5f : 0.f});
  }
  for (size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetActive(static_cast<int>(i) <= count);
  return *this;
}

// Shows at most one key. An index that fits none, such as -1, hides them all.
RegionalLevelThumbItem& RegionalLevelThumbItem::Keys(int index) {
  for (size_t i = 0; i < _keys.size(); ++i) _keys[i]->SetActive(static_cast<int>(i) == index);
  return *this;
}

RegionalLevelThumbItem& RegionalLevelThumbItem::Tag(int index, bool show) {
  if (index >= 0 && index < static_cast<int>(_tagObjects.size())) _tagObjects[index]->SetActive(show);
  return *this;
}

// Paints the entry for its kind of level, where `selected` picks the second look of a pair. The
// marathon is asked first, so a level that belongs to it takes the blue look whatever else it is.
// A look without a name colour leaves the name as it is.
void RegionalLevelThumbItem::SetBgColor(bool selected) {
  struct Look {
    const char* Pieces[3];
    const char* NameColor;
  };
  static constexpr Look Marathon[2] = {
      {{"Ui_Select_level_normal_blue_01", "Ui_Select_level_normal_blue_02", "Ui_Select_level_normal_blue"}, nullptr},
      {{"Ui_Select_level_blue_01", "Ui_Select_level_blue_02", "Ui_Select_level_blue"}, nullptr}};
  static constexpr Look Grind[2] = {
      {{"Ui_Select_level_normal_purple_01", "Ui_Select_level_normal_purple_02", "Ui_Select_level_normal_purple"},
       "#a26746"},
      {{"Ui_Select_level_purple_01", "Ui_Select_level_purple_02", "Ui_Select_level_purple"}, "#a5582e"}};
  static constexpr Look Other[2] = {
      {{"Ui_Select_level_normal_01", "Ui_Select_level_normal_02", "Ui_Select_level_normal"}, "#a26746"},
      {{"Ui_Select_level_normal_yellow_01", "Ui_Select_level_normal_yellow", "Ui_Select_level_normal_yellow_02"},
       "#a5582e"}};
  const Look& look = IsMarathonLevel(levelId) ? Marathon[selected]
                     : levelId.IsGrindLevel() ? Grind[selected]
                                              : Other[selected];
  for (size_t i = 0; i < _bgs.size() && i < 3; ++i) SetSprite(_bgs[i], look.Pieces[i]);
  if (look.NameColor) {
    if (const auto color = Color::TryParseHex(look.NameColor)) _name->SetColor(*color);
  }
}

void RegionalLevel::Describe(Fields& f) {
  f("ThumbItem", _thumbItem).Required();
  f("ThumbScroll", _thumbScroll).Required();
  f("DetailTitle", _detailTitle).Required();
  f("PropItems", _propItem).Required();
  f("Slider", _slider);
  f("Stars", _stars);
  f("StartButton", _startButton).Required();
  f("Containers", _templateParent).Required();
  f("Tags", _tagObjects);
  f("LevelObjects", _levelObjects).Required();
  f("GrindObject", _grindObject);
  f("GrindCost", _grindCost);
  f("GrindTime", _grindTime);
  f("GrindButton", _grindButton);
  f("GrindADButton", _grindADButton);
  f("NoReplayObject", _noReplayObject).Required();
  f("NoReplayButton", _noReplayBtn).Required();
  f("Star", _star);
  f("TutorialBoosterX", _tutorialBoosterX);
}

void RegionalLevel::DescribeOperations(Operations& op) {
  op("ShowDetailPopup", &RegionalLevel::ShowDetailPopup);
  op("ShowStarDescPopup", &RegionalLevel::ShowStarDescPopup);
  op("ShowDisableTips", &RegionalLevel::ShowDisableTips);
}

void RegionalLevel::OnStart() {
  // The empty id stands for no choice and must not reach the panel, which would look up its
  // details.
  _select.Where([](const LevelId& level) { return level != LevelId::Empty(); })
      .Subscribe(this, [this](const LevelId& level) { OnSelect(level); });
  // The value held at subscription is skipped, so a booster is toggled only by a tap and not by
  // the start of the list.
  _selectBooster.Skip(1).Subscribe(this, [this](BoosterName booster) { OnSelectBooster(booster); });
  _startButton->OnClick.Add(this, &RegionalLevel::OnClick_StartLevel);
}

void RegionalLevel::OnEnable() {
  _jumpCompleted = false;
  // The challenge's state is heard also while the list is hidden, so that it shows the stove as it is on its return.
  EventManager::Subscribe(this, &RegionalLevel::OnGrindState);
  EventManager::Subscribe(this, &RegionalLevel::OnGrindTimer);
  EventManager::Subscribe(this, &RegionalLevel::OnEndlessStatus);
  EventManager::Subscribe(this, &RegionalLevel::OnEndlessTimer);
  EventManager::Subscribe(this, &RegionalLevel::OnBoosterCount);
}

void RegionalLevel::OnDisable() {
  EventManager::Unsubscribe(this, &RegionalLevel::OnGrindTimer);
  EventManager::Unsubscribe(this, &RegionalLevel::OnEndlessStatus);
  EventManager::Unsubscribe(this, &RegionalLevel::OnEndlessTimer);
  EventManager::Unsubscribe(this, &RegionalLevel::OnBoosterCount);
}

void RegionalLevel::OnDestroy() { EventManager::Unsubscribe(this, &RegionalLevel::OnGrindState); }

Task<> RegionalLevel::Init(const CityInfo* city, int regionIndex, LevelId target) {
  _cityInfo = city;
  _regionIndex = regionIndex;
  // `regionIndex` counts from 1, so region 3 is read at position 2. `at` throws for an index
  // outside the city.
  _regionInfo = &city->Regions.at(regionIndex - 1);
  // A lesson's shift of the booster row lasts only while the list it was made for is shown.
  if (_boosterRowX) {
    Transform& boosters = *_templateParent.at(BoosterSlot);
    // The exchange empties the saved x as it puts it back, so the next lesson saves the row's
    // place afresh.
    boosters.SetAnchoredPosition({*std::exchange(_boosterRowX, std::nullopt), boosters.AnchoredPosition().y});
  }
  // The list has to be built first, since the check below reads the entries' levels and locks.
  BuildList();
  // Only a level that the list shows open is chosen. A jump to another, such as a lock card's into a region that is
  // locked too, would stay chosen behind the panel of the level before it, and Play would start it.
  const bool open = std::any_of(_thumbItems.begin(), _thumbItems.end(), [&](const auto& item) {
    return item->IsActiveSelf() && item->levelId == target && !item->IsLocked;
  });
  if (!open) {
    // A region may have no active level. The empty id then matches no entry, and the panel is not
    // drawn.
    const LevelInfo* active = RegionalController::FindActiveLevel(*_regionInfo);
    target = active ? active->Id : LevelId::Empty();
  }
  // The jump is held and not awaited, so `Init` can end while the list still scrolls;
  // `_jumpCompleted` tells when it has arrived.
  _scrolling = JumpThumbItem(target);
  SetActive(true);
  co_return;
}

// Fills the entries for the current region. There is always one more entry than levels, the place
// for a challenge, and entries left over from a longer region stay hidden.
void RegionalLevel::BuildList() {
  for (const auto& item : _thumbItems) item->Hide();
  _levelIDSum = 0;
  // Counts the levels of the regions before this one, so that numbers run on through the city:
  // after regions of 10 and 12 levels the sum is 22, and the third region starts at 23.
  for (int r = 0; r < _regionIndex - 1; ++r) _levelIDSum += static_cast<int>(_cityInfo->Regions[r].Levels.size());
  const auto& levels = _regionInfo->Levels;
  const Ref<Transform> parent = _thumbItem->GetTransform().Parent();
  while (_thumbItems.size() < levels.size() + 1) _thumbItems.push_back(Instantiate(_thumbItem, parent));
  const Action<LevelId> select{this, &RegionalLevel::OnClick_ThumbItem};
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelId& id = levels[i].Id;
    RegionalLevelThumbItem& item = *_thumbItems[i];
    const bool locked = Handler_Level::GetLevelProgressState(id) == LevelProgressState::Locked;
    // `Star` takes an index, hence the minus one: 2 passed gives 1 and lights two stars, none
    // passed gives -1 and lights none. Tags 1 and 2 stay off a locked level. `Init` comes last,
    // since it paints the entry with its new level and shows it.
    item.Lock(locked)
        .Star(RegionalController::PassLevelNum(id) - 1)
        .Keys(Controller_Progress::Instance()->HasRecommendationInLevel(id))
        .Tag(0, RegionalController::IsReplayLevel(id))
        .Tag(1, !locked && RegionalController::IsDifficultLevel(id))
        .Tag(2, !locked && RegionalController::HasRecommendationOnLevel(id))
        .Init(id, select, _levelIDSum);
  }
  if (_regionInfo->GrindLevel) {
    // The challenge follows directly after the last level, in the extra entry made above.
    RegionalLevelThumbItem& grind = *_thumbItems[levels.size()];
    grind.Lock(!RegionalController::UnlockGrindLevel(_regionInfo->Id));
    grind.Init(Controller_Grind::Instance()->GetLevelId(_regionInfo->Id), select, 0);
  }
}

// Puts the panel back to its plain state, with the level's details on and the challenge's offer,
// the replay notice and the tags off. The chosen level is not changed.
void RegionalLevel::Hide() {
  SetActive(false);
  if (_grindObject) _grindObject->SetActive(false);
  _noReplayObject->SetActive(false);
  _levelObjects->SetActive(true);
  for (const auto& tag : _tagObjects) tag->SetActive(false);
  _jumpCompleted = false;
}

Task<> RegionalLevel::JumpThumbItem(LevelId level) {
  Transform& content = _thumbScroll->Content();
  Tween::KillOn(&content);
  // Notifies even when the level is the same as before: `BuildList` has cleared the entries'
  // marks, and the panel must be drawn again from current progress.
  _select.SetValueAndForceNotify(level);
  const auto found = std::find_if(_thumbItems.begin(), _thumbItems.end(),
                                  [&](const auto& item) { return item->IsActiveSelf() && item->levelId == level; });
  if (found == _thumbItems.end()) {
    _jumpCompleted = true;
    co_return;
  }
  const Ref<RegionalLevelThumbItem> entry = *found;
  entry->Select(true);
  // An entry made in this frame may not have been placed by the layout yet, and its position is
  // needed for the target.
  co_await Wait::EndOfFrame();
  const float target = ScrollTarget(*_thumbScroll, entry->GetTransform());
  // The time follows the distance, so that the speed is constant: 500 units take half a second.
  const float seconds = std::abs(target - content.AnchoredPosition().y) / ScrollSpeed;
  Tween::AnchoredMoveY(&content, target, seconds).SetOwner(&content).OnKill(this, [this] { _jumpCompleted = true; });
}

void RegionalLevel::OnClick_ThumbItem(LevelId level) { _select = level; }

void RegionalLevel::OnSelect(const LevelId& level) {
  std::vector<Ref<RegionalLevelThumbItem>> matching;
  for (const auto& item : _thumbItems) {
    if (item->IsActiveSelf() && item->levelId == level) matching.push_back(item);
  }
  // `all_of` is also true for an empty list, so a level that is not shown is dropped just like a
  // locked one, and the former choice keeps its mark and its panel.
  if (std::all_of(matching.begin(), matching.end(), [](const auto& item) { return item->IsLocked; })) return;
  for (const auto& item : _thumbItems) {
    if (item->IsSelected) item->Select(false);
  }
  // The new marks come after the old ones are cleared; the other way round, the loop above would
  // take them off again.
  for (const auto& item : matching) item->Select(true);
  SetupDetail(level);
}

void RegionalLevel::SetupDetail(const LevelId& level) {
  // The choice starts empty with each redraw. `FillBoosterRow` relies on this when it adds the
  // endless boosters again.
  Region->ClearBooster();
  const bool grind = level.IsGrindLevel();
  if (_grindObject) {
    if (grind) {
      const std::string city = level.RegionId().CityName();
      // Every redraw binds the buttons anew. Without the clearing, handlers would pile up, and one
      // tap would run those of earlier redraws too.
      _grindButton->OnClick.Clear();
      _grindButton->OnClick.Add(this, [city] { RegionalController::SpeedGrendLevel(city); });
      if (_grindADButton) {
        _grindADButton->OnClick.Clear();
        _grindADButton->OnClick.Add(this, [city] { RegionalController::AdSpeedGrendLevel(city).Forget(); });
      }
      // The offer to speed up the wait is shown only as long as the challenge is not ready.
      _grindObject->SetActive(!RegionalController::ReadyGrindLevel(level.RegionId()));
    } else {
      _grindObject->SetActive(false);
    }
  }
  const int passed = RegionalController::PassLevelNum(level);
  static constexpr float SliderSteps[] = {0, 0.5f, 1};
  // None or one passed puts the slider at 0, two at 0.5, three or more at 1. The stars use the
  // same count, so two passed light the first two.
  if (_slider) _slider->SetValue(SliderSteps[std::clamp(passed - 1, 0, 2)]);
  for (size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetActive(static_cast<int>(i) <= passed - 1);
  if (grind) {
    AppUtils::TermFormat(_detailTitle, "region_challenge_title");
  } else {
    // The title continues the numbers of the list: index 4 after 22 earlier levels reads 27.
    AppUtils::TermFormat(_detailTitle, "region_level", Format("{0}", level.LevelIndex() + _levelIDSum + 1));
  }
  if (!_tagObjects.empty()) _tagObjects[0]->SetActive(grind);

  const bool noReplay = RegionalController::NoReplayLevel(level);
  _noReplayBtn->OnClick.Clear();
  // The level is copied into the handler, which runs long after the reference passed to this
  // method may have changed.
  _noReplayBtn->OnClick.Add(this, [this, level] {
    _noReplayObject->SetActive(false);
    _levelObjects->SetActive(true);
    const LevelInfo* next = RegionalController::FindReplayLevel(*_regionInfo);
    // With nothing to play again the search ends on this very level, and the button would only hide its words: the
    // level whose key is still to be won is the one that moves the player on.
    if (!next || next->Id == level) next = RegionalController::HasTicketMinLevel(_regionInfo->Levels);
    if (next) MainPopup->Jump(next->Id);
  });
  _noReplayObject->SetActive(noReplay);
  _levelObjects->SetActive(!noReplay);
  // The details are hidden behind the notice, so there is no need to fill them.
  if (noReplay) return;

  SubLevelId sub = RegionalController::SubLevelID(level);
  SetupRewards(sub);
  if (_star) _star->SetActive(sub.IsNormalSubLevel() && sub.SubLevelIndex() == 0);
  // A level played again shows the goals of the step before, so step 2 becomes 1. This must come
  // after the rewards and the star, which are drawn from the step as it was.
  if (RegionalController::IsReplayLevel(level)) sub = {level, sub.SubLevelIndex() - 1};
  SetupTargets(sub);
  SetupBoosters();
}

// Returns the slot at `index` and first makes all that are missing up to it: asked for index 3
// with one slot there, it makes three. `kind` picks the template and the parent that belongs to
// it.
Ref<PropItem> RegionalLevel::SlotAt(std::vector<Ref<PropItem>>& slots, int kind, size_t index) {
  // A new slot waits hidden until it is filled: one skipped, as a level without a limit skips the limit's, or one whose
  // picture never comes, would show the template's own.
  while (slots.size() <= index) {
    slots.push_back(Instantiate(_propItem.at(kind), _templateParent.at(kind)));
    slots.back()->Hide();
  }
  return slots[index];
}

void RegionalLevel::SetupRewards(const SubLevelId& sub) {
  for (const auto& slot : _rewardItems) slot->Hide();
  // `k` runs on through all components, so two rows of the first and one of the second fill slots
  // 0, 1 and 2 without gaps.
  size_t k = 0;
  for (const IRewardComponent& component : RegionalController::GetRewards(sub)) {
    for (const auto& row : component.rewardsType()) {
      SlotAt(_rewardItems, RewardSlot, k++)->Init(row.Icon, std::nullopt, row.Caption());
    }
  }
}

void RegionalLevel::SetupTargets(const SubLevelId& sub) {
  for (const auto& slot : _targetItems) slot->Hide();
  if (sub.LevelId().IsGrindLevel()) {
    // The towns' levels know no challenge, whose goal is drawn from its steps only as it starts: the clock it runs
    // against is the goal known beforehand, and without it the goals' half would stand empty.
    if (Controller_Grind::Instance()->FindRegionLevelTime() > TimeDelta::Zero()) {
      FillTimerSlot(*SlotAt(_targetItems, TargetSlot, 0));
    }
    return;
  }
  FillLevelTargets(sub, [this](size_t i) { return SlotAt(_targetItems, TargetSlot, i); }, this);
}

void RegionalLevel::SetupBoosters() {
  for (const auto& slot : _propItems) slot->Hide();
  FillBoosterRow(*Region, [this](size_t i) { return SlotAt(_propItems, BoosterSlot, i); },
                 {this, &RegionalLevel::OnClick_BoosterItem});
}

// Fills the goals in order from slot 0, then the limit and the clock behind them: with two goals
// these take slots 2 and 3, and the clock keeps slot 3 even without a limit. `slotAt` supplies the
// slots. Those not asked for are left alone, so the caller has to hide old ones first.
void FillLevelTargets(const SubLevelId& sub, const std::function<Ref<PropItem>(size_t)>& slotAt, Object* owner) {
  Controller_City& cities = Cities();
  const Ref<Controller_Sprite_Setup>& sprites = Controller_Sprite_Setup::Instance();
  const auto& targets = cities.GetSubLevelTargets(sub);
  // A level without goals gets neither a limit nor a clock.
  if (targets.empty()) return;
  const auto& limits = cities.GetSubLevelLimits(sub);
  for (size_t i = 0; i < targets.size(); ++i) {
    const LevelTarget& target = targets[i];
    const Ref<PropItem> slot = slotAt(i);
    // A goal's picture and number alone do not say how it is earned: a tap tells, as the clock's does.
    slot->AddListener([key = Format("Level_goal_tips_{0}", EnumName(target.Type)), count = target.Count](std::string) {
      BubbleupNoticeView::Toast(AppUtils::TermFormat(key, count));
    });
    if (target.Type == LevelTarget::Types::Money) {
      const std::string count = ToText(target.Count);
      // The money picture depends on the city and may arrive later. The callback therefore holds
      // its own copies of the slot and the count, and gives up if the setup or the slot is missing
      // by then.
      sprites->GetSetup_SpriteAsync(sub.LevelId().RegionId().CityName(),
                                    {owner, [slot, count](const Ref<Setup_Sprite>& setup) {
                                       if (!setup || !slot) return;
                                       slot->Init(Controller_Sprite_Setup::Instance()->GetSprite_Depend(
                                                      setup, Sprite_DependType::MoneyIcon_White),
                                                  std::nullopt, count);
                                     }});
    } else {
      slot->Init(sprites->GetTargetSprite(target.Type), std::nullopt, ToText(target.Count));
    }
  }
  // Only the first limit gets a slot, and it shows a picture without a number.
  if (!limits.empty() && cities.HasSubLevel(sub) && cities.GetSubLevelBalanceInfo(sub)) {
    slotAt(targets.size())->Init(sprites->GetLimitSprite(limits.front().Type), std::nullopt, std::nullopt);
  }
  if (cities.IsSubLevelHasTimer(sub)) FillTimerSlot(*slotAt(targets.size() + 1));
}

// Fills one slot for each booster of `EndlessWhiteList` and puts the endless ones into the
// region's choice. `RefreshBooster` toggles, so the choice must be empty beforehand: a booster
// already in it would be taken out while its slot is marked as chosen.
void FillBoosterRow(RegionalController& region, const std::function<Ref<PropItem>(size_t)>& slotAt,
                    const Action<std::string>& onClick, bool lessonTargets) {
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  const Ref<Controller_Sprite_Setup>& sprites = Controller_Sprite_Setup::Instance();
  size_t i = 0;
  for (BoosterName booster : Controller_Boosters::EndlessWhiteList) {
    const bool endless = boosters->IsBoosterEndless(booster);
    const TimeDelta timer = boosters->GetBoosterEndlessTimer(booster);
    if (endless) region.RefreshBooster(booster);
    const Ref<PropItem> slot = slotAt(i++);
    // The label is the booster's enum name. Taps and booster events find their slot by it, so it
    // must stay the same text as `EnumName` gives.
    slot->SetLabel(std::string(EnumName(booster)))
        .AddListener(onClick)
        .Tag(0, !boosters->HasBooster(booster))
        .Tag(1, endless);
    // An endless booster shows no count. The remaining time appears only when it is not zero.
    slot->Init(sprites->GetBoosterSprite(booster, true),
               timer != TimeDelta::Zero() ? std::optional(timer.PrettyToMin()) : std::nullopt,
               endless ? std::nullopt : std::optional(ToText(boosters->GetBoosterCount(booster))));
    if (endless) slot->Select(true);
    if (lessonTargets) {
      // Lessons find the slot by this key, and it is set only for a caller that asks for it.
      slot->GetObject().GetOrAddComponent<TutorialUITarget>()->SetupKey(RegionalLevel::GetTutorialSelectKey(booster));
    }
  }
}

// Handles a tap on a booster. One that is not in stock opens its info view, and an endless one
// stays chosen whatever is tapped. Otherwise the region's choice and the slot's mark are toggled
// together, which keeps them equal only if they were equal before.
void ChooseBooster(RegionalController& region, const std::vector<Ref<PropItem>>& slots, BoosterName booster) {
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  if (!boosters->HasBooster(booster)) {
    UIViewController::ShowView(ViewDB::BoosterInfo, booster);
    return;
  }
  if (boosters->IsBoosterEndless(booster)) return;
  region.RefreshBooster(booster);
  for (const auto& slot : slots) {
    if (slot->IsActiveSelf() && slot->Label() == EnumName(booster)) slot->Select(!slot->IsSelected());
  }
}

void RegionalLevel::OnClick_BoosterItem(std::string label) {
  // A second tap on the same booster takes it out again, so it has to be notified although the
  // value is unchanged. A label that names no booster is ignored.
  if (const auto booster = ParseEnum<BoosterName>(label)) _selectBooster.SetValueAndForceNotify(*booster);
}

void RegionalLevel::OnSelectBooster(BoosterName booster) { ChooseBooster(*Region, _propItems, booster); }

void RegionalLevel::OnClick_StartLevel() {
  // Every level asks for a life here, also one that would cost none.
  if (Controller_Lives::Instance()->Lives() < 1) {
    UIViewController::ShowView(ViewDB::LivesLack);
    return;
  }
  // The level entered is the last value of `_select`, so whatever is chosen must be open; `Init`
  // and `OnSelect` check the locks for that reason.
  Region->EnterLevel(_select.Value());
  MainPopup->Hide(false);
}

void RegionalLevel::ShowDetailPopup() { UIViewController::ShowView(ViewDB::BoosterDesc); }
void RegionalLevel::ShowStarDescPopup() { UIViewController::ShowView(ViewDB::StarDesc); }
void RegionalLevel::ShowDisableTips() { BubbleupNoticeView::Toast(AppUtils::TermFormat("region_challenge_tips1")); }

Ref<SceneObject> RegionalLevel::TutorialForTicket() const {
  for (const auto& item : _thumbItems) {
    // Indices start at 0, so 6 is the region's seventh level. Null is returned when no such entry
    // is shown.
    if (item->IsActiveSelf() && item->levelId.LevelIndex() == 6) return &item->GetObject();
  }
  return nullptr;
}

void RegionalLevel::TutorialForBooster() {
  Transform& boosters = *_templateParent.at(BoosterSlot);
  // Saved only if nothing is saved yet: on a second call the row already stands at the lesson's x,
  // and that would be taken for its own place. `Init` moves it back.
  if (!_boosterRowX) _boosterRowX = boosters.AnchoredPosition().x;
  boosters.SetAnchoredPosition({_tutorialBoosterX, boosters.AnchoredPosition().y});
}

// The keys' names do not give away their boosters, so each pair has to be read here:
// `select_freeze` belongs to `SuperCombo`, while `Freeze` has `give_sugar`. A booster without a
// key gets `None`.
TutorialTargetType RegionalLevel::GetTutorialSelectKey(BoosterName booster) {
  using enum TutorialTargetType;
  switch (booster) {
    case BoosterName::EcoFood: return select_sellDouble;
    case BoosterName::Freeze: return give_sugar;
    case BoosterName::NotOvercook: return select_protect;
    case BoosterName::ChefHelping: return select_quickly;
    case BoosterName::Waiter: return select_waiter;
    case BoosterName::SuperCombo: return select_freeze;
    default: return None;
  }
}

void RegionalLevel::RefreshEndlessBooster(BoosterName booster, bool isEndless) {
  if (isEndless) Region->RefreshBooster(booster);
}

void RegionalLevel::OnGrindState(const Grind_StateChange& e) {
  // Events reach this handler for every region. Before the first `Init` there is no region to
  // compare with, and a region without a challenge has nothing to redraw.
  if (!_regionInfo || !_regionInfo->GrindLevel || !(e.RegionId == _regionInfo->Id)) return;
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(_regionInfo->Id);
  if (!GetObject().IsActiveInHierarchy()) {
    // Hidden, the list must not clear the booster choice, which the truck's section may hold meanwhile: only the
    // challenge's offer follows, and the rest is drawn again when the list returns.
    if (_grindObject && Selected() == challenge) {
      _grindObject->SetActive(!RegionalController::ReadyGrindLevel(_regionInfo->Id));
    }
    return;
  }
  SetupDetail(challenge);
}

void RegionalLevel::OnGrindTimer(const Grind_TimerChange& e) {
  // Timer events can come before the first `Init`, when there is no city whose price could be
  // asked.
  if (!_cityInfo) return;
  if (_grindCost) _grindCost->SetText(ToText(Controller_Grind::Instance()->GetUnlockPrice(_cityInfo->Name).Real));
  if (_grindTime) _grindTime->SetText(e.Timer.Pretty());
}

void RegionalLevel::OnBoosterCount(const Booster_CountChange& e) {
  for (const auto& slot : _propItems) {
    if (slot->Label() != EnumName(e.BoosterName)) continue;
    slot->UpdateCount(ToText(e.Count)).Tag(0, false);
  }
}

void RegionalLevel::OnEndlessTimer(const Booster_EndlessTimerChange& e) {
  // The time is read from the controller in the same form as in `FillBoosterRow`, so a running
  // slot reads the same after a redraw.
  const TimeDelta timer = Controller_Boosters::Instance()->GetBoosterEndlessTimer(e.BoosterName);
  for (const auto& slot : _propItems) {
    if (slot->Label() == EnumName(e.BoosterName)) slot->UpdateName(timer.PrettyToMin());
  }
}

// A booster turned endless joins the choice with its mark, as the row shows it from the start; an ended period leaves
// the choice and the slot goes back to an empty stock. Either may be told twice, so the choice is toggled only when it
// differs.
void RegionalLevel::OnEndlessStatus(const Booster_EndlessStatusChange& e) {
  for (const auto& slot : _propItems) {
    if (slot->Label() != EnumName(e.BoosterName) || !slot->IsActiveSelf()) continue;
    // The region's list decides whether the booster is chosen, not the mark on the slot, which is
    // only made to follow it below.
    const bool chosen = std::ranges::find(Region->boosters, e.BoosterName) != Region->boosters.end();
    if (chosen != e.IsEndless) Region->RefreshBooster(e.BoosterName);
    // The mark is set to the event's state and not toggled as in `ChooseBooster`, so the same
    // event told twice leaves the slot as it is.
    slot->Tag(0, false).Tag(1, e.IsEndless).UpdateCount("0").Select(e.IsEndless);
    if (!e.IsEndless) slot->UpdateName(std::nullopt);
  }
}
