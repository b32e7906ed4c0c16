#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "engine/scene/component.h"

class ScrollView;
class Text;

/// What the lobby's event column asks of a feature about its button. A part left empty is not asked.
struct EventEntry {
  /// The button shows only while this holds.
  bool (*IsLive)() = nullptr;
  /// The timer counts down to it; none hides the timer.
  std::optional<DateTime> (*EndsAt)() = nullptr;
  /// Writes the time left, for a feature whose timer has a form of its own; else the column's two units.
  std::string (*TimerText)(TimeSpan left) = nullptr;
  /// 0 hides the badge.
  int (*Badge)() = nullptr;
  /// A tap.
  void (*Open)() = nullptr;
  /// Once, when a timer that this button showed runs out while the button stays live.
  void (*TimeUp)() = nullptr;
};

/// Puts a feature's button into the column, beside the feature's own code:
/// `const EventColumnEntry CookAd{"CookAd", {.IsLive = &IsGiftLive, .Open = &OpenGifts}};`
/// The button itself is a template in content/lobby/hud/events/ that names the same entry.
struct EventColumnEntry {
  EventColumnEntry(std::string_view key, EventEntry entry);

  static const EventEntry* Find(std::string_view key);
};

/// One button of the column: a feature's entry with its timer and badge.
class EventButton final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows it while its entry is live, and brings its timer and badge up to date.
  void Refresh();
  int Order() const { return _order; }
  const std::string& Entry() const { return _entry; }

 private:
  void OnWake() override;
  void OnTapped();

  std::string _entry;
  int _order = 0;
  Ref<SceneObject> _timer;
  Ref<Text> _timerText;
  Ref<SceneObject> _badge;
  Ref<Text> _badgeText;
  const EventEntry* _found = nullptr;
  bool _timing = false;
};

/// The lobby's column of event buttons. It makes a button of every template in content/lobby/hud/events/, in their
/// order, and shows only those whose feature is live. In a view, the view is as tall as the live buttons up to
/// `MostHeight` and scrolls the rest, so that a busy day stays at the screen's edge and an empty one catches no tap.
/// A column that scrolls says so: an arrow at each end with more beyond it, whose tap brings the next button wholly
/// into view, and a scroll bar.
class EventColumn final : public Component {
 public:
  static constexpr std::string_view Folder = "lobby/hud/events";

  void Describe(Fields& f) override;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void FitView();
  void ShowIndicators();
  /// Brings the first button that is not wholly in view, above or below, into view.
  void Reveal(bool below);

  Ref<Transform> _view;
  float _mostHeight = 0;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _up;
  Ref<SceneObject> _down;
  Ref<SceneObject> _bar;
  std::vector<Ref<EventButton>> _buttons;
  float _untilRefresh = 0;
};
