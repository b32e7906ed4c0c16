// The quest list: the events above; below, a group per area, each with its quests, a bookmark and a fold, and the next
// city locked. A row leads to its quest on the map.

#include <algorithm>
#include <cstdint>
#include <typeinfo>

#include "base/console.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/features/local_events/quest_local_event.h"
#include "lobby/features/local_events/views/event_quest_card.h"
#include "lobby/features/local_events/views/event_quest_cell.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/passes/periodical_event_progress.h"
#include "lobby/features/passes/season_progress.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/views/board_task_popup.h"
#include "lobby/features/quests/views/quest_navigation.h"
#include "lobby/features/quests/views/quest_popup.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/features/seasonal/lobby_event_pass_progress.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/map/placeable_obj_facade.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/regional/regional_popup.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

constexpr const char* Affordable = "#2fb122";
constexpr const char* Unaffordable = "#ee2626";

std::string Localized(const std::string& key) { return Localization::Find(key).value_or(key); }

Color ColorOf(const char* html) { return Color::TryParseHex(html).value_or(Color{}); }

/// Whether a group belongs to the upper list: the local events and the flower pass, above the areas' tasks.
bool IsActivity(const QuestGroup& group) {
  const IQuestProgress* first = group.First();
  if (!first) return false;
  if (dynamic_cast<const PeriodicalEventProgressVisible*>(first)) return true;
  const std::string type = first->Type();
  return type == "EventOpen" || type == "OpenedEvent";
}

bool IsLevelEntry(const IQuestProgress* entry) { return dynamic_cast<const QuestProgressLevel*>(entry) != nullptr; }
bool IsCustomItemEntry(const IQuestProgress* entry) {
  return dynamic_cast<const CustomQuestProgressItem*>(entry) != nullptr;
}
bool IsItemEntry(const IQuestProgress* entry) { return dynamic_cast<const QuestProgressItem*>(entry) != nullptr; }

/// The town the player cooks in now; the one after it is shown locked.
std::string CurrentCity() {
  const auto& progress = Controller_Progress::Instance();
  return progress ? progress->GetLastCityName() : std::string();
}

