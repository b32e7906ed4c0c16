/*
 * Runs the lobby's regional popup, where the player picks a city, one of its regions and then a
 * level or an upgrade. `Show` or a click on a city row settles `_cityName`, `SetUp` repaints
 * everything that depends on it, and `Jump` then presses the region tab and the main tab, whose
 * handlers load the level list or the upgrade store. `_isExtraMap` switches the popup between a
 * city and the food truck's section, which replaces the main section. Region tabs count from 1
 * while region indices count from 0, so the code keeps converting between them. Animations and
 * loads run as tasks held in members, and they read the shared state again when they resume.
 */
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/regional/regional_extra_map.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/frame_time.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_booster_popup.h"
#include "economy/invalidate.h"
#include "engine/animation/animator.h"
#include "engine/injection/container.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/data/rows/map_data.h"
#include "lobby/flow/constants.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/guide/navigator.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/regional_level.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/cook_star.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/upgrade/regional_upgrade.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/ui/widgets/notification.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/term_format.h"
#include "views/select_team.h"

REGISTER_COMPONENT(CityItem);
REGISTER_COMPONENT(RegionalTag);
REGISTER_COMPONENT(RegionalSelectTag);
REGISTER_COMPONENT(RegionalPopup);

namespace {

// The kitchens open it through the views.
[[maybe_unused]] const bool ShowRegistered =
    (RegionalView::ShowOnCurrentCityWith() = &RegionalPopup::ShowOnCurrentCity, true);

constexpr float ScrollSpeed = 1000;
/// Keeps the chosen city clear of the list's top edge.
constexpr float CityScrollMargin = 184;
/// Seconds without input before the idle hint.
constexpr float IdleHintSeconds = 10;
/// The idle hint is for the first levels only.
constexpr int IdleHintLevels = 14;
/// The shortcuts of running offers and events that the popup shows at most.
constexpr size_t MostShortcuts = 2;
/// As often as the lobby's column looks at its buttons.
constexpr float ShortcutRefreshSeconds = 0.5f;

Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
Controller_City& Cities() { return *Controller_City::Instance(); }

std::string CityTitle(const std::string& city) { return AppUtils::TermFormat(city + "_name"); }

/// The cities of the lobby's map table, or, while it names none, those of the campaign.
std::vector<std::pair<std::string, std::string>> CityRows() {
  // Without usable table rows, a campaign city named `Bay` becomes the pair `Bay` and `City_Bay`,
  // which `CityItem::SetInit` turns into the sprite path `lobby_ui/City_Bay`.
  std::vector<std::pair<std::string, std::string>> rows;
  for (const GameData::MapData& row : GameData::All<GameData::MapData>()) {
    if (!row.City.empty()) rows.emplace_back(row.City, row.Icon);
  }
  if (!rows.empty()) return rows;
  for (const CityInfo* city : Cities().GetPlayableCities()) rows.emplace_back(city->Name, "City_" + city->Name);
  return rows;
}

}  // namespace

// --- CityItem

void CityItem::Describe(Fields& f) {
  // Fields without `Required()` are optional, so the methods below check them for null before use;
  // the required ones are used directly.
  f("Backgrounds", _sprBg);
  f("Background", _bg).Required();
  f("Icon", _icon);
  f("Name", _name).Required();
  f("Lock", _objLock).Required();
  f("LockText", _txtLock).Required();
  f("Button", _button).Required();
  f("RedDot", _redDot);
  f("UnlockAnim", _unlockAnim);
  f("KeyCount", _keyCountObj);
}

void CityItem::OnWake() { _button->OnClick.Add(this, &CityItem::Event_ClickJump); }

void CityItem::SetInit(const std::string& city, const std::string& icon) {
  CityName = city;
  if (_icon) _icon->SetSprite(Sprite::Find("lobby_ui/" + icon));
  _name->SetText(CityTitle(city));
}

// Progress is measured on the gate city that `GateCity` returns, not on this row's own city. With
// 12 keys won there out of 20 levels the lock reads 12/20. Without a gate it reads 0/0 and
// `IsLock` is true.
void CityItem::SetUp(Action<std::string> callback, bool isNext) {
  _callBack = std::move(callback);
  const CityInfo* gate = RegionalController::GateCity(CityName);
  const int keys = gate ? Campaign().GetRecommendationCountForCity(gate->Name) : 0;
  const int total = gate ? RegionalController::LevelCount(*gate) : 0;
  IsUnLock = RegionalController::IsCityEnterable(CityName);
  _txtLock->SetRichText(true);
  _txtLock->SetText(Format("<color=red>{0}</color>/{1}", keys, total));
  // `IsLock` and `IsUnLock` are not opposites. When the gate city is open but this one can't be
  // entered yet, both are false, and `Event_ClickJump` treats that as a third case.
  IsLock = !gate || !Campaign().IsCityOpened(gate->Name);
  if (_redDot) _redDot->SetInit(CityName);
  if (_keyCountObj) _keyCountObj->SetActive(isNext);
  // The padlock follows `IsUnLock` alone, so it covers both kinds of closed city.
  _objLock->SetActive(!IsUnLock);
}

