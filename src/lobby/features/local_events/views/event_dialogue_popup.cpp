// The story of the city and fort events, read in a popup: the lines so far, the one that passes after a second, a
// choice between options, the quest that is due, paid from the event's board, and the fort's painting.

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "events/board_events.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/local_events/views/event_dialogue_item_views.h"
#include "lobby/features/local_events/views/event_dialogue_popup.h"
#include "lobby/features/local_events/views/event_dialogue_select_info_item_view.h"
#include "lobby/features/local_events/views/fortress_puzzle.h"
#include "lobby/features/local_events/views/image_profile_event_view.h"
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/story/characters/expressions.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/text_writer.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/list_companions.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Row = GameData::LocalEventDialogueQuestData;

/// The custom key that marks a run's end bonus as paid; the finish clears it with the run.
constexpr const char* EndBonusKey = "DialogueEndExp";
constexpr int EndBonusExp = 1000;

EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

/// The voice that the row's term names, when the language has one.
void PlayVoice(const Row* row) {
  if (!row || row->VoiceKey.empty()) return;
  const auto voice = Localization::Find(row->VoiceKey);
  const auto sound = GameSoundController::Instance();
  if (voice && !voice->empty() && sound) sound->PlayVoice(*voice);
}

}  // namespace

float EventDialogueCellHeight(const Row& row, const EventDialogueCellSizes& sizes) {
  const EventDataLocal& record = Record();
  const bool isCurrentQuest = row.IsQuest() && row.Index == record.DialogueQuestID.Value();
  switch (row.Type) {
    case 0: {
      const float base = row.CharacterPos != 0 ? sizes.Right : sizes.Left;
      const auto dialogue = LocalEventDialogueController::Instance();
      if (row.SelectableIndex >= 0 && !record.ContainsDialogueSelection(row.SelectingIndex)) {
        const auto answers = dialogue ? dialogue->GetSelectableDatas(row.Index).size() : 0;
        return base + static_cast<float>(answers) * 140 - 125;
      }
      const bool sameSpeaker =
          dialogue && LocalEventDialogueController::IsSameActor(dialogue->GetPreviousData(&row), &row);
      return base + (sameSpeaker ? -50.5f : 0) + (isCurrentQuest ? 80 : 0);
    }
    case 2: return sizes.Description + (isCurrentQuest ? 180 : 0);
    case 3: {
      const bool pictureWhole =
          row.LocalEventKey == "Fortress" && record.CheckCustomKeyValue(EnumName(FortressPuzzle::LastPiece), 1);
      return sizes.Custom + (pictureWhole ? 540 : 0);
    }
    default: return sizes.Separator;
  }
}

/// One row of the story: a spoken line, a choice, or the quest that is due.
class EventDialogueItemView final : public ListCell {
 public:
  void Describe(Fields& f) override {
    f("Profile", _imgProfile).Required();
    f("ProfileGroup", _goProfile).Required();
    f("BubbleArrows", _goBubbleArrowList);
    f("Words", _words).Required();
    f("Line", _goDefault).Required();
    f("Choice", _goSelector).Required();
    f("Question", _textSelectorDialogue);
    f("Options", _options).Required();
    f("Quest", _goQuest).Required();
    f("QuestTitle", _questTitle).Required();
    f("Needs", _needs).Required();
    f("Complete", _btnComplete).Required();
    f("CantComplete", _btnCantComplete).Required();
    f("Points", _points);
    f("Rewards", _rewards);
    f("QuestItems", _goQuestItems);
    f("QuestCompleteInfos", _questCompleteInfos);
    f("Custom", _goCustom);
    f("CustomStates", _goCustomList);
  }

