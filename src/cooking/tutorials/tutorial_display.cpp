#include "cooking/tutorials/tutorial_display.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/singleton.h"

#include "cooking/kitchen/ui/tutorial_bubble.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/gui_tutorials.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/animator.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/localization/localized_text.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/painter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/views/ui_view.h"
#include "events/lobby_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(TutorialMask);
REGISTER_COMPONENT(Tutorial);

bool Tutorial::IsWaiting = false;
Tutorial* Tutorial::_shown = nullptr;

namespace {

/// A step with a background dims the screen by half: the holes stand out and the game still shows through.
constexpr float DimAlpha = 0.5f;

constexpr float BubbleGap = 16;
// Around a hole, in the mask's own units: room that keeps the dim off what it frames, then a soft edge.
constexpr float HoleMargin = 10;
constexpr float SoftEdge = 28;
constexpr int SoftRings = 7;

Rect Grown(const Rect& rect, float by) {
  return Rect::FromMinMax({rect.x - by, rect.y - by}, {rect.x + rect.width + by, rect.y + rect.height + by});
}

/// Measured as the renderer measures what it draws, so that a hole lies where its target shows.
Rect ScreenRectOf(Transform& transform) {
  const Rect world = transform.WorldRect();
  const Vector2 a = Canvas::WorldToScreen(transform, {world.x, world.y, 0});
  const Vector2 b = Canvas::WorldToScreen(transform, {world.x + world.width, world.y + world.height, 0});
  return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// A target slid off the screen with its bar, as the HUD is while a dialogue shows, cannot be tapped: a step that
/// points at it waits until it is back.
bool IsOnScreen(TutorialUITarget& target, Transform& screen) {
  const Rect shown = ScreenRectOf(screen);
  const Rect r = ScreenRectOf(target.Rect());
  return shown.Contains({r.x + r.width / 2, r.y + r.height / 2});
}

/// A window that opened while a step waited for its target, or after it showed, lies over it, as the level's window
/// does when the map's build panel, open as the town's lesson begins, plays a level, or a reward's popup does in the
/// lobby: the step's mask would cover the window's close button too, and the player could go neither on nor back. A
/// target inside the window in front, as the shop's and the level window's lessons point at, is not covered. What the
/// display itself shows over the screen is not a window.
bool IsUnderWindow(TutorialUITarget& target, const Transform& display) {
  // One on its way from its bundle opens over whatever is shown by then.
  if (Manager_Window::Instance().IsWindowLoading()) return true;
  const Rect r = ScreenRectOf(target.Rect());
  std::vector<RaycastHit> hits;
  HitTest::All({r.x + r.width / 2, r.y + r.height / 2}, hits);
  const auto front = std::ranges::find_if(
      hits, [&](const RaycastHit& hit) { return hit.Target && !hit.Target->GetTransform().IsChildOf(display); });
  if (front == hits.end() || front->Target->GetTransform().IsChildOf(target.Rect())) return false;
  if (const Ref<Controller_Window> window = front->Target->GetComponentInParent<Controller_Window>()) {
    return target.GetObject().GetComponentInParent<Controller_Window>() != window;
  }
  // The lobby's popups, which lie under its lessons' mask, count as the cooking windows do.
  if (const Ref<UIView> view = front->Target->GetComponentInParent<UIView>()) {
    return target.GetObject().GetComponentInParent<UIView>() != view;
  }
  return static_cast<bool>(front->Target->GetComponentInParent<Background_Window>());
}

/// Something the lesson's bubble stays off while it shows, such as the combo bar or a board's hint card, as long as
/// there is room elsewhere: the player reads both.
class TutorialBubbleClear final : public Component {
 public:
  static std::vector<Ref<TutorialBubbleClear>>& Shown() { return Global<std::vector<Ref<TutorialBubbleClear>>>(); }

 private:
  void OnEnable() override { Shown().emplace_back(this); }
  void OnDisable() override {
    std::erase_if(Shown(), [this](const Ref<TutorialBubbleClear>& clear) { return !clear || clear.Get() == this; });
  }
};

}  // namespace

REGISTER_COMPONENT(TutorialBubbleClear);

void TutorialMask::Describe(Fields& f) {
  Graphic::Describe(f);
  f("Tint", Tint);
}

void TutorialMask::SetHoles(std::vector<Ref<TutorialUITarget>> holes, float scale) {
  _holes = std::move(holes);
  _scale = scale;
}

std::vector<Rect> TutorialMask::HoleRects() const {
  std::vector<Rect> rects;
  for (const Ref<TutorialUITarget>& hole : _holes) {
    if (!hole) continue;
    const Rect r = ScreenRectOf(hole->Rect());
    rects.push_back(Rect::FromCenter({r.x + r.width / 2, r.y + r.height / 2}, Vector2{r.width, r.height} * _scale));
  }
  return rects;
}

void TutorialMask::Draw(Painter& painter) {
  const Rect bounds = LocalBounds();
  Transform& self = GetTransform();
  // The holes in local space, each with a margin that keeps the dim off its target and a soft edge around it.
  std::vector<Rect> holes;
  for (const Rect& screen : HoleRects()) {
    const Vector3 a = self.WorldToLocal(Canvas::ScreenToWorld(self, screen.Min()));
    const Vector3 b = self.WorldToLocal(Canvas::ScreenToWorld(self, screen.Max()));
    holes.push_back(
        Grown(Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}),
              HoleMargin));
  }
  // The dim, drawn as the cells of the grid of the softened holes' edges that none of them covers.
  std::vector<float> xs{bounds.x, bounds.x + bounds.width}, ys{bounds.y, bounds.y + bounds.height};
  std::vector<Rect> soft;
  for (const Rect& hole : holes) {
    const Rect outer = Grown(hole, SoftEdge);
    soft.push_back(outer);
    for (float x : {outer.x, outer.x + outer.width}) xs.push_back(std::clamp(x, bounds.x, bounds.x + bounds.width));
    for (float y : {outer.y, outer.y + outer.height}) ys.push_back(std::clamp(y, bounds.y, bounds.y + bounds.height));
  }
  std::ranges::sort(xs);
  std::ranges::sort(ys);
  const Color color = Tint * StateTint();
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      const Rect cell = Rect::FromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      if (cell.width <= 0 || cell.height <= 0) continue;
      const Vector2 centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
      const bool covered = std::ranges::any_of(soft, [&](const Rect& outer) { return outer.Contains(centre); });
      if (!covered) painter.DrawSprite({}, cell, color);
    }
  }
  // Each soft edge: rings that thin out towards the hole.
  for (const Rect& hole : holes) {
    for (int ring = 0; ring < SoftRings; ++ring) {
      const Rect inner = Grown(hole, SoftEdge * static_cast<float>(ring) / SoftRings);
      const Rect outer = Grown(hole, SoftEdge * static_cast<float>(ring + 1) / SoftRings);
      const Color shade = color.WithAlpha(color.a * (static_cast<float>(ring) + 0.5f) / SoftRings);
      const Rect strips[] = {
          Rect::FromMinMax({outer.x, outer.y}, {outer.x + outer.width, inner.y}),
          Rect::FromMinMax({outer.x, inner.y + inner.height}, {outer.x + outer.width, outer.y + outer.height}),
          Rect::FromMinMax({outer.x, inner.y}, {inner.x, inner.y + inner.height}),
          Rect::FromMinMax({inner.x + inner.width, inner.y}, {outer.x + outer.width, inner.y + inner.height})};
      for (const Rect& strip : strips) {
        const Rect clipped = Rect::FromMinMax({std::clamp(strip.x, bounds.x, bounds.x + bounds.width),
                                               std::clamp(strip.y, bounds.y, bounds.y + bounds.height)},
                                              {std::clamp(strip.x + strip.width, bounds.x, bounds.x + bounds.width),
                                               std::clamp(strip.y + strip.height, bounds.y, bounds.y + bounds.height)});
        if (clipped.width > 0 && clipped.height > 0) painter.DrawSprite({}, clipped, shade);
      }
    }
  }
}

