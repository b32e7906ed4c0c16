/*
 * Warns a player who is about to leave a level that progress in a tournament, a Happy Chef event
 * or an event level is at stake. Show tells each window whether it follows a declined booster
 * offer, and a choice to leave is noted in `_leaved` before the window hides. Leaving goes through
 * Leave_Warnings::Confirm to the kitchen, from the hide event or, in the event level's window,
 * straight from its button. Staying after a booster offer brings that offer back. The event
 * level's window first has its initializer load and draw a dress for the level type, and opens
 * only when that calls back.
 */
#include "cooking/kitchen/ui/leave_windows.h"

#include <algorithm>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/common/event_level_views.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Leave_Tournament);
REGISTER_COMPONENT(Window_Leave_Happy_Chef);
REGISTER_COMPONENT(Window_Leave_Event_Level);
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Content_Base, "Window_Leave_Event_Content_Level.Content_Base");
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Content_Extra_Map,
                      "Window_Leave_Event_Content_Level.Content_Extra_Map");
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Content_Extra_Content,
                      "Window_Leave_Event_Content_Level.Content_Extra_Content");
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Content_Large_FT,
                      "Window_Leave_Event_Content_Level.Content_Large_FT");
REGISTER_COMPONENT_AS(Window_Leave_Event_Content_Level::Initializer_Content,
                      "Window_Leave_Event_Content_Level.Initializer_Content");

namespace {

int HappyChefProgressOnLevelStart() { return Controller_Happy_Chef::Instance()->LastProgressValue(); }

}  // namespace

// Turns the choice into one of two endings: true abandons the level, false takes the loss that
// follows a declined booster. Without a kitchen nothing happens, so callers need not check for
// one.
void Leave_Warnings::Confirm(bool abandon) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return;
  if (abandon) return kitchen->LeaveLevel(true);
  kitchen->LoseExtraLevelByBoosterDecline(true);
}

// Tournament

bool Window_Leave_Tournament::CanShowWindow(bool graceToo) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  const auto& tournament = Controller_Tournament::Instance();
  // A missing kitchen or tournament counts as nothing to warn about, as does a grind level.
  if (!kitchen || kitchen->CurLevelId().IsGrindLevel() || !tournament || !tournament->Available()) return false;
  // With `graceToo` a tournament in its grace time counts as well. An empty name means that there
  // is none, and a score below 1 means that nothing would be lost.
  const std::string name =
      graceToo ? tournament->GetCurrentOrGraceTournament() : tournament->GetCurrentTournamentName();
  return !name.empty() && kitchen->CurStats() && kitchen->CurStats()->TournamentScore >= 1;
}

void Window_Leave_Tournament::Describe(Fields& f) {
  f("KeepButton", KeepButton);
  f("BackButton", BackButton);
  f("Counter", Counter);
}

void Window_Leave_Tournament::OnStart() {
  // A missing reference is logged but does not stop the window, so the uses below and in Show test
  // for null again.
  if (!KeepButton || !BackButton || !Counter) {
    Log::TraceError(Tag_Cooking_Log::Tournaments, this, "Window_Leave_Tournament: Wrong description!");
  }
  EventManager::Subscribe(this, &Window_Leave_Tournament::OnWindowHide);
  // Builds the click action for both buttons, which differ only in the flag they store. The flag
  // must be set before Hide, since OnWindowHide decides by it.
  const auto choose = [this](bool leave) {
    return Action<>{this, [this, leave] {
                      Sound::Play(AudioEvent::MenuClick);
                      _leaved = leave;
                      Controller().Hide();
                    }};
  };
  if (KeepButton) {
    // Clearing first leaves this action as the button's only one, so a click cannot also run a
    // handler added earlier.
    KeepButton->OnClick.Clear();
    KeepButton->OnClick.Add(choose(false));
  }
  if (BackButton) {
    BackButton->OnClick.Clear();
    BackButton->OnClick.Add(choose(true));
  }
}