  /// The popup hands the row, and what its buttons do.
  void SetView(const Row* row, std::function<void(const Row*)> choose, std::function<void(const Row*)> complete,
               std::function<void()> close) {
    _choose = choose;
    _complete = complete;
    _close = close;
    _row = row;
    // A recycled cell may still be folding its last row away; that row's motion ends here.
    for (const auto& group : {_goQuest, _goDefault, _goSelector}) Tween::KillOn(&group->GetTransform());
    const auto dialogue = LocalEventDialogueController::Instance();
    if (_goCustom) _goCustom->SetActive(row->Type == 3);
    if (row->Type == 3) return SetCustomView(*row);
    for (const auto& group : {_goQuest, _goDefault, _goSelector}) group->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    // A separator says nothing and has no speaker: it is a gap between two parts of the story.
    if (row->Type == 1) return SetSeparatorView();
    const bool isChoice = row->SelectableIndex >= 0 && !Record().ContainsDialogueSelection(row->SelectingIndex);
    const bool isDue = !isChoice && row->IsQuest() && Record().NextDialogueQuestID.Value() == row->Index;
    _goDefault->SetActive(!isChoice && !isDue);
    _goSelector->SetActive(isChoice);
    _goQuest->SetActive(isDue);
    // A quest already done keeps what it took under its line.
    const bool isDoneQuest = !isChoice && !isDue && row->IsQuest();
    if (_goQuestItems) _goQuestItems->SetActive(isDoneQuest);
    for (size_t i = 0; i < _questCompleteInfos.size(); ++i) {
      const bool shown = isDoneQuest && i < row->NeedItem.size();
      _questCompleteInfos[i]->GetObject().SetActive(shown);
      if (shown) _questCompleteInfos[i]->SetCompletedView(*row, static_cast<int>(i));
    }
    const auto expression = ParseEnum<DialogueExpressionType>(row->Expression);
    if (!expression)
      Console::Error(Format("{0} data expression entered incorrectly : {1}, {2}", row->Key, row->Expression,
                            "no expression of that name"));
    if (!row->Actor.empty()) {
      _imgProfile->SetView(row->Actor, row->ActorNameKey,
                           static_cast<int>(expression.value_or(DialogueExpressionType::IDLE)));
      _imgProfile->SetColor(true);
    }
    AppUtils::TermFormat(_words, row->DescriptionKey);
    // A run of lines by one speaker shows the face and the bubble's arrow on its first line only; a choice shows
    // its speaker on each answer instead.
    const bool sameSpeaker = dialogue && LocalEventDialogueController::IsSameActor(dialogue->GetPreviousData(row), row);
    _goProfile->SetActive(!row->Actor.empty() && !sameSpeaker && !isChoice);
    for (const auto& arrow : _goBubbleArrowList) arrow->SetActive(!sameSpeaker);
    _typing = false;
    if (isChoice && dialogue) {
      // The question is typed out; its answers wait until it is whole.
      _typing = true;
      if (_textSelectorDialogue) {
        _writer.StartWriter(_textSelectorDialogue, AppUtils::TermFormat(row->TitleKey), TextSpeed(),
                            {this, [this] { _typing = false; }});
      } else {
        _typing = false;
      }
      const auto options = dialogue->GetSelectableDatas(row->Index);
      for (size_t i = 0; i < _options.size(); ++i) {
        _options[i]->GetObject().SetActive(i < options.size());
        if (i < options.size())
          _options[i]->SetData(options[i], [this, choose](const Row* option) {
            if (!_typing) choose(option);
          });
      }
    }
    if (isDue && dialogue) {
      AppUtils::TermFormat(_questTitle, row->TitleKey);
      dialogue->RefreshCurrentItemCount(row);
      for (size_t i = 0; i < _needs.size(); ++i) {
        _needs[i]->GetObject().SetActive(i < row->NeedItem.size());
        if (i < row->NeedItem.size()) _needs[i]->SetView(*row, static_cast<int>(i));
      }
      if (_rewards) _rewards->SetData(row);
      // The badge counts what the grant pays: points of the event's own kind.
      const auto events = LobbyEventController::Instance();
      const int points =
          events && events->AcceptsPoints(LocalEventDialogueController::EventPointCategory(row->LocalEventKey))
              ? LocalEventDialogueController::GetQuestEventPoints(row)
              : 0;
      if (_points) {
        _points->GetObject().SetActive(points > 0);
        _points->SetText(Format("+{0}", points));
      }
      const bool ready = dialogue->IsCompletableQuest(row);
      _btnComplete->GetObject().SetActive(ready);
      _btnCantComplete->GetObject().SetActive(!ready);
      _btnComplete->OnClick.Clear();
      _btnComplete->OnClick.Add(this, [complete, row] { complete(row); });
      _btnCantComplete->OnClick.Clear();
      _btnCantComplete->OnClick.Add(this, [close] { close(); });
    }
  }