void CityItem::SetSelect(bool selected) {
  // Sprite 0 is the plain background and sprite 1 the selected one; with fewer than two sprites
  // the background stays as it is.
  if (_sprBg.size() > 1) _bg->SetSprite(_sprBg[selected ? 1 : 0]);
  GetTransform().SetLocalScale(selected ? 1.15f : 1.f);
  if (const auto color = Color::TryParseHex(selected ? "#8e4b16" : "#58698b")) _name->SetColor(*color);
  _name->SetFontSize(selected ? 32 : 30);
}

// A click on a city row has three outcomes: a toast while the gate city is closed, a jump when the
// city can be entered, and otherwise the lock view for this city.
void CityItem::Event_ClickJump() {
  // The popup never calls `SetUp` on the truck's row, so its lock flags and `_callBack` mean
  // nothing. This branch has to come before they are read.
  if (_isExtraMap) {
    if (_extraMapClick) _extraMapClick();
    SetSelect(true);
    return;
  }
  if (IsLock) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("Unlock_Area"));
  } else if (IsUnLock) {
    _callBack(CityName);
  } else {
    UIViewController::ShowView(ViewDB::RegionalLock, CityName, true);
  }
}

// The padlock goes only after the animation has finished; without an animator it goes at once.
Task<> CityItem::SetUnlockUE() {
  if (_unlockAnim) co_await AppCommonUtils::PlayAnimator(_unlockAnim);
  _objLock->SetActive(false);
}

// --- RegionalTag, RegionalSelectTag

void RegionalTag::Describe(Fields& f) {
  f("UnlockAnim", UnlockAnim);
  f("LockType1", _lockType1).Required();
  f("LockType2", _lockType2).Required();
  f("Name", Name).Required();
  f("Count1", _count1);
  f("Count2", _count2);
}

// The open state of a tab: its name is visible and both lock looks are off.
void RegionalTag::HideAll() {
  Name->SetActive(true);
  _lockType1->SetActive(false);
  _lockType2->SetActive(false);
}

// `_lockType2` is the look with the key count and `_lockType1` the plain one. The text is written
// to both counters, so the default empty text also clears a count left from an earlier city.
void RegionalTag::Show(bool counts, const std::string& text) {
  Name->SetActive(false);
  _lockType2->SetActive(counts);
  _lockType1->SetActive(!counts);
  for (const Ref<Text>& count : {_count1, _count2}) {
    if (!count) continue;
    count->SetRichText(true);
    count->SetText(text);
  }
}

void RegionalSelectTag::Describe(Fields& f) {
  f("Tags", _tagObjects);
  f("Button", _button);
}

void RegionalSelectTag::OnEnable() {
  if (_bound || !_button) return;
  // `OnEnable` runs at each activation, so the flag keeps the handler from being added twice and
  // one click from firing twice. `_onClick` is read at click time, which lets `Init` come later or
  // replace the action.
  _bound = true;
  _button->OnClick.Add(this, [this] {
    if (_onClick) _onClick();
  });
}

void RegionalSelectTag::Tag(int index, bool show) {
  // An index without a mark is ignored, so callers need not know how many marks a tab has.
  if (index >= 0 && index < static_cast<int>(_tagObjects.size())) _tagObjects[index]->SetActive(show);
}

void RegionalSelectTag::Hide() {
  for (const auto& tag : _tagObjects) tag->SetActive(false);
}

// --- RegionalPopup

void RegionalPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Upgrades", _regionalUpgrade).Required();
  f("Levels", _regionalLevel).Required();
  f("RegionTabs", _storeTeam).Required();
  f("MainTabs", _mainTeam).Required();
  f("SelectTags", _selectTags);
  f("Title", _title).Required();
  f("LockPanel", _regionObject).Required();
  f("LockText", _regionText).Required();
  f("LockButton", _regionGetBtn).Required();
  f("LockBanner", _regionLockBanner);
  f("CookStars", _cookStars);
  f("CityItem", _cityItem).Required();
  f("CityList", _cityScrollRect).Required();
  f("RegionTags", _tags);
  f("MainSection", _mainSection).Required();
  f("ExtraMapItem", _extraMapItem).Required();
  f("ExtraMap", _extraMap).Required();
  f("Activitys", _activitys);
  f("ShowRoot", _showRoot);
  f("HideRoot", _hideRoot);
}