void Window_Leave_Tournament::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Tournament::OnWindowHide);
  // The window may be destroyed while still shown, without the hide that would lift its pause. The
  // pause controller may already be gone by then, hence the test.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Tournament::Show(bool loseByBoosters) {
  _isLoseByBoosters = loseByBoosters;
  // A true left over from an earlier showing would make a plain close count as leaving.
  _leaved = false;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (Counter && kitchen && kitchen->CurStats()) Counter->SetText(std::to_string(kitchen->CurStats()->TournamentScore));
  Controller_Pause::Instance()->PauseBy(this);
  Controller().Show();
}

void Window_Leave_Tournament::OnWindowHide(const Window_Hide& e) {
  // Hides of other windows arrive here too; acting on them would end the level or lift the pause
  // while this window is still open.
  if (!IsOwn(e.Window)) return;
  // A plain leave abandons the level; after a declined booster offer the level is lost as usual.
  if (_leaved) {
    Leave_Warnings::Confirm(!_isLoseByBoosters);
  } else if (_isLoseByBoosters && Starter_Kitchen::Instance()) {
    // Staying after a declined offer reopens the offer, as that decision is still to be made. A
    // plain stay needs only the end of the pause below.
    Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
  }
  Controller_Pause::Instance()->UnpauseBy(this);
}

// Happy Chef

bool Window_Leave_Happy_Chef::CanShowWindow() {
  // Warns only when there is something to lose: the event is active, its last progress value is at
  // least 1, and the level is one of the city's own.
  return Controller_Happy_Chef::Instance()->IsEventActive() && HappyChefProgressOnLevelStart() >= 1 &&
         Controller_Level::Instance()->CurLevelId().IsCityLevel();
}

void Window_Leave_Happy_Chef::DescribeOperations(Operations& op) {
  op("LeaveLevel", &Window_Leave_Happy_Chef::LeaveLevel);
  op("Stay", &Window_Leave_Happy_Chef::Stay);
}

// Leaves `_leaved` alone, so OnWindowHide takes this hide as a decision to keep playing.
void Window_Leave_Happy_Chef::Stay() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Leave_Happy_Chef::OnWake() {
  EventManager::Subscribe(this, &Window_Leave_Happy_Chef::OnWindowHide);
  // The click only stores the choice and hides the window; the level itself is left from
  // OnWindowHide.
  ConfirmButton->OnClick.Add(this, [this] {
    Sound::Play(AudioEvent::MenuClick);
    _leaved = true;
    Controller().Hide();
  });
}

void Window_Leave_Happy_Chef::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Happy_Chef::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Happy_Chef::Show(bool loseByBoosters) {
  _isLoseByBoosters = loseByBoosters;
  Controller().Show();
  Controller_Pause::Instance()->PauseBy(this);
  _leaved = false;
}

void Window_Leave_Happy_Chef::LeaveLevel() { Leave_Warnings::Confirm(_isLoseByBoosters); }

void Window_Leave_Happy_Chef::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  // Closing without a confirm counts as staying: a declined offer comes back, and otherwise play
  // simply goes on.
  if (_isLoseByBoosters && !_leaved) {
    if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
  } else if (_leaved) {
    LeaveLevel();
  }
  Controller_Pause::Instance()->UnpauseBy(this);
}

// The event's level

namespace Window_Leave_Event_Content_Level {

void Content_Extra_Map::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("ContentLevel", ContentLevel);
}

void Content_Extra_Content::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("View_Progress_Level", View_Progress_Level);
  f("MessageText", MessageText);
}

void Content_Large_FT::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("EventBGImage", EventBGImage);
  f("StepsBGSprs", StepsBGSprs);
  f("Content_Event_Level", Content_Event_Level);
  f("MessageText", MessageText);
}

// Names the place the player falls back to, turning indexes that start at 0 into numbers that
// start at 1. On a branch that starts at index 4 of its parent the result is "5-1"; on the main
// road with a checkpoint start of 10 it is "11". Without an event, or with an unknown branch, the
// results are "1" and "1-1".
std::string ProgressLossPlace(const LevelId& level) {
  const Controller_Extra_Content_Event* event = Controller_Extra_Content_Event::Instance().Get();
  if (level.IsBranchLevel()) {
    const RoadBranch* branch = event ? event->GetRoadBranch(level.Branch()) : nullptr;
    return Format("{0}-1", branch ? branch->StartIndexOnParentBranch() + 1 : 1);
  }
  return std::to_string((event ? event->GerCurCheckpointStartLevel() : 0) + 1);
}