/// One quest of a group: what it asks and its picture, its task's progress, its price, and the way to it.
class QuestGroupItemCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Description", _dec).Required();
    f("Fix", _buttonFix).Required();
    f("Progress", _progress).Required();
    f("QuestIcon", _questIcon).Required();
    f("Cost", _costText).Required();
    f("Currency", _currency).Required();
    f("Star", _star).Required();
    f("Invalid", _invalidFix).Required();
  }
  void Inject(Container&) override {
    _buttonFix->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      QuestNavigation::GoToQuest(_entry);
    });
  }

  void SetData(const std::shared_ptr<IQuestProgress>& entry) {
    _entry = entry;
    _questId = entry->Id();
    if (IsCustomItemEntry(entry.get())) return SetCustom(*dynamic_cast<const CustomQuestProgressItem*>(entry.get()));
    const auto* row = QuestData::GetData(_questId);
    if (!row) return;
    _dec->SetQuestId(_questId);
    _progress->SetAreaTaskProgress(_questId);
    ShowTaskImage(QuestTaskImage(*row));
    // Outside its lesson the first task asks for its star like any other, so the row shows it and not a red 0.
    const bool lesson = QuestPopupTutorial::IsFirstTaskLesson(_questId);
    const int cost = lesson ? 0 : QuestData::StarPrice(*row);
    const auto fund = FundController::Instance();
    const bool affordable = lesson || (fund && fund->EnoughStar(cost));
    // A quest of no task group would show an empty bar on every row; only a group's quests tell their share. In its
    // lesson the first task shows its bar full, as if done.
    _progress->GetObject().SetActive(lesson || !row->TaskKey.empty());
    if (lesson) _progress->CustomSetupProgress(1, "100%");
    _currency->SetSprite(_star);
    ShowCost(cost, affordable);
  }
  int QuestId() const { return _questId; }
  const Ref<Button>& FixButton() const { return _buttonFix; }

 private:
  void OnWake() override { _defaultImage = _questIcon->GetSprite(); }

  /// A spot's quest costs its city's coins.
  void SetCustom(const CustomQuestProgressItem& custom) {
    const auto* row = CustomQuestController::GetData(_questId);
    if (!row) return;
    _dec->SetCustomQuestId(_questId);
    // Spots make no task group: like a lone story quest, the row shows no bar.
    _progress->SetProgress(1, 0);
    _progress->GetObject().SetActive(false);
    const auto spots = CustomQuestController::Instance();
    ShowTaskImage(spots ? spots->GetCustomQuestIcon(custom) : Sprite());
    const std::string city = CustomQuestController::CityOf(custom.AreaKey);
    ShowCost(CustomQuestController::GoldPrice(*row),
             CookingStatus::Gold(city) >= CustomQuestController::GoldPrice(*row));
    _currency->SetSprite(CookingStatus::MoneyIcon(city));
    CookingStatus::FetchMoneyIcon(city, {this, [this, id = _questId](const Sprite& coin) {
                                           if (coin && _questId == id) _currency->SetSprite(coin);
                                         }});
  }

  void ShowCost(int cost, bool affordable) {
    _costText->SetText(Format("{0}", cost));
    _costText->SetColor(ColorOf(affordable ? Affordable : Unaffordable));
    _invalidFix->SetActive(!affordable);
  }

  /// A quest whose object has no picture yet keeps the row's own, never the last quest's.
  void ShowTaskImage(const Sprite& sprite) { _questIcon->SetSprite(sprite ? sprite : _defaultImage); }

  Ref<QuestDescText> _dec;
  Ref<Button> _buttonFix;
  Ref<QuestScrollerCellItemProgressView> _progress;
  Ref<Image> _questIcon;
  Ref<Text> _costText;
  Ref<Image> _currency;
  Sprite _star;
  Ref<SceneObject> _invalidFix;
  Sprite _defaultImage;
  int _questId = 0;
  std::shared_ptr<IQuestProgress> _entry;
};

class QuestScrollerViewController;

