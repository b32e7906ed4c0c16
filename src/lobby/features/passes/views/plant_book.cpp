// The plant book: a tab for each botanic season, with its plant, the chain that grows it, the chests that hold the
// chain, the jewels for the whole chain, and, while the season runs, its time left.

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/data/rows/periodical_rows.h"
#include "lobby/data/rows/producer_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_local.h"
#include "lobby/features/passes/views/periodical_small_views.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/view_db.h"

namespace {

using GameData::PeriodicalEventData;

// GetType yields only the last three values. None is never returned there.
enum class PlantType { None, HavePlant, DuringEvent, CantGetPlant };
// What the player can still do with a grown plant, in order: take the chain's jewels, then place
// the decoration, then nothing more. None covers both a plant not yet grown and a claimed season
// that has no decoration.
enum class HavePlantType { None, CanGetReward, CanPlant, IsPlanted };

// Null for an empty key or one the table lacks. Callers test the result and leave the view as it
// is.
const PeriodicalEventData* Season(std::string_view key) {
  return key.empty() ? nullptr : GameData::Find<PeriodicalEventData>(key);
}

/// The end of the season's run that holds now, or of its own dates.
std::optional<DateTime> RunEnd(const PeriodicalEventData& row) {
  // The clock is read once, so that the season's own dates and its extra runs are judged against
  // the same moment.
  const DateTime now = AppUtils::GetGameTime();
  // An end date counts in full: one day later less one second, so a date parsed as midnight ends
  // at 23:59:59 of that same day.
  const auto last = [](int date) { return TimeUtil::ParseIntToDateTime(date).AddDays(1).AddSeconds(-1); };
  // The row's own end date is tried first, and 0 means that it has none. Once that day has passed,
  // the separate runs below can still bring the season back.
  if (row.EndDate != 0 && now <= last(row.EndDate)) return last(row.EndDate);
  // The first run in table order that belongs to this season and holds now decides; later ones are
  // not looked at.
  for (const auto& run : GameData::All<GameData::PeriodicalEventRunData>()) {
    if (run.Event == row.Key &&
        TimeUtil::IsInside(now, TimeUtil::ParseIntToDateTime(run.StartDate), last(run.EndDate))) {
      return last(run.EndDate);
    }
  }
  // No end means that the season is not running. GetType and Tick both rely on this rather than on
  // a flag of their own.
  return std::nullopt;
}

ItemCategory CategoryOf(const PeriodicalEventData& row) { return DataItem::GetItemCategoryInfo(row.ItemCategory); }

// Owning the last item of the chain is tested before the dates, so a plant grown in a season that
// still runs gives HavePlant, not DuringEvent, and its timer and jewel group stay hidden. The name
// is looked up first, so a last item missing from the item data counts as not grown.
PlantType GetType(const PeriodicalEventData& row) {
  if (DataItem::FindDataByName(row.LastItemType) &&
      ItemCollectionController::HasCollection(DataItem::GetItemType(row.LastItemType))) {
    return PlantType::HavePlant;
  }
  return RunEnd(row) ? PlantType::DuringEvent : PlantType::CantGetPlant;
}

/// Each season has its own look: 0 for the lotus, 1 for the magnolia, -1 for a key without one.
int SeasonLook(std::string_view key) { return key == "Botanical_0" ? 0 : key == "Botanical_1" ? 1 : -1; }

// An index that matches no entry, such as the -1 from SeasonLook, hides the whole list. An empty
// list is left alone, which is why the optional lists need no check before the call.
void ShowOnly(const std::vector<Ref<SceneObject>>& looks, int index) {
  for (size_t i = 0; i < looks.size(); ++i) looks[i]->SetActive(static_cast<int>(i) == index);
}

// The unclaimed reward comes before planting: with the last item found and no reward taken the
// result is CanGetReward, even if the decoration already stands. Once the reward is taken, the
// selected decoration decides between IsPlanted and CanPlant, and without a LobbyObjectController
// it is CanPlant.
HavePlantType GetHaveType(PlantType plant, const PeriodicalEventData& row) {
  if (plant != PlantType::HavePlant) return HavePlantType::None;
  if (!ItemCollectionController::HasCollectionReward(CategoryOf(row))) return HavePlantType::CanGetReward;
  // A season without a decoration has nothing to plant.
  if (row.LobbyObjectItem.empty()) return HavePlantType::None;
  const auto objects = LobbyObjectController::Instance();
  return objects && objects->IsCurrentSelected(row.LobbyObjectItem) ? HavePlantType::IsPlanted
                                                                    : HavePlantType::CanPlant;
}

}  // namespace

