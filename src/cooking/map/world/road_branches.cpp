/*
 * Keeps side roads shut behind a block on the map, offers their opening for points and plays the
 * way clear. A tap on the block opens a window, which stays hidden while its dress loads and then
 * offers either the purchase or a level where points can be earned. When the branch is announced
 * open, the block runs its cart, its destroy clip and a fade in turn, then gives way to the open
 * road. Branches are looked up by name in the extra-content event at each use, and the lessons and
 * scene actions at the end react to the same events.
 */
#include "cooking/map/world/road_branches.h"

#include <memory>

#include "base/fields.h"
#include "cooking/map/level.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/effect_unboxing.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(View_Road_Branch_Block);
REGISTER_COMPONENT(Window_Open_Road_Branch);
REGISTER_COMPONENT(Action_Road_Branch_Open);
REGISTER_COMPONENT(Helper_Road_Branch_Tutorial);
REGISTER_COMPONENT(Helper_Road_Branch_Block_Tutorial);
REGISTER_COMPONENT_AS(Content_Open_Road_Branch_Window::Content_Open_Road_Branch_Window,
                      "Content_Open_Road_Branch_Window.Content_Open_Road_Branch_Window");
REGISTER_COMPONENT_AS(Content_Open_Road_Branch_Window::Initializer_Content,
                      "Content_Open_Road_Branch_Window.Initializer_Content");

namespace {

Controller_Extra_Content_Event* Event() { return Controller_Extra_Content_Event::Instance().Get(); }

// Gives null when there is no event or the name is empty. A branch that was found therefore also
// proves that `Event()` is set, which is why callers go on to use it unchecked.
RoadBranch* FindBranch(const std::string& name) {
  return Event() && !name.empty() ? Event()->GetRoadBranch(name) : nullptr;
}

constexpr float MoveSeconds = 3;
constexpr float PlainWaitSeconds = 1;
constexpr float FadeSeconds = 1;

}  // namespace

bool RoadBranches::IsNodeShown(const LevelId& level) {
  const RoadBranch* branch = FindBranch(level.Branch());
  return branch && Event()->RoadBranchAvailable(*branch);
}

// True means the branch's window was asked for. A level on no known branch, or on one already
// open, gives false and nothing happens here.
bool RoadBranches::TryOpenClosed(const LevelId& level) {
  const RoadBranch* branch = FindBranch(level.Branch());
  if (!branch || branch->IsOpen()) return false;
  OpenWindow(branch->Name());
  return true;
}

void RoadBranches::OpenWindow(const std::string& branchName) {
  // The map's own popups keep off while the player weighs the branch.
  Helper_Window::SuppressWindowEventsForShortTime();
  // The name is captured by copy, so the callback stays valid even if it runs after this call has
  // returned.
  MapStarter::SafeOpenWindow<Window_Open_Road_Branch>(
      [branchName](Window_Open_Road_Branch& window) { window.Show(branchName); });
}

// The block

void View_Road_Branch_Block::Describe(Fields& f) {
  f("BranchName", BranchName).Required();
  f("HidedLevel", HidedLevel);
  f("NotAvailableButton", NotAvailableButton).Required();
  f("AvailableButton", AvailableButton).Required();
  f("DestroyHolder", DestroyHolder);
  f("FadeOutOnDestory", FadeOutOnDestory);
  f("PathEnd", PathEnd);
  f("PathStart", PathStart);
  f("DestroyAnimation", DestroyAnimation);
  f("UnboxingAnimator", UnboxingAnimator);
  f("Locker", Locker);
  f("MovingElement", MovingElement);
  f("RunAfterEffect", RunAfterEffect);
  f("OpenRoad", OpenRoad);
}

// Goes by `_branch`, not `BranchName`: the latter is emptied when the opening starts and from then
// on serves as the mark of an opening under way, while `_branch` still names the road.
RoadBranch* View_Road_Branch_Block::Branch() const { return FindBranch(_branch); }

