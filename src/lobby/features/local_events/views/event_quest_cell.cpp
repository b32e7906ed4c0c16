// The quest list's row for a task that opens a local event, and the looks of the events that it and the event's
// card share.

#include "lobby/features/local_events/views/event_quest_cell.h"

#include <algorithm>
#include <any>
#include <optional>

#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/quests/custom_quest_controller.h"
#include "lobby/features/quests/custom_quest_data.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/features/quests/views/quest_navigation.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_script.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

// No binding here is Required, so CheckTargetEvent tests each reference, and the length of each
// list, before it uses them.
void TargetEventCellItemView::Describe(Fields& f) {
  f("Event", _targetEvent);
  f("BarBackground", _barBackground);
  f("BarFill", _barFill);
  f("BarText", _barText);
  f("Sprites", _sprites);
  f("Colors", _colors);
}

// An empty key stands for a card without an event and falls to "Lemon". So Shows("Lemon", "") and
// Shows("CityMan", "CityMan") are true, while Shows("CityMan", "") is false. A look with an empty
// target never shows.
bool TargetEventCellItemView::Shows(const std::string& target, const std::string& eventKey) {
  if (target.empty()) return false;
  return eventKey.empty() ? target == "Lemon" : eventKey == target;
}

// Null means that the event has no such popup, and callers test for it. The empty key gives null
// too, although Shows gives that key the "Lemon" look.
const char* TargetEventCellItemView::AboutView(const std::string& eventKey) {
  if (eventKey == "Lemon") return ViewDB::TutorialLemon;
  if (eventKey == "CityMan") return ViewDB::TutorialEventCityManStart;
  if (eventKey == "Fortress") return ViewDB::TutorialEventFortressStart;
  return nullptr;
}

// A card passes the same key to all its looks, and each one switches itself on or off. The bar is
// dressed only for a look that shows.
void TargetEventCellItemView::CheckTargetEvent(const std::string& eventKey) {
  const bool shown = Shows(_targetEvent, eventKey);
  GetObject().SetActive(shown);
  if (!shown) return;
  // Sprites go by position: 0 is the background, 1 the fill. With fewer than two, or with either
  // image unbound, both parts keep what they had, so the bar never mixes two styles.
  if (_barBackground && _barFill && _sprites.size() >= 2) {
    _barBackground->SetSprite(_sprites[0]);
    _barFill->SetSprite(_sprites[1]);
  }
  if (_barText && !_colors.empty()) _barText->SetOutlineColor(_colors[0]);
}
REGISTER_COMPONENT(TargetEventCellItemView);

namespace {

void Click() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
}

}  // namespace

// The references marked Required are used below without a null test; the optional ones are tested
// at each use. Dropping a Required here means adding those tests.
void EventQuestScrollerCellItemView::Describe(Fields& f) {
  f("Description", _dec).Required();
  f("Icon", _icon);
  f("Level", _level);
  f("LevelText", _levelText);
  f("EventLevel", _eventLevel);
  f("EventLevelText", _eventLevelText);
  f("Show", _buttonShow).Required();
  f("AlreadyProgress", _buttonIsEventAlreadyProgress);
  f("About", _buttonAbout);
  f("Complete", _goIsComplete).Required();
  f("Points", _points).Required();
  f("PointsText", _pointsText).Required();
  f("Hand", _hand);
  f("Looks", _targetEventCellViews);
}

// The handlers are added once and read _data and _eventKey at the time of the click, so a row that
// SetData fills again needs no new subscription.
void EventQuestScrollerCellItemView::Inject(Container& container) {
  Component::Inject(container);
  _buttonShow->OnClick.Add(this, &EventQuestScrollerCellItemView::OnClickShow);
  if (_buttonIsEventAlreadyProgress)
    _buttonIsEventAlreadyProgress->OnClick.Add(this, &EventQuestScrollerCellItemView::OnClickAlreadyProgress);
  if (_buttonAbout) _buttonAbout->OnClick.Add(this, &EventQuestScrollerCellItemView::OnClickAbout);
}