bool TutorialMask::HasLostHole() const {
  return std::ranges::any_of(_holes, [this](const Ref<TutorialUITarget>& hole) {
    return !hole || !hole->IsActiveAndEnabled() || !IsOnScreen(*hole, GetTransform());
  });
}

bool TutorialMask::HasHoleUnder(const Transform& root) const {
  return std::ranges::any_of(_holes, [&](const Ref<TutorialUITarget>& hole) {
    return hole && (&hole->GetTransform() == &root || hole->GetTransform().IsChildOf(root));
  });
}

bool TutorialMask::HasCoveredHole(const Transform& display) const {
  return std::ranges::any_of(_holes,
                             [&](const Ref<TutorialUITarget>& hole) { return hole && IsUnderWindow(*hole, display); });
}

bool TutorialMask::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>&) {
  // A hole passes the tap on only when its target allows it; elsewhere the mask takes it.
  for (const Ref<TutorialUITarget>& hole : _holes) {
    if (!hole || !hole->IsRaycastLocationValid) continue;
    const Rect r = ScreenRectOf(hole->Rect());
    if (Rect::FromCenter({r.x + r.width / 2, r.y + r.height / 2}, Vector2{r.width, r.height} * _scale)
            .Contains(screenPoint)) {
      return false;
    }
  }
  return true;
}

