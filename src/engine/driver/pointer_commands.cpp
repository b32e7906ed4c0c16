// The script commands that play as a player does: through the same queue of events as the window's.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/json.h"
#include "base/math.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/driver/screen_survey.h"
#include "engine/driver/script.h"
#include "engine/input/event_system.h"
#include "engine/input/handlers.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/selectable.h"
#include "engine/views/ui_view.h"

namespace {

using Type = InputEvent::Type;

/// How long a target may take to come to rest and become usable.
constexpr float Patience = 1.5f;
/// How long a cover that is fading out may keep a target from the finger, on top of the patience.
constexpr float FadeLimit = 2;
constexpr float WaitLimit = 30;
constexpr int DragFrames = 15;
/// The finger rests this long before it lifts, so that a drag does not fling and what follows it catches up.
constexpr int RestFrames = 12;

std::optional<Vector2> ParsePixel(std::string_view text) {
  const std::vector<std::string_view> parts = Strings::SplitViews(text, ',');
  const auto x = parts.size() == 2 ? Strings::TryParseFloat(parts[0]) : std::nullopt;
  const auto y = parts.size() == 2 ? Strings::TryParseFloat(parts[1]) : std::nullopt;
  return x && y ? std::optional(Display::PixelToScreen({*x, *y})) : std::nullopt;
}

/// Where to press for a path, or why that cannot be done.
struct Aim {
  std::optional<Vector2> Point;
  bool IsUsable = false;
  std::string Fault;
  /// What is in the way is only a cover on its way out.
  bool IsUnderFadingCover = false;
};

bool IsFadingCover(const RaycastHit& hit) {
  return FindHandler<IFadingCover>(hit.Target.Get(), [](const IFadingCover& cover) { return cover.IsFadingOut(); });
}

bool IsUnderFadingCover(Vector2 point) {
  const auto front = HitTest::Front(point);
  return front && IsFadingCover(*front);
}

Aim AimAt(const std::string& path) {
  const ScreenSurvey survey;
  const std::vector<ScreenSurvey::Entry> found = survey.Find(path);
  if (found.empty()) return {.Fault = Format("'{0}' is not on the screen", path)};
  // Of several with that name, such as the close buttons of stacked popups, the first that a finger can reach.
  for (const ScreenSurvey::Entry& entry : found) {
    const auto point = ScreenSurvey::ReachablePoint(entry);
    const Ref<Selectable> control = entry.Target->GetComponentInParent<Selectable>();
    if (point) return {point, !EventSystem::IsLocked() && (!control || control->IsInteractable())};
  }
  const auto cover = HitTest::Front(found[0].Area.Center());
  if (!cover) return {.Fault = Format("'{0}' has nothing that catches the pointer", found[0].Target->Path())};
  return {.Fault = Format("'{0}' is covered by '{1}'", found[0].Target->Path(), cover->Target->Path()),
          .IsUnderFadingCover = IsFadingCover(*cover)};
}

// A dim that still fades out after its window closed takes every press until it is gone. A player waits for it, and
// so does the finger, for a while; any other cover fails as before.
Vector2 PressPoint(Script& script, const std::string& target) {
  if (const auto pixel = ParsePixel(target)) {
    if (!Screen::Bounds().Contains(*pixel)) script.Fail(Format("'{0}' is not on the screen", target));
    if (!script.RunUntil([&] { return !IsUnderFadingCover(*pixel); }, FadeLimit))
      script.Fail(Format("'{0}' is under a cover that does not finish fading out", target));
    return *pixel;
  }
  Aim aim;
  const auto ready = [&] { return (aim = AimAt(target)).IsUsable && !UIView::IsAnyMoving(); };
  if (!script.RunUntil(ready, Patience) && aim.IsUnderFadingCover) {
    script.RunUntil([&] { return !AimAt(target).IsUnderFadingCover; }, FadeLimit);
    script.RunUntil(ready, Patience);
  }
  if (!aim.Point) script.Fail(aim.IsUnderFadingCover ? aim.Fault + ", which does not finish fading out" : aim.Fault);
  return *aim.Point;
}

/// The end of a drag may well be covered: a cell by its item.
Vector2 DropPoint(Script& script, const std::string& target) {
  if (const auto pixel = ParsePixel(target)) return *pixel;
  const std::vector<ScreenSurvey::Entry> found = ScreenSurvey().Find(target);
  if (found.empty()) script.Fail(Format("'{0}' is not on the screen", target));
  return found[0].Area.Center();
}

void Send(Script& script, InputEvent event) {
  Input::Post(std::move(event));
  script.Step();
}

void Hold(Script& script, Vector2 point, float seconds) {
  Send(script, {Type::Down, point});
  if (seconds > 0) script.RunFor(seconds);
  Send(script, {Type::Up, point});
}

void Drag(Script& script, Vector2 from, Vector2 to, int restFrames) {
  Send(script, {Type::Down, from});
  for (int frame = 1; frame <= DragFrames; ++frame) {
    Send(script, {Type::Move, Math::Lerp(from, to, static_cast<float>(frame) / DragFrames)});
  }
  script.Step(restFrames);
  Send(script, {Type::Up, to});
}

void PressKey(Script& script, Key key) { Send(script, {.Kind = Type::Key, .Pressed = key}); }

void TypeText(Script& script) {
  if (!Input::IsTyping()) script.Fail("no field is being typed in: tap one first");
  std::string text = script.Count() == 1 ? script.Text(0) : script.Rest();
  const bool submits = text.ends_with("\\n");
  if (submits) text.resize(text.size() - 2);
  Send(script, {.Kind = Type::Text, .Text = text});
  if (submits) PressKey(script, Key::Enter);
}

void WaitFor(Script& script) {
  const std::string& name = script.Text(0);
  const float limit = script.Number(1, WaitLimit);
  const auto isThere = [&] { return Scenes::Active().Name() == name || !ScreenSurvey().Find(name).empty(); };
  if (!script.RunUntil(isThere, limit)) script.Fail(Format("'{0}' did not appear within {1} s", name, limit));
  script.RunUntil([] { return !UIView::IsAnyMoving(); }, Patience);
}

std::optional<Vector2> TapPoint(const ScreenSurvey::Entry& entry) {
  return ScreenSurvey::IsControl(*entry.Target) ? ScreenSurvey::ReachablePoint(entry) : std::nullopt;
}

struct TreeObject {
  void Describe(Fields& f) {
    f("path", Path);
    f("rect", Area);
    f("text", Shown);
    f("tappable", Tappable);
  }

