#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/events/launch_funnel.h"
#include "base/object.h"
#include "base/observable.h"
#include "lobby/guide/guide_local.h"

class ItemContent;
class Transform;

// What the guide's steps share. A step is made by `GuideController::Instantiate`, watches the game through
// subscriptions that it owns, shows its hint and finishes by setting its flag. The controller ends every step with
// the lobby scene; an unfinished one is made again at the next start.

/// The step a step stands for, and its shared finished flag.
struct GuideStepIdentity {
  TutorialStep Step;
  GuideFlag Property;
};
/// Another step that must be finished before this one starts watching.
struct GuidePreSolving {
  GuideFlag PreSolving;
};
/// Another step whose finishing finishes this one.
struct GuideTakeUntil {
  GuideFlag TakeUntil;
};
/// The story dialogues after which a step acts.
struct GuideConditionDialogueAfter {
  std::vector<int> Group;
  bool Contains(int group) const;
};
/// A point of the retired funnel. No step of ours takes one; the type stays for scripts that name those points.
struct GuideAppEvent {
  AnalyticsController::FirstProgress Progress;
  void ReportProgress() const { AnalyticsController::ReportProgress(Progress); }
};
/// A point of the first-play funnel, reported when the step finishes.
struct GuideAppEventV2 {
  AnalyticsController::FirstProgress_V2 Progress;
  void ReportProgress() const { AnalyticsController::ReportProgressV2(Progress); }
};
/// A point of the retired funnel, reported each time the step shows its hint.
struct GuideAppEventOnStart {
  AnalyticsController::FirstProgress Progress;
  void ReportProgress() const { AnalyticsController::ReportProgress(Progress); }
};

/// The links a merge or product step may have.
struct GuideStepLinks {
  std::optional<GuidePreSolving> PreSolving;
  std::optional<GuideTakeUntil> TakeUntil;
  std::optional<GuideAppEventV2> AppEventV2;
  std::optional<GuideAppEventOnStart> AppEventOnStart;
};

/// The base of every step: the controller holds it, and destroys it with the scene, which ends its watches.
class GuideStepObject : public Object {
 public:
  virtual void Initialize() = 0;
  void End() { MarkDestroyed(); }
};

namespace GuideSteps {

/// The board screen is shown and no popup covers it.
bool IsBoardFree();
bool IsBoardScreen();
bool IsLobbyScreen();
bool IsViewStackEmpty();
/// What makes a board step look again: the board coming up, a drag, a new item, a view opening or closing.
Observable<> HintTriggers();
/// Once, the first moment the flag is true (at once if it is).
Observable<bool> FirstTrue(const GuideFlag& flag);
/// The view of a live item on the board, or none.
Ref<Transform> ItemView(const Ref<ItemContent>& item);

/// The guide's text box, made if needed.
void ShowDialog(const std::string& term, bool clear = true);
void ShowDialog(const std::vector<std::string>& terms);
/// Never makes one.
void HideDialog();

}  // namespace GuideSteps