void Tutorial::Describe(Fields& f) {
  f("Mask", Mask);
  f("Finger", Finger);
  f("FingerHand", FingerHand);
  f("FingerCorners", FingerCorners);
  f("FingerLight", FingerLight);
  f("FingerAnimator", FingerAnimator);
  f("FingerIn", FingerIn);
  f("FingerOut", FingerOut);
  f("FingerInterval", FingerInterval);
  f("Bubble", Bubble);
  f("BubbleLabel", BubbleLabel);
  f("BubbleTail", BubbleTail);
  f("Speaker", Speaker);
  f("Speakers", Speakers);
  f("RecoverLostTargets", RecoverLostTargets);
  f("HoldWhilePreparing", HoldWhilePreparing);
}

void Tutorial::OnWake() {
  _shown = this;
  // The finger and the bubble only show: a tap on them counts as a tap on what lies beneath.
  for (const Ref<Transform>& part : {Finger, Bubble}) {
    if (!part) continue;
    for (const Ref<Graphic>& graphic : part->GetObject().GetComponentsInChildren<Graphic>(Inactive::Include))
      graphic->SetRaycastTarget(false);
  }
  if (Bubble) _bubbleView = Bubble->GetComponent<Bubble_Tutorial>();
  EventManager::Subscribe(this, &Tutorial::OnTutorialChange);
  EventManager::Subscribe(this, &Tutorial::OnTutorialFinish);
  EventManager::Subscribe(this, &Tutorial::OnPause);
  EventManager::Subscribe(this, &Tutorial::OnItemMerge);
  if (Mask) {
    if (const Ref<::Button> button = Mask->GetComponent<::Button>()) button->OnClick.Add(this, &Tutorial::OnMaskTap);
  }
  ClearStep();
}

void Tutorial::OnStart() {
  // A tutorial may have begun while the scene was still being built.
  const Controller_Tutorial& engine = *Controller_Tutorial::Instance();
  if (engine.IsTutorialActive() && _curTutorialName.empty()) {
    ShowStep(engine.CurTutorialName(), engine.CurStepIndex(), false, false, true).Forget();
  }
}

void Tutorial::OnDestroy() {
  StopKitStep();
  EventManager::Unsubscribe(this, &Tutorial::OnTutorialChange);
  EventManager::Unsubscribe(this, &Tutorial::OnTutorialFinish);
  EventManager::Unsubscribe(this, &Tutorial::OnPause);
  EventManager::Unsubscribe(this, &Tutorial::OnItemMerge);
  IsWaiting = false;
  if (_shown == this) _shown = nullptr;
}

void Tutorial::OnTutorialChange(const Tutorial_Change& e) { ShowStep(e.TutorialName, e.StepIndex).Forget(); }

void Tutorial::OnTutorialFinish(const Tutorial_Finish& e) {
  if (e.TutorialName != _curTutorialName) return;
  _curTutorialName.clear();
  _holder = nullptr;
  ++_generation;
  StopKitStep();
  if (_runtimeKit) _runtimeKit->Finish();
  _runtimeKit.reset();
  EventManager::Fire(Tutorial_Hide{});
  ClearStep();
  IsWaiting = false;
}

// The first full-grown flower begins the lesson on the basket.
void Tutorial::OnItemMerge(const ItemMerge& e) {
  if (const auto merged = LobbyState::Registered().ItemMerged) merged(e);
}

// A kit hands the screen to a popup of its own: the mask goes until the next step is set up.
void Tutorial::OnPause(const Tutorial_Pasuse&) {
  if (Mask) Mask->GetObject().SetActive(false);
  if (Finger) Finger->GetObject().SetActive(false);
  if (Bubble) Bubble->GetObject().SetActive(false);
  _bubbleShown = false;
  _fingerTarget = {};
}