void View_Road_Branch_Block::OnWake() {
  NotAvailableButton->OnClick.Add(this, &View_Road_Branch_Block::OnTap);
  AvailableButton->OnClick.Add(this, &View_Road_Branch_Block::OnTap);
  if (DestroyAnimation) DestroyAnimation->Stopped.Add(this, &View_Road_Branch_Block::OnDestroyClipStopped);
}

void View_Road_Branch_Block::OnDestroy() {
  if (DestroyAnimation) DestroyAnimation->Stopped.Remove(this, &View_Road_Branch_Block::OnDestroyClipStopped);
}

void View_Road_Branch_Block::OnEnable() {
  // Copied only when set, so enabling the block again in the middle of an opening does not lose
  // the branch.
  if (!BranchName.empty()) _branch = BranchName;
  RoadBranch* branch = Branch();
  // With no such branch the block switches itself off before it subscribes to anything.
  if (!branch) return GetObject().SetActive(false);
  EventManager::Subscribe(this, &View_Road_Branch_Block::OnBranchOpen);
  EventManager::Subscribe(this, &View_Road_Branch_Block::OnBalanceChange);
  EventManager::Subscribe(this, &View_Road_Branch_Block::OnUnboxingFinish);
  if (branch->IsOpen() && BranchName.empty()) return;  // the opening under way goes on
  if (branch->IsOpen() || Event()->RoadBranchAvailable(*branch)) return Draw();
  // Out of reach still: the road does not yet show where it forks.
  NotAvailableButton->GetObject().SetActive(false);
  AvailableButton->GetObject().SetActive(false);
  if (OpenRoad) OpenRoad->SetActive(false);
  if (MovingElement) MovingElement->SetActive(false);
}

void View_Road_Branch_Block::OnDisable() {
  EventManager::Unsubscribe(this, &View_Road_Branch_Block::OnBranchOpen);
  EventManager::Unsubscribe(this, &View_Road_Branch_Block::OnBalanceChange);
  EventManager::Unsubscribe(this, &View_Road_Branch_Block::OnUnboxingFinish);
}

void View_Road_Branch_Block::Draw() {
  RoadBranch* branch = Branch();
  if (!branch || BranchName.empty()) return;  // gone, or opening
  if (branch->IsOpen()) return ShowOpenRoad();
  if (OpenRoad) OpenRoad->SetActive(false);
  if (MovingElement) MovingElement->SetActive(false);
  // A face only once the road reaches the fork: before that the block would sell what cannot yet be bought.
  const bool available = Event()->RoadBranchAvailable(*branch);
  NotAvailableButton->GetObject().SetActive(available && !branch->CanBuy());
  AvailableButton->GetObject().SetActive(available && branch->CanBuy());
  // With `RunAfterEffect` set the unboxing is not started here; it waits in `OnUnboxingFinish` for
  // that effect to end.
  if (CanUnbox(*branch) && !RunAfterEffect) PlayUnboxing();
}

// Reached both for a branch found open already and at the end of the fade. Switching the object
// off also ends the block's part in events, through `OnDisable`.
void View_Road_Branch_Block::ShowOpenRoad() {
  if (OpenRoad) OpenRoad->SetActive(true);
  GetObject().SetActive(false);
}

// The unboxing needs a branch that is within reach, still shut and not yet unboxed, and a locker
// that has opened. An unset locker counts as opened.
bool View_Road_Branch_Block::CanUnbox(const RoadBranch& branch) const {
  return Event()->RoadBranchAvailable(branch) && !branch.IsOpen() && !branch.OpeningShown() &&
         (!Locker || Locker->LockState() == RoadLockerState::Opened);
}

// Plays once for each side road: the saved flag outlives the map.
void View_Road_Branch_Block::PlayUnboxing() {
  // The flag has to be set before anything else. The finish fired at the end comes back to this
  // block's own `OnUnboxingFinish`, which calls `Draw`; with the flag still clear, that would
  // start the unboxing again, endlessly when there is no animator.
  if (RoadBranch* branch = Branch()) branch->SetOpeningShown(true);
  if (!UnboxingAnimator) return OnUnboxingEnd();
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  UnboxingAnimator->AppendFlyoutEffect(_seq).AppendCallback({this, &View_Road_Branch_Block::OnUnboxingEnd});
}

