#include "lobby/ui/hud/event_column.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/frame_time.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/ui/window_events/start_window_budget.h"
#include "engine/content/content_files.h"
#include "engine/content/resources.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "framework/log/debug.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/shop/shop_messages.h"
#include "utils/lobby/duration_text.h"

REGISTER_COMPONENT(EventButton);
REGISTER_COMPONENT(EventColumn);

namespace {

// Registrations are made before main, so they live in a function-local map that no test resets.
std::map<std::string, EventEntry, std::less<>>& Entries() {
  static std::map<std::string, EventEntry, std::less<>> entries;
  return entries;
}

/// Twice a second is enough for a timer of seconds, and spares the frames.
constexpr float RefreshSeconds = 0.5f;

}  // namespace

EventColumnEntry::EventColumnEntry(std::string_view key, EventEntry entry) { Entries()[std::string(key)] = entry; }

const EventEntry* EventColumnEntry::Find(std::string_view key) {
  const auto found = Entries().find(key);
  return found == Entries().end() ? nullptr : &found->second;
}

void EventButton::Describe(Fields& f) {
  f("Entry", _entry).Required();
  f("Order", _order);
  f("Timer", _timer);
  f("TimerText", _timerText);
  f("Badge", _badge);
  f("BadgeText", _badgeText);
}

void EventButton::OnWake() {
  _found = EventColumnEntry::Find(_entry);
  if (!_found) Debug::LogErrorFormat("The event column has no entry \"{0}\"", _entry);
  if (const auto button = GetObject().GetComponent<Button>()) button->OnClick.Add(this, &EventButton::OnTapped);
}

void EventButton::Refresh() {
  const bool isLive = _found && (!_found->IsLive || _found->IsLive());
  GetObject().SetActive(isLive);
  if (!isLive) {
    _timing = false;
    return;
  }

  const std::optional<DateTime> end = _found->EndsAt ? _found->EndsAt() : std::nullopt;
  const double left = end ? (*end - Clock::Now()).TotalSeconds() : 0;
  if (_timer) _timer->SetActive(left >= 1);
  if (_timing && left < 1 && _found->TimeUp) _found->TimeUp();
  _timing = left >= 1;
  if (_timerText && left >= 1) {
    _timerText->SetText(_found->TimerText ? _found->TimerText(*end - Clock::Now())
                                          : AppUtils::GetTwoDuration_Sec(static_cast<float>(left)));
  }

  // A start window that waited for a later visit marks its button until it is tapped.
  int count = _found->Badge ? _found->Badge() : 0;
  if (count == 0 && StartWindowBudget::Waits(_entry)) count = 1;
  if (_badge) _badge->SetActive(count > 0);
  if (_badgeText && count > 0) _badgeText->SetText(ToText(count));
}

void EventButton::OnTapped() {
  StartWindowBudget::Clear(_entry);
  if (_found && _found->Open) _found->Open();
}

void EventColumn::Describe(Fields& f) {
  f("View", _view);
  f("MostHeight", _mostHeight);
  f("Scroll", _scroll);
  f("Up", _up);
  f("Down", _down);
  f("Bar", _bar);
}

void EventColumn::OnWake() {
  for (const std::string& file : ContentFiles::List(Folder, ".xml")) {
    const std::string path = file.substr(0, file.size() - 4);
    const auto original = Resources::Load<EventButton>(path);
    if (!original) {
      Debug::LogErrorFormat("{0} is not an event button", file);
      continue;
    }
    _buttons.push_back(Instantiate(original, Ref<Transform>(&GetTransform())));
  }
  std::ranges::stable_sort(_buttons, {}, &EventButton::Order);
  for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) _buttons[i]->GetTransform().SetSiblingIndex(i);
  for (const auto& button : _buttons) button->Refresh();
  FitView();
  if (const auto up = _up ? _up->GetComponent<Button>() : nullptr) up->OnClick.Add(this, [this] { Reveal(false); });
  if (const auto down = _down ? _down->GetComponent<Button>() : nullptr) {
    down->OnClick.Add(this, [this] { Reveal(true); });
  }
  // A purchase can open or close an offer's button; it is looked at again once the purchase has settled.
  Streams::AnyOf(MessageBroker::Receive<PurchasedMsg>().AsUnit(),
                 MessageBroker::Receive<PurchaseLobbyObjectMsg>().AsUnit())
      .DelayFrames(5)
      .Subscribe(this, [this] { _untilRefresh = 0; });
}

void EventColumn::OnUpdate() {
  ShowIndicators();
  _untilRefresh -= FrameTime::Delta();
  if (_untilRefresh > 0) return;
  _untilRefresh = RefreshSeconds;
  for (const auto& button : _buttons) {
    if (button) button->Refresh();
  }
  FitView();
}

void EventColumn::FitView() {
  if (!_view) return;
  // Others put buttons here too (an offer's icon), so every active child counts, not only the column's own.
  bool any = false;
  for (int i = 0; i < GetTransform().ChildCount() && !any; ++i)
    any = LayoutGroup::TakesPart(*GetTransform().GetChild(i));
  const float wanted = any ? Layout::Measure(GetTransform(), Axis::Vertical).Preferred : 0;
  const float height = _mostHeight > 0 ? std::min(wanted, _mostHeight) : wanted;
  if (_view->SizeDelta().y != height) _view->SetSizeDelta({_view->SizeDelta().x, height});
}

void EventColumn::ShowIndicators() {
  if (!_scroll) return;
  // A pixel or two of travel is rounding, not more buttons.
  const bool scrolls = _scroll->Travel(Axis::Vertical) > 2;
  const float position = scrolls ? _scroll->VerticalPosition() : 1;
  const float slack = scrolls ? 2 / _scroll->Travel(Axis::Vertical) : 0;
  if (_up) _up->SetActive(scrolls && position < 1 - slack);
  if (_down) _down->SetActive(scrolls && position > slack);
  if (_bar) _bar->SetActive(scrolls);
}

void EventColumn::Reveal(bool below) {
  if (!_scroll) return;
  std::vector<Ref<Transform>> shown;
  for (int i = 0; i < GetTransform().ChildCount(); ++i) {
    if (LayoutGroup::TakesPart(*GetTransform().GetChild(i))) shown.push_back(GetTransform().GetChild(i));
  }
  const float travel = GetTransform().WorldRect().height - _scroll->Viewport().WorldRect().height;
  if (shown.size() < 2 || travel <= 0) return;
  // By whole buttons, so that each stands where one stood before, its timer with it; a view left between two by a
  // drag goes to the next whole step.
  const float step = shown[0]->WorldRect().Max().y - shown[1]->WorldRect().Max().y;
  if (step <= 0) return;
  const float offset = (1 - _scroll->VerticalPosition()) * travel;
  const float steps = offset / step;
  const float target = (below ? std::floor(steps + 0.01f) + 1 : std::ceil(steps - 0.01f) - 1) * step;
  _scroll->SetVerticalPosition(1 - std::clamp(target, 0.f, travel) / travel);
}