void Tutorial::ClearStep() {
  _fingerTarget = {};
  if (Mask) {
    Mask->SetHoles({}, 1);
    Mask->GetObject().SetActive(false);
  }
  if (Finger) Finger->GetObject().SetActive(false);
  ResetFinger();
  // The step's bubble plays its way out, and its view puts it away at the end; one that was not up stays down.
  if (Bubble && std::exchange(_bubbleShown, false) && _bubbleView) {
    _bubbleView->Hide();
  } else if (Bubble) {
    Bubble->GetObject().SetActive(false);
  }
}

Task<> Tutorial::ShowStep(std::string name, int step, bool recovering, bool prepared, bool takenUp) {
  const int generation = ++_generation;
  StopKitStep();
  if (!recovering) {
    // A new step takes the screen from what the lobby opened by itself, and lets a reward or the rating question
    // that stands open be read to its end first: the step would cover it, or it the step.
    IsWaiting = true;
    if (const auto hide = LobbyState::Registered().HideOwnPopups) hide();
    for (const char* view : {ViewDB::CookReward, ViewDB::SevenReward, ViewDB::InduceRating}) {
      if (!UIViewController::CheckView(view)) continue;
      // The last step's mask would stand over the popup's buttons: it goes now, not when the new step is ready.
      ClearStep();
      co_await Wait::Until([view] { return !UIViewController::CheckView(view); });
      if (generation != _generation) co_return;
    }
    IsWaiting = false;
  }
  if (_curTutorialName != name) {
    const State_Tutorial_Holder* holder = Collection_Gui_Tutorials::Shared().Get(name);
    if (!holder) {
      Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial, "Tutorial GUI not found tutorialName='{0}'", name);
      co_return;
    }
    _curTutorialName = name;
    _holder = holder;
    _runtimeKit = TutorialKitCreator::Create(name);
  }
  ClearStep();
  if (step < 0 || step >= std::ssize(_holder->Steps)) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial, "Tutorial '{0}' has no display for step {1}", name, step);
    co_return;
  }
  const State_Tutorial_Step& data = _holder->Steps[step];
  IsWaiting = true;
  if (_runtimeKit && !prepared) {
    // A kit that hands the screen to a popup pauses, which lifts the hold; a target that may need the player to go
    // back to it is waited for without one, and so is what a step carried over from the scene before waits on: a
    // popup that the player opened there, such as the garden's item book, has gone with that scene.
    const bool hold = HoldWhilePreparing && !recovering && !takenUp && Mask;
    if (hold) {
      Mask->Tint.a = 0;
      Mask->GetObject().SetActive(true);
      TakeHeldPress();
    }
    _kitStep = _runtimeKit->HandleStepChange(data, step);
    co_await _kitStep;
    if (generation != _generation) co_return;
    if (hold) Mask->GetObject().SetActive(false);
  }

  std::vector<Ref<TutorialUITarget>> holes;
  for (const TutorialTargetType key : data.Target) {
    co_await Wait::Until([&] {
      const Ref<TutorialUITarget> found = TutorialUITarget::Find(key);
      return generation != _generation ||
             (found && IsOnScreen(*found, GetTransform()) && !IsUnderWindow(*found, GetTransform()));
    });
    if (generation != _generation) co_return;
    holes.push_back(TutorialUITarget::Find(key));
  }
  if (generation != _generation) co_return;
  // The finger points only into a hole of its step: elsewhere the mask takes the tap it asks for.
  const bool fingerInHole = data.FingerTarget != TutorialTargetType::None &&
                            std::ranges::find(data.Target, data.FingerTarget) != data.Target.end();
  _fingerTarget = fingerInHole ? TutorialUITarget::Find(data.FingerTarget) : Ref<TutorialUITarget>();
  // A target at the clipped end of a list would show half lit: its list brings it whole into view, once, as the
  // step begins. What the player scrolls afterwards is the mask's to allow.
  for (const Ref<TutorialUITarget>& hole : holes) {
    if (hole) ScrollView::RevealInScrolls(hole->Rect());
  }
  if (_fingerTarget) ScrollView::RevealInScrolls(_fingerTarget->Rect());

  if (Mask) {
    Mask->Tint.a = data.UserBackground ? DimAlpha : 0;
    Mask->SetHoles(std::move(holes), data.HollowScale.x);
    Mask->GetObject().SetActive(true);
    if (!recovering) TakeHeldPress();
  }
  if (Finger) Finger->GetObject().SetActive(bool(_fingerTarget));
  if (_fingerTarget) StartFinger(data.IsTweenAnimation);
  const TutorialInfo* info = Controller_Tutorial::Instance()->CurTutorialInfo();
  const bool bubble = data.UseBubble && info && step < std::ssize(info->Steps) && !info->Steps[step].LocaleKey.empty();
  const std::string term = !bubble       ? std::string()
                           : _runtimeKit ? _runtimeKit->StepTerm(step, info->Steps[step].LocaleKey)
                                         : info->Steps[step].LocaleKey;
  if (Bubble && bubble && _bubbleView) {
    // The two speakers who keep their own place in the template are not moved to the step's.
    const bool anchor = data.BubbleType != BubbleType::LadyL && data.BubbleType != BubbleType::GrandmaR;
    _bubbleView->SetState(data.Bubble, term, anchor);
  } else if (Bubble && BubbleLabel) {
    Bubble->GetObject().SetActive(bubble);
    if (bubble) BubbleLabel->SetTerm(term);
  }
  _bubbleShown = bubble && Bubble;
  if (bubble) ShowSpeaker(data);
  _skipTimer = data.SkipTimeLimit;
  _shownFrame = FrameTime::FrameCount();
  _fingerPhase = 0;
  _pressedOnStep = false;
  PlaceFinger();
  PlaceBubble();
  IsWaiting = false;
  EventManager::Fire(Tutorial_Show{});
  EventManager::Fire(Tutorial_StepChange{Ref<Transform>(&GetTransform())});
}