/// The quests of one area, folded to the first or unfolded, with the area's picture and progress; or, for a level
/// quest and the next city, that city locked behind the keys of the current one.
class QuestGroupScrollerCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Row", _prefab).Required();
    f("Expand", _buttonExpand).Required();
    f("ExpandMark", _expandMark).Required();
    f("Bookmark", _buttonBookmark).Required();
    f("Bookmark2", _buttonBookmark2).Required();
    f("BookmarkOn", _goBookmarkOn).Required();
    f("BookmarkOff", _goBookmarkOff).Required();
    f("BookmarkOn2", _goBookmarkOn2).Required();
    f("BookmarkOff2", _goBookmarkOff2).Required();
    f("Icon", _icon).Required();
    f("Progress", _progress).Required();
    f("AreaName", _areaName).Required();
    f("Opened", _goOpened).Required();
    f("Rows", _content).Required();
    f("Locked", _goLocked).Required();
    f("LockedButton", _buttonLocked).Required();
    f("LockedIcon", _iconLocked).Required();
    f("LockedAreaName", _lockedAreaName).Required();
    f("LockedNeedCount", _lockedNeedCurrnecyCnt).Required();
    f("LockedTitle", _lockedTitle).Required();
    f("LockedCollect", _lockedBtnCollect).Required();
    f("TweenDuration", _tweenDuration);
  }
  void Inject(Container&) override {
    _buttonExpand->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnExpand);
    _buttonBookmark->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnBookmark);
    _buttonBookmark2->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnBookmark);
    _buttonLocked->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnGoToLocked);
    _lockedBtnCollect->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnGoPlay);
  }

  const std::vector<Ref<QuestGroupItemCellItemView>>& Rows() const { return _listItem; }
  bool IsLockedFace() const { return _goLocked->IsActiveSelf(); }

  void SetData(QuestGroup group, const Ref<QuestScrollerViewController>& parent) {
    _data = std::move(group);
    _parent = parent;
    if (const IQuestProgress* first = _data.First()) _icon->SetIcon(*first);
    _progress->GetObject().SetActive(false);
    _buttonExpand->SetInteractable(!_data.IsBookmarked);
    for (const auto& on : {_goBookmarkOn, _goBookmarkOn2}) on->SetActive(_data.IsBookmarked);
    for (const auto& off : {_goBookmarkOff, _goBookmarkOff2}) off->SetActive(!_data.IsBookmarked);
    _buttonExpand->GetObject().SetActive(_data.Count() > 1);
    if (_data.IsBookmarked) _data.IsExpanded = true;
    KillTweens();
    ApplyRowVisibility();
    _expandMark->SetLocalAngle(_data.IsExpanded ? -180.0f : 0.0f);
    const IQuestProgress* first = _data.First();
    if (IsLevelEntry(first)) {
      SetLocked();
    } else if (IsCustomItemEntry(first)) {
      SetOpened(true);
    } else if (IsItemEntry(first)) {
      SetOpened(false);
    } else {
      Console::Error(Format("未处理的任务类型：{0}", first ? ::TypeName(typeid(*first)) : "null"));
    }
    // Rows made or hidden just now are placed before anyone reads where they are, as the lesson's hand does.
    Layout::Rebuild(*_content);
  }

 private:
  void OnDisable() override { KillTweens(); }

  /// The area's quests. A spot's group tells no story progress, and shows its first four at most however many beds
  /// have grown.
  void SetOpened(bool spots) {
    if (!spots) _progress->SetAreaProgress(&_data);
    // Every area of the lobby lies in one city, so the header names the area: the city's name would head every group.
    // A lone task has no area and is headed by its city.
    const auto* row = _data.AreaKey.empty() ? QuestData::GetData(_data.First()->Id()) : nullptr;
    _areaName->SetText(Localized((row ? row->CityKey : _data.AreaKey) + "_name"));
    if (_listItem.empty()) AddRow();
    if (_data.IsExpanded) {
      while (static_cast<int>(_listItem.size()) < _data.Count()) AddRow();
      for (size_t i = 0; i < _listItem.size(); ++i) {
        const bool shown = static_cast<int>(i) < _data.Count() && (!spots || i < 4);
        if (static_cast<int>(i) < _data.Count()) _listItem[i]->SetData(_data.dataList[i]);
        _listItem[i]->GetObject().SetActive(shown);
      }
    } else {
      _listItem.front()->SetData(_data.dataList.front());
      for (size_t i = 1; i < _listItem.size(); ++i) _listItem[i]->GetObject().SetActive(false);
    }
    _goLocked->SetActive(false);
    _goOpened->SetActive(true);
  }

  /// The city the level quest belongs to, with the keys won so far in the current city out of all of its levels.
  void SetLocked() {
    const auto* row = QuestData::GetData(_data.First()->Id());
    const std::string city = CurrentCity();
    const auto& cities = Controller_City::Instance();
    const auto& progress = Controller_Progress::Instance();
    const CityInfo* info = cities ? cities->GetCityByName(city) : nullptr;
    const int held = progress ? progress->GetRecommendationCountForCity(city) : 0;
    const int total = progress && info && !info->Regions.empty()
                          ? progress->GetMaxRecommendationCountForRegion(info->Regions.back().Id)
                          : 0;
    _lockedNeedCurrnecyCnt->SetText(AppUtils::TermFormat("task_area_unlock_2", held, total));
    _lockedTitle->SetText(AppUtils::TermFormat("task_area_unlock_1"));
    const std::string name = row ? Localized(row->CityKey + "_name") : std::string();
    _areaName->SetText(name);
    _lockedAreaName->SetText(name);
    _iconLocked->SetIcon(*_data.First());
    _goLocked->SetActive(true);
    _goOpened->SetActive(false);
  }

  void AddRow() {
    const auto row = Instantiate(_prefab, _content);
    row->GetTransform().SetLocalScale(1);
    row->GetObject().SetActive(true);
    _listItem.push_back(row);
  }

  /// Folded, only the first row shows; unfolded, every row that holds one of the group's quests, a spot's first four
  /// at most. A row past the quests still holds an earlier fill's, and must not show it.
  void ApplyRowVisibility() {
    const size_t shown = std::min<size_t>(_data.Count(), IsCustomItemEntry(_data.First()) ? 4 : SIZE_MAX);
    for (size_t i = 0; i < _listItem.size(); ++i) {
      _listItem[i]->GetObject().SetActive(i == 0 || (_data.IsExpanded && i < shown));
    }
  }

  void KillTweens() {
    for (Tween& tween : _tweenList) tween.Kill();
    _tweenList.clear();
  }

  void OnExpand() {
    if (Clock::Now() < _tweenEnableTime) return;
    _tweenEnableTime = Clock::Now().AddSeconds(_tweenDuration);
    if (_data.IsBookmarked) return;
    KillTweens();
    _data.IsExpanded = !_data.IsExpanded;
    if (_data.IsExpanded) SetOpened(IsCustomItemEntry(_data.First()));
    // The value moves nothing: the rows follow the fold at the first step, and only the arrow turns all the way.
    const Action<float> follow{this, [this](float) { ApplyRowVisibility(); }};
    Tween rows = _data.IsExpanded ? Tween::Value(this, 0.0f, 1.0f, _tweenDuration, follow)
                                  : Tween::Value(this, 1.0f, 0.0f, _tweenDuration, follow).OnComplete(this, [this] {
                                      for (size_t i = 1; i < _listItem.size(); ++i) {
                                        _listItem[i]->GetObject().SetActive(false);
                                      }
                                    });
    _tweenList.push_back(rows);
    // Either way round is a half turn.
    _tweenList.push_back(Tween::LocalRotate(_expandMark, _data.IsExpanded ? -180.0f : 0.0f, _tweenDuration));
    if (const auto quests = QuestController::Instance()) quests->SetQuestGroupFold(_data.AreaKey, !_data.IsExpanded);
    QuestController::AppEventQuestListAction(_data.IsExpanded ? 2 : 1, _data);
  }

  void OnBookmark();

  /// The camera goes to where the level quest's city begins; a level quest opens no card.
  void OnGoToLocked() {
    LobbyClicks::PlaySound();
    if (UIViewController::CheckView(ViewDB::Quest)) UIViewController::HideView(ViewDB::Quest);
    if (IsLevelEntry(_data.First())) QuestNavigation::GoToQuest(_data.dataList.front());
  }

  /// The region popup, at the level that wins the current city's next key.
  void OnGoPlay() {
    LobbyClicks::PlaySound();
    UIViewController::HideView(ViewDB::Quest);
    const std::string city = CurrentCity();
    const auto& cities = Controller_City::Instance();
    if (!cities) return;
    const LevelId level = cities->GetRecommendationLevelIdByCityName(city);
    if (const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city)) popup->Jump(level);
  }

  Ref<QuestGroupItemCellItemView> _prefab;
  Ref<Button> _buttonExpand;
  Ref<Transform> _expandMark;
  Ref<Button> _buttonBookmark, _buttonBookmark2;
  Ref<SceneObject> _goBookmarkOn, _goBookmarkOff, _goBookmarkOn2, _goBookmarkOff2;
  Ref<QuestScrollerCellItemIconView> _icon;
  Ref<QuestScrollerCellItemProgressView> _progress;
  Ref<Text> _areaName;
  Ref<SceneObject> _goOpened;
  Ref<Transform> _content;
  Ref<SceneObject> _goLocked;
  Ref<Button> _buttonLocked;
  Ref<QuestScrollerCellItemIconView> _iconLocked;
  Ref<Text> _lockedAreaName, _lockedNeedCurrnecyCnt, _lockedTitle;
  Ref<Button> _lockedBtnCollect;
  float _tweenDuration = 0.5f;
  QuestGroup _data;
  Ref<QuestScrollerViewController> _parent;
  std::vector<Ref<QuestGroupItemCellItemView>> _listItem;
  std::vector<Tween> _tweenList;
  DateTime _tweenEnableTime = DateTime::MinValue();
};

