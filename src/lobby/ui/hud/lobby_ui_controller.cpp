/*
 * Keeps a stack of keys for whatever covers the lobby and moves the bar's buttons to match it.
 * Push and Pop change the stack, call Show or Hide where the visible set must change, and publish
 * the new count, which WaitUntilShow listens for. The return after the last pop waits on `_timer`,
 * and the next Push or Pop cancels it. `_currentBtnType` holds the set last shown and goes back to
 * Default on Hide. Besides this, the controller re-reads the buttons' places after layout changes
 * and counts a beginner's idle time towards a navigation hint.
 */
#include "lobby/ui/hud/lobby_ui_controller.h"

#include <algorithm>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/scheduler.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "framework/log/debug.h"
#include "lobby/features/offers/subject_pack_scroll.h"
#include "lobby/guide/navigator.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "utils/lobby/app_common_utils.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(LobbyUIController);

namespace {

constexpr float ShowSeconds = 0.5f;
constexpr float HideSeconds = 0.3f;
constexpr float IdleHintSeconds = 10;

// Neither refresh is awaited, so the caller may go on before the marks are up to date.
void RefreshUpgradeDots() {
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RegionalUpgradeRedDot::RefreshDots().Forget();
}
void StartNavigationHint() {
  const NavigationStep step =
      NavigationCaseHelper::HandleAfter2L() ? NavigationStep::After2Lv : NavigationStep::MainStage20Lv;
  NavigationStarter::AsyncDelayStartNavigation(step, true, 0, true);
}

// Without a view controller nobody counts as idle, while a missing dialogue controller only means
// that no dialogue is running.
bool IsBeginnerIdle() {
  const auto views = UIViewController::Instance();
  const auto dialogue = DialogueController::Instance();
  return views && views->IsEmpty() && !(dialogue && dialogue->isProgress) && !Input::IsPointerHeld() &&
         Input::TouchCount() == 0 && !Input::WasKeyPressed() && CookingStatus::IsBeginner() &&
         !CookingStatus::IsTutorialActive();
}

}  // namespace

Ref<LobbyUIController> LobbyUIController::Instance() { return Global<Ref<LobbyUIController>>(); }
// Falls back to 1 when there is no bar, so callers can use the result as a factor without a check.
float LobbyUIController::CanvasScale() { return Instance() ? Instance()->GetTransform().WorldScale().x : 1; }

void LobbyUIController::Describe(Fields& f) {
  f("Root", _hubRoot).Required();
  f("Column", _scrollViewContent);
  f("WidgetQuest", WidgetQuest);
  f("WidgetQuestTips", WidgetQuestTips);
  f("FlowerImage", FlowerImage);
  f("ActivityEntries", _activityEntries);
  f("Charity", Charity);
  f("MiddleTop", MiddleTop);
  f("HUDButtonRight", LobbyHUDButtonRight);
}

void LobbyUIController::DescribeOperations(Operations& op) {
  op("Test_Push", &LobbyUIController::Test_Push);
  op("Test_Pop", &LobbyUIController::Test_Pop);
}

void LobbyUIController::Inject(Container&) {
  Global<Ref<LobbyUIController>>() = this;
  // Must come before Show, which walks this list. Inactive buttons are included, so they follow
  // the stack as well.
  _lobbyButtons = GetComponentsInChildren<LobbyHUDButton>(Inactive::Include);
  // A button starts out marked as shown, so this leaves a fresh Default button as it is and sends
  // the SelectShow ones away.
  Show(LobbyBtnType::Default, ShowSeconds);
  RefreshUpgradeDots();
}

void LobbyUIController::OnStart() {
  // The column makes its buttons as it wakes, after the bar's fields are set, so they are looked up here.
  const auto buttons = GetComponentsInChildren<EventButton>(Inactive::Include);
  Activitys.clear();
  for (const std::string& entry : _activityEntries) {
    const auto found = std::ranges::find(buttons, entry, &EventButton::Entry);
    if (found == buttons.end())
      Debug::LogErrorFormat("The event column has no button \"{0}\" for the region popup", entry);
    Activitys.push_back(found == buttons.end() ? nullptr : Ref<SceneObject>(&(*found)->GetObject()));
  }
}

void LobbyUIController::Push(std::string_view key, LobbyBtnType set) {
  // A return still pending from the last Pop would bring the buttons back over whatever is being
  // opened.
  _timer.Dispose();
  if (set == LobbyBtnType::SelectShow) {
    if (_currentBtnType != set) Show(set, ShowSeconds);
  } else if (_uiStack.empty()) {
    // Only the first key hides the bar; a Default push onto a held stack leaves the buttons as
    // they are. The test for an empty stack therefore has to run before the key is added below.
    Hide(HideSeconds);
  }
  _uiStack.Set(std::string(key), set);
  MessageBroker::Publish(LobbyUIChangedMsg{GetCount()});
}

void LobbyUIController::Pop(std::string_view key) {
  _timer.Dispose();
  _uiStack.Remove(key);
  if (_uiStack.empty()) {
    // The count of 0 is published below without waiting for this timer, so WaitUntilShow can
    // finish 0.15 seconds before the buttons start to return. A Push within that time keeps them
    // away.
    _timer =
        Scheduler::After(TopHudController::ShowDelay, {this, [this] { Show(LobbyBtnType::Default, ShowSeconds); }});
  } else if (_currentBtnType == LobbyBtnType::SelectShow && std::prev(_uiStack.end())->second != _currentBtnType) {
    // The newest key left wants no SelectShow buttons. With A pushed as Default and then B as
    // SelectShow, popping B leaves A on top, and the bar hides again.
    Hide(HideSeconds);
  }
  MessageBroker::Publish(LobbyUIChangedMsg{GetCount()});
}

