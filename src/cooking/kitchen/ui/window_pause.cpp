/*
 * Runs the kitchen's pause window, dresses it for the current city and region, and handles the
 * button that opens it. Pausing hangs on the window's own events, not on Show: the appear event
 * pauses the kitchen and writes the texts, and the hide event or a disable lets it go. The window
 * gives way by itself when a booster is activated, or when a result window appears while it is on
 * top.
 */
#include "cooking/kitchen/ui/window_pause.h"

#include "base/format.h"
#include "cooking/kitchen/mechanics/button_in_game_booster.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(Container_Pause_Window);
REGISTER_COMPONENT(Container_Region);
REGISTER_COMPONENT(Window_Pause);
REGISTER_COMPONENT(Button_Kitchen_Pause);

namespace {

/// Result windows take the place of the pause window when it is on top.
bool IsResultWindow(WindowType type) {
  using enum WindowType;
  return type == WinWindow || type == LoseWindow || type == LoseByTimeWindow || type == LoseByVisitorsWindow ||
         type == Window_Replay;
}

}  // namespace

void Container_Pause_Window::Describe(Fields& f) {
  f("BackgroundLeft", BackgroundLeft);
  f("BackgroundRight", BackgroundRight);
  f("DecorationsFront", DecorationsFront);
}

// The collection answers with a pointer that is null for a region without an entry. Turning it
// into an empty Ref leaves callers a single kind of "none" to test.
Ref<SceneObject> Container_Region::GetForRegion(const RegionId& region) const {
  const Ref<SceneObject>* item = Items.GetItem(region);
  return item ? *item : nullptr;
}

void Container_Region::SelectForRegion(const RegionId& region) const {
  Items.FilterItems(region.CityName(), region.RegionIndex());
}

void Window_Pause::Describe(Fields& f) {
  f("BackButtonText", BackButtonText);
  f("BackgroundLeft", BackgroundLeft);
  f("BackgroundRight", BackgroundRight);
  f("FrontDecorations", FrontDecorations);
  f("LevelText", LevelText);
  f("Boosters", Boosters);
}

void Window_Pause::DescribeOperations(Operations& op) {
  op("OnMainMenuButtonPressed", &Window_Pause::OnMainMenuButtonPressed);
  op("OnResumeButtonPressed", &Window_Pause::OnResumeButtonPressed);
  op("ShowDetailPopup", &Window_Pause::ShowDetailPopup);
}

void Window_Pause::OnEnable() {
  EventManager::Subscribe(this, &Window_Pause::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Pause::OnWindowHide);
  EventManager::Subscribe(this, &Window_Pause::OnBoosterStateChange);
}

void Window_Pause::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Pause::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Pause::OnWindowHide);
  EventManager::Unsubscribe(this, &Window_Pause::OnBoosterStateChange);
  // Lets the kitchen go even if the window is disabled without a hide event. The controller may
  // already be gone, hence the test.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Pause::ReloadWindow() {
  if (!Starter_Kitchen::Instance()) return;
  // A city without pictures of its own keeps those of the template.
  const std::string path = "cooking/windows/pause/Window_Pause_" + Controller_Level::Instance()->CurCityName();
  if (Resources::Exists(path)) SetupBackground(Resources::Load<SceneObject>(path));
}

// Walks from the city's content to the region's object and on to its container. A gap at any step
// ends in the same log message, and since nothing has been changed by then, the present backdrop
// stays whole.
void Window_Pause::SetupBackground(const Ref<SceneObject>& content) {
  const RegionId region = Controller_Level::Instance()->CurRegionId();
  const Ref<Container_Region> regions = content ? content->GetComponent<Container_Region>() : nullptr;
  const Ref<SceneObject> regionObject = regions ? regions->GetForRegion(region) : nullptr;
  const Ref<Container_Pause_Window> container =
      regionObject ? regionObject->GetComponent<Container_Pause_Window>() : nullptr;
  if (!container)
    return Log::TraceErrorFormat(Tag_Cooking_Log::Window, "Window_Pause: Can't find background for '{0}'",
                                 Controller_Level::Instance()->CurRegionId());
  for (const auto& [mine, theirs] :
       {std::pair(BackgroundLeft, container->BackgroundLeft), std::pair(BackgroundRight, container->BackgroundRight)}) {
    // The sides are handled apart: if one picture is missing here or in the content, that side
    // stays as it was and the other is still replaced.
    if (!mine || !theirs) continue;
    mine->GetTransform().SetAnchoredPosition(theirs->GetTransform().AnchoredPosition());
    mine->GetTransform().SetSize(theirs->GetTransform().Size());
    mine->SetSprite(theirs->GetSprite());
    mine->SetEnabled(true);
  }
  if (!FrontDecorations) return;
  // Decorations of the last region go first, or they would pile up with each reload. If the new
  // region has none, the front is left empty.
  for (const Ref<SceneObject>& decoration : _decorations) {
    if (decoration) decoration->Destroy();
  }
  _decorations.clear();
  // A copy is placed in the window and remembered, so the cleanup above destroys copies and not
  // the loaded content.
  if (container->DecorationsFront) _decorations.push_back(Instantiate(container->DecorationsFront, FrontDecorations));
}

