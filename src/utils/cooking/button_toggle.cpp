/*
 * Flips State on a click, shows the matching object, then tells the listeners and plays the sound.
 * Showing needs both objects, so while either is missing a task tries again frame by frame.
 */
#include "utils/cooking/button_toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Button_Toggle);

void Button_Toggle::Describe(Fields& f) {
  f("State", State);
  f("OnSprite", OnSprite);
  f("OffSprite", OffSprite);
  f("OnChanged", OnChanged);
}

void Button_Toggle::OnWake() {
  const auto button = GetComponent<Button>();
  if (!button) return Log::TraceError(Tag_Cooking_Log::UI, this, "Button_Toggle: Can't find button component!");
  button->OnClick.Add(this, &Button_Toggle::OnClicked);
  OnStateChanged();
}

void Button_Toggle::OnClicked() {
  ChangeState(!State);
  OnChanged();
  Sound::Play(AudioEvent::Button_ToggleClick);
}

void Button_Toggle::ChangeState(bool state) {
  State = state;
  OnStateChanged();
}

void Button_Toggle::OnStateChanged() {
  // Drops an older retry, so its count of frames starts afresh with each change.
  _retry.Cancel();
  if (!TryShowState()) _retry = RetryShowingState();
}

bool Button_Toggle::TryShowState() {
  if (!OnSprite || !OffSprite) return false;
  OnSprite->SetActive(State);
  OffSprite->SetActive(!State);
  return true;
}

Task<> Button_Toggle::RetryShowingState() {
  for (int i = 0; i < MaxCheckCount; ++i) {
    co_await Wait::NextFrame();
    // Reads State at this moment, so a late success shows the latest value.
    if (TryShowState()) break;
  }
}