// Passes the injected controller on to the level list and the truck's section and connects the tab
// and row callbacks. The controller has to be filled in first, as the lines after it copy the
// reference.
void RegionalPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  container.Fill(_regionalController);
  _regionalLevel->Region = _regionalController;
  _regionalLevel->MainPopup = this;
  _extraMap->Region = _regionalController;
  _extraMapItem->SetupIsExtraMap(true);
  _extraMapItem->AddListener({this, &RegionalPopup::OnClickExtraMapItem});
  _storeTeam->OnClickEvent = {this, &RegionalPopup::OnClick_StoreTeam};
  _storeTeam->IsLocked = {this, &RegionalPopup::StoreTeam_IsLock};
  _storeTeam->OnLockedClickEvent = {this, &RegionalPopup::OnClick_StoreTeamLock};
  _mainTeam->OnClickEvent = {this, &RegionalPopup::OnClick_MainTeam};
  // The main tabs, levels and upgrades, are never locked; only region tabs can be.
  _mainTeam->IsLocked = [](int) { return false; };
  _regionObject->SetActive(false);
  // The subscription lasts until `OnDestroy`, not just while the popup is open, so the grind marks
  // also follow changes made while it is hidden.
  EventManager::Subscribe(this, &RegionalPopup::OnGrindState);
}

void RegionalPopup::OnDestroy() { EventManager::Unsubscribe(this, &RegionalPopup::OnGrindState); }

// Looks the city up by name at each call, so tasks that resume after a city switch see the new
// one. The result can be null, and callers check it before use.
const CityInfo* RegionalPopup::cityInfo() const { return Cities().GetCityByName(_cityName); }

// Passes a single argument, which makes `Show` set up the city without jumping to a level; the
// jump is therefore made here.
void RegionalPopup::ShowOnCurrentCity() {
  LobbyClicks::PlaySound();
  const std::string city = Campaign().CurrentCityName();
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city);
  if (!popup) return;
  if (const CityInfo* info = Cities().GetCityByName(city)) {
    if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) popup->Jump(level->Id);
  }
  popup->TryStartTutorial();
}

// Settles the city and the section before anything is drawn. With two or more arguments the first
// one is not read, and the last city comes from `RegionalController`. With none, `_isExtraMap`
// keeps its value from the previous opening.
void RegionalPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  const bool isReturn = arguments.size() >= 2;
  std::string city;
  if (isReturn) {
    city = RegionalController::GetLastCityName();
    const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
    // A return from a level leads to the truck's section, unless a tutorial is active or the shop
    // upgrade lesson is ready to begin, since that lesson needs the city's upgrade store.
    _isExtraMap = !tutorial->IsTutorialActive() &&
                  !(tutorial->IsTutorialFinished("FixTask") && tutorial->CanBeginTutorial("ShopUpgrade"));
  } else if (!arguments.empty()) {
    if (const auto* name = std::any_cast<std::string>(&arguments[0])) city = *name;
    _isExtraMap = false;
  }
  const bool truck = Controller_Extra_Map::Instance()->IsEventActive();
  _extraMapItem->SetActive(truck);
  // Once the truck's event is over its section can't be shown, whatever the arguments or the
  // previous opening chose.
  if (!truck) _isExtraMap = false;
  // An empty or unknown name, or a first argument that is not a string, falls back to the player's
  // current city.
  if (city.empty() || !Cities().GetCityByName(city)) city = Campaign().CurrentCityName();
  // The truck's section stands alone; a town is set up, shortcuts and all, when the player picks one.
  if (_isExtraMap) {
    SetupExtraMap();
    _cityScrollRect->SetNormalizedPosition({0, 1});
  } else {
    SetUp(city);
    _moveTask = MoveCityItem(true);
  }
  Layout::Rebuild(_cityScrollRect->Content());
  // Jumps only for a city. The truck's section hides the tabs and the level list that `Jump` works
  // on.
  if (isReturn && !_isExtraMap) {
    if (const CityInfo* info = cityInfo()) {
      if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) Jump(level->Id);
    }
  }
  TryStartTutorial();
}

// Does nothing until `FixTask` is finished and again once `ShopUpgrade` is, so repeated calls
// during one opening are expected.
void RegionalPopup::TryStartTutorial() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (tutorial->IsTutorialFinished("FixTask") && !tutorial->IsTutorialFinished("ShopUpgrade")) {
    tutorial->TryBeginTutorial("ShopUpgrade");
  }
}

void RegionalPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // The truck's levels were open only while the popup showed them.
  if (_isExtraMap) Controller_Extra_Map::Instance()->ResetMapState(true);
  _regionalLevel->Hide();
  _regionObject->SetActive(false);
}

// Repaints the popup for one city. `_cityName` must be set before the refresh calls, because they
// find their data through `cityInfo()`. Levels are not loaded here: `StartHide` leaves the list
// hidden until a tab press or `Jump` fills it.
void RegionalPopup::SetUp(const std::string& city) {
  Controller_Extra_Map::Instance()->ResetMapState(true);
  _cityName = city;
  Controller_Map::Instance()->SumulatorEnterMap(city);
  _title->SetText(CityTitle(city));
  _goldTask = AsyncWaitUpdateTopGold();
  _mainSection->SetActive(true);
  _extraMap->SetActive(false);
  _extraMapItem->SetSelect(false);
  RefreshPacks();
  StartHide();
  SelectTag();
  RefreshCookStar();
  RefreshCity();
  RefreshLock();
}

Task<> RegionalPopup::AsyncWaitUpdateTopGold() {
  co_await Wait::Seconds(0.1);
  // `_cityName` is read after the delay, so a quick switch of city publishes the gold of the city
  // now shown.
  Invalidate::Publish(Invalidate::TargetType::Gold, _cityName);
}

void RegionalPopup::StartHide() {
  _regionalLevel->Hide();
  _regionObject->SetActive(false);
  for (const auto& tag : _selectTags) tag->Hide();
}

// Clears the marks on all tabs first, so tabs beyond the city's region count don't keep marks from
// the previous city. Also runs on each grind state event.
void RegionalPopup::SelectTag() {
  for (const auto& tag : _selectTags) tag->Hide();
  const CityInfo* city = cityInfo();
  if (!city) return;
  const Ref<Controller_Grind>& grind = Controller_Grind::Instance();
  const bool ready = grind->IsGrindCityReady(city->Name);
  for (size_t r = 0; r < city->Regions.size() && r < _selectTags.size(); ++r) {
    _selectTags[r]->Tag(0, ready && grind->IsGrindLevelUnlocked(city->Regions[r].Id));
  }
}

// Gives each billboard, in region order, the next free star marker and its share of progress since
// the billboard before it. Markers left over stay hidden, and billboards beyond the last marker
// are skipped.
void RegionalPopup::RefreshCookStar() {
  for (const auto& star : _cookStars) star->SetActive(false);
  const CityInfo* city = cityInfo();
  if (!city) return;
  const LevelInfo* completed = RegionalController::FindMaxCompletedLevel(*city);
  // With no level completed this is -1, so `reached + 1` is 0 and the first marker starts empty.
  const int reached = completed ? completed->Id.CityIndex() : -1;
  int previous = 0;
  size_t marker = 0;
  for (const RegionInfo& region : city->Regions) {
    for (const BillboardInfo& billboard : region.Billboards) {
      if (marker >= _cookStars.size()) return;
      const int at = billboard.CityLevelIdx;
      // With billboards at 5 and 10 and `reached` at 6, the first is full because 7 >= 5, and the
      // second gets (6 - 5 + 1) / (10 - 5) = 0.4.
      const float progress =
          reached + 1 >= at ? 1.f : static_cast<float>(reached - previous + 1) / static_cast<float>(at - previous);
      // Markers more than one billboard ahead come out negative. With `reached` at 2, the
      // billboard at 10 after one at 5 gives -2 / 5, which is clamped to 0.
      _cookStars[marker++]->SetUp(std::clamp(progress, 0.f, 1.f), at, city->Name);
      previous = at;
    }
  }
}

void RegionalPopup::RefreshCity() {
  // Rows are created once and reused; later calls only refresh their state and selection.
  if (_cityItems.empty()) {
    const Ref<Transform> content = &_cityScrollRect->Content();
    for (const auto& [city, icon] : CityRows()) {
      const Ref<CityItem> row = Instantiate(_cityItem, content);
      row->SetInit(city, icon);
      row->SetActive(true);
      _cityItems.push_back(row);
    }
  }
  const std::string current = Campaign().CurrentCityName();
  std::optional<size_t> currentRow;
  for (size_t i = 0; i < _cityItems.size(); ++i) {
    const Ref<CityItem>& row = _cityItems[i];
    // Found in the same pass that uses it, which works because the next city's row comes later in
    // the list. If the player's city is at row 2, row 3 gets `isNext`; if it is not listed, no row
    // does.
    if (row->CityName == current) currentRow = i;
    row->SetUp({this, &RegionalPopup::JumpOtherRegional}, currentRow && i == *currentRow + 1);
    row->SetSelect(row->CityName == _cityName && !_isExtraMap);
  }
}

