/*
 * Draws the player's place on an event's chain of levels as rows of marks, and switches the
 * checkpoint art around them. Controllers supply the checkpoint start, the side road and the
 * running event; a row turns these into a progress number and hands it to its marks, which fade
 * overlays to look won, playable or still ahead. SetupExtraLevel must run before the row
 * animations, because it picks the marks they play on. View_Progress_Level decides between a
 * single mark and such a row, and SetupLargeFtRoad drives a row for the food truck.
 */
#include "cooking/ui/common/event_level_views.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/lobby/app_common_utils.h"

REGISTER_COMPONENT(Setup_Event_Level);
REGISTER_COMPONENT(Content_Event_Level);
REGISTER_COMPONENT(View_Progress_Level);
REGISTER_COMPONENT(View_Decor_Level);

namespace {

void ShowObject(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

const Controller_Extra_Content_Event* ExtraContent() { return Controller_Extra_Content_Event::Instance().Get(); }

// Null when the controller is missing or the level is not on a side road, so callers must check
// the result.
const RoadBranch* BranchOf(const LevelId& level) {
  const auto* event = ExtraContent();
  return event && level.IsBranchLevel() ? event->GetRoadBranch(level.Branch()) : nullptr;
}

}  // namespace

// Setup_Event_Level

void Setup_Event_Level::Describe(Fields& f) {
  f("Lock", Lock).Required();
  f("Unlock", Unlock).Required();
  f("Complete", Complete).Required();
  f("LevelText", LevelText);
  f("PlayerMark", PlayerMark);
  f("FadeDuration", _fadeDuration);
}

// Kills the group's running tween first, so two fades do not pull at one alpha. A duration within
// 0.0001 of zero sets the alpha at once, which is how Setup snaps marks into place. An image
// without a CanvasGroup is left as it is.
void Setup_Event_Level::ChangeCanvasAlpha(const Ref<Image>& image, float alpha, float duration) {
  if (!image) return;
  const Ref<CanvasGroup> group = image->GetComponent<CanvasGroup>();
  if (!group) return;
  Tween::KillOn(group, true);
  if (std::abs(duration) < 1e-4f) return group->SetAlpha(alpha);
  Tween::Fade(group, alpha, duration);
}

// Order matters when `image` is already the top one: it is first sent to 0, then the last call
// kills that fade and sends it to 1, so it ends up visible. An empty `image` just fades the old
// one out.
void Setup_Event_Level::ChangeImage(const Ref<Image>& image, bool playerMark, float duration) {
  if (_curTopImage) ChangeCanvasAlpha(_curTopImage, 0, duration);
  if (PlayerMark) ChangeCanvasAlpha(PlayerMark, playerMark ? 1 : 0, duration);
  if (image) ChangeCanvasAlpha(image, 1, duration);
  _curTopImage = image;
}

// No image is passed, so a level still ahead is the mark with its overlay and the player's marker
// faded out.
void Setup_Event_Level::ChangeStateToLock() { ChangeImage({}, false, _fadeDuration); }
void Setup_Event_Level::ChangeStateToUnlock() { ChangeImage(Unlock, true, _fadeDuration); }
void Setup_Event_Level::ChangeStateToComplete() { ChangeImage(Complete, false, _fadeDuration); }

// With progress 2, marks 0 and 1 become complete, mark 2 gets the unlocked look with the marker,
// and marks from 3 on keep their overlays at 0. A negative number leaves the text untouched.
void Setup_Event_Level::Setup(int progress, int index, int number) {
  for (const Ref<Image>& image : {Lock, Unlock, Complete, PlayerMark}) ChangeCanvasAlpha(image, 0, 0);
  // The overlays are already at 0, so ChangeImage must not find a top image left from an earlier
  // setup.
  _curTopImage = {};
  if (index == progress) {
    ChangeImage(Unlock, true, 0);
  } else if (index < progress) {
    ChangeImage(Complete, false, 0);
  }
  if (number >= 0 && LevelText) LevelText->SetText(std::to_string(number + 1));
}

// Content_Event_Level

void Content_Event_Level::Line_Event_Level_Setup::Describe(Fields& f) {
  f("Line", Line);
  f("LevelSetups", LevelSetups);
}

void Content_Event_Level::Describe(Fields& f) {
  f("BtnConfirm", BtnConfirm);
  f("BtnCancel", BtnCancel);
  f("BtnClose", BtnClose);
  f("Text", Text);
  f("LevelSetups", LevelSetups);
  f("DefaultLine", DefaultLine);
  f("LevelSetupLines", LevelSetupLines);
}

// Index of the level that the row's first mark stands for. The start is that of the controller's
// current checkpoint, not one looked up from `level`. A missing controller gives 0, which leaves
// indexes unshifted.
int Content_Event_Level::GetOffsetValue(const LevelId& level) {
  if (level.IsExtraContentLevel() && !level.IsBranchLevel()) {
    const auto* event = ExtraContent();
    return event ? event->GerCurCheckpointStartLevel() : 0;
  }
  if (level.IsLargeFTLevel()) {
    const auto* truck = Controller_Large_FT::Instance().Get();
    return truck ? truck->GerCurCheckpointStartLevel() : 0;
  }
  return 0;
}

// Level index 12 with a checkpoint start of 10 gives 2. Nothing is clamped: an index before the
// start gives a negative progress, for which Setup shows every mark as still ahead.
int Content_Event_Level::GetCurProgress(const LevelId& level, int offset) {
  if (level.IsExtraContentLevel() && level.IsBranchLevel()) return level.IndexInBranch() - offset;
  return level.LevelIndex() - offset;
}

// A side road asks for as many marks as it has levels, or 0 if its branch is not found; other
// levels ask for the length of the default row.
int Content_Event_Level::GetCountPoint(const LevelId& level) const {
  if (level.IsExtraContentLevel() && level.IsBranchLevel()) {
    const RoadBranch* branch = BranchOf(level);
    return branch ? branch->LevelCount() : 0;
  }
  return static_cast<int>(LevelSetups.size());
}

void Content_Event_Level::HideLines() {
  for (const Line_Event_Level_Setup& line : LevelSetupLines) ShowObject(line.Line, false);
}

bool Content_Event_Level::HasActiveLine() const {
  return std::ranges::any_of(LevelSetupLines,
                             [](const Line_Event_Level_Setup& line) { return line.Line && line.Line->IsActiveSelf(); });
}

void Content_Event_Level::SetupExtraLevel(const LevelId& level, bool offset) {
  _levelId = level;
  // Rows are hidden before the custom-level check, so a plain level leaves the listed rows off.
  HideLines();
  if (!level.IsCustomLevel()) return;
  const int start = GetOffsetValue(level);
  const int progress = GetCurProgress(level, start);
  const int wanted = GetCountPoint(level);
  // Without alternative rows the default one becomes the sole entry, so the search below has
  // something to find. It stays in the list, and later calls hide and show it like an authored
  // row.
  if (LevelSetupLines.empty()) {
    LevelSetupLines.push_back({DefaultLine ? DefaultLine : Ref<SceneObject>(&GetObject()), LevelSetups});
  }
  _levelId = LevelId(level.RegionId(), progress, level.LevelType());
  // The length must match exactly: a side road of 3 levels needs a row of 3 marks, and the first
  // such row wins.
  const auto line = std::ranges::find_if(LevelSetupLines, [wanted](const Line_Event_Level_Setup& candidate) {
    return static_cast<int>(candidate.LevelSetups.size()) == wanted;
  });
  if (line != LevelSetupLines.end()) {
    ShowObject(line->Line, true);
    _levelSetupLines = line->LevelSetups;
    for (int i = 0; i < static_cast<int>(_levelSetupLines.size()); ++i) {
      // With a checkpoint start of 10, the mark at place 2 gets 12 and shows 13.
      if (_levelSetupLines[i]) _levelSetupLines[i]->Setup(progress, i, offset ? start + i : -1);
    }
  } else {
    // No row of that length: the default row shows as authored.
    _levelSetupLines = LevelSetups;
    ShowObject(DefaultLine, true);
  }
  if (Text) {
    // The cast to int makes an empty row compare with -1 instead of a huge unsigned value. In a
    // row of 5, progress 4 or more is last.
    const bool last = progress >= static_cast<int>(_levelSetupLines.size()) - 1;
    Text->SetText(AppCommonUtils::TermLoc(last ? "Limited_text_5" : "Limited_text_4"));
  }
}

// Plays on the row chosen by the last SetupExtraLevel and does nothing if that row is empty. The
// level's index is used with no checkpoint start taken off, then clamped: in a row of 5, index 2
// completes mark 2 and unlocks mark 3, while index 4 completes the last mark and unlocks nothing.
void Content_Event_Level::PlayNextLevelAnimation(const LevelId& level) {
  _levelId = level;
  const int count = static_cast<int>(_levelSetupLines.size());
  if (count == 0) return;
  const int k = std::clamp(level.IsBranchLevel() ? level.IndexInBranch() : level.LevelIndex(), 0, count - 1);
  if (_levelSetupLines[k]) _levelSetupLines[k]->ChangeStateToComplete();
  if (k + 1 < count && _levelSetupLines[k + 1]) _levelSetupLines[k + 1]->ChangeStateToUnlock();
}

// Fades the chosen row back to how it looks at progress 0.
void Content_Event_Level::PlayResetAnimation() {
  for (int i = 0; i < static_cast<int>(_levelSetupLines.size()); ++i) {
    if (!_levelSetupLines[i]) continue;
    if (i == 0) {
      _levelSetupLines[i]->ChangeStateToUnlock();
    } else {
      _levelSetupLines[i]->ChangeStateToLock();
    }
  }
}

// View_Progress_Level

void View_Progress_Level::Describe(Fields& f) {
  f("Lines", Lines);
  f("Decor", Decor);
  f("TypicalLevel", TypicalLevel);
  f("TypicalBranchLevel", TypicalBranchLevel);
  f("BranchReward", BranchReward);
  f("ExtraShift", ExtraShift);
  f("BigReward", BigReward);
  f("SmallReward", SmallReward);
}

void View_Progress_Level::Hide() {
  for (const Ref<SceneObject>& object :
       {TypicalLevel, BranchReward, ExtraShift, BigReward, SmallReward, TypicalBranchLevel}) {
    ShowObject(object, false);
  }
  if (Lines) Lines->GetObject().SetActive(false);
  ShowObject(Decor, true);
}

// The checkpoint flags come from the controller's current state and do not depend on `level`. A
// side road of 4 levels has its reward at index 3. Without the controller all four flags are
// false, so Draw falls back to a typical mark.
void View_Progress_Level::DrawForExtraContent(const LevelId& level) {
  const auto* event = ExtraContent();
  const bool extraShift = event && level == event->ExtraShiftLevel();
  const bool onLast = event && event->IsOnLastCheckpoint();
  const bool onCheckpoint = event && event->IsOnCurrentCheckpoint();
  const RoadBranch* branch = BranchOf(level);
  const bool rewardBranch = branch && level.IndexInBranch() == branch->LevelCount() - 1;
  Draw(level, onCheckpoint, onLast, extraShift, rewardBranch);
}

void View_Progress_Level::Draw(const LevelId& level, bool onCheckpoint, bool onLastCheckpoint, bool extraShift,
                               bool rewardBranch) {
  Hide();
  if (!level.IsBranchLevel()) {
    // The extra shift wins over the checkpoint flags, and is the one case that also removes Decor.
    if (extraShift) {
      ShowObject(ExtraShift, true);
      ShowObject(Decor, false);
    } else if (!onCheckpoint) {
      ShowObject(TypicalLevel, true);
    } else {
      ShowObject(SmallReward, !onLastCheckpoint);
      ShowObject(BigReward, onLastCheckpoint);
    }
    return;
  }
  if (Lines) Lines->GetObject().SetActive(false);
  // When one object serves both roles, the two calls would undo each other: on an ordinary level
  // the second would switch off what the first switched on.
  if (TypicalBranchLevel != BranchReward) {
    ShowObject(TypicalBranchLevel, !rewardBranch);
    ShowObject(BranchReward, rewardBranch);
  } else {
    ShowObject(BranchReward, true);
  }
  if (!Lines) return;
  Lines->SetupExtraLevel(level, true);
  // If no row is on, the single mark chosen above stays.
  if (!Lines->HasActiveLine()) return;
  // The side road shows its row of marks in place of the single mark.
  Hide();
  // Hide switched Lines off along with the single marks, so it is turned on again afterwards.
  Lines->GetObject().SetActive(true);
}

// View_Decor_Level

void View_Decor_Level::Describe(Fields& f) {
  f("TypicalLevelDecors", TypicalLevelDecors);
  f("ExtraShiftLevelDecors", ExtraShiftLevelDecors);
}

void View_Decor_Level::ShowAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
  for (const Ref<SceneObject>& object : objects) ShowObject(object, active);
}

