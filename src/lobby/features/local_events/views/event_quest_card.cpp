// The running local event's card in the quest list: its name, how far it has come, its time left, and a button that
// leads to its board, or to its end popup once its result waits.

#include "lobby/features/local_events/views/event_quest_card.h"
#include "lobby/features/local_events/views/event_quest_cell.h"

#include <cmath>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/local_events/quest_local_event.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

// The flag changes only the description, to the reward wording or the ordinary one. Name, area and
// object index come from the row either way, so a card whose result waits still knows its place on
// the map.
QuestLocalEvent::QuestLocalEvent(int id, const GameData::LocalEventData& row, bool isReward)
    : EventKey(row.Key),
      NameKey(row.NameKey),
      DescKey(isReward ? row.RewardDescriptionKey : row.DescriptionKey),
      AreaKey(row.MarkAreaKey),
      ObjIndex(row.MarkObjIndex),
      _id(id),
      _isReward(isReward) {}

namespace {

// Both pointers are followed unchecked, so the user data and its local event record must exist
// before a card is filled, ticked or tapped. The result is a reference, so each call sees the
// record's current state.
EventDataLocal& Record() { return *UserData::Instance()->EventDataLocal; }

}  // namespace

void OpenEventScrollerCellItemView::Describe(Fields& f) {
  f("Name", _textName).Required();
  f("Desc", _textDesc).Required();
  // The level's text and icon may be missing from a layout, and SetData tests each before use.
  f("Level", _textLevel);
  f("LevelIcon", _goLevel);
  f("Exp", _textExp).Required();
  f("Bar", _sliderExp).Required();
  f("Show", _buttonShow).Required();
  f("Complete", _buttonComplete).Required();
  f("Time", _textRemainTime).Required();
  f("Running", _enabled).Required();
  f("Over", _disabled).Required();
  f("Looks", _targetEventCellViews);
}

void OpenEventScrollerCellItemView::Inject(Container& container) {
  Component::Inject(container);
  _buttonShow->OnClick.Add(this, &OpenEventScrollerCellItemView::OnShow);
  // Both buttons share one handler, which decides from the record at the moment of the tap, not
  // from which button was pressed.
  _buttonComplete->OnClick.Add(this, &OpenEventScrollerCellItemView::OnShow);
}

// Fills the card for one entry and may be called again with another. The key, area and index are
// kept because OnShow needs them after the entry itself is out of reach.
void OpenEventScrollerCellItemView::SetData(const QuestLocalEvent& entry) {
  _eventKey = entry.EventKey;
  _areaKey = entry.AreaKey;
  _objIndex = entry.ObjIndex;
  AppUtils::TermFormat(_textName, entry.NameKey);
  AppUtils::TermFormat(_textDesc, entry.DescKey);
  for (const auto& look : _targetEventCellViews) look->CheckTargetEvent(_eventKey);
  const auto events = LocalEventController::Instance();
  // A story counts its share, not levels.
  if (_goLevel) _goLevel->SetActive(_eventKey == "Lemon");
  if (events && _eventKey == "Lemon") {
    if (_textLevel) _textLevel->SetText(ToText(events->Level()));
    _textExp->SetText(Format("{0}/{1}", events->Exp(), events->NextExp()));
    _sliderExp->SetValue(events->LevelUpPercent());
  } else {
    const auto dialogue = LocalEventDialogueController::Instance();
    // Without the dialogue controller the maximum is 0, and the test on the next line then gives a
    // share of 0 instead of dividing by zero.
    const int max = dialogue ? dialogue->MaxDialogueID().Value() : 0;
    const float ratio = max >= 1 ? static_cast<float>(Record().DialogueQuestID.Value()) / static_cast<float>(max) : 0;
    // The cast cuts the fraction off: quest 3 of 8 gives 0.375, shown as "37 %", while the slider
    // takes the exact share.
    _textExp->SetText(Format("{0:N0} %", static_cast<int>(ratio * 100)));
    _sliderExp->SetValue(ratio);
  }
  const bool running = Record().IsProgress();
  _buttonShow->GetObject().SetActive(running);
  _buttonComplete->GetObject().SetActive(!running);
  // The earlier subscription ends before a new one starts, so a refilled card never ticks twice.
  // It comes ahead of the return, so no old tick survives when there is no controller.
  _ticks.Dispose();
  if (!events) return;
  _ticks = Streams::AnyOf(TimeUtil::IntervalRemainTime(), events->observableCheckEvent())
               .Subscribe(this, &OpenEventScrollerCellItemView::ShowTime);
}