void PeriodicalBookItemView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("NotCollected", _notCollected);
}

void PeriodicalBookItemView::SetView(ItemType type) {
  const bool collected = ItemCollectionController::HasCollection(type);
  _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(type));
  _icon->SetGrey(!collected);
  // An item not yet found is drawn at about half opacity, 130 of 255, on top of the grey.
  _icon->SetColor(collected ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0.5098f));
  if (_notCollected) _notCollected->SetActive(!collected);
}

REGISTER_COMPONENT(PeriodicalBookItemView);

/// One chest that can give an item of the season's chain. A press opens its page of the item book, which says what it
/// holds; the seed chests' pages stand outside the book's tabs.
class PlantBookChestItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Image", _image).Required();
    f("Name", _imageName);
  }
  void Inject(Container&) override {
    // The button is optional; a chest without one is only a picture.
    if (const auto button = GetObject().GetComponent<Button>()) {
      // After a press is taken, further ones within a quarter of a second are dropped, so a double
      // tap asks for the page once.
      Streams::Clicks(*button).ThrottleFirst(0.25).Subscribe(this, &PlantBookChestItemView::OnClicked);
    }
  }
  void SetObject(ItemType type) {
    _itemType = type;
    _image->SetSprite(AtlasConfig::Instance().GetItemIcon(type));
    if (!_imageName) return;
    // The name shown is that of the chest's item category, looked up by the enum's name, not a
    // name of the single item.
    const auto* category = GameData::Find<GameData::ItemCategoryData>(EnumName(DataItem::GetCategory(type)));
    AppUtils::TermFormat(_imageName, category ? category->NameKey : std::string());
  }

 private:
  void OnClicked() {
    // The type stays None until SetObject has run, so a press on an unfilled slot does nothing.
    if (_itemType != ItemType::None) ItemInfoPopup::CheckAndShow(_itemType, true);
  }

  Ref<Image> _image;
  Ref<Text> _imageName;
  ItemType _itemType = ItemType::None;
};
REGISTER_COMPONENT(PlantBookChestItemView);