  const Row* Data() const { return _row; }
  /// Where the points of a paid quest fly from.
  Vector3 CompletePosition() const { return _btnComplete->GetTransform().Position(); }
  void ShowRewardFX() {
    if (_rewards) _rewards->ShowGetFX();
  }
  /// The question of a choice is still being typed, or the row is changing.
  bool IsTyping() const { return _typing; }
  static constexpr float StepSeconds = 0.25f;
  /// From the row's redraw as a line to the end of its animation.
  static constexpr float PopSeconds = 2 * StepSeconds;

  /// The paid quest swells and goes, and its row comes back as a done line.
  Task<> StartGetRewardFX() {
    _typing = true;
    const Row* paid = _row;
    const Ref<Transform> quest = &_goQuest->GetTransform();
    co_await ScaleTo(quest, 1.2f);
    co_await ScaleTo(quest, 0);
    // Recycled for another row meanwhile: that row is left as the list drew it.
    if (_row != paid) co_return;
    SetView(_row, _choose, _complete, _close);
    // The paid quest, now a said line, is heard once more.
    PlayVoice(_row);
    co_await PopLine();
    _typing = false;
  }

  /// The other answers fold away one after another, then the chosen one is said.
  Task<> StartSelectFX(const Row* option) {
    _typing = true;
    const Row* choice = _row;
    for (const auto& slot : _options) {
      if (!slot->GetObject().IsActiveSelf()) continue;
      if (slot->Data() == option) {
        co_await slot->StartSelectFX();
      } else {
        co_await slot->StartUnselectFX();
      }
    }
    const Ref<Transform> selector = &_goSelector->GetTransform();
    co_await ScaleTo(selector, 1.1f);
    co_await ScaleTo(selector, 0);
    if (_row != choice) co_return;
    SetView(option, _choose, _complete, _close);
    PlayVoice(option);
    co_await PopLine();
    _typing = false;
  }

 private:
  static Task<> ScaleTo(Ref<Transform> target, float scale) {
    if (!target) co_return;
    Tween::KillOn(target);
    co_await Tween::Scale(target, scale, StepSeconds).ToTask();
  }

  Task<> PopLine() {
    const Ref<Transform> line = &_goDefault->GetTransform();
    line->SetLocalScale(Vector3(0, 0, 0));
    co_await ScaleTo(line, 1.2f);
    co_await ScaleTo(line, 1);
  }

  static float TextSpeed() {
    const auto lobby = DialogueController::Instance();
    return lobby ? lobby->TextSpeed : 20;
  }
  void SetSeparatorView() {
    _goDefault->SetActive(false);
    _goSelector->SetActive(false);
    _goQuest->SetActive(false);
    _goProfile->SetActive(false);
    for (const auto& arrow : _goBubbleArrowList) arrow->SetActive(false);
    _typing = false;
  }

  /// The fort's painting: its pieces still wanted, then the picture whole.
  void SetCustomView(const Row& row) {
    SetSeparatorView();
    if (row.LocalEventKey != "Fortress") return;
    const bool complete = Record().CheckCustomKeyValue(EnumName(FortressPuzzle::LastPiece), 1);
    if (_goCustomList.size() >= 2) {
      _goCustomList[0]->SetActive(!complete);
      _goCustomList[1]->SetActive(complete);
    }
    if (!complete) MessageBroker::Publish(FortressTutorialUpdate{});
  }