// The event names the block but no effect, and `Helper_Road_Branch_Block_Tutorial` relies on the
// block. An `NPC` with just one of its two effects set also takes such a finish as its own and
// checks itself again.
void View_Road_Branch_Block::OnUnboxingEnd() {
  EventManager::Fire(UnboxingEffect_Finish{.View_Road_Branch_Block = this});
}

// Any unboxing may have opened the locker this block waits for, so each finish redraws it. The
// second step is for a block that must follow one particular effect.
void View_Road_Branch_Block::OnUnboxingFinish(const UnboxingEffect_Finish& e) {
  Draw();
  const RoadBranch* branch = Branch();
  if (branch && UnboxingAnimator && RunAfterEffect && e.Effect == RunAfterEffect && CanUnbox(*branch)) PlayUnboxing();
}

// A player short of points gets the window even before the road reaches the fork, since it then
// only points to where more can be found. One who can pay gets it only when the branch is within
// reach.
void View_Road_Branch_Block::OnTap() {
  const RoadBranch* branch = Branch();
  if (branch && !branch->IsOpen() && (!branch->CanBuy() || Event()->RoadBranchAvailable(*branch)))
    RoadBranches::OpenWindow(branch->Name());
}

// A balance that covers the cost swaps the block to its available face and may start the unboxing.
// During an opening `Draw` returns at once, so this does not disturb it.
void View_Road_Branch_Block::OnBalanceChange(const Balance_Change&) {
  if (const RoadBranch* branch = Branch(); branch && branch->CanBuy()) Draw();
}

// A cart runs down the lane, the block falls apart, then fades and leaves the way open.
void View_Road_Branch_Block::OnBranchOpen(const Map_RoadBranchOpen& e) {
  if (BranchName.empty() || e.BranchName != BranchName) return;
  // From here the block counts as opening. A repeated event is ignored, and `Draw` keeps out;
  // otherwise it would find the branch open and show the finished road at once, cutting the
  // animation off.
  BranchName.clear();
  if (HidedLevel) HidedLevel->TryShowAnimation();
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // The cart needs all five parts. With them the clip stays hidden for the 3 seconds of the ride;
  // without any one of them the holder, if set, simply stands for 1 second. Both ways end in
  // `ClearWay`.
  if (DestroyHolder && DestroyAnimation && MovingElement && PathStart && PathEnd) {
    DestroyAnimation->GetObject().SetActive(false);
    DestroyHolder->SetActive(true);
    MovingElement->SetActive(true);
    MovingElement->GetTransform().SetPosition(PathStart->GetTransform().Position());
    _seq.Append(Tween::Move(MovingElement->GetTransform(), PathEnd->GetTransform().Position(), MoveSeconds));
  } else {
    if (DestroyHolder) DestroyHolder->SetActive(true);
    _seq.AppendInterval(PlainWaitSeconds);
  }
  _seq.AppendCallback({this, &View_Road_Branch_Block::ClearWay});
}

// Both faces go before the block falls apart, so it can no longer be tapped. With no clip to wait
// for, the opening goes straight to its last stage.
void View_Road_Branch_Block::ClearWay() {
  if (MovingElement) MovingElement->SetActive(false);
  NotAvailableButton->GetObject().SetActive(false);
  AvailableButton->GetObject().SetActive(false);
  if (!DestroyAnimation) return FinishOpening();
  DestroyAnimation->GetObject().SetActive(true);
  DestroyAnimation->SetLoopMode(VectorClip::LoopModes::Once);
  // Set before `Play`, so that a stop is taken as the end of this showing and not of some other
  // play. The loop mode is set to once because the opening goes on only when the clip stops.
  _awaitingClip = true;
  DestroyAnimation->Play(true);
}