void Window_Pause::Show(bool manually) {
  // Set before the window is shown, because OnWindowAppear reads it to decide whether to report
  // the placement.
  _manually = manually;
  if (manually) {
    Controller().Show();
  } else {
    Controller().ForceShow();
  }
  // The boosters that can be had come first, each group in the template's order.
  for (const Ref<Button_In_Game_Booster>& booster : Boosters) {
    if (!booster) continue;
    // Init runs on all the buttons in this pass, before the second pass asks whether they are
    // locked.
    booster->Init();
    booster->GetTransform().SetAsLastSibling();
  }
  // Moving the locked ones to the end in list order keeps both groups sorted. With A and C locked,
  // A B C D becomes B D A C.
  for (const Ref<Button_In_Game_Booster>& booster : Boosters) {
    if (booster && booster->IsLocked()) booster->GetTransform().SetAsLastSibling();
  }
}

void Window_Pause::OnWindowAppear(const Window_Appear& e) {
  if (IsOwn(e.Window)) {
    Controller_Pause::Instance()->PauseBy(this);
    WriteTexts();
    if (_manually) Controller_Statistics::Instance()->EmitPlacement("pause_menu");
    Controller_Tutorial::Instance()->EmitEvent("show_window", "pause_window");
    return;
  }
  // The pause window closes just when it is the current window; with another window on top of it,
  // it is left alone.
  if (e.Window && IsResultWindow(e.Window->Type) && Manager_Window::Instance().CurrentWindow() &&
      IsOwn(Manager_Window::Instance().CurrentWindow())) {
    Controller().ForceHide();
  }
}

// The challenge test comes first and wins over the branch test. A branch level is counted from its
// index, which starts at zero, so index 4 is shown as 5; other levels show their number unchanged.
std::string Window_Pause::LevelName(const LevelId& level) {
  if (level.IsGrindLevel()) return AppUtils::TermFormat("region_challenge");
  return AppUtils::TermFormat("level", level.IsBranchLevel() ? level.LevelIndex() + 1 : level.LevelNumber());
}

// Returns a localization key, not the text; WriteTexts translates it. The order matters for a
// level that passes both tests: it gets the event label.
const char* Window_Pause::BackButtonTerm(const LevelId& level) {
  if (level.IsExtraMapLevel()) return "KitchenUI.Window_Pause.BackButtonEvent";
  if (level.IsFoodCourtLevel()) return "KitchenUI.Window_Pause.BackButtonFoodCourt";
  return "KitchenUI.Window_Pause.MainMenuButton";
}

// Runs at each appearance, since the level may differ from one opening to the next. Either label
// may be missing from the layout.
void Window_Pause::WriteTexts() const {
  const LevelId& level = Controller_Level::Instance()->CurLevelId();
  if (LevelText) LevelText->SetText(LevelName(level));
  if (BackButtonText) BackButtonText->SetText(Controller_Locale::Trans(BackButtonTerm(level)));
}

void Window_Pause::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->UnpauseBy(this);
  Controller_Statistics::Instance()->CloseWindow_Pause();
}

void Window_Pause::OnBoosterStateChange(const Booster_StateChange& e) {
  // An activated booster needs a running kitchen. Hiding leads to the window's hide event, which
  // releases the pause; a deactivation changes nothing here.
  if (e.Activated) Controller().Hide();
}

void Window_Pause::OnMainMenuButtonPressed() {
  Sound::Play(AudioEvent::MenuClick);
  // The window does not hide itself here; what follows is up to the kitchen.
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->LeaveLevel(false);
}

void Window_Pause::OnResumeButtonPressed() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Pause::ShowDetailPopup() {
  Sound::Play(AudioEvent::MenuClick);
  // The lobby's list of boosters has no view controller over a kitchen; the kitchen keeps a list of its own.
  Manager_Window::Instance().ShowWindow<Window_Help_Info>(
      {this, [](Window_Help_Info& window) { window.Show(HelpType::Boosters); }});
}

void Button_Kitchen_Pause::OnEnable() {
  // If the field was not filled in, the button is looked for on this component's own object.
  if (!_button) _button = GetComponent<Button>();
  if (_button) _button->OnClick.Add(this, &Button_Kitchen_Pause::OnClick);
}

void Button_Kitchen_Pause::OnDisable() {
  // Pairs with the Add in OnEnable; without it, enabling the object again would register the
  // handler once more.
  if (_button) _button->OnClick.Remove(this, &Button_Kitchen_Pause::OnClick);
}

void Button_Kitchen_Pause::OnClick() {
  if (Starter_Kitchen::Instance()) Starter_Kitchen::Instance()->OpenWindow_Pause(true);
}
