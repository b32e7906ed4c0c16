/*
 * Keeps one button in the lobby's event column for each themed pack on sale. Setup compares the
 * running sales with the buttons it holds, matching them by sale name: it updates known ones,
 * creates missing ones and destroys those whose sale has ended. It runs on enabling, after
 * purchases and sale changes, and on each update while the time is not yet available. The buttons
 * then follow their own timer events and open the pack's preview when tapped.
 */
#include "lobby/features/offers/subject_pack_scroll.h"

#include <algorithm>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"

REGISTER_COMPONENT(SubjectPackButton);
REGISTER_COMPONENT(SubjectPackScroll);

namespace {

std::vector<const SaleConfig::BundleSaleInfo*> RunningPacks() {
  const auto& sale = Controller_Sale::Instance();
  // Without a sale controller the list is empty, which also keeps the column's entry hidden.
  return sale ? sale->GetActivelySubjectBundle() : std::vector<const SaleConfig::BundleSaleInfo*>{};
}

// The scroll takes the column's place of the themed packs, shown while one runs.
const EventColumnEntry SubjectPackEntry{"SubjectPack", {.IsLive = [] { return !RunningPacks().empty(); }}};

}  // namespace

void SubjectPackButton::Describe(Fields& f) {
  f("Timer", _timer).Required();
  f("TimerHolder", _timerHolder);
  f("Icon", _icon).Required();
}

void SubjectPackButton::OnWake() {
  _button = GetComponent<Button>();
  _canvasGroup = GetComponent<CanvasGroup>();
  if (_button) _button->OnClick.Add(this, &SubjectPackButton::OnTapped);
}

void SubjectPackButton::OnEnable() { EventManager::Subscribe(this, &SubjectPackButton::OnTimerChanged); }
void SubjectPackButton::OnDisable() { EventManager::Unsubscribe(this, &SubjectPackButton::OnTimerChanged); }

void SubjectPackButton::SetupConfig(const SaleConfig::BundleSaleInfo* info) {
  if (!info) {
    GetObject().SetActive(false);
    return;
  }
  // Another sale may happen to stand at the same minute; the reset makes its first timer event
  // write the text anyway.
  if (info->Name != _saleInfo.Name) _lastMinutes = -1;
  // The record is copied, so the button does not depend on the config's own one after this call.
  _saleInfo = *info;
  // Without an icon for the purchase, the picture already there stays.
  if (const Sprite sprite = AtlasConfig::Instance().GetSubjectPackIcon(info->Purchase)) _icon->SetSprite(sprite);
  GetObject().SetActive(true);
}

void SubjectPackButton::OnTimerChanged(const SaleBundle_TimerChanged& e) {
  // Every button hears the timers of all sales and picks out its own by name.
  if (e.Name != _saleInfo.Name) return;
  const int minutes = e.Timer.Span.Minutes();
  // The text is rewritten only when the minute changes, not on each timer event.
  if (minutes == _lastMinutes) return;
  _lastMinutes = minutes;
  if (_timerHolder) _timerHolder->SetActive(true);
  _timer->SetText(e.Timer.PrettyShortWithDays());
}

void SubjectPackButton::OnTapped() {
  const auto& purchases = Controller_Purchases::Instance();
  // An unknown purchase has no preview to open, so the tap does nothing, not even a sound.
  if (!purchases || !purchases->GetPurchaseByName(_saleInfo.Purchase, true)) return;
  LobbyClicks::PlaySound();
  ContentPreviewPopup::ShowForPurchase(_saleInfo.Purchase);
}

void SubjectPackButton::Fade(float alpha, float duration) {
  if (!_canvasGroup) return;
  // An earlier fade still running would pull the alpha towards its own target.
  Tween::KillOn(_canvasGroup);
  // Unscaled, so the fade goes on even while game time is slowed or stopped.
  Tween::Fade(_canvasGroup, alpha, duration).SetUnscaled();
}

void SubjectPackScroll::Describe(Fields& f) {
  f("ContentRoot", _contentRoot).Required();
  f("Template", _template).Required();
}

void SubjectPackScroll::OnEnable() {
  EventManager::Subscribe(this, &SubjectPackScroll::OnPurchaseSuccess);
  EventManager::Subscribe(this, &SubjectPackScroll::OnSaleBundleChanged);
  // Events sent while the scroll was disabled were missed, so the list is brought up to date here.
  Setup();
}

void SubjectPackScroll::OnDisable() {
  EventManager::Unsubscribe(this, &SubjectPackScroll::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &SubjectPackScroll::OnSaleBundleChanged);
}

void SubjectPackScroll::OnPurchaseSuccess(const Purchase_Success&) { Setup(); }
void SubjectPackScroll::OnSaleBundleChanged(const SaleBundle_StateChanged&) { Setup(); }

void SubjectPackScroll::OnUpdate() {
  if (_waitingForTime) Setup();
}

void SubjectPackScroll::ShowOrHide(bool show, float duration) {
  // Remembered for Setup, which hides buttons created while the scroll is hidden.
  _shown = show;
  for (const auto& pack : _currentPacks) {
    if (!pack.Go) continue;
    show ? pack.Go->Show(duration) : pack.Go->Hide(duration);
  }
}

void SubjectPackScroll::Setup() {
  const auto& time = Controller_Time::Instance();
  // Sales are not read before the time is available, as an early list could remove buttons
  // wrongly; OnUpdate tries again.
  _waitingForTime = !time || !time->IsAvailable();
  if (_waitingForTime) return;

  const auto running = RunningPacks();
  for (const auto* info : running) {
    const auto known = std::ranges::find(_currentPacks, info->Name, &SubjectPack::SaleName);
    if (known != _currentPacks.end()) {
      // A reloaded config gives new records under the same names; the button follows the new one.
      if (known->Go) known->Go->SetupConfig(info);
      continue;
    }
    const Ref<SubjectPackButton> button = Instantiate(_template, _contentRoot);
    button->SetupConfig(info);
    // A duration of zero, so that the new button does not fade out in sight.
    if (!_shown) button->Hide(0);
    _currentPacks.push_back({button, info->Name});
  }
  // Runs backwards so that erasing does not shift entries still to be visited: with A, B, C held
  // and B ended, B goes at index 1, C moves into its place, and A at 0 is next.
  for (size_t i = _currentPacks.size(); i-- > 0;) {
    const std::string& name = _currentPacks[i].SaleName;
    const bool listed = std::ranges::any_of(running, [&](const auto* info) { return info->Name == name; });
    // Entries that pass have both a running sale and a button, so the loop below can use `Go`
    // unchecked.
    if (listed && _currentPacks[i].Go) continue;
    if (_currentPacks[i].Go) _currentPacks[i].Go->GetObject().Destroy();
    _currentPacks.erase(_currentPacks.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = 0; i < _currentPacks.size(); ++i) {
    // The order on screen follows the list, so new packs come after those already shown.
    _currentPacks[i].Go->GetTransform().SetSiblingIndex(static_cast<int>(i));
  }
  Layout::Rebuild(*_contentRoot);
}