// The exchange clears the flag as it reads it, so a second stop does not finish the opening twice.
void View_Road_Branch_Block::OnDestroyClipStopped(VectorClip&) {
  if (std::exchange(_awaitingClip, false)) FinishOpening();
}

void View_Road_Branch_Block::FinishOpening() {
  if (HidedLevel) HidedLevel->TrySetupExtraLevelPointsReward();
  // A sequence of its own: without a clip this runs inside the last callback of `_seq`, and
  // replacing `_seq` there would disturb the sequence that is still running it.
  _seq2 = Helper_Tween::ReplaceSequence(this, _seq2);
  if (FadeOutOnDestory) _seq2.Append(Tween::Fade(FadeOutOnDestory, 0, FadeSeconds));
  // Comes after the fade when there is one. It switches the whole block off, so it has to be the
  // last step.
  _seq2.AppendCallback({this, &View_Road_Branch_Block::ShowOpenRoad});
}

// The window's dress

namespace Content_Open_Road_Branch_Window {

void Content_Open_Road_Branch_Window::Describe(Fields& f) {
  f("Content", Content).Required();
  f("NotEnoughPointsLabel", NotEnoughPointsLabel);
  f("EnoughPointsLabel", EnoughPointsLabel);
}

// Neither caption shows until `TryInitContent` knows which of the two fits the balance.
void Content_Open_Road_Branch_Window::OnWake() {
  if (NotEnoughPointsLabel) NotEnoughPointsLabel->SetActive(false);
  if (EnoughPointsLabel) EnoughPointsLabel->SetActive(false);
}

void Initializer_Content::Describe(Fields& f) { f("ExtraContentRoot", ExtraContentRoot).Required(); }

void Initializer_Content::TryLoadContent(Window_Open_Road_Branch& parent) {
  // Each showing is a window of its own: one dress a window.
  if (_parent) return;
  _parent = &parent;
  Initializer_Base_Content::TryLoadContent("Window_Open_Road_Branch", LevelType::ExtraContent, 2);
}

// A town without a dress of its own, or one that failed to load, still gets the plain window: left hidden, the tap on
// the block would seem to do nothing.
void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  if (!contentLoaded) ResetMovedContent();
  // A dress that loads but lacks this component counts as none: nothing is moved in, and the
  // captions have no owner.
  _roadContent = contentLoaded && content ? content->GetComponent<Content_Open_Road_Branch_Window>() : nullptr;
  if (_roadContent && _roadContent->Content) {
    ResetMovedContent();
    // Moved rather than copied, so that the captions stay those the dress names.
    SetContentToPlace(&_roadContent->Content->GetTransform(), ExtraContentRoot, false);
  }
  if (_parent) _parent->OnReadyToDraw();
}

// Shows one caption and hides the other. It needs the dress found in `OnReadyToDraw`; without it
// the call is logged and changes nothing.
void Initializer_Content::TryInitContent(bool enoughPoints) {
  if (!_roadContent) {
    Log::TraceError(Tag_Cooking_Log::UI,
                    "Content_Open_Road_Branch_Window.Initializer_Content: Content not loaded yet!");
    return;
  }
  if (_roadContent->EnoughPointsLabel) _roadContent->EnoughPointsLabel->SetActive(enoughPoints);
  if (_roadContent->NotEnoughPointsLabel) _roadContent->NotEnoughPointsLabel->SetActive(!enoughPoints);
}

}  // namespace Content_Open_Road_Branch_Window

// The window

void Window_Open_Road_Branch::Describe(Fields& f) {
  f("OpenCostText", OpenCostText).Required();
  f("CurPointsText", CurPointsText).Required();
  f("SeparatorText", SeparatorText);
  f("HeaderText", HeaderText).Required();
  f("DescriptionText", DescriptionText).Required();
  f("ButtonText", ButtonText).Required();
  f("ColorCostEnough", ColorCostEnough);
  f("ColorCostNotEnough", ColorCostNotEnough);
  f("Button", Button).Required();
  f("Content", Content).Required();
  f("ViewRoot", ViewRoot).Required();
}