// A finger that was already down when the mask came up would click, as it lifts, what the mask now covers: a
// building's button held as the town's lesson begins opened its window over the lesson, out of the player's reach.
void Tutorial::TakeHeldPress() {
  if (Input::IsPointerHeld() && Mask->IsRaycastLocationValid(Input::PointerPosition(), {})) Input::CancelPresses();
}

/// True unless something in front of the display, as a window that opened over the step, took the press.
bool Tutorial::PressReachesStep(Vector2 point) const {
  const std::optional<RaycastHit> front = HitTest::Front(point);
  if (!front || !front->Target || front->Target->GetTransform().IsChildOf(GetTransform())) return true;
  return Mask && !Mask->IsRaycastLocationValid(point, {});
}

void Tutorial::OnUpdate() {
  // The subscribers' popup would stand over a lesson that runs and take its taps. It comes with the subscriptions.
  if (const auto& engine = Controller_Tutorial::Instance(); engine && engine->IsTutorialActive()) {
    if (const Ref<BasePopup> equity = UIViewController::CheckView<BasePopup>(ViewDB::VipEquity);
        equity && equity->IsShown()) {
      equity->HideForce();
    }
  }
  if (_skipTimer > 0) _skipTimer -= FrameTime::UnscaledDelta();
  // Any press on the step counts, in a hole as well as on the mask: the engine moves on only where the step waits
  // for it. One in a hole counts as it goes down; one on the mask, which takes it, as it is lifted, so that its
  // release clicks nothing the mask covered. A press made before the step showed belongs to the step before, and one
  // on a window standing over the step to that window.
  if (Input::WasPointerPressed() && !IsWaiting && FrameTime::FrameCount() > _shownFrame) {
    const Vector2 point = Input::PointerPosition();
    _pressedOnStep = PressReachesStep(point);
    if (_pressedOnStep && _skipTimer <= 0 && _shown == this && !_curTutorialName.empty() && Mask &&
        Mask->GetObject().IsActiveSelf() && !Mask->IsRaycastLocationValid(point, {})) {
      _pressedOnStep = false;  // counted once: its release does not count again on the mask
      Controller_Tutorial::Instance()->EmitEvent("skip");
    }
  }
  // A target that went, as when the player leaves the board that the step is on, would leave the mask over a
  // screen with nothing to reach: the step waits for its targets again instead.
  if (RecoverLostTargets && !IsWaiting && !_curTutorialName.empty() && Mask && Mask->GetObject().IsActiveSelf() &&
      Mask->HasLostHole()) {
    const Controller_Tutorial& engine = *Controller_Tutorial::Instance();
    if (engine.CurTutorialName() == _curTutorialName) ShowStep(_curTutorialName, engine.CurStepIndex(), true).Forget();
  }
  // A window that opens over a shown step, as a reward's popup or a level's window can on an event or a timer, lies
  // under the step's mask, out of the player's reach, and the back key is off in lessons: the step waits until it
  // closes, as it would have before it showed. Its kit has done the step's work already.
  if (!IsWaiting && !_curTutorialName.empty() && Mask && Mask->GetObject().IsActiveSelf() &&
      Mask->HasCoveredHole(GetTransform())) {
    const Controller_Tutorial& engine = *Controller_Tutorial::Instance();
    if (engine.CurTutorialName() == _curTutorialName) {
      ShowStep(_curTutorialName, engine.CurStepIndex(), true, true).Forget();
    }
  }
  if (!_fingerTarget && Finger && Finger->GetObject().IsActiveSelf()) Finger->GetObject().SetActive(false);
  _fingerPhase += FrameTime::UnscaledDelta();
  PlaceFinger();
  PlaceBubble();
}