  std::string Path;
  /// Left, top, width and height in screenshot pixels.
  std::vector<int> Area;
  std::string Shown;
  bool Tappable = false;
};

struct Tree {
  void Describe(Fields& f) {
    f("scene", SceneName);
    f("objects", Objects);
  }

  std::string SceneName;
  std::vector<TreeObject> Objects;
};

void PrintTree(Script& script) {
  Tree tree{Scenes::Active().Name()};
  const ScreenSurvey survey;
  for (const ScreenSurvey::Entry& entry : survey.Entries()) {
    const Vector2 corner = Display::ScreenToPixel({entry.Area.x, entry.Area.Max().y});
    const Vector2 size = Display::ScreenToPixel({entry.Area.Max().x, entry.Area.y}) - corner;
    TreeObject& object = tree.Objects.emplace_back();
    object.Path = entry.Target->Path();
    for (const float value : {corner.x, corner.y, size.x, size.y}) object.Area.push_back(Math::RoundToInt(value));
    if (const Ref<Text> text = entry.Target->GetComponent<Text>()) object.Shown = text->PlainText();
    object.Tappable = TapPoint(entry).has_value();
  }
  script.Print(ToJson(tree));
}

/// What a text shows so far: a line that is still typing out shows only its first letters.
std::string Revealed(Text& text) {
  std::string all = text.PlainText();
  if (text.MaxVisibleCharacters() < 0) return all;
  std::string shown;
  std::string_view rest = all;
  for (int i = 0; i < text.MaxVisibleCharacters() && !rest.empty(); ++i) {
    Strings::AppendCodePoint(shown, Strings::PopCodePoint(rest));
  }
  return shown;
}

/// The visible objects whose text shows the script's words.
std::vector<std::string> Showing(const ScreenSurvey& survey, const std::string& words) {
  std::vector<std::string> paths;
  for (const ScreenSurvey::Entry& entry : survey.Entries()) {
    const Ref<Text> text = entry.Target->GetComponent<Text>();
    if (text && Revealed(*text).find(words) != std::string::npos) paths.push_back(entry.Target->Path());
  }
  return paths;
}

/// Holds the words that a player reads on screen, so that a blank box or a wrong message fails by itself.
void ExpectText(Script& script, bool shown) {
  const std::string words = script.Rest();
  const std::vector<std::string> paths = Showing(ScreenSurvey(), words);
  if (shown && paths.empty()) script.Fail(Format("nothing on screen reads '{0}'", words));
  if (!shown && !paths.empty()) script.Fail(Format("'{0}' reads '{1}'", paths.front(), words));
}

/// Fails while the object is on screen: a food thrown away, a window closed.
void ExpectGone(Script& script) {
  const std::string& name = script.Text(0);
  const std::vector<ScreenSurvey::Entry> found = ScreenSurvey().Find(name);
  if (!found.empty()) script.Fail(Format("'{0}' is still on screen", found.front().Target->Path()));
}

/// Fails unless all of the first object lies within the second, each shrunk by the margin in pixels: a text that
/// touches its bubble's rim, or a button over its panel's edge, is seen without a screenshot.
void ExpectInside(Script& script) {
  const ScreenSurvey survey;
  const auto only = [&](const std::string& name) {
    const std::vector<ScreenSurvey::Entry> found = survey.Find(name);
    if (found.empty()) script.Fail(Format("'{0}' is not on screen", name));
    return found.front().Area;
  };
  // In screenshot pixels, where Y points down.
  const auto corners = [](const Rect& area) {
    return std::pair{Display::ScreenToPixel({area.x, area.Max().y}), Display::ScreenToPixel({area.Max().x, area.y})};
  };
  const auto [innerTop, innerBottom] = corners(only(script.Text(0)));
  const auto [outerTop, outerBottom] = corners(only(script.Text(1)));
  const float margin = script.Number(2, 0);
  const bool inside = innerTop.x >= outerTop.x + margin && innerTop.y >= outerTop.y + margin &&
                      innerBottom.x <= outerBottom.x - margin && innerBottom.y <= outerBottom.y - margin;
  if (!inside) {
    script.Fail(Format("'{0}' reaches past '{1}' less {2} px", script.Text(0), script.Text(1), script.Number(2, 0)));
  }
}

/// Two boxes that only touch read as one crowded line, so this wants a gap of MARGIN pixels between them.
void ExpectApart(Script& script) {
  const ScreenSurvey survey;
  const auto only = [&](const std::string& name) {
    const std::vector<ScreenSurvey::Entry> found = survey.Find(name);
    if (found.empty()) script.Fail(Format("'{0}' is not on screen", name));
    const Rect& area = found.front().Area;
    const Vector2 a = Display::ScreenToPixel({area.x, area.y});
    const Vector2 b = Display::ScreenToPixel(area.Max());
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  const Rect first = only(script.Text(0));
  const Rect second = only(script.Text(1));
  const float margin = script.Number(2, 0);
  const float gap = std::max(std::max(second.x - first.Max().x, first.x - second.Max().x),
                             std::max(second.y - first.Max().y, first.y - second.Max().y));
  if (gap < margin) {
    script.Fail(Format("'{0}' and '{1}' lie closer than {2} px", script.Text(0), script.Text(1), margin));
  }
}

/// Mostly a control, since taps on empty space find few faults.
Vector2 MonkeyPoint() {
  if (Random::Value() < 0.8f) {
    const ScreenSurvey survey;
    std::vector<ScreenSurvey::Entry> left = survey.Entries();
    while (!left.empty()) {
      std::swap(left[Random::Index(left.size())], left.back());
      if (const auto point = TapPoint(left.back())) return *point;
      left.pop_back();
    }
  }
  return Screen::Size() * Vector2{Random::Value(), Random::Value()};
}

void RunMonkey(Script& script) {
  const int steps = Math::ToInt(script.Number(0));
  // It would soon find the Quit button, and a run that ends early proves little. Closing a real window still works.
  Application::RefuseToQuit(Application::Settings().Headless);
  for (int left = steps; left > 0 && !Application::IsQuitRequested(); --left) {
    const int roll = Random::Range(0, 100);
    if (roll < 62) {
      const Vector2 point = MonkeyPoint();
      Hold(script, point, roll < 4 ? 1.2f : 0);
    } else if (roll < 82) {
      const Vector2 from = MonkeyPoint();
      const Vector2 to = MonkeyPoint();
      Drag(script, from, to, roll < 72 ? 0 : RestFrames);
    } else if (roll < 89) {
      PressKey(script, Key::Back);
    } else {
      script.RunFor(Random::Range(0.2f, 2.f));
    }
    script.Step(Random::Range(0, 20));
  }
  Application::RefuseToQuit(false);
}

const ScriptCommand Commands[] = {
    {"tap", "TARGET", [](Script& script) { Hold(script, PressPoint(script, script.Text(0)), 0); }},
    {"hold", "TARGET SECONDS",
     [](Script& script) {
       const float seconds = script.Number(1);
       Hold(script, PressPoint(script, script.Text(0)), seconds);
     }},
    {"drag", "TARGET TARGET",
     [](Script& script) {
       const Vector2 from = PressPoint(script, script.Text(0));
       Drag(script, from, DropPoint(script, script.Text(1)), RestFrames);
     }},
    {"wheel", "TARGET NOTCHES",
     [](Script& script) {
       Send(script, {.Kind = Type::Wheel, .Position = DropPoint(script, script.Text(0)), .Wheel = script.Number(1)});
     }},
    {"back", "", [](Script& script) { PressKey(script, Key::Back); }},
    {"type", "TEXT...", TypeText},
    {"wait-for", "NAME [SECONDS]", WaitFor},
    {"tree", "", PrintTree},
    {"expect-text", "TEXT...", [](Script& script) { ExpectText(script, true); }},
    {"expect-no-text", "TEXT...", [](Script& script) { ExpectText(script, false); }},
    {"expect-gone", "NAME", ExpectGone},
    {"expect-inside", "TARGET OUTER [MARGIN]", ExpectInside},
    {"expect-apart", "TARGET OTHER [MARGIN]", ExpectApart},
    {"monkey", "N", RunMonkey},
};

}  // namespace