void Initializer_Content::Describe(Fields& f) {
  f("EventMessageKey", EventMessageKey);
  f("ExtraMapRoot", ExtraMapRoot).Required();
  f("ExtraContentRoot", ExtraContentRoot).Required();
  f("LargeFTRoot", LargeFTRoot).Required();
}

void Initializer_Content::TryLoadContent(Window_Leave_Event_Level& parent, LevelType levelType) {
  if (_parent) return;
  // Both fields are set before the load, because the base class may answer at once; OnReadyToDraw
  // then reads them while this call is still running.
  _parent = &parent;
  _levelType = levelType;
  Initializer_Base_Content::TryLoadContent("Window_Leave_Event_Level", levelType, 2);
}

void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  // Pieces placed for an earlier showing go first, or SetupByType would put a second copy beside
  // them.
  if (!contentLoaded) ResetMovedContent();
  // Cleared so that a level type without a dress, or content without the expected component,
  // leaves null here and not the last showing's component.
  ContentBase = nullptr;
  if (content) {
    switch (_levelType) {
      case LevelType::ExtraMap: ContentBase = content->GetComponent<Content_Extra_Map>(); break;
      case LevelType::ExtraContent:
      case LevelType::Diner: ContentBase = content->GetComponent<Content_Extra_Content>(); break;
      case LevelType::LargeFT: ContentBase = content->GetComponent<Content_Large_FT>(); break;
      default: break;
    }
  }
  if (ContentBase) SetupByType();
  // Called with or without a dress, since the window opens only from this answer; a failed load
  // must not swallow the warning.
  if (_parent) _parent->OnReadyToDraw();
}

void Initializer_Content::SetupByType() {
  // The window shows a copy of the dress, so the dress is drawn first and copied after.
  const auto place = [this](const Ref<Transform>& root) {
    // The last argument marks the placed piece as temporary, so ResetMovedContent destroys it and
    // does not put it back.
    if (ContentBase->Content) SetContentToPlace(&ContentBase->Content->GetTransform(), root, true);
  };
  if (_levelType == LevelType::ExtraMap) return place(ExtraMapRoot);
  if (_levelType == LevelType::ExtraContent) {
    // The cast relies on OnReadyToDraw having picked the component by the same `_levelType`; a
    // change to that switch must be matched here.
    const auto& road = static_cast<const Content_Extra_Content&>(*ContentBase);
    const LevelId level = Controller_Level::Instance() ? Controller_Level::Instance()->CurLevelId() : LevelId();
    if (level != LevelId::Empty() && road.View_Progress_Level) road.View_Progress_Level->DrawForExtraContent(level);
    if (road.MessageText)
      road.MessageText->SetText(Controller_Locale::TransFormat(EventMessageKey, ProgressLossPlace(level)));
    return place(ExtraContentRoot);
  }
  if (_levelType != LevelType::LargeFT) return;
  DrawLargeFT(static_cast<const Content_Large_FT&>(*ContentBase));
  place(LargeFTRoot);
}

// Fills in the dress from the running event, or leaves it wholly as loaded when the data do not
// fit. The dress needs a background for each step: 4 sprites for 5 steps end the method before
// anything is drawn.
void Initializer_Content::DrawLargeFT(const Content_Large_FT& truck) const {
  const Controller_Large_FT* event = Controller_Large_FT::Instance().Get();
  const SteppedMapEventInfo* info = event ? event->CurEventInfo() : nullptr;
  if (!info || !event->IsEventActive() || truck.StepsBGSprs.size() < info->Steps.size()) return;
  if (truck.Content_Event_Level) truck.Content_Event_Level->SetupExtraLevel(event->CurLevelId(), true);
  // An event without steps passes the size check above even with no sprites, so emptiness is
  // tested again; the clamp below would otherwise get an upper bound of -1, under its lower bound
  // of 0.
  if (truck.EventBGImage && !truck.StepsBGSprs.empty()) {
    const int last = static_cast<int>(truck.StepsBGSprs.size()) - 1;
    // The clamp keeps the checkpoint inside the list: with 4 sprites an index of -1 takes the
    // first and an index of 6 the last.
    truck.EventBGImage->SetSprite(truck.StepsBGSprs[std::clamp(event->GetCurCheckpointIndex(), 0, last)]);
  }
  // The start level counts from 0 and the message from 1, so a checkpoint start of 10 is shown as
  // 11.
  if (truck.MessageText)
    truck.MessageText->SetText(
        Controller_Locale::TransFormat(EventMessageKey, event->GerCurCheckpointStartLevel() + 1));
}

}  // namespace Window_Leave_Event_Content_Level