// Switches the hand off with the row, so that it is not still there when the row comes back;
// SetData decides anew whether to show it.
void EventQuestScrollerCellItemView::OnDisable() { ShowHand(false); }

// May be called again with another entry, so the optional parts are switched off before the new
// entry turns them on. A null entry stops after the hand is hidden: the rest of the row stays as
// it was, and the show handlers do nothing.
void EventQuestScrollerCellItemView::SetData(std::shared_ptr<IQuestProgress> entry) {
  ShowHand(false);
  _data = std::move(entry);
  if (!_data) return;
  _goIsComplete->SetActive(_data->IsComplete());
  const auto* custom = dynamic_cast<const ICustomQuestProgress*>(_data.get());
  // Custom tasks have no row looked up here, so row is null for them, and it can be null for an
  // ordinary id as well. Later uses must test it.
  const auto* row = custom ? nullptr : QuestData::GetData(_data->Id());
  if (custom) {
    _dec->SetCustomQuestId(_data->Id());
  } else {
    _dec->SetQuestId(_data->Id());
  }

  // An item task shows no goal level; a level task shows its goal in the event's row when it waits for an event.
  if (_level) _level->SetActive(false);
  if (_eventLevel) _eventLevel->SetActive(false);
  if (const auto* level = dynamic_cast<const QuestProgressLevel*>(_data.get())) {
    const bool forEvent = !level->TargetEvent.empty();
    // The object and its text are chosen by the same flag so that they stay a pair. With LevelGoal
    // 5, an empty TargetEvent puts "5" in _levelText, and any other TargetEvent puts it in
    // _eventLevelText.
    const auto& shown = forEvent ? _eventLevel : _level;
    const auto& text = forEvent ? _eventLevelText : _levelText;
    if (shown) shown->SetActive(true);
    if (text) text->SetText(ToText(level->LevelGoal));
  }

  // Only an "EventOpen" task with a row yields its event. An opening task for "Fortress" gives
  // "Fortress"; a level task, even one that waits for an event, gives the empty key and so the
  // "Lemon" look without an About button.
  const std::string key = _data->Type() == "EventOpen" && row ? row->LocalEvent : "";
  // Kept for OnClickAbout, which must open the popup of the event that the row now shows.
  _eventKey = key;
  // The task's words take the colours of the event it opens.
  if (_data->Type() == "EventOpen") _dec->SetQuest(GameData::Find<GameData::LocalEventData>(key));
  for (const auto& look : _targetEventCellViews) look->CheckTargetEvent(key);
  if (_buttonAbout) _buttonAbout->GetObject().SetActive(TargetEventCellItemView::AboutView(key) != nullptr);

  const int points = GetPoint();
  // Zero points hide the whole block; the text is still set, so it is right whenever the block
  // shows.
  _points->SetActive(points > 0);
  _pointsText->SetText(ToText(points));

  // The guide's hand waits on a task that can be completed, until the guide has shown that once.
  const auto guide = GuideController::Instance();
  // Only the case for showing is handled, because ShowHand(false) at the top has already covered
  // the other.
  if (_data->IsComplete() && guide && GuideScript::IsCreated(TutorialStep::QuestClear1030) &&
      !guide->IsFinish(TutorialStep::QuestClear1030))
    ShowHand(true);

  // Swaps the two buttons so that one is active at a time. A template without the second button
  // keeps _buttonShow as it is, and its taps go straight to OnClickShow.
  if (_buttonIsEventAlreadyProgress) {
    const auto quests = QuestController::Instance();
    const bool running = quests && quests->IsEventAlreadyProgress(_data->Id());
    _buttonIsEventAlreadyProgress->GetObject().SetActive(running);
    _buttonShow->GetObject().SetActive(!running);
  }
}

