// The story's due quest standing on the city's and the fort's boards as a customer: its speaker, what it asks with
// a mark for each need the board holds, and a button that pays it through the story's popup.

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/event_quest_data.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/local_events/views/event_dialogue_customer_profile_view.h"
#include "lobby/features/local_events/views/event_dialogue_popup.h"
#include "lobby/features/quests/on_board_quest_controller.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using Row = GameData::LocalEventDialogueQuestData;

EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

}  // namespace

/// Follows the board's due quest while its board is shown; a marker stands in while a choice waits instead.
class EventDialogueQuestCustomer final : public Component {
 public:
  void Describe(Fields& f) override {
    f("LocalEvent", _eventKey);
    f("Body", _body).Required();
    f("Selectable", _selectable);
    f("Portrait", _portrait).Required();
    f("Title", _title).Required();
    f("Needs", _needs).Required();
    f("NeedsDone", _needsDone).Required();
    f("NeedsInfo", _needsInfo);
    f("Complete", _btnComplete).Required();
    f("Ready", _goComplete).Required();
    f("NotReady", _goNotComplete).Required();
  }
  void Inject(Container& container) override {
    Component::Inject(container);
    // The task is kept in _completing instead of being dropped, because Complete still has a frame
    // and the popup's payment to wait for after the click returns.
    _btnComplete->OnClick.Add(this, [this] { _completing = Complete(); });
    for (size_t i = 0; i < _needsInfo.size(); ++i) {
      _needsInfo[i]->OnClick.Add(this, [this, i] {
        // The handlers are added once, while the needs change with each quest, so the type is
        // looked up at the click. With two needs, a press on the third button has i = 2, which is
        // past the list, and does nothing.
        if (i >= _needTypes.size() || _needTypes[i] == ItemType::None) return;
        LobbyClicks::PlaySound();
        ItemInfoPopup::CheckAndShow(_needTypes[i], true);
      });
    }
  }

 private:
  void OnEnable() override {
    const auto quests = EventCityBoardQuestController::Instance();
    // Without the quest controller there is nothing to follow; the body is hidden, and the marker
    // can still show that a choice waits.
    if (!quests) return SetData(nullptr);
    // A frame later, once the board in view has told the quests which board it is.
    _quest = quests->ObservableQuest().DelayFrames(1).Subscribe(this, &EventDialogueQuestCustomer::SetData);
  }
  void OnDisable() override {
    _quest.Dispose();
    _marks.Clear();
  }

  void SetData(const Row* row) {
    // Dropped before anything else, even when no quest follows; otherwise the last quest's
    // subscriptions would go on switching the ticks and the button of the new one.
    _marks.Clear();
    _row = row;
    const auto dialogue = LocalEventDialogueController::Instance();
    if (_selectable) _selectable->SetActive(!row && dialogue && dialogue->IsNextSelectable());
    _body->SetActive(row != nullptr);
    if (!row) return;
    _portrait->SetData(*row);
    AppUtils::TermFormat(_title, row->TitleKey);
    const auto quests = EventCityBoardQuestController::Instance();
    const auto needs = LocalEventDialogueQuests::GetNeedItem(row);
    _needTypes.clear();
    // Entries of ItemType::None are kept too, so that an index here is the index of the slot and
    // of its info button.
    for (const auto& need : needs) _needTypes.push_back(need.first);
    for (size_t i = 0; i < _needs.size(); ++i) {
      const bool shown = i < needs.size() && needs[i].first != ItemType::None;
      _needs[i]->GetObject().SetActive(shown);
      // The tick may still stand from the last quest, so it is cleared before the new subscription
      // reports whether the need is held.
      if (i < _needsDone.size()) _needsDone[i]->SetActive(false);
      if (!shown) continue;
      _needs[i]->SetItem(needs[i].first);
      if (quests && i < _needsDone.size()) {
        // The lambda holds its own Ref to the tick, since it runs long after this loop and its i
        // are gone.
        const Ref<SceneObject> done = _needsDone[i];
        _marks.Add(quests->ObservableHasQuestItem(needs[i].first, needs[i].second).Subscribe(this, [done](bool held) {
          done->SetActive(held);
        }));
      }
    }
    if (quests) {
      _marks.Add(quests->ObservableHasAllQuestItem(row).Subscribe(this, [this](bool ready) {
        _goComplete->SetActive(ready);
        _goNotComplete->SetActive(!ready);
      }));
    }
  }

  /// The story jumps to the quest, and its popup pays it as its own button would.
  Task<> Complete() {
    LobbyClicks::PlaySound();
    const auto dialogue = LocalEventDialogueController::Instance();
    // Asked anew at the press instead of trusting the row on display. Without a controller the
    // quest is null, which the next line catches before the controller is used.
    const Row* quest = dialogue ? dialogue->GetCurrentQuestData() : nullptr;
    if (!quest || !dialogue->IsCompletableQuest(quest)) co_return;
    // Must come before the popup is shown, because the popup builds its rows from this record. Its
    // own Complete only pays a quest whose index is not below the recorded one: with quest 12
    // recorded as 12, it still pays.
    Record().SetDialogueID(quest->Index);
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_shiming_wanquande);
    // Every key but "Fortress" means the city's popup. CompleteDialogueQuestFromBoard makes the
    // same choice from the same key, so the popup shown here is the one it looks for.
    const auto name = _eventKey == "Fortress" ? ViewDB::FortressDialogue : ViewDB::CityManDialogue;
    UIViewController::ShowView(name);
    // The next call finds the popup through CheckView and pays nothing if it is not there, so the
    // view gets a frame after ShowView.
    co_await Wait::Frames(1);
    co_await CompleteDialogueQuestFromBoard(_eventKey, quest);
  }

  std::string _eventKey = "CityMan";
  Ref<SceneObject> _body;
  Ref<SceneObject> _selectable;
  Ref<EventDialogueQuestCustomerProfileView> _portrait;
  Ref<Text> _title;
  std::vector<Ref<ItemIcon>> _needs;
  std::vector<Ref<SceneObject>> _needsDone;
  std::vector<Ref<Button>> _needsInfo;
  std::vector<ItemType> _needTypes;
  Ref<Button> _btnComplete;
  Ref<SceneObject> _goComplete;
  Ref<SceneObject> _goNotComplete;
  const Row* _row = nullptr;
  Disposable _quest;
  // One subscription for each need shown and one for the quest as a whole, replaced together
  // whenever the quest changes.
  CompositeDisposable _marks;
  Task<> _completing;
};
REGISTER_COMPONENT(EventDialogueQuestCustomer);