/// The book's tab content for one season.
class TabPlantBookTabView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Chain", _chain).Required();
    f("Chests", _chests).Required();
    f("Plant", _plant).Required();
    f("Jewels", _jewels).Required();
    f("JewelGroup", _jewelGroup);
    f("Description", _description).Required();
    f("Timer", _timer).Required();
    f("TimerText", _timerText).Required();
    f("Claim", _claim).Required();
    f("PlantIt", _plantIt).Required();
    f("Planted", _planted).Required();
    f("ToGarden", _toGarden).Required();
    f("Badge", _badge);
    f("PlantFx", _parentFX);
    f("TabBadges", _tabBadges);
    f("TimerBackgrounds", _timerBgList);
    f("Banners", _bannerList);
  }
  void Inject(Container&) override {
    _claim->OnClick.Add(this, &TabPlantBookTabView::OnClaim);
    _plantIt->OnClick.Add(this, &TabPlantBookTabView::OnPlant);
    _toGarden->OnClick.Add(this, &TabPlantBookTabView::OnToGarden);
  }

  // Fills everything that depends on the season alone, then leaves what depends on the player's
  // progress to Apply. It runs again on each tab change, so it must replace whatever the previous
  // season left behind.
  void SetView(BasePopup& popup, std::string key, bool fromTutorial) {
    _popup = &popup;
    _key = std::move(key);
    _fromTutorial = fromTutorial;
    const auto* row = Season(_key);
    if (!row) return;
    const ItemCategory category = CategoryOf(*row);
    const auto& chain = DataItem::GetItemTypes(category);
    // The slots are fixed in the scene. With 8 slots and a chain of 6, the last two are hidden;
    // items beyond the number of slots are not shown.
    for (size_t i = 0; i < _chain.size(); ++i) {
      const bool shown = i < chain.size();
      _chain[i]->GetObject().SetActive(shown);
      if (shown) _chain[i]->SetView(chain[i]);
    }
    std::vector<ItemType> chests;
    // Chests are gathered in table order. One matching item is enough, so a chest with several
    // items of the chain is listed once. Names without item data are passed over before their type
    // is asked for.
    for (const auto& chest : GameData::All<GameData::ChestData>()) {
      const bool holds = std::ranges::any_of(chest.Items, [&](const std::string& item) {
        return DataItem::FindDataByName(item) && DataItem::GetCategory(DataItem::GetItemType(item)) == category;
      });
      if (holds && DataItem::FindDataByName(chest.Name)) chests.push_back(DataItem::GetItemType(chest.Name));
    }
    for (size_t i = 0; i < _chests.size(); ++i) {
      const bool shown = i < chests.size();
      _chests[i]->GetObject().SetActive(shown);
      if (shown) _chests[i]->SetObject(chests[i]);
    }
    if (DataItem::FindDataByName(row->LastItemType)) {
      _plant->SetSprite(AtlasConfig::Instance().GetItemIcon(DataItem::GetItemType(row->LastItemType)));
    }
    const auto* categoryRow = GameData::Find<GameData::ItemCategoryData>(row->ItemCategory);
    _jewels->SetText(Format("{0}", categoryRow ? categoryRow->CollectionJewel : 0));
    // The lotus's timer is framed in red-brown, the magnolia's in plum.
    const int look = SeasonLook(_key);
    // A key without a look keeps the timer frame and outline as they are, while the banner below
    // falls to the second one.
    if (look >= 0) {
      ShowOnly(_timerBgList, look);
      _timerText->SetOutlineColor(look == 0 ? Color::FromBytes(96, 27, 22, 255) : Color::FromBytes(60, 3, 93, 255));
    }
    if (_bannerList.size() >= 2) ShowOnly(_bannerList, look == 0 ? 0 : 1);
    // The season's petals stay while its tab is shown, and change with the tab.
    if (_fxKey != _key || !_fxObject) {
      DespawnFx();
      _fxKey = _key;
      if (const auto effects = GetEffectController::Instance(); effects && _parentFX) {
        _fxObject = effects->ShowPeriodicalEventObjectFx(_key, _parentFX);
      }
    }
    // Apply comes after the petals are made, because it also sets whether they are grey.
    Apply();
    // The old subscription goes first; otherwise each tab change would add another tick, and a
    // season without a timer would keep the previous one's.
    _ticks.Dispose();
    if (GetType(*row) == PlantType::DuringEvent) {
      _ticks = TimeUtil::IntervalRemainTime().Subscribe(this, [this] { Tick(); });
    }
  }

 private:
  // The petals belong to the pool, so they are handed back before this view goes.
  void OnDestroy() override { DespawnFx(); }
  /// The pool hands the petals out again, so they go back in their own colours.
  void DespawnFx() {
    if (!_fxObject) return;
    // Hidden parts are included, since Apply greys them as well.
    for (const auto& drawn : _fxObject->GetComponentsInChildren<Drawable>(Inactive::Include)) drawn->SetGrey(false);
    ObjectPool::Despawn(*_fxObject);
    _fxObject = nullptr;
  }
  // Sets whatever follows from the player's progress and the dates. SetView calls it for a new tab
  // and Tick calls it when the run ends, so it reads the state afresh and can be repeated.
  void Apply() {
    const auto* row = Season(_key);
    if (!row) return;
    const PlantType plant = GetType(*row);
    const HavePlantType reward = GetHaveType(plant, *row);
    _plant->SetGrey(plant != PlantType::HavePlant);
    _plant->SetColor(plant == PlantType::HavePlant ? Color(1, 1, 1, 1) : Color(0.8f, 0.8f, 0.8f, 1));
    // Until the plant is grown its petals drift in grey too.
    if (_fxObject) {
      for (const auto& drawn : _fxObject->GetComponentsInChildren<Drawable>(Inactive::Include)) {
        drawn->SetGrey(plant != PlantType::HavePlant);
      }
    }
    // The jewels to be won show while they can still be won.
    if (_jewelGroup) _jewelGroup->SetActive(plant == PlantType::DuringEvent);
    _claim->GetObject().SetActive(reward == HavePlantType::CanGetReward);
    _plantIt->GetObject().SetActive(reward == HavePlantType::CanPlant);
    _planted->GetObject().SetActive(reward == HavePlantType::IsPlanted);
    // A plant waiting for its spot may still want more flowers from the garden.
    _toGarden->GetObject().SetActive((plant == PlantType::DuringEvent && reward == HavePlantType::None) ||
                                     reward == HavePlantType::CanPlant);
    _timer->SetActive(plant == PlantType::DuringEvent);
    if (_badge) _badge->SetActive(reward == HavePlantType::CanGetReward);
    // The running season's tab shows whether its jewels wait, whichever tab is open.
    const auto running = PeriodicalEventController::Instance();
    const std::string current = running ? running->GetEventKey() : std::string();
    const auto seasons = GameData::All<PeriodicalEventData>();
    // Badges and seasons are matched by their place in the table, and the shorter list sets the
    // limit. Only the running season's badge is touched; with no season running, no key matches.
    for (size_t i = 0; i < _tabBadges.size() && i < seasons.size(); ++i) {
      if (seasons[i].Key != current) continue;
      _tabBadges[i]->SetActive(GetHaveType(GetType(seasons[i]), seasons[i]) == HavePlantType::CanGetReward);
    }
    // The text follows the state: out of season and not grown, season running, grown with the
    // reward waiting, or grown with the reward taken. An empty key leaves the text as it stands.
    const std::string* desc =
        plant == PlantType::CantGetPlant ? &row->BookBeforeFindDescKey
        : plant == PlantType::DuringEvent
            ? &row->BookDuringEventDescKey
            : (reward == HavePlantType::CanGetReward ? &row->BookAfterFindDescKey : &row->BookAfterRewardFindDescKey);
    if (!desc->empty()) AppUtils::TermFormat(_description, *desc);
    // Seeing the grown plant here ends the season's button.
    const auto periodical = PeriodicalEventController::Instance();
    if (plant == PlantType::HavePlant && periodical && periodical->GetEventKey() == _key) {
      periodical->GetEventLocalData().IsEventCompleteCheck = true;
    }
  }
  void Tick() {
    const auto* row = Season(_key);
    const auto end = row ? RunEnd(*row) : std::nullopt;
    // The run ended while the book was open: the ticks stop, and Apply hides the timer and moves
    // the plant on to its next state.
    if (!end) {
      _ticks.Dispose();
      return Apply();
    }
    // Under a minute the seconds count down; above, the two largest units.
    const TimeSpan left = *end - AppUtils::GetGameTime();
    const int seconds = static_cast<int>(left.TotalSeconds());
    // The seconds are cut to a whole number and one is added, so 30.4 seconds left shows 31 and
    // the last half second shows 1, never 0.
    _timerText->SetText(left.TotalMinutes() < 1
                            ? AppUtils::TermFormat("DurationInfo_Seconds", seconds + 1)
                            : AppUtils::GetTwoDuration_Min(static_cast<float>(left.TotalMinutes())));
  }

  void OnClaim() {
    const auto* row = Season(_key);
    if (!row) return;
    const ItemCategory category = CategoryOf(*row);
    // The button appears once the last item is found, but the payout also needs the collection
    // check to pass. A press after the reward has been recorded stops here, before any jewels are
    // added.
    if (ItemCollectionController::HasCollectionReward(category) ||
        !ItemCollectionController::CheckPerfectCollection(category)) {
      return;
    }
    LobbyClicks::Count(MissiongameButtonCategory::JewelCollection);
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_qingqiao_baoshi);
    const auto* categoryRow = GameData::Find<GameData::ItemCategoryData>(row->ItemCategory);
    const int jewels = categoryRow ? categoryRow->CollectionJewel : 0;
    if (const auto fund = FundController::Instance(); fund && categoryRow) {
      fund->AddJewel(jewels, AnalyticsController::JewelEarnedBy::Object_Collection_Reward);
    }
    if (const auto collection = ItemCollectionController::Instance()) collection->AddCollectionReward(category);
    // A pile as big as the reward flies from the button to the counter.
    if (const auto effects = GetEffectController::Instance(); effects && jewels > 0) {
      // The flight starts from the button's position, so it is launched before the popup is
      // hidden.
      effects->Get(ItemBook::GetJewelType(jewels), _claim->GetTransform().Position());
    }
    if (_popup) _popup->HideForce();
    // When the book was opened with the second argument set, it only closes and the player stays
    // on the current screen.
    if (!_fromTutorial) GoToPlant();
  }
  void OnPlant() {
    if (_popup) _popup->HideForce();
    if (!_fromTutorial) GoToPlant();
  }
  void OnToGarden() {
    if (_popup) _popup->HideForce();
    if (_fromTutorial) return;
    const auto screens = ScreenController::Instance();
    if (!screens) return;
    // The garden board is opened by the callback handed to the transition, not directly, so it
    // goes with the change of screen.
    screens->Transition(ScreenState::MissionGame, {screens, [] {
                                                     if (const auto boards = MergeBoardController::Instance()) {
                                                       boards->Init(MergeBoardIdent::FlowerGarden);
                                                     }
                                                   }});
  }
  void GoToPlant() {
    const auto* row = Season(_key);
    const auto* object = row ? GameData::Find<GameData::LobbyObjectData>(row->LobbyObjectItem) : nullptr;
    const auto objects = LobbyObjectController::Instance();
    // A season whose decoration is not in the table ends here, with the popup already closed.
    if (!object || !objects) return;
    // The controller is fetched again inside, because this may run later, after a change of
    // screen. The captured row belongs to the game data, not to this view.
    const auto plant = [object] {
      if (const auto objects = LobbyObjectController::Instance()) objects->TrySetLobbyObject(object, {}, {}).Forget();
    };
    const auto screens = ScreenController::Instance();
    // The decoration stands in the lobby, so from the board screen the lobby is opened first and
    // the planting is handed over as its callback. On another screen it is done at once.
    if (screens && screens->ScreenState().Value() == ScreenState::MissionGame) {
      screens->Transition(ScreenState::Lobby, {screens, plant});
    } else {
      plant();
    }
  }

  std::vector<Ref<PeriodicalBookItemView>> _chain;
  std::vector<Ref<PlantBookChestItemView>> _chests;
  Ref<Image> _plant;
  Ref<Text> _jewels, _description, _timerText;
  Ref<SceneObject> _jewelGroup, _timer, _badge, _fxObject;
  Ref<Transform> _parentFX;
  std::vector<Ref<SceneObject>> _tabBadges, _timerBgList, _bannerList;
  // The season that the current petals were made for, which can differ from _key only while
  // SetView is changing tabs.
  std::string _fxKey;
  // _planted takes no clicks here; it is only shown or hidden as a sign that the decoration
  // stands.
  Ref<Button> _claim, _plantIt, _planted, _toGarden;
  // Not owned. It is null until the first SetView, and the press handlers check it.
  BasePopup* _popup = nullptr;
  std::string _key;
  bool _fromTutorial = false;
  Disposable _ticks;
};
REGISTER_COMPONENT(TabPlantBookTabView);