  Ref<ImageProfileEventView> _imgProfile;
  Ref<SceneObject> _goProfile;
  std::vector<Ref<SceneObject>> _goBubbleArrowList;
  Ref<Text> _words;
  Ref<SceneObject> _goDefault;
  Ref<SceneObject> _goSelector;
  Ref<Text> _textSelectorDialogue;
  std::vector<Ref<EventDialogueSelectInfoItemView>> _options;
  Ref<SceneObject> _goQuest;
  Ref<Text> _questTitle;
  std::vector<Ref<EventDialogueQuestInfoItemView>> _needs;
  Ref<EventQuestRewardItemView> _rewards;
  Ref<SceneObject> _goQuestItems;
  std::vector<Ref<EventDialogueQuestInfoItemView>> _questCompleteInfos;
  Ref<Button> _btnComplete;
  Ref<Button> _btnCantComplete;
  Ref<Text> _points;
  Ref<SceneObject> _goCustom;
  std::vector<Ref<SceneObject>> _goCustomList;
  const Row* _row = nullptr;
  TextWriter _writer;
  bool _typing = false;
  std::function<void(const Row*)> _choose;
  std::function<void(const Row*)> _complete;
  std::function<void()> _close;
};
REGISTER_COMPONENT(EventDialogueItemView);