/// The row of the running botanic pass: its step, the way to the next, its time left, and the way to the garden.
class PeriodicalEventScrollerCellItemView final : public ListCell {
 public:
  void Describe(Fields& f) override {
    f("Over", _goOver).Required();
    f("Enable", _goEnable).Required();
    f("Timer", _textTimer).Required();
    f("Level", _textLevel).Required();
    f("NextLevel", _textNextLevel).Required();
    f("Count", _textProgressCount).Required();
    f("Bar", _sliderExp).Required();
    f("Show", _buttonShow).Required();
  }
  void Inject(Container&) override {
    _buttonShow->OnClick.Add(this, [] {
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
      UIViewController::HideView(ViewDB::Quest);
      const auto screens = ScreenController::Instance();
      if (!screens) return;
      screens->Transition(ScreenState::MissionGame, {screens, [] {
                                                       if (const auto boards = MergeBoardController::Instance()) {
                                                         boards->Init(MergeBoardIdent::FlowerGarden);
                                                       }
                                                     }});
    });
  }
  void SetData() {
    const auto periodical = PeriodicalEventController::Instance();
    if (!periodical) return;
    // An unknown event key leaves the bar as it is, but the time left still runs.
    if (periodical->IsEventValid()) SetExpViewPeriodical(periodical->GetPassEXP().Value());
    _ticks.Dispose();
    _ticks = TimeUtil::IntervalRemainTime().Subscribe(this, [this] {
      const auto periodical = PeriodicalEventController::Instance();
      const TimeSpan left = periodical ? periodical->GetPassRemainTime() : TimeSpan();
      _goEnable->SetActive(left > TimeSpan());
      _goOver->SetActive(left <= TimeSpan());
      if (left > TimeSpan()) _textTimer->SetText(TimeUtil::ToDayTimeString(left));
    });
  }