// Gives 0 without an entry or an event controller, or when that controller takes no Main_Task
// points, and SetData then hides the points. CustomQuestProgressItem entries ask the custom
// controller by id; the others ask QuestController.
int EventQuestScrollerCellItemView::GetPoint() const {
  const auto events = LobbyEventController::Instance();
  if (!_data || !events || !events->AcceptsPoints(AnalyticsController::EventPointEarnedCategory::Main_Task)) return 0;
  if (dynamic_cast<const CustomQuestProgressItem*>(_data.get())) {
    const auto custom = CustomQuestController::Instance();
    return custom ? custom->GetQuestEventPoints(_data->Id()) : 0;
  }
  return QuestController::GetQuestEventPoints(_data->Id());
}

// The order of the tests matters: a level task with an event goes to its popup even when complete,
// because that popup does the completing. Only then are complete tasks sent to their card and the
// rest to the board.
void EventQuestScrollerCellItemView::OnClickShow() {
  if (!_data) return;
  Click();
  // A task that can be completed leads to its card on the map, as every other row does; one that still needs things
  // leads to the board that makes them.
  // A task that waits for an event's level tells which, and completes from there once it is reached.
  if (const auto* level = dynamic_cast<const QuestProgressLevel*>(_data.get()); level && !level->TargetEvent.empty()) {
    // _data is passed as shared_ptr<IQuestProgress> on purpose: the popup compares the argument's
    // exact type, and a pointer to a derived type would not match.
    UIViewController::ShowViewWith(ViewDB::EventQuestInfoLevel, {_data});
    return;
  }
  if (_data->IsComplete()) return QuestNavigation::GoToQuest(_data);
  // The quest list closes before the screen changes, and it closes even when there is no screen
  // controller to make the change.
  UIViewController::HideView(ViewDB::Quest);
  const auto screens = ScreenController::Instance();
  if (!screens) return;
  screens->Transition(ScreenState::MissionGame, {screens, [] {
                                                   // The board controller is looked up when the
                                                   // transition runs this callback, not at the tap, and
                                                   // the main board is chosen then.
                                                   if (const auto boards = MergeBoardController::Instance())
                                                     boards->Init(MergeBoardIdent::Main);
                                                 }});
}

// The notice does not block: after the toast, the tap goes on as an ordinary OnClickShow. Custom
// tasks are left out before anything happens.
void EventQuestScrollerCellItemView::OnClickAlreadyProgress() {
  if (!_data || dynamic_cast<const ICustomQuestProgress*>(_data.get())) return;
  const auto quests = QuestController::Instance();
  const EventDataLocal& record = *UserData::Instance()->EventDataLocal;
  // Filled in by IsEventAlreadyProgress, and read only when that call has returned true.
  const GameData::LocalEventData* running = nullptr;
  if (quests && quests->IsEventAlreadyProgress(_data->Id(), &running)) {
    const char* term = record.CheckGetReward() ? "UIEvent_AlreadyProgressGetReward" : "UIEvent_AlreadyProgress";
    // The inner TermFormat turns the event's name key into words, which the outer one puts into
    // the chosen term.
    BubbleupNoticeView::Toast(AppUtils::TermFormat(term, AppUtils::TermFormat(running->NameKey)));
  }
  OnClickShow();
}

// The null test comes before the click sound, so a key without a popup makes no sound and opens
// nothing.
void EventQuestScrollerCellItemView::OnClickAbout() {
  const char* view = TargetEventCellItemView::AboutView(_eventKey);
  if (!view) return;
  Click();
  UIViewController::ShowView(view);
}

// Does nothing in a template without a hand; the guide's shared hand is then left alone as well.
void EventQuestScrollerCellItemView::ShowHand(bool on) {
  if (!_hand) return;
  // One hand at a time: the guide's shared one goes while the row shows its own.
  if (on) GuideHandClick::Despawn();
  _hand->SetActive(on);
}
REGISTER_COMPONENT(EventQuestScrollerCellItemView);

