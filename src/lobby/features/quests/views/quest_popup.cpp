// The quest list: a group per area, each with its quests, a bookmark and a fold; a row leads to its quest on the map.

#include <algorithm>

#include "base/console.h"
#include "base/date_time.h"
#include "base/format.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/quest_rows.h"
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
#include "lobby/features/seasonal/lobby_event_pass_progress.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/base_popup.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "utils/lobby/time_util.h"

namespace {

constexpr const char* Affordable = "#2fb122";
constexpr const char* Unaffordable = "#ee2626";

std::string Localized(const std::string& key) { return Localization::Find(key).value_or(key); }

Color ColorOf(const char* html) { return Color::TryParseHex(html).value_or(Color{}); }

/// One quest of a group: what it asks, its price in stars, and the button that leads to it.
class QuestGroupItemCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Description", _dec).Required();
    f("Fix", _buttonFix).Required();
    f("Cost", _costText).Required();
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
    if (const auto* custom = dynamic_cast<const ICustomQuestProgress*>(entry.get())) return SetCustom(*custom);
    const auto* row = QuestData::GetData(_questId);
    if (!row) return;
    _dec->SetText(Localized(row->Desc));
    // Outside its lesson the first task asks for its star like any other, so the row shows it and not a red 0.
    const bool lesson = QuestPopupTutorial::IsFirstTaskLesson(_questId);
    const int cost = lesson ? 0 : QuestData::StarPrice(*row);
    const auto fund = FundController::Instance();
    const bool affordable = lesson || (fund && fund->EnoughStar(cost));
    _costText->SetText(Format("{0}", cost));
    _costText->SetColor(ColorOf(affordable ? Affordable : Unaffordable));
    _invalidFix->SetActive(!affordable);
  }
  int QuestId() const { return _questId; }
  const Ref<Button>& FixButton() const { return _buttonFix; }

 private:
  /// A spot's quest costs its city's coins.
  void SetCustom(const ICustomQuestProgress& custom) {
    const auto* row = CustomQuestController::GetData(_questId);
    if (!row) return;
    _dec->SetText(Localized(row->Desc));
    const int cost = CustomQuestController::GoldPrice(*row);
    const bool affordable = CookingStatus::Gold(CustomQuestController::CityOf(custom.AreaKey)) >= cost;
    _costText->SetText(Format("{0}", cost));
    _costText->SetColor(ColorOf(affordable ? Affordable : Unaffordable));
    _invalidFix->SetActive(!affordable);
  }

  Ref<Text> _dec;
  Ref<Button> _buttonFix;
  Ref<Text> _costText;
  Ref<SceneObject> _invalidFix;
  int _questId = 0;
  std::shared_ptr<IQuestProgress> _entry;
};

class QuestScrollerViewController;
class QuestPopup;

/// The quests of one area, folded to the first or unfolded, with the area's progress.
class QuestGroupScrollerCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Row", _prefab).Required();
    f("Expand", _buttonExpand).Required();
    f("ExpandMark", _expandMark).Required();
    f("Bookmark", _buttonBookmark).Required();
    f("BookmarkOn", _goBookmarkOn).Required();
    f("BookmarkOff", _goBookmarkOff).Required();
    f("Progress", _progress).Required();
    f("ProgressLabel", _progressLabel).Required();
    f("AreaName", _areaName).Required();
    f("Rows", _content).Required();
    f("TweenDuration", _tweenDuration);
  }
  void Inject(Container&) override {
    _buttonExpand->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnExpand);
    _buttonBookmark->OnClick.Add(this, &QuestGroupScrollerCellItemView::OnBookmark);
  }

  const std::vector<Ref<QuestGroupItemCellItemView>>& Rows() const { return _rows; }

  void SetData(QuestGroup group, Action<const QuestGroup&> onBookmark) {
    _data = std::move(group);
    _onBookmark = std::move(onBookmark);
    _goBookmarkOn->SetActive(_data.IsBookmarked);
    _goBookmarkOff->SetActive(!_data.IsBookmarked);
    _buttonExpand->SetInteractable(!_data.IsBookmarked);
    _buttonExpand->GetObject().SetActive(_data.Count() > 1);
    if (_data.IsBookmarked) _data.IsExpanded = true;
    _expandMark->SetLocalAngle(_data.IsExpanded ? -180.0f : 0.0f);
    // A group headed by a spot's quest tells no story progress: spots are not counted in their area's.
    const bool spots = dynamic_cast<const CustomQuestProgressItem*>(_data.First()) != nullptr;
    _progress->GetObject().SetActive(!spots);
    const auto quests = QuestController::Instance();
    const auto [total, completed] = quests ? quests->GetAreaCompleteProgress(_data.AreaKey) : std::pair(0, 0);
    _progress->SetValue(total > 0 ? static_cast<float>(completed) / total : 0);
    _progressLabel->SetText(Format("{0}/{1}", completed, total));
    _areaName->SetText(Localized(_data.AreaKey + "_name"));
    FillRows();
  }

 private:
  void FillRows() {
    int shown = _data.IsExpanded ? _data.Count() : std::min(1, _data.Count());
    // Spots' groups show their first four at most, however many beds have grown.
    if (dynamic_cast<const CustomQuestProgressItem*>(_data.First())) shown = std::min(shown, 4);
    while (static_cast<int>(_rows.size()) < shown) _rows.push_back(Instantiate(_prefab, _content));
    for (size_t i = 0; i < _rows.size(); ++i) {
      const bool active = static_cast<int>(i) < shown;
      _rows[i]->GetObject().SetActive(active);
      if (active) _rows[i]->SetData(_data.dataList[i]);
    }
  }

  void OnExpand() {
    if (Clock::Now() < _tweenEnableTime || _data.IsBookmarked) return;
    _tweenEnableTime = Clock::Now().AddSeconds(_tweenDuration);
    _data.IsExpanded = !_data.IsExpanded;
    FillRows();
    Tween::LocalRotate(_expandMark, _data.IsExpanded ? -180.0f : 0.0f, _tweenDuration);
    if (const auto quests = QuestController::Instance()) quests->SetQuestGroupFold(_data.AreaKey, !_data.IsExpanded);
    QuestController::AppEventQuestListAction(_data.IsExpanded ? 2 : 1, _data);
  }

  void OnBookmark() {
    if (_data.IsBookmarked || _data.AreaKey.empty()) return;
    LobbyClicks::PlaySound();
    if (_onBookmark) _onBookmark(_data);
  }

  Ref<QuestGroupItemCellItemView> _prefab;
  Ref<Button> _buttonExpand;
  Ref<Transform> _expandMark;
  Ref<Button> _buttonBookmark;
  Ref<SceneObject> _goBookmarkOn;
  Ref<SceneObject> _goBookmarkOff;
  Ref<Slider> _progress;
  Ref<Text> _progressLabel;
  Ref<Text> _areaName;
  Ref<Transform> _content;
  float _tweenDuration = 0.5f;
  QuestGroup _data;
  Action<const QuestGroup&> _onBookmark;
  std::vector<Ref<QuestGroupItemCellItemView>> _rows;
  DateTime _tweenEnableTime = DateTime::MinValue();
};