void OpenEventScrollerCellItemView::ShowTime() {
  const auto events = LocalEventController::Instance();
  if (!events || Record().EventKey.Value().empty()) return;
  // A finished run still gets through while the time text is switched on, which lets the panels
  // below turn over to the ended look.
  if (!Record().IsProgress() && !_textRemainTime->GetObject().IsActiveSelf()) return;
  const TimeSpan left = events->GetLeftTime();
  // The seconds' text reads "0s" for sixty of them, so the last minute shows as a minute until one is gone.
  AppUtils::TermSetFont(_textRemainTime, TimeUtil::ToDayTimeString(left));
  // True from one whole second upwards: 1.5 seconds left gives 2 > 1, while 0.4 gives 1 > 1 and
  // fails. A span below zero fails as well.
  const bool on = std::floor(left.TotalSeconds()) + 1 > 1;
  _enabled->SetActive(on);
  _disabled->SetActive(!on);
}

void OpenEventScrollerCellItemView::OnShow() {
  LobbyClicks::PlaySound();
  UIViewController::HideView(ViewDB::Quest);
  const auto screens = ScreenController::Instance();
  if (!screens) return;
  if (Record().IsProgress()) {
    // Copied so that the callback does not reach back into the card, which may by then be filled
    // with another entry or be gone.
    const std::string key = _eventKey;
    screens->Transition(ScreenState::MissionGame, {screens, [key] {
                                                     if (const auto boards = MergeBoardController::Instance())
                                                       boards->Init(LocalEventController::GetBoardIdent(key));
                                                   }});
    return;
  }
  // With no event in the record there is no result to show, and the tap has only closed the quest
  // list.
  if (Record().EventKey.Value().empty()) return;
  // The result waits: back on the map, the camera on the event's place, and its end popup there.
  const auto scene = SceneGame::Instance();
  if (!scene) return;
  // Raised before the transition and lowered in MoveToEventPlace's callback, once the end popup
  // has been asked for.
  scene->SetShowingQuest(true);
  const std::string area = _areaKey;
  const int index = _objIndex;
  screens->Transition(ScreenState::Lobby, {scene, [area, index] {
                                             const auto map = MapController::Instance();
                                             // Only a map that reports the area as absent leads to
                                             // the download; with no map controller the move is
                                             // tried directly.
                                             if (!map || map->ContainsArea_Download(area))
                                               return MoveToEventPlace(area, index);
                                             OpenDownloadLater(area, index).Forget();
                                           }});
}

// The area is taken by value because the coroutine outlives the call that started it: after the
// wait, a reference could point at a string already destroyed.
Task<> OpenEventScrollerCellItemView::OpenDownloadLater(std::string area, int index) {
  co_await Wait::Frames(2);
  // Hiding the finished download resumes the same path, so the camera move and end popup follow as
  // if the area had been there all along.
  DownloadAssetsPopup::Open({.TargetMapArea = area, .OnCompleteHide = {SceneGame::Instance(), [area, index] {
                                                                         MoveToEventPlace(area, index);
                                                                       }}});
}

void OpenEventScrollerCellItemView::MoveToEventPlace(const std::string& area, int index) {
  const auto scene = SceneGame::Instance();
  if (!scene) return;
  // A place already in view gets the shorter delay.
  const float delay = scene->IsVisibleMapObject(area, index) ? 0.4f : 1.0f;
  scene->CheckAndLoadSceneGameWithCallback(area, index, delay,
                                           {scene, [] {
                                              // Both controllers are looked up again because the
                                              // callback runs later. The two tests are separate,
                                              // so the flag is lowered even when there is no event
                                              // controller to open the popup.
                                              if (const auto events = LocalEventController::Instance())
                                                events->ShowEventEndPopup();
                                              if (const auto game = SceneGame::Instance()) game->SetShowingQuest(false);
                                            }});
}
REGISTER_COMPONENT(OpenEventScrollerCellItemView);