namespace {

/// A task that waits for a level of a local event: which level, of which event, and its completion once reached.
class EventQuestInfoLevelPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Title", _textTitle).Required();
    f("Description", _textDescription).Required();
    f("Level", _textLevel).Required();
    f("Complete", _buttonComplete).Required();
    f("NotComplete", _buttonNotComplete).Required();
    f("Looks", _targetEventCellViews);
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    _buttonComplete->OnClick.Add(this, &EventQuestInfoLevelPopup::OnClickComplete);
  }

  // The type is tested first because any_cast throws on a mismatch. The pointer cast gives null
  // for a task of another kind, and Fill is then skipped. Without a matching argument, the task of
  // the last showing is filled in again. Filling comes before the base Show, so the popup never
  // opens with old words.
  void Show(bool instant, const ViewArguments& arguments) override {
    if (!arguments.empty() && arguments.front().type() == typeid(std::shared_ptr<IQuestProgress>)) {
      _quest = std::dynamic_pointer_cast<QuestProgressLevel>(
          std::any_cast<std::shared_ptr<IQuestProgress>>(arguments.front()));
    }
    if (_quest) Fill(*_quest);
    BasePopup::Show(instant, arguments);
  }

 private:
  void Fill(const QuestProgressLevel& quest) {
    _textLevel->SetText(ToText(quest.LevelGoal));
    const auto* event = GameData::Find<GameData::LocalEventData>(quest.TargetEvent);
    // Without a row for the event, its raw key stands in for the name, so the title still says
    // something.
    const std::string name = event ? AppUtils::TermFormat(event->NameKey) : quest.TargetEvent;
    AppUtils::TermFormat(_textTitle, "EventQuestTitle_Unlocksat", name, quest.LevelGoal);
    AppUtils::TermFormat(_textDescription, "EventQuestDesc_CollectXP", name, quest.LevelGoal);
    const bool complete = quest.IsComplete();
    // Exactly one of the two buttons is active, by whether the goal is reached.
    _buttonComplete->SetInteractable(complete);
    _buttonComplete->GetObject().SetActive(complete);
    _buttonNotComplete->GetObject().SetActive(!complete);
    const auto* row = QuestData::GetData(quest.Id());
    if (!row) return;
    // No value and an empty value differ: no value leaves the looks untouched, while "" picks the
    // "Lemon" look. LocalEvent wins over NeedEvent, so a row with an empty LocalEvent and
    // NeedEvent "CityMan" gets the "CityMan" look.
    std::optional<std::string> key;
    if (!row->LocalEvent.empty()) {
      key = row->LocalEvent;
    } else if (!row->NeedEvent.empty()) {
      key = row->NeedEvent;
    } else if (QuestController::IsEventCoinQuest(*row)) {
      key = "";
    }
    if (key)
      for (const auto& look : _targetEventCellViews) look->CheckTargetEvent(*key);
  }

  // Completion is tested again at the tap. The sound and the points follow only when CompleteQuest
  // returns true, so a refused completion earns nothing; the popup closes either way.
  void OnClickComplete() {
    if (!_quest || !_quest->IsComplete()) return;
    Click();
    const auto quests = QuestController::Instance();
    if (quests && quests->CompleteQuest(_quest->Id())) {
      if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
      if (const auto events = LobbyEventController::Instance())
        events->AddCurrentEventPoint(QuestController::GetQuestEventPoints(_quest->Id()), _quest->Id(),
                                     _buttonComplete->GetTransform().Position(),
                                     AnalyticsController::EventPointEarnedCategory::Main_Task);
    }
    ClearStack();
    Hide();
  }

  Ref<Text> _textTitle;
  Ref<Text> _textDescription;
  Ref<Text> _textLevel;
  Ref<Button> _buttonComplete;
  Ref<Button> _buttonNotComplete;
  std::vector<Ref<TargetEventCellItemView>> _targetEventCellViews;
  std::shared_ptr<QuestProgressLevel> _quest;
};

}  // namespace

REGISTER_COMPONENT(EventQuestInfoLevelPopup);