/// The popup of an event's story, "CityManDialogue" or "FortressDialogue".
class EventDialoguePopup final : public BasePopup, public IVirtualListSource {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Scroller", _scroller).Required();
    f("Scrollbar", _enhancedScrollbar);
    f("Cell", _cell).Required();
    f("CellRight", _cellRight);
    f("CellSeparator", _cellSeparator);
    f("CellDescription", _cellDescription);
    f("CellCustom", _cellCustom);
    f("Progress", _progress);
    f("LocalEvent", _eventKey);
    f("CompleteDelay", _completeDelay);
    f("Puzzle", _puzzle);
    f("PuzzleButton", _btnPuzzle);
    f("PuzzleBadge", _puzzleBadge);
    f("LastPieceMarker", _lastPieceMarker);
    f("Info", _btnInfo);
  }

  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("OnHideClicked", &EventDialoguePopup::OnHideClicked);
  }

  /// A customer on the board pays the quest here, as the quest's own button would, once the list shows it.
  Task<> CompleteFromBoard(const Row* quest) {
    co_await WaitUntilReload();
    // The customer sounded the fanfare when it was pressed.
    Complete(quest, false);
  }

  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _scroller->SetSource(Ref<EventDialoguePopup>(this));
    if (_enhancedScrollbar) _enhancedScrollbar->Init(_scroller);
    if (_btnInfo) {
      _btnInfo->OnClick.Add(this, [this] {
        // The fort's info button clicks; the city's opens its page silently.
        if (_eventKey == "Fortress") LobbyClicks::PlaySound();
        UIViewController::ShowView(_eventKey == "Fortress" ? ViewDB::TutorialEventFortressComplete
                                                           : ViewDB::TutorialEventCityManComplete);
      });
    }
    if (!_puzzle) return;
    _puzzle->SetOnReload({this, [this] { Reload(); }});
    _puzzle->SetOnChanged({this, &EventDialoguePopup::RefreshPuzzleMarks});
    if (_btnPuzzle) _btnPuzzle->OnClick.Add(this, &EventDialoguePopup::OnPuzzleClicked);
  }

  /// With the painting open, the back key and the close button close the painting alone.
  bool CanHide() const override {
    if (!_puzzle || !_puzzle->IsActive()) return BasePopup::CanHide();
    if (!_puzzle->IsEffecting()) _puzzle->Hide();
    return false;
  }

  void OnStartShow() override {
    if (_puzzle) _puzzle->Hide();
    if (Record().DialogueQuestID.Value() == 0) {
      if (const auto dialogue = LocalEventDialogueController::Instance())
        Record().SetDialogueID(dialogue->GetFirstIndex());
    }
    BasePopup::OnStartShow();
    Reload();
  }

  void OnStartHide() override {
    _pass.Dispose();
    _isReloading = false;
    _reloadComplete = false;
    BasePopup::OnStartHide();
  }

  /// Done once the list has been rebuilt since the last reload began; a reward popup on top holds it back.
  Task<> WaitUntilReload() {
    co_await Wait::Frames(1);
    while (!_reloadComplete) co_await Wait::Frames(1);
    co_await Wait::Frames(1);
  }

 private:
  void Reload() {
    if (!_isReloading) _reload = ReloadData();
  }

  Task<> ReloadData() {
    if (_isReloading) co_return;
    _reloadComplete = false;
    _isReloading = true;
    // A chest a passed line handed over is opened before the story goes on beneath it.
    // Asked each frame: a reward popup left beneath this one is hidden by the push, and never pops first.
    while (UIViewController::CheckView(ViewDB::GetReward)) co_await Wait::Frames(1);
    if (!IsShown()) {
      _isReloading = false;
      co_return;
    }
    _isReloading = false;
    Rebuild();
  }

  /// A kind of row without a template of its own takes the line's.
  Ref<EventDialogueItemView> TemplateOf(const Row& row) const {
    switch (row.Type) {
      case 0: return row.CharacterPos != 0 && _cellRight ? _cellRight : _cell;
      case 2: return _cellDescription ? _cellDescription : _cell;
      case 3: return _cellCustom ? _cellCustom : _cell;
      default: return _cellSeparator ? _cellSeparator : _cell;
    }
  }

  EventDialogueCellSizes TemplateSizes() const {
    const auto height = [this](const Ref<EventDialogueItemView>& cell) {
      return (cell ? cell : _cell)->GetTransform().SizeDelta().y;
    };
    return {height(_cell), height(_cellRight), height(_cellSeparator), height(_cellDescription), height(_cellCustom)};
  }

 public:
  int GetNumberOfCells(VirtualList&) override { return static_cast<int>(_currentDatas.size()); }
  float GetCellViewSize(VirtualList&, int index) override {
    return EventDialogueCellHeight(*_currentDatas[index], TemplateSizes());
  }
  Ref<ListCell> GetCellView(VirtualList& list, int index) override {
    const Row* row = _currentDatas[index];
    const auto cell = list.TakeCell(TemplateOf(*row));
    const char* prefix = row->Type == 0   ? (row->CharacterPos != 0 ? "UIRightEventDialogue_" : "UILeftEventDialogue_")
                         : row->Type == 2 ? "Description_"
                         : row->Type == 3 ? "Custom_"
                                          : "Separator_";
    cell->GetObject().SetName(prefix + std::to_string(index));
    cell->SetView(
        row, [this](const Row* option) { Choose(option); }, [this](const Row* quest) { Complete(quest); },
        [this] { Hide(); });
    _currentItems[row->Index] = cell;
    _reloadComplete = true;
    return cell;
  }

  /// The cell of the highest row shown; none before the list has handed one out.
  Ref<EventDialogueItemView> GetLastDialogueItem() const {
    return _currentItems.empty() ? Ref<EventDialogueItemView>() : _currentItems.rbegin()->second;
  }

 private:
  void Rebuild() {
    _pass.Dispose();
    _currentItems.clear();
    _currentDatas.clear();
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue || !Record().CheckEventKey(_eventKey)) return _scroller->ReloadData(0);
    if (_progress) {
      const int max = std::max(1, dialogue->MaxDialogueID().Value());
      _progress->SetText(Format("{0:N0}%", Record().DialogueQuestID.Value() * 100 / max));
    }
    if (dialogue->IsReachToMax()) {
      // The end holds off every later reload until the popup starts to hide.
      _isReloading = true;
      _ending = Finish();
      return;
    }
    _currentDatas = dialogue->GetProgressDialogueQuests();
    _scroller->ReloadData(_currentDatas.empty() ? 0 : 1);
    // The newest row at the bottom, again once the list has been laid out.
    _scrollDown = Streams::TimerFrames(2).Subscribe(this, [this] {
      if (!_currentDatas.empty()) _scroller->SetScrollPosition(_scroller->ScrollSize());
    });
    RefreshPuzzleMarks();
    PlayVoice(dialogue->GetCurrentProgressData(false));
    // The line the story stands on passes after a second; a separator at once; the painting once it is whole.
    if (const Row* current = dialogue->GetCurrentProgressData(false);
        current && !current->IsQuest() && current->SelectableIndex < 0 && !IsWaitingForPainting(*current)) {
      const Observable<> pass = current->Type == 0 ? Streams::Timer(1.0) : Streams::TimerFrames(1);
      _pass = pass.Subscribe(this, [this] {
        const auto controller = LocalEventDialogueController::Instance();
        if (controller && controller->TryPassToNextIndex()) Reload();
      });
    }
  }

  static bool IsWaitingForPainting(const Row& row) {
    return row.Type == 3 && row.LocalEventKey == "Fortress" &&
           !Record().CheckCustomKeyValue(EnumName(FortressPuzzle::LastPiece), 1);
  }

  void OnPuzzleClicked() {
    // A second tap while the first still opens the painting is dropped.
    if (!_puzzle || FrameTime::Time() - _lastPuzzleClick < ClickGap) return;
    _lastPuzzleClick = FrameTime::Time();
    LobbyClicks::PlaySound();
    _puzzle->SetView();
    // The painting covers what the ring points at; its marker looks again once the painting closes.
    if (_lastPieceMarker) _lastPieceMarker->SetActive(false);
  }

  /// The panel's close button: with the painting open it closes the painting alone. A double tap is one tap, so it
  /// never closes the painting and the story together.
  void OnHideClicked() {
    if (FrameTime::Time() - _lastHideClick < ClickGap) return;
    _lastHideClick = FrameTime::Time();
    LobbyClicks::PlaySound();
    if (CanHide()) Hide();
  }

  void RefreshPuzzleMarks() {
    if (!_puzzle) return;
    if (_puzzleBadge) _puzzleBadge->SetActive(!_puzzle->IsActive() && _puzzle->NeedToShowEffect());
  }

  void Choose(const Row* option) {
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue) return;
    LobbyClicks::PlaySound();
    const Ref<EventDialogueItemView> cell = CellOf(option->Index);
    Record().AddDialogueSelection(option->SelectingIndex);
    Record().SetDialogueID(dialogue->GetNextIndex(option));
    _fx = SelectThenGoOn(cell, option);
  }

  /// None once the list has recycled the cell for another row.
  Ref<EventDialogueItemView> CellOf(int index) const {
    const auto found = _currentItems.find(index);
    if (found == _currentItems.end() || !found->second || !found->second->GetObject().IsActiveSelf()) return {};
    const Row* shown = found->second->Data();
    return shown && shown->Index == index ? found->second : Ref<EventDialogueItemView>();
  }

  // The changed row stands a second as a line, counted from when it is drawn so, before the story goes on.
  Task<> SelectThenGoOn(Ref<EventDialogueItemView> cell, const Row* option) {
    if (cell) co_await cell->StartSelectFX(option);
    co_await Wait::Seconds(cell ? LineSeconds - EventDialogueItemView::PopSeconds : LineSeconds);
    Reload();
  }

  Task<> PayThenGoOn(Ref<EventDialogueItemView> cell) {
    if (cell) co_await cell->StartGetRewardFX();
    co_await Wait::Seconds(cell ? LineSeconds - EventDialogueItemView::PopSeconds : LineSeconds);
    Reload();
  }

  void Complete(const Row* quest, bool fanfare = true) {
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue || !dialogue->IsCompletableQuest(quest)) return;
    const Ref<EventDialogueItemView> cell = CellOf(quest->Index);
    // A quest the story has passed already (its board paid it while this cell still showed it) pays nothing more:
    // the cell only folds away as a paid one does.
    if (quest->Index < Record().DialogueQuestID.Value()) {
      if (cell && !_fx.IsRunning()) _fx = cell->StartGetRewardFX();
      return;
    }
    dialogue->CompleteQuest(quest);
    if (cell) cell->ShowRewardFX();
    Record().SetDialogueID(dialogue->GetNextIndex(quest));
    if (const auto events = LobbyEventController::Instance())
      events->AddCurrentEventPoint(dialogue->GetQuestEventPoints(quest), quest->Index,
                                   cell ? cell->CompletePosition() : GetTransform().Position(),
                                   LocalEventDialogueController::EventPointCategory(_eventKey));
    if (const auto sound = GameSoundController::Instance(); sound && fanfare) sound->PlaySfx(SFX::xu_shiming_wanquande);
    _fx = PayThenGoOn(cell);
  }

  Task<> Finish() {
    // Once a run, however often the finished story is opened again.
    if (!Record().ContainsCustomKey(EndBonusKey)) {
      Record().TryAddCustomKey(EndBonusKey, 1);
      if (const auto events = LocalEventController::Instance()) events->AddEventXp(EndBonusExp);
    }
    co_await Wait::Seconds(_completeDelay);
    Hide();
    const std::string key = _eventKey;
    ScreenController::Instance()->Transition(ScreenState::Lobby, [] {
      if (const auto events = LocalEventController::Instance()) events->ShowEventEndPopup();
    });
  }

  Ref<VirtualList> _scroller;
  Ref<EnhancedScrollbar> _enhancedScrollbar;
  Ref<EventDialogueItemView> _cell;
  Ref<EventDialogueItemView> _cellRight;
  Ref<EventDialogueItemView> _cellSeparator;
  Ref<EventDialogueItemView> _cellDescription;
  Ref<EventDialogueItemView> _cellCustom;
  std::vector<const Row*> _currentDatas;
  std::map<int, Ref<EventDialogueItemView>> _currentItems;
  Ref<Text> _progress;
  std::string _eventKey = "CityMan";
  float _completeDelay = 1;
  Ref<Button> _btnInfo;
  Ref<FortressPuzzleView> _puzzle;
  Ref<Button> _btnPuzzle;
  Ref<SceneObject> _puzzleBadge;
  Ref<SceneObject> _lastPieceMarker;
  double _lastPuzzleClick = -1;
  double _lastHideClick = -1;
  static constexpr double ClickGap = 0.25;
  static constexpr double LineSeconds = 1;
  Disposable _pass;
  Disposable _scrollDown;
  Task<> _ending;
  Task<> _fx;
  Task<> _reload;
  bool _isReloading = false;
  bool _reloadComplete = false;
};
REGISTER_COMPONENT(EventDialoguePopup);