/// The row of the running botanic pass: its step, the way to the next, its time left, and the way to the garden.
class PeriodicalEventScrollerCellItemView final : public Component {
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
    if (!periodical || !periodical->IsEventValid()) return;
    SetExpView(periodical->GetPassEXP().Value());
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
  void SetExpView(int exp) {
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

/// Every open quest, by area; rebuilt each time the list opens.
class QuestPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Periodical", _periodicalPrefab);
    f("LocalEvent", _eventPrefab);
    f("EventBorder", _eventBorderPrefab);
    f("EventQuest", _eventQuestPrefab);
    f("LobbyEventPass", _lobbyEventPassPrefab);
    f("Season", _seasonPrefab);
    f("Group", _groupPrefab).Required();
    f("Groups", _content).Required();
    f("Empty", _empty).Required();
  }

  Ref<Button> FixButtonOf(int questId) const {
    for (const auto& group : _groups) {
      if (!group) continue;
      for (const auto& row : group->Rows()) {
        if (row && row->IsActiveAndEnabled() && row->QuestId() == questId) return row->FixButton();
      }
    }
    return {};
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    Reload();
  }

  void Reload() {
    _datas.clear();
    if (const auto quests = QuestController::Instance()) {
      for (QuestGroup& group : quests->GetQuestGroupDatas()) {
        const auto bookmark = quests->GetBookmarkKey();
        group.IsBookmarked = !group.AreaKey.empty() && bookmark && *bookmark == group.AreaKey;
        _datas.push_back(std::move(group));
      }
    }
    Rebuild();
  }