 private:
  void SetExpViewPeriodical(int exp) {
    const auto periodical = PeriodicalEventController::Instance();
    const std::string key = periodical->GetSeasonPassDataKeyFromUserData();
    if (LobbyEventPassStepData::GetAllData(key).empty()) return;
    const auto& current = LobbyEventPassStepData::GetDataByExp(key, exp);
    const auto* next = LobbyEventPassStepData::GetData(key, current.Step + 1);
    if (!next) next = &current;
    const int width = next->NeedXP - current.NeedXP;
    // At the top step there is no next: the bar is full and shows the last step's width.
    if (width <= 0 || exp - current.NeedXP > width) {
      const auto* previous = LobbyEventPassStepData::GetData(key, current.Step - 1);
      const int span = previous ? current.NeedXP - previous->NeedXP : 0;
      _sliderExp->SetValue(1);
      _textProgressCount->SetText(previous ? Format("{0} / {1}", span, span) : "");
    } else {
      _sliderExp->SetValue(static_cast<float>(exp - current.NeedXP) / static_cast<float>(width));
      _textProgressCount->SetText(Format("{0} / {1}", exp - current.NeedXP, width));
    }
    _textLevel->SetText(Format("{0}", current.Step));
    _textNextLevel->SetText(Format("{0}", next->Step));
  }

  Ref<SceneObject> _goOver, _goEnable;
  Ref<Text> _textTimer, _textLevel, _textNextLevel, _textProgressCount;
  Ref<Slider> _sliderExp;
  Ref<Button> _buttonShow;
  Disposable _ticks;
};

/// The upper list: the local events and the flower pass, recycled as they scroll.
class QuestActivitieScrollerViewController final : public Component, public IVirtualListSource {
 public:
  static constexpr float EventOpenHeight = 238;
  static constexpr float RowHeight = 205;