// Takes a tab counted from 1. A tab without a region in this city counts as locked too, so tab 4
// of a city with three regions is locked.
bool RegionalPopup::StoreTeam_IsLock(int tab) {
  const CityInfo* city = cityInfo();
  if (!city || static_cast<int>(city->Regions.size()) < tab) return true;
  return RegionalController::IsRegionalLocked(*city, tab - 1);
}

void RegionalPopup::RefreshLock() {
  const CityInfo* city = cityInfo();
  if (!city) return;
  const int keys = Campaign().GetRecommendationCountForCity(city->Name);
  bool counted = false;
  for (size_t i = 0; i < _tags.size(); ++i) {
    const int tab = static_cast<int>(i) + 1;
    if (!StoreTeam_IsLock(tab)) {
      _tags[i]->HideAll();
      continue;
    }
    const bool isRegion = i < city->Regions.size();
    // Only the first locked region shows how many keys are still needed; regions after it, and
    // tabs without a region, get the plain lock.
    if (isRegion && !counted) {
      counted = true;
      _tags[i]->Show(true, Format("<color=#ff5555>{0}</color>/{1}", keys,
                                  RegionalController::LevelsBefore(*city, static_cast<int>(i))));
    } else {
      _tags[i]->Show(false);
    }
  }
}

// Explains a locked region and offers a way to earn its keys. Tabs without a region are ignored.
void RegionalPopup::OnClick_StoreTeamLock(int tab) {
  const CityInfo* city = cityInfo();
  if (!city || tab - 1 >= static_cast<int>(city->Regions.size()) || tab < 1) return;
  _regionText->SetRichText(true);
  _regionText->SetText(Format("{0}<color=#ee2626>{1}</color>/{2}", AppUtils::TermFormat("region_lock_key"),
                              Campaign().GetRecommendationCountForCity(city->Name),
                              RegionalController::LevelsBefore(*city, tab - 1)));
  // The button is reused for each locked tab, so the handler of the previous one must go first, or
  // one click would act for both.
  _regionGetBtn->OnClick.Clear();
  // The index of the region before the locked one. Tab 3 is region 2, so the button leads to
  // region 1; for tab 1 this is -1 and the button merely closes the panel.
  const int before = tab - 2;
  _regionGetBtn->OnClick.Add(this, [this, before] {
    _regionObject->SetActive(false);
    // The city is looked up again at click time, because `city` may no longer be the one shown.
    const CityInfo* shown = cityInfo();
    if (!shown || before < 0) return;
    // With every key of the region before already won, there is nowhere to send the player.
    if (const LevelInfo* level = RegionalController::HasTicketMinLevel(shown->Regions[before].Levels)) {
      Jump(level->Id);
    }
  });
  _regionObject->SetActive(true);
  if (_regionLockBanner) {
    _regionLockBanner->SetSprite(
        Sprite::Find(Format("lobby_ui/UI_region_{0}", Controller_Defs::Instance()->GetCityIndex(city->Name) + 1)));
  }
}

void RegionalPopup::RefreshPacks() {
  if (!_showRoot || !_hideRoot) return;
  // On the first opening the popup's own shortcuts have not been set up yet: the HUD's counterparts say what runs.
  // Later each shortcut's own state says, brought up to date here, as it was not kept while the popup was closed.
  const Ref<LobbyUIController> hud = _isFirstOpen ? LobbyUIController::Instance() : nullptr;
  if (!_isFirstOpen) RefreshShortcuts();
  std::vector<Ref<SceneObject>> chosen;
  // Visibility is read before the shortcut is moved, and all of them go to the hidden root first.
  // Shortcuts placed by an earlier call thus don't stay on show beside the newly chosen ones.
  for (size_t i = 0; i < _activitys.size(); ++i) {
    const Ref<SceneObject>& shortcut = _activitys[i];
    const bool shown = hud ? i < hud->Activitys.size() && hud->Activitys[i] && hud->Activitys[i]->IsActiveSelf()
                           : shortcut->IsActiveSelf();
    if (shown) chosen.push_back(shortcut);
    shortcut->GetTransform().SetParent(_hideRoot, false);
  }
  for (size_t i = 0; i < chosen.size() && i < MostShortcuts; ++i) {
    chosen[i]->GetTransform().SetParent(_showRoot, false);
    // Appending in turn keeps the order of `_activitys`, which also decides who gets a place: of
    // three running shortcuts the third stays hidden.
    chosen[i]->GetTransform().SetAsLastSibling();
  }
  _isFirstOpen = false;
}