Task<> CompleteDialogueQuestFromBoard(std::string eventKey, const Row* quest) {
  const auto popup = UIViewController::CheckView<EventDialoguePopup>(eventKey == "Fortress" ? ViewDB::FortressDialogue
                                                                                            : ViewDB::CityManDialogue);
  if (popup) co_await popup->CompleteFromBoard(quest);
}

/// The story's button on the event's board, with how far the story has come.
class EventDialogueButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("LocalEvent", _eventKey);
    f("Progress", _textProgress);
    f("Badge", _badge);
  }
  void DescribeOperations(Operations& op) override { op("Open", &EventDialogueButton::Open); }

  void Inject(Container& container) override {
    // Both must allow it: the guide's permission alone would show the story's button over another board.
    Streams::CombineLatest(
        [this](MergeBoardIdent board, bool possible) {
          return possible && !Record().EventKey.Value().empty() &&
                 board == LocalEventController::GetBoardIdent(_eventKey);
        },
        container.Resolve<MergeBoardController>()->BoardIdent(), IContentPossible::ObsPossibleQuestButton())
        .Subscribe(this, [this](bool shown) { SetActive(shown); });
  }

 private:
  void OnEnable() override {
    // The story's length moves with the branch chosen, so the percent follows it as well as the place.
    const auto dialogue = LocalEventDialogueController::Instance();
    _changes = Streams::AnyOf(Observable<int>(Record().DialogueQuestID).AsUnit(),
                              Observable<int>(Record().NextDialogueQuestID).AsUnit(),
                              dialogue ? Observable<int>(dialogue->MaxDialogueID()).AsUnit() : Observable<>())
                   .BatchFrame()
                   .StartWith()
                   .Subscribe(this, &EventDialogueButton::Refresh);
  }
  void OnDisable() override { _changes.Dispose(); }

  void Refresh() {
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue) return;
    if (_textProgress) {
      const int max = std::max(1, dialogue->MaxDialogueID().Value());
      _textProgress->SetText(Format("{0:N0}%", Record().DialogueQuestID.Value() * 100 / max));
    }
    // Marked while no quest lies ahead: the story waits for an answer, or for its end to be read.
    if (_badge) {
      const auto events = LocalEventController::Instance();
      const auto* row = events ? events->IsEventProgress() : nullptr;
      _badge->SetActive(row && row->Key == _eventKey && dialogue->GetNextQuestData() == nullptr);
    }
  }

  void Open() {
    if (_eventKey != "Fortress" && _eventKey != "CityMan") return;
    LobbyClicks::PlaySound();
    UIViewController::ShowView(_eventKey == "Fortress" ? ViewDB::FortressDialogue : ViewDB::CityManDialogue);
  }

  std::string _eventKey = "CityMan";
  Ref<Text> _textProgress;
  Ref<SceneObject> _badge;
  Disposable _changes;
};
REGISTER_COMPONENT(EventDialogueButton);