  void Describe(Fields& f) override {
    f("EventQuest", _eventprefab).Required();
    f("OpenedEvent", _eventopenprefab).Required();
    f("Periodical", _periodicalEventPrefab).Required();
    f("Scroller", _scroller).Required();
    f("MaxHeight", _maxHeight);
  }
  void DescribeOperations(Operations& op) override {
    op("ResizeScroller", &QuestActivitieScrollerViewController::ResizeScroller);
  }
  void Inject(Container&) override {
    _scroller->SetSource(Ref<QuestActivitieScrollerViewController>(this));
    _hasSource = true;
  }

  void Reload() {
    if (!_hasSource) return;
    _datas.clear();
    if (const auto quests = QuestController::Instance()) {
      for (QuestGroup& group : quests->GetQuestGroupDatas()) {
        if (IsActivity(group)) _datas.push_back(std::move(group));
      }
    }
    ResizeScroller();
    _scroller->ReloadData(0);
  }
  /// The list is as tall as its rows, so that the areas' list below takes the rest; past its cap it scrolls, so that
  /// many events never squeeze the areas away.
  void ResizeScroller() { _scroller->GetTransform().SetHeight(ShownHeight()); }
  float ShownHeight() { return std::min(ContentHeight(), _maxHeight); }
  float ContentHeight() {
    float height = 0;
    for (int i = 0; i < GetNumberOfCells(*_scroller); ++i) height += GetCellViewSize(*_scroller, i);
    const int gaps = std::max(GetNumberOfCells(*_scroller) - 1, 0);
    return _datas.empty() ? 0 : height + gaps * _scroller->Spacing + _scroller->Padding.Top + _scroller->Padding.Bottom;
  }
  const std::vector<QuestGroup>& Datas() const { return _datas; }

  int GetNumberOfCells(VirtualList&) override { return static_cast<int>(_datas.size()); }
  float GetCellViewSize(VirtualList&, int index) override {
    return _datas[index].First()->Type() == "EventOpen" ? EventOpenHeight : RowHeight;
  }
  Ref<ListCell> GetCellView(VirtualList& list, int index) override {
    const QuestGroup& group = _datas[index];
    const auto& entry = group.dataList.front();
    if (const auto* event = dynamic_cast<const QuestLocalEvent*>(entry.get())) {
      const auto cell = list.TakeCell(_eventopenprefab);
      cell->SetData(*event);
      return cell;
    }
    if (dynamic_cast<const PeriodicalEventProgressVisible*>(entry.get())) {
      const auto cell = list.TakeCell(_periodicalEventPrefab);
      cell->SetData();
      return cell;
    }
    const auto cell = list.TakeCell(_eventprefab);
    cell->SetData(entry);
    return cell;
  }

 private:
  Ref<EventQuestScrollerCellItemView> _eventprefab;
  Ref<OpenEventScrollerCellItemView> _eventopenprefab;
  Ref<PeriodicalEventScrollerCellItemView> _periodicalEventPrefab;
  Ref<VirtualList> _scroller;
  std::vector<QuestGroup> _datas;
  float _maxHeight = 520;
  bool _hasSource = false;
};