void RegionalPopup::RefreshShortcuts() {
  for (const auto& shortcut : _activitys) {
    if (const auto button = shortcut->GetComponent<EventButton>()) button->Refresh();
  }
}

// Opens the level list at one level. The region tab changes with its click event blocked, so the
// list is loaded once, by the main tab press, which picks up `_jumpTarget`. The target has to be
// stored before that press. Region index 2 becomes tab 3.
void RegionalPopup::Jump(const LevelId& level) {
  _storeTeam->BlockClickEvent = true;
  _storeTeam->OnPressTabButton(level.RegionId().RegionIndex() + 1);
  _storeTeam->BlockClickEvent = false;
  _jumpTarget = level;
  _mainTeam->OnPressTabButton(1);
  _unlockTask = UnlockUE();
}

// Works like `Jump`, but ends on the upgrade tab and sets no target level.
void RegionalPopup::OpenUpgrades(int regionIndex) {
  _storeTeam->BlockClickEvent = true;
  _storeTeam->OnPressTabButton(regionIndex + 1);
  _storeTeam->BlockClickEvent = false;
  _mainTeam->OnPressTabButton(2);
}

// Opens the truck's map if its event runs and no map is open yet, then swaps the main section for
// the truck's.
void RegionalPopup::SetupExtraMap() {
  Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
  const std::string city = truck.CurRegionId().CityName();
  if (truck.IsEventActive() && !truck.IsMapActive()) truck.OpenMap(city);
  // The lobby shows the truck's levels itself: this is where the player meets the run.
  truck.ApplyEventAppear();
  Controller_Map::Instance()->GotoExtraMap();
  _cityName = city;
  // Must be set before `RefreshCity`, which then leaves all city rows unselected, even the one
  // named like the truck's city.
  _isExtraMap = true;
  // The truck's run pays in its own city's gold, which the HUD shows while the truck's section is open.
  _goldTask = AsyncWaitUpdateTopGold();
  AppUtils::TermFormat(_title, "extra_map_title");
  _mainSection->SetActive(false);
  // Shown again, the section woke with the popup before the truck's map was open: it sets itself up anew on it.
  _extraMap->SetActive(false);
  _extraMap->SetActive(true);
  RefreshCity();
  _extraMapItem->SetSelect(true);
}

void RegionalPopup::OnClickExtraMapItem() {
  if (Controller_Extra_Map::Instance()->IsEventActive()) SetupExtraMap();
}

void RegionalPopup::JumpOtherRegional(std::string city) {
  // The truck's section may share its city name with a row, so a click on that row must still lead
  // back to the city.
  if (city == _cityName && !_isExtraMap) return;
  // Cleared before `SetUp`, because `RefreshCity` highlights no city while it is set.
  _isExtraMap = false;
  Controller_Map::Instance()->ClearMapScene();
  SetUp(city);
  if (const CityInfo* info = cityInfo()) {
    if (const LevelInfo* level = RegionalController::FindActiveLevel(*info)) Jump(level->Id);
  }
  _moveTask = MoveCityItem(false);
}

void RegionalPopup::OnClick_StoreTeam(int tab) { _tabTask = StoreTeamClicked(tab); }

Task<> RegionalPopup::StoreTeamClicked(int tab) {
  const CityInfo* city = cityInfo();
  if (!city) co_return;
  // A region tab reloads whichever main tab is open. The empty level id means the list opens
  // without a target level.
  if (_mainTeam->SelectedIndex == 1) {
    co_await _regionalLevel->Init(city, tab, LevelId::Empty());
  } else if (_mainTeam->SelectedIndex == 2) {
    co_await _regionalUpgrade->SetUp(city, tab);
  }
  RefreshDotsAndNews();
}

void RegionalPopup::OnClick_MainTeam(int tab) { _tabTask = MainTeamClicked(tab); }

Task<> RegionalPopup::MainTeamClicked(int tab) {
  const CityInfo* city = cityInfo();
  if (!city) co_return;
  if (tab == 1) {
    _regionalUpgrade->Hide();
    // Taking the target also clears it, so a later visit to the level tab does not jump to the
    // same level again.
    const LevelId target = std::exchange(_jumpTarget, LevelId::Empty());
    // `std::max` falls back to the first region while no region tab has been selected.
    co_await _regionalLevel->Init(city, std::max(1, _storeTeam->SelectedIndex), target);
  } else {
    _regionalLevel->Hide();
    co_await _regionalUpgrade->SetUp(city, std::max(1, _storeTeam->SelectedIndex));
  }
  RefreshDotsAndNews();
}

