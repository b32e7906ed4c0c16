#include "cooking/ui/social/window_login.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Window_Login);

void Window_Login::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton);
  f("SpoonsCount", _spoonsCount);
  f("GoldCount", _goldCount);
  f("MainHeader", _mainHeader);
  f("SwappedHeader", _swappedHeader);
}

void Window_Login::OnWake() {
  if (!_confirmButton || !_spoonsCount || !_goldCount || !_mainHeader || !_swappedHeader) {
    Log::TraceError(Tag_Cooking_Log::Window, this, "Window_Login: Wrong description!");
  }
  if (_confirmButton) _confirmButton->OnClick.Add(this, &Window_Login::OnConfirm);
}

void Window_Login::OnEnable() {
  // Once for the window's life: a window shown again keeps its one subscription.
  if (std::exchange(_subscribed, true)) return;
  EventManager::Subscribe(this, &Window_Login::OnWindowHide);
}

void Window_Login::OnDestroy() { EventManager::Unsubscribe(this, &Window_Login::OnWindowHide); }

void Window_Login::Show(Action<bool> onAnswer) {
  _onAnswer = std::move(onAnswer);
  _confirmed = false;
  Controller().Show();
  const auto& defs = Controller_Defs::Instance();
  const PriceInfo reward = defs && defs->HasDefs() ? defs->Common().LoginReward.Price : PriceInfo{};
  // A kind the gift does not hold is not shown as "x0".
  for (const auto& [count, amount] : {std::pair{_spoonsCount, reward.Real}, {_goldCount, reward.Gold}}) {
    if (!count) continue;
    count->SetText(Format("x{0}", amount));
    count->GetTransform().Parent()->GetObject().SetActive(amount > 0);
  }
  // The Japanese texts read better under the other header.
  const auto& locale = Controller_Locale::Instance();
  const bool swapped = locale && locale->CurrentLocale() == SystemLanguage::Japanese;
  if (_mainHeader) _mainHeader->SetActive(!swapped);
  if (_swappedHeader) _swappedHeader->SetActive(swapped);
  Controller_Progress::Instance()->SetIsLoginAppear(true);
}

void Window_Login::OnConfirm() {
  Sound::Play(AudioEvent::MenuClick);
  _confirmed = true;
  Controller().Hide();
  Answer(true);
}

void Window_Login::OnWindowHide(const Window_Hide& e) {
  // The back key and the background close it too, and the caller still waits for its answer.
  if (IsOwn(e.Window)) Answer(_confirmed);
}

void Window_Login::Answer(bool confirmed) {
  const Action<bool> answer = std::exchange(_onAnswer, {});
  if (answer) answer(confirmed);
}