/// Opens on the tab of a season's place in the table; the second argument says it came from the item book.
class PlantBookPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Tab", _tab).Required();
    f("Tabs", _tabs).Required();
    f("TabsOn", _tabsOn).Required();
    f("TitlePanels", _titlePanelList);
    f("Backgrounds", _bgList);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    for (size_t i = 0; i < _tabs.size(); ++i) {
      // The tab's number is captured by value and doubles as the season's row, so the tabs must be
      // listed in table order.
      _tabs[i]->OnClick.Add(this, [this, i] { Select(static_cast<int>(i)); });
    }
  }
  void Show(bool instant, const ViewArguments& arguments) override {
    int index = 0;
    // The type is compared first because any_cast throws on a mismatch; an argument of another
    // type simply leaves the first tab.
    if (!arguments.empty() && arguments[0].type() == typeid(int)) index = std::any_cast<int>(arguments[0]);
    _fromTutorial = arguments.size() >= 2 && arguments[1].type() == typeid(bool) && std::any_cast<bool>(arguments[1]);
    const int rows = static_cast<int>(GameData::All<PeriodicalEventData>().size());
    // A number outside either the table or the tabs falls back to the first tab: with 2 seasons, 2
    // and -1 both open tab 0.
    if (index < 0 || index >= rows || index >= static_cast<int>(_tabs.size())) index = 0;
    BasePopup::Show(instant, arguments);
    // The flag from the arguments must be set before this, since Select passes it on to the tab.
    Select(index);
  }

 private:
  void Select(int index) {
    const auto all = GameData::All<PeriodicalEventData>();
    // A tab beyond the last season does nothing when pressed, and an empty table leaves the
    // content unfilled.
    if (index >= static_cast<int>(all.size())) return;
    for (size_t i = 0; i < _tabsOn.size(); ++i) _tabsOn[i]->SetActive(static_cast<int>(i) == index);
    // One content view serves all the tabs and is refilled for the chosen season.
    _tab->SetView(*this, all[index].Key, _fromTutorial);
    const int look = SeasonLook(all[index].Key);
    ShowOnly(_titlePanelList, look);
    ShowOnly(_bgList, look);
  }

  Ref<TabPlantBookTabView> _tab;
  std::vector<Ref<Button>> _tabs;
  std::vector<Ref<SceneObject>> _tabsOn, _titlePanelList, _bgList;
  bool _fromTutorial = false;
};
REGISTER_COMPONENT(PlantBookPopup);