// An unknown branch leaves the window unshown. The text keys include the city, so for a city
// called Rome the header is looked up under MapUI.Window_Open_Road_Branch_Rome.EnoughPointsHeader
// or its not-enough twin.
void Window_Open_Road_Branch::Show(const std::string& branchName) {
  if (!FindBranch(branchName)) return;
  const std::string prefix = "MapUI.Window_Open_Road_Branch_" + Event()->CurCityName();
  _notEnoughHeaderString = prefix + ".NotEnoughPointsHeader";
  _enoughHeaderString = prefix + ".EnoughPointsHeader";
  _notEnoughDescriptionString = prefix + ".NotEnoughPoints";
  _enoughDescriptionString = prefix + ".EnoughPoints";
  _findPointsString = prefix + ".FindPoints";
  _usePointsString = prefix + ".UsePoints";
  // The name is stored and the view hidden before loading starts, because `OnReadyToDraw` reads
  // the one and undoes the other whenever the load reports back.
  _branch = branchName;
  ViewRoot->SetActive(false);
  Content->TryLoadContent(*this);
}

// The branch is looked up again because the event may have gone while the dress was loading; the
// window then closes. The texts are filled in before the view appears, so no empty window is seen.
void Window_Open_Road_Branch::OnReadyToDraw() {
  if (!FindBranch(_branch)) return Controller().Hide();
  Draw();
  ViewRoot->SetActive(true);
  Controller().Show();
}

// Needs an existing branch, which `OnReadyToDraw` has just checked. `_canBuy` is settled here once
// and picks the texts, the colour and what the button will do, so these agree with each other.
void Window_Open_Road_Branch::Draw() {
  const RoadBranch* branch = FindBranch(_branch);
  _canBuy = branch->CanBuy();
  CurPointsText->SetText(std::to_string(Controller_Balance::Instance()->ExtraLevelPoints()));
  OpenCostText->SetText(std::to_string(branch->OpeningCost()));
  HeaderText->SetText(Controller_Locale::Trans(_canBuy ? _enoughHeaderString : _notEnoughHeaderString));
  DescriptionText->SetText(Controller_Locale::Trans(_canBuy ? _enoughDescriptionString : _notEnoughDescriptionString));
  ButtonText->SetText(Controller_Locale::Trans(_canBuy ? _usePointsString : _findPointsString));
  const Color color = _canBuy ? ColorCostEnough : ColorCostNotEnough;
  for (const Ref<Text>& text : {CurPointsText, OpenCostText, SeparatorText})
    if (text) text->SetColor(color);
  // The plain window, drawn for want of a dress, has no captions to set.
  if (Content->HasContent()) Content->TryInitContent(_canBuy);
  // Cleared first, so that drawing again does not leave two handlers and buy twice on one press.
  Button->OnClick.Clear();
  Button->OnClick.Add(this, &Window_Open_Road_Branch::OnButton);
}

void Window_Open_Road_Branch::OnButton() { _canBuy ? Buy() : FindPoints(); }

// The window closes whether or not the purchase goes through. `TryBuyAndOpen` has the last word,
// as the balance may have changed since the window was drawn, and the statistic is sent only when
// it succeeds.
void Window_Open_Road_Branch::Buy() {
  RoadBranch* branch = FindBranch(_branch);
  Controller().Hide();
  if (branch && branch->TryBuyAndOpen())
    Controller_Statistics::Instance()->OpenBranch(Event()->CurCityName(), branch->StartIndexOnParentBranch(),
                                                  branch->OpeningCost());
}

// With no map to steer, the window just closes; otherwise the camera goes to a level where points
// can be earned.
void Window_Open_Road_Branch::FindPoints() {
  Controller().Hide();
  if (const Ref<MapStarter>& map = MapStarter::Instance())
    map->CenterCameraAndTryPlayLevel(Event()->FindLevelForEarnExtraLevelPoints());
}