void View_Decor_Level::Hide() {
  ShowAll(TypicalLevelDecors, false);
  ShowAll(ExtraShiftLevelDecors, false);
}

void View_Decor_Level::Draw(const LevelId& level) {
  const auto* event = ExtraContent();
  if (event && level == event->ExtraShiftLevel()) return ExtraShiftLevel();
  DrawTypicalLevel();
}

void View_Decor_Level::ExtraShiftLevel() {
  // Both lists are switched off first, so an object listed in both still ends up shown.
  Hide();
  ShowAll(ExtraShiftLevelDecors, true);
}

void View_Decor_Level::DrawTypicalLevel() {
  Hide();
  ShowAll(TypicalLevelDecors, true);
}

void SetupLargeFtRoad(const Component& owner, std::string_view window, const Ref<Content_Event_Level>& row,
                      const Ref<Image>& strip, const std::vector<Sprite>& steps) {
  const Controller_Large_FT* truck = Controller_Large_FT::Instance().Get();
  const SteppedMapEventInfo* event = truck ? truck->CurEventInfo() : nullptr;
  const std::string prefix = "(" + std::string(window) + ")Content_Large_FT.Setup: ";
  if (!event) return Log::TraceError(Tag_Cooking_Log::UI, &owner, prefix + "Event info is null");
  // An idle event, or one with more steps than pictures, ends here without a log entry, before the
  // views are checked. `truck` needs no test of its own, since `event` is null without it.
  if (!truck->IsEventActive() || steps.size() < event->Steps.size()) return;
  if (!strip || !row) return Log::TraceError(Tag_Cooking_Log::UI, &owner, prefix + "Wrong setup");
  row->SetupExtraLevel(truck->CurLevelId(), true);
  const int last = static_cast<int>(steps.size()) - 1;
  // std::clamp needs an upper bound no lower than the lower one, hence the test for an empty list.
  // With 4 pictures, checkpoint index 6 shows picture 3.
  if (last >= 0) strip->SetSprite(steps[std::clamp(truck->GetCurCheckpointIndex(), 0, last)]);
}