/// The lower list: a group per area, the passes that are not activities, and the next city, locked.
class QuestScrollerViewController final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Group", _groupPrefab).Required();
    f("Season", _seasonPrefab);
    f("LobbyEventPass", _lobbyEventPassPrefab);
    f("EventBorder", _eventBorderPrefab);
    f("EventScroll", _eventScroll).Required();
    f("Background", _BGContent).Required();
    f("Scroll", _scroll).Required();
    f("Width", _width);
    f("Height", _height);
  }

  void Reload() {
    _datasActivities.clear();
    const auto quests = QuestController::Instance();
    _datas = quests ? quests->GetQuestGroupDatas() : std::vector<QuestGroup>();
    for (QuestGroup& group : _datas) {
      if (IsActivity(group)) _datasActivities.push_back(group);
    }
    std::erase_if(_datas, IsActivity);
    if (auto locked = GetLockedAreaQuestGroup()) _datas.push_back(std::move(*locked));
    const auto bookmark = quests ? quests->GetBookmarkKey() : std::nullopt;
    for (QuestGroup& group : _datas) {
      if (!group.AreaKey.empty() && bookmark && *bookmark == group.AreaKey) group.IsBookmarked = true;
    }
    Sort(_datas);
    _BGContent->SetSize({_width, _height - _eventScroll->ShownHeight()});
    ReloadData().Forget();
    _scroll->SetVerticalPosition(1);
  }

  void SetBookmarkGroup(const QuestGroup& chosen) {
    const std::string area = chosen.AreaKey;
    if (const auto quests = QuestController::Instance()) quests->SetBookmarkGroup(area);
    QuestController::AppEventQuestListAction(0, chosen);
    for (QuestGroup& group : _datas) group.IsBookmarked = !area.empty() && group.AreaKey == area;
    Sort(_datas);
    ReloadData().Forget();
  }

  Ref<Button> GetID1010QuestForTutorialFixTask() const {
    for (const auto& group : _groups) {
      if (!group) continue;
      for (const auto& row : group->Rows()) {
        if (row && row->IsActiveAndEnabled() && row->QuestId() == QuestController::DefaultQuest)
          return row->FixButton();
      }
    }
    return {};
  }

  const std::vector<QuestGroup>& Datas() const { return _datas; }
  int CellCount() const { return static_cast<int>(_groups.size() + _others.size()); }

  /// Larger first; a bookmarked group sorts at 80.
  static void Sort(std::vector<QuestGroup>& groups) {
    std::ranges::stable_sort(groups, std::ranges::greater(), &QuestGroup::SortOrder);
  }

  /// The next city on the cooking map, by the first quest that names it; none past the last city, or when no quest
  /// names the next one.
  static std::optional<QuestGroup> GetLockedAreaQuestGroup() {
    const auto& cities = Controller_City::Instance();
    const auto quests = QuestController::Instance();
    if (!cities || !quests) return std::nullopt;
    const CityInfo* next = cities->GetNextCity(CurrentCity());
    if (!next) return std::nullopt;
    for (const auto& row : GameData::All<GameData::QuestData>()) {
      if (row.CityKey == next->Name) return QuestGroup(quests->GetQuestProgressLevel(row), row.AreaGroupKey);
    }
    return std::nullopt;
  }

 private:
  /// The cells are made anew; a rebuild started before the last one settled removes that one's cells first.
  Task<> ReloadData() {
    for (const auto& cell : _groups) {
      if (cell) cell->GetObject().Destroy();
    }
    _groups.clear();
    for (const auto& other : _others) {
      if (other) other->Destroy();
    }
    _others.clear();
    Transform& content = _scroll->Content();
    for (const QuestGroup& group : _datas) {
      if (const Ref<SceneObject> prefab = OtherPrefabOf(group)) {
        const auto cell = Instantiate(prefab, Ref<Transform>(&content));
        cell->SetActive(true);
        _others.push_back(cell);
        continue;
      }
      const auto cell = Instantiate(_groupPrefab, Ref<Transform>(&content));
      cell->GetObject().SetActive(true);
      _groups.push_back(cell);
      cell->SetData(group, Ref<QuestScrollerViewController>(this));
    }
    co_await Wait::NextFrame();
  }

  /// The passes that sort above the areas, and the line under the running event, have rows of their own.
  Ref<SceneObject> OtherPrefabOf(const QuestGroup& group) const {
    const IQuestProgress* first = group.First();
    if (dynamic_cast<const SeasonProgressVisible*>(first)) return _seasonPrefab;
    if (dynamic_cast<const LobbyEventPassProgressVisible*>(first)) return _lobbyEventPassPrefab;
    if (first && first->Type() == "EventBorder") return _eventBorderPrefab;
    return {};
  }

  Ref<QuestGroupScrollerCellItemView> _groupPrefab;
  Ref<SceneObject> _seasonPrefab, _lobbyEventPassPrefab, _eventBorderPrefab;
  Ref<QuestActivitieScrollerViewController> _eventScroll;
  Ref<Transform> _BGContent;
  Ref<ScrollView> _scroll;
  float _width = 880;
  float _height = 1220;
  std::vector<QuestGroup> _datas;
  std::vector<QuestGroup> _datasActivities;
  std::vector<Ref<QuestGroupScrollerCellItemView>> _groups;
  std::vector<Ref<SceneObject>> _others;
};