// Scene reactions and lessons

void Action_Road_Branch_Open::Describe(Fields& f) {
  f("BranchName", BranchName);
  f("BranchOpenAction", BranchOpenAction);
  f("CheckBranchOnStart", CheckBranchOnStart);
  f("ActionIfCheckOnStart", ActionIfCheckOnStart);
}

// A branch open already runs `ActionIfCheckOnStart`, and only if the check is asked for;
// `BranchOpenAction` is kept for an opening that happens while the scene is live. With no such
// branch nothing is subscribed, so neither runs.
void Action_Road_Branch_Open::OnStart() {
  const RoadBranch* branch = FindBranch(BranchName);
  if (!branch) return;
  _branch = branch->Name();
  if (branch->IsOpen() && CheckBranchOnStart) TryInvokeAction(ActionIfCheckOnStart);
  EventManager::Subscribe(this, &Action_Road_Branch_Open::OnBranchOpen);
}

void Action_Road_Branch_Open::OnDestroy() { EventManager::Unsubscribe(this, &Action_Road_Branch_Open::OnBranchOpen); }

void Action_Road_Branch_Open::OnBranchOpen(const Map_RoadBranchOpen& e) {
  if (e.BranchName == _branch) TryInvokeAction(BranchOpenAction);
}

void Helper_Road_Branch_Tutorial::Describe(Fields& f) { f("BranchName", BranchName).Required(); }

// Checked once, as the scene starts. The event carries a copy of the branch, so listeners hold its
// state as of now and not the live object.
void Helper_Road_Branch_Tutorial::OnStart() {
  const RoadBranch* branch = FindBranch(BranchName);
  if (branch && Event()->RoadBranchAvailable(*branch) && branch->CanBuy())
    EventManager::Fire(Map_EnoughToBuyRoadBranch{.Branch = std::make_shared<RoadBranch>(*branch)});
}

void Helper_Road_Branch_Block_Tutorial::Describe(Fields& f) {
  f("FirstBranchName", FirstBranchName).Required();
  f("CameraCenterTarget", CameraCenterTarget);
}

void Helper_Road_Branch_Block_Tutorial::OnEnable() {
  EventManager::Subscribe(this, &Helper_Road_Branch_Block_Tutorial::OnUnboxingFinish);
}

void Helper_Road_Branch_Block_Tutorial::OnDisable() {
  EventManager::Unsubscribe(this, &Helper_Road_Branch_Block_Tutorial::OnUnboxingFinish);
}

// Offers the lesson when the unboxing of the first branch's block ends, so a finish that names no
// block is passed over. The player must stand just past the fork: for a branch that starts at
// index 6, the current level index must be 7.
void Helper_Road_Branch_Block_Tutorial::OnUnboxingFinish(const UnboxingEffect_Finish& e) {
  const Ref<View_Road_Branch_Block>& block = e.View_Road_Branch_Block;
  if (!block) return;
  // The block's own name is cleared once it opens; the branch it was made for is what counts.
  const RoadBranch* branch = FindBranch(FirstBranchName);
  // A block that has begun to open has an empty `BranchName`, so it fails this test just as a
  // block of another branch does.
  if (!branch || block->BranchName != FirstBranchName || branch->IsOpen()) return;
  // The road's own level, not the progress: in the map-upgrade mode that counts bricks laid, and would rarely match.
  if (Event()->CurLevelId().LevelIndex() != branch->StartIndexOnParentBranch() + 1) return;
  // The window in the way goes only for a lesson that can begin: another one running, or this one done, keeps it.
  const Ref<Controller_Tutorial>& tutorials = Controller_Tutorial::Instance();
  if (!tutorials || !tutorials->CanBeginTutorial(TutorialNames::BlockedRoadBranch, "")) return;
  Manager_Window::Instance().TryToHideByBackgroundClick();
  tutorials->Watcher()->TryShowBlockedRoadBranchTutorial(*branch, CameraCenterTarget);
}
