/*
 * Shows the gift box at the end of a side road as shut, open or hidden, following the state of the
 * branch. The entry point keeps the branch's name, looks the branch up whenever it needs it and
 * tells the view what to draw. A finished branch whose reward still waits keeps its box shut until
 * the event's end window closes; then the box is drawn open and the event is told that the reward
 * was shown.
 */
#include "cooking/map/world/reward_box.h"

#include "base/fields.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(View_Reward_Box_On_Map);
REGISTER_COMPONENT(Point_Extra_Content_Reward_Box_Entry);

namespace {

Controller_Extra_Content_Event* Event() { return Controller_Extra_Content_Event::Instance().Get(); }

}  // namespace

// The box

void View_Reward_Box_On_Map::Describe(Fields& f) {
  f("OpenedBoxView", OpenedBoxView).Required();
  f("ClosedBoxView", ClosedBoxView).Required();
  f("Holder_Reward", Holder_Reward);
  f("Cg", Cg);
  f("Button", BoxButton);
}

void View_Reward_Box_On_Map::Init(const RewardInfo& reward, int immortality) {
  // An unset holder is looked for among the children, inactive ones included, and kept for later
  // calls.
  if (!Holder_Reward) Holder_Reward = GetComponentInChildren<Preview_Reward_Items>(Inactive::Include);
  if (Holder_Reward) Holder_Reward->Setup(reward, immortality);
}

// Opening the box also turns its tap off. Drawing it shut does not turn the tap back on; that
// takes a call to `SetInteractable`.
void View_Reward_Box_On_Map::Draw(bool isBoxOpen) {
  OpenedBoxView->SetActive(isBoxOpen);
  ClosedBoxView->SetActive(!isBoxOpen);
  if (isBoxOpen) SetInteractable(false);
}

void View_Reward_Box_On_Map::Hide() {
  OpenedBoxView->SetActive(false);
  ClosedBoxView->SetActive(false);
}

void View_Reward_Box_On_Map::SetInteractable(bool interactable) {
  if (Cg) {
    Cg->SetInteractable(interactable);
    Cg->SetBlocksRaycasts(interactable);
  }
  if (BoxButton) BoxButton->SetInteractable(interactable);
}

// The side road's end

void Point_Extra_Content_Reward_Box_Entry::Describe(Fields& f) {
  f("BranchName", BranchName).Required();
  f("RewardBoxView", RewardBoxView).Required();
  f("ButtonStateOnLastLevel", ButtonStateOnLastLevel);
}

void Point_Extra_Content_Reward_Box_Entry::OnEnable() {
  EventManager::Subscribe(this, &Point_Extra_Content_Reward_Box_Entry::RoadBranchOpen_Handler);
  EventManager::Subscribe(this, &Point_Extra_Content_Reward_Box_Entry::OnWindowHide_Handler);
}

void Point_Extra_Content_Reward_Box_Entry::OnDisable() {
  EventManager::Unsubscribe(this, &Point_Extra_Content_Reward_Box_Entry::RoadBranchOpen_Handler);
  EventManager::Unsubscribe(this, &Point_Extra_Content_Reward_Box_Entry::OnWindowHide_Handler);
}

void Point_Extra_Content_Reward_Box_Entry::OnStart() { Init(Event() ? Event()->GetRoadBranch(BranchName) : nullptr); }

// A null branch hides the box. `_wired` keeps a second call from adding the click handler again,
// which would run the preview twice for one tap.
void Point_Extra_Content_Reward_Box_Entry::Init(RoadBranch* branch) {
  _branch = branch ? branch->Name() : std::string();
  if (!_wired && RewardBoxView->BoxButton)
    RewardBoxView->BoxButton->OnClick.Add(this, &Point_Extra_Content_Reward_Box_Entry::ShowPreview_Reward);
  _wired = true;
  if (!branch) return RewardBoxView->Hide();
  RewardBoxView->Init(branch->RewardOnFinish(), branch->Reward_Immortality());
  Draw();
}

// A finished branch shows a shut box while its reward waits and none afterwards; an unfinished one
// shows it shut.
void Point_Extra_Content_Reward_Box_Entry::Draw() {
  const RoadBranch* branch = Event() && !_branch.empty() ? Event()->GetRoadBranch(_branch) : nullptr;
  if (!branch) return;
  if (branch->IsFinished()) {
    if (branch->RewardWaitForCollect()) return RewardBoxView->Draw(false);
    return RewardBoxView->Hide();
  }
  RewardBoxView->Draw(false);
  // With 5 levels this holds at index 4, the last one, where the scene's setting decides whether
  // the box takes taps. On earlier levels the tap is left as it was.
  if (branch->LevelCount() == branch->CurrentLevelIndex() + 1) RewardBoxView->SetInteractable(ButtonStateOnLastLevel);
}

void Point_Extra_Content_Reward_Box_Entry::ShowPreview_Reward() {
  const RoadBranch* branch = Event() && !_branch.empty() ? Event()->GetRoadBranch(_branch) : nullptr;
  if (branch && Event()->RoadBranchAvailable(*branch) && RewardBoxView->Holder_Reward)
    RewardBoxView->Holder_Reward->Show();
}

void Point_Extra_Content_Reward_Box_Entry::RoadBranchOpen_Handler(const Map_RoadBranchOpen& e) {
  if (e.BranchName == BranchName) Draw();
}

// Only the event's end window counts, and only while a reward waits, so closing it with nothing to
// collect leaves the box alone.
void Point_Extra_Content_Reward_Box_Entry::OnWindowHide_Handler(const Window_Hide& e) {
  if (!e.Window || e.Window->Type != WindowType::Window_Event_End) return;
  const RoadBranch* branch = Event() && !_branch.empty() ? Event()->GetRoadBranch(_branch) : nullptr;
  if (!branch || !branch->RewardWaitForCollect()) return;
  RewardBoxView->Draw(true);
  Event()->OnBranchRewardShown(_branch);
}