  void Rebuild() {
    std::ranges::stable_sort(_datas, std::ranges::greater(), &QuestGroup::SortOrder);
    for (const auto& cell : _groups) {
      if (cell) cell->GetObject().Destroy();
    }
    _groups.clear();
    if (_periodicalCell) _periodicalCell->GetObject().Destroy();
    _periodicalCell = nullptr;
    if (_eventCell) _eventCell->GetObject().Destroy();
    _eventCell = nullptr;
    if (_eventBorder) _eventBorder->Destroy();
    _eventBorder = nullptr;
    if (_lobbyEventPassCell) _lobbyEventPassCell->Destroy();
    _lobbyEventPassCell = nullptr;
    if (_seasonCell) _seasonCell->Destroy();
    _seasonCell = nullptr;
    for (const auto& cell : _eventQuestCells) {
      if (cell) cell->GetObject().Destroy();
    }
    _eventQuestCells.clear();
    for (const QuestGroup& group : _datas) {
      if (const auto* event = dynamic_cast<const QuestLocalEvent*>(group.First())) {
        if (!_eventPrefab) continue;
        _eventCell = Instantiate(_eventPrefab, _content);
        _eventCell->GetObject().SetActive(true);
        _eventCell->SetData(*event);
        continue;
      }
      if (group.First() && group.First()->Type() == "EventBorder") {
        if (!_eventBorderPrefab) continue;
        _eventBorder = Instantiate(_eventBorderPrefab, _content);
        _eventBorder->SetActive(true);
        continue;
      }
      // A task that opens an event has a row of its own, with the event's look.
      if (group.First() && group.First()->Type() == "EventOpen") {
        if (!_eventQuestPrefab) continue;
        const auto cell = Instantiate(_eventQuestPrefab, _content);
        cell->GetObject().SetActive(true);
        cell->SetData(group.dataList.front());
        _eventQuestCells.push_back(cell);
        continue;
      }
      if (dynamic_cast<const PeriodicalEventProgressVisible*>(group.First())) {
        if (!_periodicalPrefab) continue;
        _periodicalCell = Instantiate(_periodicalPrefab, _content);
        _periodicalCell->GetObject().SetActive(true);
        _periodicalCell->SetData();
        continue;
      }
      if (dynamic_cast<const SeasonProgressVisible*>(group.First())) {
        if (!_seasonPrefab) continue;
        _seasonCell = Instantiate(_seasonPrefab, _content);
        _seasonCell->SetActive(true);
        continue;
      }
      if (dynamic_cast<const LobbyEventPassProgressVisible*>(group.First())) {
        if (!_lobbyEventPassPrefab) continue;
        _lobbyEventPassCell = Instantiate(_lobbyEventPassPrefab, _content);
        _lobbyEventPassCell->SetActive(true);
        continue;
      }
      const auto cell = Instantiate(_groupPrefab, _content);
      cell->GetObject().SetActive(true);
      cell->SetData(group, {this, [this](const QuestGroup& chosen) { SetBookmarkGroup(chosen); }});
      _groups.push_back(cell);
    }
    _empty->SetActive(_datas.empty());
  }

  void SetBookmarkGroup(const QuestGroup& chosen) {
    const std::string area = chosen.AreaKey;
    if (const auto quests = QuestController::Instance()) quests->SetBookmarkGroup(area);
    QuestController::AppEventQuestListAction(0, chosen);
    for (QuestGroup& group : _datas) group.IsBookmarked = !area.empty() && group.AreaKey == area;
    Rebuild();
    // The board's strip orders its cards by the same groups.
    ReloadBoardTasks();
  }

  Ref<QuestGroupScrollerCellItemView> _groupPrefab;
  Ref<PeriodicalEventScrollerCellItemView> _periodicalPrefab, _periodicalCell;
  Ref<OpenEventScrollerCellItemView> _eventPrefab, _eventCell;
  Ref<EventQuestScrollerCellItemView> _eventQuestPrefab;
  std::vector<Ref<EventQuestScrollerCellItemView>> _eventQuestCells;
  Ref<SceneObject> _lobbyEventPassPrefab, _lobbyEventPassCell;
  Ref<SceneObject> _seasonPrefab, _seasonCell;
  Ref<SceneObject> _eventBorderPrefab, _eventBorder;
  Ref<Transform> _content;
  Ref<SceneObject> _empty;
  std::vector<QuestGroup> _datas;
  std::vector<Ref<QuestGroupScrollerCellItemView>> _groups;
};

/// The HUD's quest button, with a badge for the quests that can be done now.
class QuestButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Badge", _badge);
    f("Count", _count);
  }
  void DescribeOperations(Operations& op) override { op("OpenQuest", &QuestButton::OpenQuest); }

 private:
  void OnStart() override {
    const auto quests = QuestController::Instance();
    if (!quests || !_badge) return;
    // Spots' quests that can be paid count as much as the story's.
    const auto custom = CustomQuestController::Instance();
    const Observable<int> count = custom
                                      ? quests->CompleteCount().CombineLatest(
                                            custom->CompleteCount(), [](int story, int spots) { return story + spots; })
                                      : Observable<int>(quests->CompleteCount());
    count.Subscribe(this, [this](int sum) {
      _badge->SetActive(sum > 0);
      if (_count) _count->SetText(Format("{0}", sum));
    });
  }
  void OpenQuest() {
    const auto screens = ScreenController::Instance();
    const ScreenState screen = screens ? screens->ScreenState().Value() : ScreenState::Lobby;
    if (screen == ScreenState::Lobby) LobbyClicks::Count(LobbyHUDButtonCategory::Quest);
    if (screen == ScreenState::MissionGame) LobbyClicks::Count(MissiongameButtonCategory::Quest);
    LobbyClicks::PlaySound();
    UIViewController::ShowView(ViewDB::Quest);
  }

  Ref<SceneObject> _badge;
  Ref<Text> _count;
};

REGISTER_COMPONENT(QuestGroupItemCellItemView);
REGISTER_COMPONENT(QuestGroupScrollerCellItemView);
REGISTER_COMPONENT(QuestPopup);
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
  return popup && popup->IsShown() ? popup->FixButtonOf(QuestController::DefaultQuest) : Ref<Button>();
}