void RegionalPopup::RefreshDotsAndNews() {
  const int tab = _storeTeam->SelectedIndex;
  const bool news = _mainTeam->SelectedIndex == 2;
  const Controller_Progress& progress = Campaign();
  // Region indices get 1 added to compare with tabs: if the highest region has index 1, this holds
  // on tab 2.
  const bool isMax = _cityName == progress.MaxCityName() && tab == progress.MaxRegionId().RegionIndex() + 1;
  const bool isLast =
      _cityName == progress.LastFinishCityName() && tab == progress.LastFinishRegionId().RegionIndex() + 1;
  // The highest region gets the news and, if the last finished level was there too, the dots.
  // Another region with the last finished level gets the dots alone, and elsewhere the upgrade
  // mark is cleared.
  if (isMax) {
    if (isLast) RegionalUpgradeRedDot::TrtShowDots();
    RegionalUpgradeRedDot::TryShowNews(news);
  } else if (isLast) {
    RegionalUpgradeRedDot::TrtShowDots();
  } else {
    NotificaionController::Instance().Find("root/regional/upgrade").SetValue(false);
  }
}

// Plays the unlock animation for a newly opened city or region. The finished level's id is stored
// after the animation, so the same level does not play it again, while a run that stops early
// leaves it due.
Task<> RegionalPopup::UnlockUE() {
  const std::string finished = Campaign().LastFinishLevelId().ToString();
  if (Constants::RegionUnlock() == finished) co_return;
  // A new city takes precedence: its branch ends here even when the row is not found, and no
  // region animation follows.
  if (RegionalController::IsUnlockNewCity()) {
    if (const Ref<CityItem> row = RowOf(_cityName)) {
      co_await row->SetUnlockUE();
      Constants::SetRegionUnlock(finished);
    }
    co_return;
  }
  const int tab = _storeTeam->SelectedIndex;
  if (!RegionalController::IsUnlockNewRegion() || tab < 1 || tab > static_cast<int>(_tags.size())) co_return;
  const Ref<RegionalTag> tag = _tags[tab - 1];
  if (!tag->UnlockAnim) co_return;
  tag->Name->SetActive(false);
  tag->UnlockAnim->SetActive(true);
  if (const auto animator = tag->UnlockAnim->GetComponent<Animator>()) {
    co_await AppCommonUtils::PlayAnimator(animator);
  } else {
    co_await Wait::Seconds(0.5);
  }
  tag->UnlockAnim->SetActive(false);
  tag->Name->SetActive(true);
  Constants::SetRegionUnlock(finished);
}

Ref<CityItem> RegionalPopup::RowOf(const std::string& city) const {
  for (const auto& row : _cityItems) {
    if (row->CityName == city) return row;
  }
  return nullptr;
}

// Scrolls the city list to the chosen row, then starts the key's flight. `Show` asks for the wait
// because it calls this before the list's layout is rebuilt, and the row positions are only valid
// after that.
Task<> RegionalPopup::MoveCityItem(bool waitFrame) {
  if (waitFrame) co_await Wait::EndOfFrame();
  const Ref<CityItem> row = RowOf(_cityName);
  if (row) {
    row->SetSelect(true);
    Transform& content = _cityScrollRect->Content();
    const float room = content.Size().y - _cityScrollRect->Viewport().Size().y;
    // A row at y -500 with 400 of room scrolls to 500 - 184 = 316, which takes 0.316 seconds from
    // the top. A row at -100 would give -84 and stays at 0, as does a list shorter than its
    // viewport.
    const float target =
        std::max(0.f, std::min(std::abs(row->GetTransform().LocalPosition().y) - CityScrollMargin, room));
    const float seconds = std::abs(target - content.AnchoredPosition().y) / ScrollSpeed;
    // Ends a scroll still running from an earlier choice, so that two tweens don't move the
    // content at once.
    Tween::KillOn(&content);
    co_await Tween::AnchoredMoveY(&content, target, seconds).SetOwner(&content);
  }
  _ticketTask = GetTicketUE();
}

Task<> RegionalPopup::GetTicketUE() {
  const LevelId finished = Campaign().LastFinishLevelId();
  if (Constants::RegionGetTicket() == finished.ToString() || !RegionalController::IsGetNewTicket()) co_return;
  // Stored before the waits, unlike in `UnlockUE`, so another call for the same level returns
  // early while this one is still waiting.
  Constants::SetRegionGetTicket(finished.ToString());
  co_await Wait::Until([this] { return IsShown(); });
  // The key starts from the finished level's thumbnail, whose position counts only once the list
  // has finished its jump.
  co_await Wait::Until([this] { return _regionalLevel->JumpCompleted().Value(); });
  for (const auto& item : _regionalLevel->ThumbItems()) {
    if (!item->IsActiveSelf() || !(item->levelId == finished)) continue;
    // Within the popup: the cupcake lesson opens the oven above it while the key is still on its way.
    co_await UIEventHandleManage::Instance()->FlyLevelTicket(item->GetTransform().Position(), GetLockedPos(),
                                                             &GetTransform());
    co_return;
  }
}