void QuestGroupScrollerCellItemView::OnBookmark() {
  if (_data.IsBookmarked) return;
  LobbyClicks::PlaySound();
  if (_parent) _parent->SetBookmarkGroup(_data);
  // The board's strip orders its cards by the same groups.
  ReloadBoardTasks();
}

/// Every open quest: the events above, the areas below; both rebuilt each time the list opens.
class QuestPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Controller", _controller).Required();
    f("Activities", _Activitiecontroller).Required();
    f("Empty", _empty).Required();
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnClickTips", &QuestPopup::OnClickTips);
  }

  Ref<Button> GetID1010QuestForTutorialFixTask() const { return _controller->GetID1010QuestForTutorialFixTask(); }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    // The areas' list is sized by what the events' list holds, so that one goes first.
    _Activitiecontroller->Reload();
    _controller->Reload();
    _empty->SetActive(_Activitiecontroller->Datas().empty() && _controller->Datas().empty());
  }
  void OnClickTips() {
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::StarDesc);
  }

  Ref<QuestScrollerViewController> _controller;
  Ref<QuestActivitieScrollerViewController> _Activitiecontroller;
  Ref<SceneObject> _empty;
};

/// The HUD's quest button; its badge counts for itself. The fix-task lesson unlocks it, and until then it is never
/// drawn, whatever the board or the guide say.
class QuestButton final : public Component {
 public:
  void DescribeOperations(Operations& op) override { op("OpenQuest", &QuestButton::OpenQuest); }

  void Inject(Container& container) override {
    if (!Unlocked()) SetActive(false);
    if (const auto boards = container.TryResolve<MergeBoardController>()) {
      boards->BoardIdent().Subscribe(this, [this](MergeBoardIdent board) {
        SetActive(board == MergeBoardIdent::Main || board == MergeBoardIdent::None);
      });
    }
    IContentPossible::ObsPossibleQuestButton().Subscribe(this, [this](bool possible) { SetActive(possible); });
    // Late in every frame, hidden or not, so that the lock has the last word before drawing.
    FrameLoop::On(FramePhase::LateUpdate).Add(this, [this] { SetActive(Unlocked()); });
  }

 private:
  static bool Unlocked() {
    const auto& user = UserData::Instance();
    return user && user->GameLockSetting->TaskButton;
  }

  void OpenQuest() {
    const auto screens = ScreenController::Instance();
    const ScreenState screen = screens ? screens->ScreenState().Value() : ScreenState::Lobby;
    if (screen == ScreenState::Lobby) LobbyClicks::Count(LobbyHUDButtonCategory::Quest);
    if (screen == ScreenState::MissionGame) LobbyClicks::Count(MissiongameButtonCategory::Quest);
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::Quest);
  }
};

REGISTER_COMPONENT(QuestGroupItemCellItemView);
REGISTER_COMPONENT(QuestGroupScrollerCellItemView);
REGISTER_COMPONENT(QuestPopup);
REGISTER_COMPONENT(QuestActivitieScrollerViewController);
REGISTER_COMPONENT(QuestScrollerViewController);
REGISTER_COMPONENT(PeriodicalEventScrollerCellItemView);
REGISTER_COMPONENT(QuestButton);

}  // namespace

bool QuestPopupTutorial::IsFirstTaskLesson(int questId) {
  const auto& tutorial = Controller_Tutorial::Instance();
  return questId == QuestController::DefaultQuest && tutorial && tutorial->IsTutorialActive() &&
         tutorial->CurTutorialName() == "FixTask";
}

Ref<Button> QuestPopupTutorial::GetID1010QuestForTutorialFixTask() {
  const auto popup = UIViewController::CheckView<QuestPopup>(ViewDB::Quest);
  return popup && popup->IsShown() ? popup->GetID1010QuestForTutorialFixTask() : Ref<Button>();
}