/// How far the story has come, as a bar; a mark can ride where the template puts it.
class EventDialogueSliderView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Slider", _slider).Required();
    f("Pos", _rectPos);
    f("Obj", _rectObj);
  }

 private:
  void OnEnable() override {
    _changes = Observable<int>(Record().DialogueQuestID).Subscribe(this, [this](int) { Refresh(); });
  }
  void OnDisable() override { _changes.Dispose(); }
  void Refresh() {
    const auto dialogue = LocalEventDialogueController::Instance();
    if (!dialogue) return;
    const int max = dialogue->MaxDialogueID().Value();
    _slider->SetValue(max < 1 ? 0 : static_cast<float>(Record().DialogueQuestID.Value()) / static_cast<float>(max));
    if (_rectPos && _rectObj) _rectObj->SetPosition(_rectPos->Position());
  }

  Ref<Slider> _slider;
  Ref<Transform> _rectPos;
  Ref<Transform> _rectObj;
  Disposable _changes;
};
REGISTER_COMPONENT(EventDialogueSliderView);

/// One of the story's progress rewards on its bar: greyed with a tick once the story has passed it.
class EventDialogueProgressRewardItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Index", _index);
    f("Check", _goCheck).Required();
  }

 private:
  void OnEnable() override {
    _changes = Observable<int>(Record().DialogueQuestID).Subscribe(this, [this](int) { Refresh(); });
  }
  void OnDisable() override { _changes.Dispose(); }
  void Refresh() {
    const auto dialogue = LocalEventDialogueController::Instance();
    const bool collected = dialogue && _index < static_cast<int>(dialogue->GetPreviousAddRewardQuests().size());
    if (const auto image = GetComponent<Image>()) image->SetColor(collected ? Collected() : Color::White());
    _goCheck->SetActive(collected);
  }
  static Color Collected() { return Color::TryParseHex("#9F9F9F").value_or(Color::White()); }

  int _index = 0;
  Ref<SceneObject> _goCheck;
  Disposable _changes;
};
REGISTER_COMPONENT(EventDialogueProgressRewardItemView);