void Window_Leave_Event_Level::Describe(Fields& f) {
  f("Content", Content).Required();
  f("ViewRoot", ViewRoot).Required();
}

void Window_Leave_Event_Level::DescribeOperations(Operations& op) {
  op("Hide", &Window_Leave_Event_Level::Hide);
  op("Stay", &Window_Leave_Event_Level::Stay);
  op("Leave", &Window_Leave_Event_Level::Leave);
}

void Window_Leave_Event_Level::OnWake() { EventManager::Subscribe(this, &Window_Leave_Event_Level::OnWindowHide); }

void Window_Leave_Event_Level::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Event_Level::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Event_Level::Show(bool loseByBoosters, LevelType levelType) {
  _leaved = false;
  _isLoseByBoosters = loseByBoosters;
  // Hidden before the load is asked for, because the answer may come within that call and show the
  // view; the other order would hide it again. Until the answer the window is not opened and the
  // game is not paused.
  ViewRoot->SetActive(false);
  Content->TryLoadContent(*this, levelType);
}

void Window_Leave_Event_Level::OnReadyToDraw() {
  // The level may have ended while the dress was loading, and then there is nothing left to warn
  // about.
  if (!Controller_Level::Instance()->IsLevelActive()) return;
  using Window_Leave_Event_Content_Level::Content_Extra_Map;
  // Gives null for a dress of another type and for no dress at all; no row is set up in those
  // cases.
  const auto* map = dynamic_cast<const Content_Extra_Map*>(Content->ContentBase.Get());
  if (const Ref<Content_Event_Level> row = map ? map->ContentLevel : nullptr) {
    row->SetupExtraLevel(Controller_Level::Instance()->CurLevelId(), false);
    // The row's own buttons stand in for the window's.
    const auto bind = [this](const Ref<SceneObject>& object, void (Window_Leave_Event_Level::*action)()) {
      if (const Ref<Button> button = object ? object->GetComponent<Button>() : nullptr) {
        button->OnClick.Clear();
        button->OnClick.Add(this, action);
      }
    };
    // The row asks whether to stay: its confirm keeps playing, and its cancel is the leave.
    bind(row->BtnConfirm, &Window_Leave_Event_Level::Stay);
    bind(row->BtnClose, &Window_Leave_Event_Level::Stay);
    bind(row->BtnCancel, &Window_Leave_Event_Level::Leave);
  }
  ViewRoot->SetActive(true);
  Controller().Show();
  Controller_Pause::Instance()->PauseBy(this);
}

// `_leaved` stays false, so after a declined booster offer the hide event brings the offer back.
void Window_Leave_Event_Level::Stay() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

// The flag is set before Hide, so that OnWindowHide does not reopen the booster offer for a player
// who is leaving. The level is then ended here and not in the hide handler: a plain leave passes
// true and abandons it, one after a declined offer passes false.
void Window_Leave_Event_Level::Leave() {
  Sound::Play(AudioEvent::MenuClick);
  _leaved = true;
  Controller().Hide();
  Leave_Warnings::Confirm(!_isLoseByBoosters);
}

void Window_Leave_Event_Level::OnWindowHide(const Window_Hide& e) {
  // Only a stay after a declined offer has work left here; a leave has been dealt with by Leave,
  // and a plain stay reopens nothing.
  if (!IsOwn(e.Window) || !_isLoseByBoosters || _leaved) return;
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
}
