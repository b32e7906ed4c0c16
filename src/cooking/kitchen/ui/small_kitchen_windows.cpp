/*
 * Four pop-up windows of the kitchen, each holding a pause under its own name while it is up.
 * Their buttons do little more than hide the window. The consequence waits for `Window_Hide`,
 * filtered by `IsOwn`: a stored action runs, the kitchen opens, a lesson starts, or the level is
 * lost. The pause is released there and again when the component is destroyed or disabled, so a
 * window that goes away without hiding does not leave the kitchen frozen.
 */
#include "cooking/kitchen/ui/small_kitchen_windows.h"

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/kitchen/ui/window_leave_marathon.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/kitchen_visitor_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/level_id.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Tournament_First_Lose);
REGISTER_COMPONENT(Window_Start_Grind);
REGISTER_COMPONENT(Window_Like_Tutorial);
REGISTER_COMPONENT(Window_Booster_Tutor);

void Window_Tournament_First_Lose::Describe(Fields& f) { f("OkButton", OkButton); }

void Window_Tournament_First_Lose::OnStart() {
  // Subscribed before the button check, so a window without its button still runs its action and
  // releases its pause when something else hides it.
  EventManager::Subscribe(this, &Window_Tournament_First_Lose::OnWindowHide);
  if (!OkButton) {
    Log::TraceError(Tag_Cooking_Log::Tournaments, this, "Window_Tournament_First_Lose: Wrong description!");
    return;
  }
  // Cleared first, so that a click runs this handler alone and none that was bound earlier.
  OkButton->OnClick.Clear();
  OkButton->OnClick.Add(this, [this] {
    Sound::Play(AudioEvent::MenuClick);
    if (const auto& tournament = Controller_Tournament::Instance())
      tournament->ApplyFirstLose(tournament->GetCurrentTournamentName());
    Controller().Hide();
  });
}

void Window_Tournament_First_Lose::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Tournament_First_Lose::OnWindowHide);
  // The pause controller may already be gone during teardown, hence the check that the other
  // handlers do without.
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Tournament_First_Lose::Show(Action<> onHide) {
  _hideAction = std::move(onHide);
  Controller_Pause::Instance()->PauseBy(this);
  Controller().Show();
}

void Window_Tournament_First_Lose::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  // The exchange empties the field before the call: the action runs at most once, and an action
  // that calls `Show` again does not have its new callback wiped. It also runs before `UnpauseBy`,
  // so whatever it opens starts while this pause still holds.
  if (const Action<> action = std::exchange(_hideAction, {})) action();
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) kitchen->StopAllSounds();
  Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Start_Grind::Close() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Start_Grind::OnStart() {
  // There is no `Show` here: the pause begins as soon as the component starts and lasts until the
  // window's own hide.
  Controller_Pause::Instance()->PauseBy(this);
  EventManager::Subscribe(this, &Window_Start_Grind::OnWindowHide);
}

void Window_Start_Grind::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Start_Grind::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Start_Grind::OnWindowHide(const Window_Hide& e) {
  // Only its own closing opens the kitchen; another window that closes meanwhile must not start the level twice.
  if (!IsOwn(e.Window)) return;
  // Lifted before the event, so listeners of `Kitchen_Open` no longer run under this window's
  // pause.
  Controller_Pause::Instance()->UnpauseBy(this);
  // The chef card's ingredient watcher reads the level from the opening, as it does when no window waits.
  EventManager::Fire(Kitchen_Open{Controller_Level::Instance()->CurLevelId()});
}

void Window_Like_Tutorial::Show(std::string tutorialName) {
  // Kept until the window hides, since `OnWindowHide` is what passes it to the tutorial
  // controller.
  _tutorialName = std::move(tutorialName);
  Controller().Show();
}

void Window_Like_Tutorial::Close() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
}

void Window_Like_Tutorial::OnEnable() {
  EventManager::Subscribe(this, &Window_Like_Tutorial::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Like_Tutorial::OnWindowHide);
}