// Where a won key flies: the first locked tab, or the row after the player's city when all tabs
// are open.
Vector3 RegionalPopup::GetLockedPos() const {
  for (size_t i = 0; i < _tags.size(); ++i) {
    // The cast is needed because `StoreTeam_IsLock` is not const, though it changes nothing.
    if (const_cast<RegionalPopup*>(this)->StoreTeam_IsLock(static_cast<int>(i) + 1)) {
      return _tags[i]->GetTransform().Position();
    }
  }
  if (_cityItems.empty()) return GetTransform().Position();
  const std::string current = Campaign().CurrentCityName();
  for (size_t i = 0; i < _cityItems.size(); ++i) {
    if (_cityItems[i]->CityName != current) continue;
    // Clamped to the last row: with five rows and the player's city at row 4, the key flies to row
    // 4 itself.
    return _cityItems[std::min(i + 1, _cityItems.size() - 1)]->GetTransform().Position();
  }
  return _cityItems.front()->GetTransform().Position();
}

Task<> RegionalPopup::TutorialForShopUpgrade() { co_await _regionalUpgrade->SelectGrapeForTutorial(); }

void RegionalPopup::TutorialBoosterUse(int boosterType) {
  using Type = TutorialBoosterPopup::BoosterType;
  const Ref<TutorialBoosterPopup> popup = BoosterLesson();
  // The number is checked before the cast, so `type` lies within the range from 0 to
  // `BoosterSugar`.
  if (!popup || boosterType < 0 || boosterType > static_cast<int>(Type::BoosterSugar)) return;
  const auto type = static_cast<Type>(boosterType);
  popup->Show(type);
  // The waiter and freeze lessons also involve the level list; the other types need the page
  // alone.
  if (type == Type::BoosterWaiter || type == Type::BoosterFreeze) _regionalLevel->TutorialForBooster();
}

Ref<TutorialBoosterPopup> RegionalPopup::BoosterLesson() {
  if (!_boosterLesson) {
    // Inactive objects are included, because the lesson page may be switched off until it is
    // needed. The first one found is kept for later calls.
    const auto pages = GetObject().GetComponentsInChildren<TutorialBoosterPopup>(Inactive::Include);
    if (!pages.empty()) _boosterLesson = pages.front();
  }
  return _boosterLesson;
}

void RegionalPopup::TutorialForShopUpgradeChangePrice() { _regionalUpgrade->Details().ShowFreePrice(); }

Ref<SceneObject> RegionalPopup::TutorialForTicket() const { return _regionalLevel->TutorialForTicket(); }

void RegionalPopup::OnUpdate() {
  // A shortcut whose offer or event ends while the popup is open leaves, as its button in the lobby's column does.
  _untilShortcutsRefresh -= FrameTime::Delta();
  if (_untilShortcutsRefresh <= 0) {
    _untilShortcutsRefresh = ShortcutRefreshSeconds;
    RefreshShortcuts();
  }
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  const Ref<UIViewController> views = UIViewController::Instance();
  const Ref<TutorialBoosterPopup> lesson = BoosterLesson();
  // The idle time counts only when nothing else has the player's attention: no other view on the
  // stack, no tutorial, lock panel, booster page or dialogue, the level tab open, and no input.
  // One frame that fails this restarts the count.
  const bool idle = progress && progress->UnlockedMaxLevelId().GlobalIndex() < IdleHintLevels && views &&
                    views->GetStackCount() == 1 && !Controller_Tutorial::Instance()->IsTutorialActive() &&
                    !_regionObject->IsActiveSelf() && !(lesson && lesson->GetObject().IsActiveSelf()) &&
                    _mainTeam->SelectedIndex == 1 && !DialogueController::IsProgress() &&
                    !Input::WasAnythingPressed() && !Input::IsPointerHeld() && Input::TouchCount() == 0 && !_isExtraMap;
  if (!idle) {
    _staticTimer = 0;
    return;
  }
  _staticTimer += FrameTime::Delta();
  if (_staticTimer < IdleHintSeconds) return;
  // Restarting from 0 lets the hint come back after another ten idle seconds.
  _staticTimer = 0;
  NavigationStarter::AsyncDelayStartNavigation(NavigationStep::Regional15Lv, false, 0, true);
}