namespace {

/// The story's drawings number their faces by the dialogues' expressions, plus one.
int StoryFace(ExpressionType expression) {
  switch (expression) {
    case ExpressionType::POSITIVE: return 2;
    case ExpressionType::SHOCK: return 4;
    case ExpressionType::THINKING: return 7;
    default: return 1;
  }
}

}  // namespace

void Tutorial::ShowSpeaker(const State_Tutorial_Step& step) {
  if (!Speaker) return;
  const auto type = static_cast<size_t>(step.BubbleType);
  const std::string who = type < Speakers.size() ? Speakers[type] : std::string();
  Sprite face = who.empty() ? Sprite() : Sprite::Find(Format("{0}_{1}", who, StoryFace(step.Expression_Type)));
  if (!face && !who.empty()) face = Sprite::Find(who + "_1");
  Speaker->GetObject().SetActive(bool(face));
  if (!face) return;
  if (_bubbleView && _bubbleView->BubbleImgae == Speaker) {
    // The bubble's view picks the face: it is handed this speaker's faces, in the expressions' order.
    _bubbleView->BubbleExpression.clear();
    for (const ExpressionType expression : EnumValues<ExpressionType>()) {
      const Sprite own = Sprite::Find(Format("{0}_{1}", who, StoryFace(expression)));
      _bubbleView->BubbleExpression.push_back(own ? own : Sprite::Find(who + "_1"));
    }
    _bubbleView->SetExpression(static_cast<int>(step.Expression_Type));
  } else {
    Speaker->SetSprite(face);
  }
  Transform& place = Speaker->GetTransform();
  const Vector2 at = place.AnchoredPosition();
  place.SetAnchoredPosition({step.BubbleType == BubbleType::GrandmaR ? std::abs(at.x) : -std::abs(at.x), at.y});
}

namespace {

using PositionType = TutorialUITarget::PositionType;

bool IsTop(PositionType pos) { return pos == PositionType::Top_Left || pos == PositionType::Top_Right; }
bool IsRight(PositionType pos) { return pos == PositionType::Top_Right || pos == PositionType::BottomRight; }

}  // namespace

Vector2 Tutorial::FingerTip(const Rect& r, PositionType pos) {
  return {r.x + r.width / 2 + (IsRight(pos) ? 0.25f : -0.25f) * r.width,
          r.y + r.height / 2 + (IsTop(pos) ? 0.25f : -0.25f) * r.height};
}

void Tutorial::ResetFinger() {
  if (FingerHand) {
    FingerHand->SetLocalPosition({0, 0, 0});
    FingerHand->SetLocalAngle(0);
    FingerHand->SetLocalScale(1);
  }
  if (FingerAnimator) FingerAnimator->SetEnabled(false);
}

void Tutorial::StartFinger(bool isTween) {
  ResetFinger();
  _fingerTween = isTween;
  _fingerPhase = 0;
  if (!FingerHand || !_fingerTarget) return;
  const PositionType pos = _fingerTarget->PosType;
  // A hand below a target at the screen's foot would hang off it: there it points from above, mirrored.
  const Rect r = ScreenRectOf(_fingerTarget->Rect());
  const bool offScreen = !IsTop(pos) && FingerTip(r, pos).y - ScreenRectOf(*FingerHand).height < 0;
  switch (pos) {
    case PositionType::Top_Left: FingerHand->SetLocalScale({-1, -1, 1}); break;
    case PositionType::Top_Right: FingerHand->SetLocalAngle(100); break;
    case PositionType::BottomLeft: FingerHand->SetLocalScale({-1, offScreen ? -1.f : 1.f, 1}); break;
    case PositionType::BottomRight: FingerHand->SetLocalScale({1, offScreen ? -1.f : 1.f, 1}); break;
  }
  if (FingerLight) FingerLight->SetActive(!isTween);
  if (!isTween && FingerAnimator) {
    FingerAnimator->Play("finger");
    FingerAnimator->SetEnabled(true);
  }
  PlaceFinger();
}

