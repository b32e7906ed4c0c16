// The explanations of the local events. Most are pictures and words in their templates; the two start popups say
// at which level their event's opening task comes.

#include "lobby/features/local_events/views/event_tutorial_popups.h"

#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

namespace EventStartTexts {

int NeedLevel(int questId) {
  const auto* row = QuestData::GetData(questId);
  return row ? row->NeedLevel : 0;
}

std::string LevelText(int level) { return Format("{0:N0}", level); }

}  // namespace EventStartTexts

namespace {

/// The level of the task that opens an event, and the words around it.
class EventStartPopupBase : public BasePopup {
 public:
  EventStartPopupBase(int questId, const char* term) : _questId(questId), _term(term) {}
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("TextLevel", _textLevel).Required();
    f("TextDescription", _textDescription).Required();
    f("LevelBadge", _levelBadge);
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    const int level = EventStartTexts::NeedLevel(_questId);
    _textLevel->SetText(EventStartTexts::LevelText(level));
    // Our story opens these tasks itself; a level shows only where a task asks for one.
    if (_levelBadge) _levelBadge->SetActive(level > 1);
    AppUtils::TermFormat(_textDescription, _term, level);
  }

  int _questId;
  const char* _term;
  Ref<Text> _textLevel;
  Ref<Text> _textDescription;
  Ref<SceneObject> _levelBadge;
};

class TutorialEventCityManStartPopup final : public EventStartPopupBase {
 public:
  TutorialEventCityManStartPopup() : EventStartPopupBase(EventStartTexts::CityManQuest, "Desc_Tutorial_CitymanOpen1") {}
};

class TutorialEventFortressStartPopup final : public EventStartPopupBase {
 public:
  TutorialEventFortressStartPopup()
      : EventStartPopupBase(EventStartTexts::FortressQuest, "Desc_Tutorial_FortressOpen1") {}
};

class TutorialEventCityManCompletePopup final : public BasePopup {};
class TutorialEventFortressCompletePopup final : public BasePopup {};
class TutorialLemonPopup final : public BasePopup {};
class TutorialStatuePopup final : public BasePopup {};

/// A start button and nothing of its own: the template says what it starts.
class EventStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Start", _btnStart);
  }
  void DescribeOperations(Operations& op) override {
    BasePopup::DescribeOperations(op);
    op("PlayEvent", &EventStartPopup::PlayEvent);
  }

 private:
  /// To the running event's board; with the run over meanwhile, the popup only closes.
  void PlayEvent() {
    LobbyClicks::PlaySound();
    Hide();
    const auto events = LocalEventController::Instance();
    if (events && events->IsProgress())
      ButtonMoveToMissionGame::OnClicked(LocalEventController::GetBoardIdent(events->EventKey()));
  }

  Ref<Button> _btnStart;
};

}  // namespace

REGISTER_COMPONENT(TutorialEventCityManStartPopup);
REGISTER_COMPONENT(TutorialEventFortressStartPopup);
REGISTER_COMPONENT(TutorialEventCityManCompletePopup);
REGISTER_COMPONENT(TutorialEventFortressCompletePopup);
REGISTER_COMPONENT(TutorialLemonPopup);
REGISTER_COMPONENT(TutorialStatuePopup);
REGISTER_COMPONENT(EventStartPopup);