// Finishes at once when nothing is stacked. The loop is needed because the message also comes for
// pushes and for pops that leave other keys behind.
Task<> LobbyUIController::WaitUntilShow() {
  while (!_uiStack.empty()) co_await MessageBroker::Receive<LobbyUIChangedMsg>();
}

void LobbyUIController::Show(LobbyBtnType set, float duration) {
  for (const auto& button : _lobbyButtons) {
    if (!button) continue;
    // The buttons of the other set leave in the same pass, so the two sets swap places.
    button->GetLobbyBtnType() == set ? button->Show(duration) : HideToItsSide(*button, duration);
  }
  ShowOrHidePacks(true, duration);
  _currentBtnType = set;
  if (_scrollViewContent) Layout::Rebuild(*_scrollViewContent);
}

void LobbyUIController::Hide(float duration) {
  for (const auto& button : _lobbyButtons) {
    if (button) HideToItsSide(*button, duration);
  }
  ShowOrHidePacks(false, duration);
  // Without this reset, a SelectShow push after a Hide would find its set already current and show
  // nothing.
  _currentBtnType = LobbyBtnType::Default;
}

void LobbyUIController::ShowOrHidePacks(bool show, float duration) {
  // Looked up on each call until it is found, since the packs may not exist yet when Inject first
  // calls Show.
  if (!_subjectPackScroll) _subjectPackScroll = GetComponentInChildren<::SubjectPackScroll>(Inactive::Include);
  if (_subjectPackScroll) _subjectPackScroll->ShowOrHide(show, duration);
}

void LobbyUIController::HideToItsSide(LobbyHUDButton& button, float duration) const {
  const Transform& rect = button.GetTransform();
  // Half the bar's width plus the button's whole width: a bar of 1920 and a button of 200 give 960
  // + 200 = 1160, so the button goes to x = 1160 or -1160 at its present height. A button with
  // `None` is given the left side too, but its Hide ignores the position.
  const float beyondEdge = GetTransform().Size().x / 2 + rect.Size().x;
  button.Hide({button.HideType() == LobbyHideType::Right ? beyondEdge : -beyondEdge, rect.LocalPosition().y}, duration);
}

void LobbyUIController::AddLobbyHUDButton(const Ref<LobbyHUDButton>& button) {
  if (!button) return;
  AppCommonUtils::TryAdd(_lobbyButtons, button);
  // A new button counts as shown and would stand over the open popup; a duration of 0 takes it
  // away without a visible slide.
  if (!_uiStack.empty()) HideToItsSide(*button, 0);
}

void LobbyUIController::UpdateLayoutGroupBtnPos() {
  UpdateInitPos([](const LobbyHUDButton&) { return true; });
}

void LobbyUIController::UpdateMissionGameBtnPos() {
  Scheduler::AfterFrames(1, {this, [this] {
                               UpdateInitPos([](const LobbyHUDButton& button) {
                                 const LobbyBtnTutorialType gate = button.GetLobbyBtnTutorialType();
                                 return gate == LobbyBtnTutorialType::EventBtn ||
                                        gate == LobbyBtnTutorialType::MissionGameBtn;
                               });
                             }});
}

// `wanted` is a plain function pointer, so the lambdas passed here cannot capture anything.
void LobbyUIController::UpdateInitPos(bool (*wanted)(const LobbyHUDButton&)) {
  // The places are read from the layout, so it settles first.
  Layout::Flush();
  for (const auto& button : _lobbyButtons) {
    // A button slid away stands off its place, which it must not take for its own.
    const bool isInPlace = button && (button->IsShowed() || button->HideType() == LobbyHideType::None);
    // A button with `None` only fades, so its place can be read even while it is hidden.
    if (isInPlace && wanted(*button)) button->UpdateInitPos();
  }
}

void LobbyUIController::SetupGraphicRaycasterEnable(bool enable) {
  GetObject().GetOrAddComponent<CanvasGroup>()->SetBlocksRaycasts(enable);
}

// Switches the whole root and leaves the stack alone, so keys pushed or popped meanwhile still
// count.
void LobbyUIController::EnableHubRootForTutorialStory(bool enable) { _hubRoot->SetActive(enable); }

void LobbyUIController::OnUpdate() {
  // For testers: "a" works the upgrade marks out again, as a new lobby would.
  if (Configs::Current().EnableDebugGUI && Input::WasTyped("a")) RefreshUpgradeDots();
  // One frame that is not idle starts the count over, so the ten seconds must be unbroken.
  _idleSeconds = IsBeginnerIdle() ? _idleSeconds + FrameTime::Delta() : 0;
  if (_idleSeconds < IdleHintSeconds) return;
  // Without this the hint would start again on every further idle frame.
  _idleSeconds = 0;
  StartNavigationHint();
}

void LobbyUIController::Test_Push(LobbyBtnType set) {
  if (Configs::Current().EnableDebugGUI) Push(ToText(GetCount()), set);
}

void LobbyUIController::Test_Pop() {
  // `back()` needs at least one key, hence the check for an empty stack.
  if (Configs::Current().EnableDebugGUI && !_uiStack.empty()) Pop(_uiStack.Keys().back());
}