/// The root follows the target; with the slide, the hand comes in from the corner's anchor to the tip, then goes
/// back out while the loop waits.
void Tutorial::PlaceFinger() {
  if (!Finger || !_fingerTarget || !Finger->GetObject().IsActiveSelf()) return;
  const PositionType pos = _fingerTarget->PosType;
  Finger->SetPosition(Canvas::ScreenToWorld(*Finger, FingerTip(ScreenRectOf(_fingerTarget->Rect()), pos)));
  const size_t corner = static_cast<size_t>(pos);
  if (!_fingerTween || !FingerHand || corner >= FingerCorners.size() || !FingerCorners[corner]) return;
  const Vector3 from = FingerCorners[corner]->LocalPosition();
  const float loop = std::max(FingerIn + FingerInterval, 0.01f);
  const float t = std::fmod(_fingerPhase, loop);
  const float k =
      t < FingerIn ? 1 - t / std::max(FingerIn, 0.01f) : std::min((t - FingerIn) / std::max(FingerOut, 0.01f), 1.f);
  FingerHand->SetLocalPosition({from.x * k, from.y * k, 0});
}

/// Puts the bubble where it covers neither a hole nor the finger, nor what asks to be kept clear where it can: the
/// first free spot from the bottom up, which keeps it near the stations that most steps point at.
void Tutorial::PlaceBubble() {
  if (!Bubble || !Bubble->GetObject().IsActiveSelf() || !Mask) return;
  std::vector<Rect> avoid = Mask->HoleRects();
  if (Finger && Finger->GetObject().IsActiveSelf()) avoid.push_back(ScreenRectOf(FingerHand ? *FingerHand : *Finger));
  std::vector<Rect> others;
  for (const Ref<TutorialBubbleClear>& clear : TutorialBubbleClear::Shown()) {
    if (clear) others.push_back(ScreenRectOf(clear->GetTransform()));
  }
  std::vector<Rect> keepClear = avoid;
  keepClear.insert(keepClear.end(), others.begin(), others.end());
  const Rect screen = ScreenRectOf(GetTransform());
  // The speaker stands over the bubble's edge: both are kept clear of what the step shows.
  const Rect bubble = ScreenRectOf(*Bubble);
  Rect own = bubble;
  if (Speaker && Speaker->GetObject().IsActiveSelf()) {
    const Rect face = ScreenRectOf(Speaker->GetTransform());
    own = Rect::FromMinMax(
        {std::min(own.x, face.x), std::min(own.y, face.y)},
        {std::max(own.x + own.width, face.x + face.width), std::max(own.y + own.height, face.y + face.height)});
  }
  const Vector2 shift{bubble.x + bubble.width / 2 - (own.x + own.width / 2),
                      bubble.y + bubble.height / 2 - (own.y + own.height / 2)};
  const auto firstFree = [&](const std::vector<Rect>& rects) -> std::optional<Rect> {
    for (float y = screen.y + own.height / 2 + BubbleGap; y + own.height / 2 < screen.y + screen.height; y += 20) {
      const Rect candidate = Rect::FromCenter({screen.x + screen.width / 2, y}, {own.width, own.height});
      if (std::ranges::none_of(rects, [&](const Rect& r) { return Overlaps(candidate, r); })) return candidate;
    }
    return std::nullopt;
  };
  const Rect best = firstFree(keepClear).value_or(firstFree(avoid).value_or(
      Rect::FromCenter({screen.x + screen.width / 2, screen.y + screen.height * 0.45f}, {own.width, own.height})));
  const Rect placed = Rect::FromCenter({best.x + best.width / 2 + shift.x, best.y + best.height / 2 + shift.y},
                                       {bubble.width, bubble.height});
  Bubble->SetPosition(Canvas::ScreenToWorld(*Bubble, {placed.x + placed.width / 2, placed.y + placed.height / 2}));
  PlaceTail(placed, others);
}