void Window_Like_Tutorial::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Like_Tutorial::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Like_Tutorial::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Like_Tutorial::OnWindowAppear(const Window_Appear& e) {
  // Pausing waits for the window to appear, not for the call to `Show`.
  if (IsOwn(e.Window)) Controller_Pause::Instance()->PauseBy(this);
}

void Window_Like_Tutorial::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  // This window's pause goes first, so the tutorial does not begin underneath it.
  Controller_Pause::Instance()->UnpauseBy(this);
  Controller_Tutorial::Instance()->TryBeginTutorial(_tutorialName, 0);
}

void Window_Booster_Tutor::Describe(Fields& f) {
  f("BoosterImage", BoosterImage).Required();
  f("BoosterInfoTxt", BoosterInfoTxt).Required();
  f("UseButton", UseButton).Required();
}

// Bound once on waking, unlike the event subscriptions. Bound in `OnEnable`, the handler would be
// added again at every enabling and one click could try to use the booster twice.
void Window_Booster_Tutor::OnWake() { UseButton->OnClick.Add(this, &Window_Booster_Tutor::OnUse); }

void Window_Booster_Tutor::OnEnable() {
  EventManager::Subscribe(this, &Window_Booster_Tutor::OnWindowAppear);
  EventManager::Subscribe(this, &Window_Booster_Tutor::OnWindowHide);
}

void Window_Booster_Tutor::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Booster_Tutor::OnWindowAppear);
  EventManager::Unsubscribe(this, &Window_Booster_Tutor::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Booster_Tutor::Show(BoosterName booster, float delay) {
  _boosterName = booster;
  const Sprite sprite = Controller_Sprite_Setup::Instance()->GetBoosterSprite(booster, true);
  BoosterImage->SetSprite(sprite);
  // Without a sprite the image is switched off, so no empty picture is drawn.
  BoosterImage->SetEnabled(static_cast<bool>(sprite));
  // The same window can be shown again; a flag left from an earlier use would make a later decline
  // pass for a rescue.
  _boosterUsed = false;
  // The name is translated first and then put into the sentence: for `NotOvercook` the key is
  // "KitchenUI.Window_Booster_Tutor.Boosters.NotOvercook".
  BoosterInfoTxt->SetText(
      Controller_Locale::TransFormat(TEXT_INFO_ID, Controller_Locale::Trans(BOOSTER_NAME_ID + EnumName(booster))));
  // The kitchen winds down until the window shows, and then holds still behind it.
  if (delay <= 0) Controller_Pause::Instance()->PauseBy(this);
  Controller().DelayedShow(delay);
}

void Window_Booster_Tutor::OnWindowAppear(const Window_Appear& e) {
  // Covers a delayed show, where `Show` has not paused: with a delay of 2 the pause starts here,
  // with 0 it is already held by the same owner.
  if (IsOwn(e.Window)) Controller_Pause::Instance()->PauseBy(this);
}

void Window_Booster_Tutor::OnUse() {
  Sound::Play(AudioEvent::MenuClick);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // Only a booster that really started saves the level; otherwise closing is a decline, or the level would stay
  // finished with nothing on the screen to end it.
  _boosterUsed = kitchen && kitchen->UseBoosterInTutorWindow(_boosterName);
  // Hidden only after `_boosterUsed` is set, because `OnWindowHide` reads the flag to tell a
  // rescue from a decline.
  Controller().Hide();
}

void Window_Booster_Tutor::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  Controller_Pause::Instance()->UnpauseBy(this);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (_boosterUsed || !kitchen) return;
  const LevelId& level = Controller_Level::Instance()->CurLevelId();
  // One true condition is enough for the decline to go through `LoseExtraLevelByBoosterDecline`.
  // An ordinary level with neither a marathon nor a tournament warning to show goes straight to
  // `FinishLevel`.
  const bool warn = level.IsExtraContentLevel() || level.IsExtraMapLevel() || Window_Leave_Marathon::CanShowWindow() ||
                    Window_Leave_Tournament::CanShowWindow(false);
  if (warn) return kitchen->LoseExtraLevelByBoosterDecline(false);
  kitchen->FinishLevel();
}