/// Slides the tail under the finger's target, or the first hole, and turns it to the top edge when that lies above:
/// a tail that points elsewhere sends the eye to the wrong button. With neither, the tail hides, and so it does when
/// one of the other buttons stands between the tail and its target: it would point at that button.
void Tutorial::PlaceTail(const Rect& bubble, const std::vector<Rect>& others) {
  if (!BubbleTail) return;
  const Rect tail = ScreenRectOf(*BubbleTail);
  if (!_tailMeasured) {
    _tailDrop = bubble.y - (tail.y + tail.height / 2);
    _tailMeasured = true;
  }
  std::optional<Rect> target;
  if (_fingerTarget) {
    target = ScreenRectOf(_fingerTarget->Rect());
  } else if (const std::vector<Rect> holes = Mask->HoleRects(); !holes.empty()) {
    target = holes.front();
  }
  // A step that shows nothing has no tail: one pointing at the screen's edge sends the eye there.
  BubbleTail->GetObject().SetActive(target.has_value());
  float x = bubble.x + bubble.width / 2;
  bool above = false;
  if (target) {
    // Clear of the rounded corners, which the tail would stick out of.
    const float margin = tail.width / 2 + bubble.height * 0.2f;
    x = std::clamp(target->x + target->width / 2, bubble.x + margin, bubble.x + bubble.width - margin);
    above = target->y > bubble.y + bubble.height;
  }
  const float y = above ? bubble.y + bubble.height + _tailDrop : bubble.y - _tailDrop;
  if (target) {
    const float from = above ? bubble.y + bubble.height : target->y + target->height;
    const float to = above ? target->y : bubble.y;
    const Rect between{x - tail.width / 2, from, tail.width, to - from};
    if (between.height > 0 && std::ranges::any_of(others, [&](const Rect& r) { return Overlaps(between, r); }))
      BubbleTail->GetObject().SetActive(false);
  }
  BubbleTail->SetLocalAngle(above ? 180 : 0);
  BubbleTail->SetPosition(Canvas::ScreenToWorld(*BubbleTail, {x, y}));
}

void Tutorial::OnMaskTap() {
  if (IsWaiting || _skipTimer > 0 || _curTutorialName.empty() || !std::exchange(_pressedOnStep, false)) return;
  Controller_Tutorial::Instance()->EmitEvent("skip");
}

bool Tutorial::ShowsIn(const Scene& scene) { return _shown && &_shown->GetObject().GetScene() == &scene; }

bool Tutorial::PointsInto(const Transform& root) {
  return _shown && !IsWaiting && _shown->Mask && _shown->Mask->GetObject().IsActiveSelf() &&
         _shown->Mask->HasHoleUnder(root);
}

namespace {

/// The event that the step shown with its bubble waits for, or nothing.
std::optional<std::string> ShownStepEvent(Tutorial* shown, bool waiting) {
  if (!shown || waiting || !shown->IsBubbleShown() || !shown->Bubble->GetObject().IsActiveInHierarchy()) {
    return std::nullopt;
  }
  const Controller_Tutorial& engine = *Controller_Tutorial::Instance();
  const TutorialInfo* info = engine.CurTutorialInfo();
  if (!info || engine.CurStepIndex() >= std::ssize(info->Steps)) return std::nullopt;
  return info->Steps[engine.CurStepIndex()].Event;
}

}  // namespace

bool Tutorial::WaitsForTap() { return ShownStepEvent(_shown, IsWaiting) == "skip"; }

bool Tutorial::HoldsPatience() { return ShownStepEvent(_shown, IsWaiting).has_value(); }

Ref<Component> Tutorial::GuidedTap() {
  if (!_shown || IsWaiting || !_shown->Mask || !_shown->Mask->IsActiveSelf()) return {};
  if (_shown->_fingerTarget) return _shown->_fingerTarget;
  const Controller_Tutorial& engine = *Controller_Tutorial::Instance();
  const TutorialInfo* info = engine.CurTutorialInfo();
  const bool tapEnds = info && engine.CurStepIndex() < std::ssize(info->Steps) &&
                       info->Steps[engine.CurStepIndex()].Event == "skip" && _shown->_skipTimer <= 0;
  return tapEnds ? Ref<Component>(_shown->Mask) : Ref<Component>();
}
