#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/task.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "engine/input/hit_test.h"
#include "engine/render/graphic.h"
#include "engine/scene/component.h"

class ITutorialKit;
class Scene;
class TutorialUITarget;
struct State_Tutorial_Holder;
struct State_Tutorial_Step;
struct Tutorial_Change;
struct Tutorial_Finish;
struct Tutorial_Pasuse;
struct ItemMerge;

/// Dims the screen but for holes over the step's targets, and catches the taps that land outside them.
class TutorialMask final : public Graphic, public IRaycastFilter {
 public:
  void Describe(Fields& f) override;
  void Draw(Painter& painter) override;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;

  void SetHoles(std::vector<Ref<TutorialUITarget>> holes, float scale);
  /// Holes in screen space, grown by the step's scale.
  std::vector<Rect> HoleRects() const;
  /// A hole whose target is gone, hidden or off the screen.
  bool HasLostHole() const;
  /// A hole that a window stands over. What `display`, the step's own display, shows over it does not count.
  bool HasCoveredHole(const Transform& display) const;
  /// A hole whose target lies under `root`.
  bool HasHoleUnder(const Transform& root) const;
  Color Tint{0.16f, 0.1f, 0.06f, 0.6f};

 private:
  std::vector<Ref<TutorialUITarget>> _holes;
  float _scale = 1;
};

/// Shows the running tutorial's steps: the mask with its holes, a finger on the step's target and a speech bubble.
class Tutorial final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<TutorialMask> Mask;
  /// The finger's root, put on the step's target; its hand turns towards the target's corner.
  Ref<Transform> Finger;
  Ref<Transform> FingerHand;
  /// The hand slides in from the anchor of the target's corner, one for each `PositionType` in its order.
  std::vector<Ref<Transform>> FingerCorners;
  /// Shown with the hand's pressing clip, the step's other way of pointing.
  Ref<class SceneObject> FingerLight;
  Ref<class Animator> FingerAnimator;
  /// The slide in, the slide back out, and the whole loop's length, in seconds.
  float FingerIn = 0.5f, FingerOut = 0.5f, FingerInterval = 0.5f;
  Ref<Transform> Bubble;
  Ref<class LocalizedText> BubbleLabel;
  /// The bubble's pointer, moved along its edge towards what the step points at.
  Ref<Transform> BubbleTail;
  /// Who speaks a step's line, standing over the bubble's left end, or its right for `GrandmaR`.
  Ref<class Image> Speaker;
  /// The drawing of each `BubbleType`'s speaker, in its order; the step's expression picks the face.
  std::vector<std::string> Speakers;
  /// Waits again for a step's targets when one of them goes. The lobby's targets come and go with its screens.
  bool RecoverLostTargets = false;
  /// Takes every tap, unseen, while a step's kit prepares it: what a tap opened meanwhile would cover the step.
  bool HoldWhilePreparing = false;

  /// Where the finger's tip goes on a target of that screen rectangle: a quarter of its size from its middle, towards
  /// its corner. Screen points count upwards.
  static Vector2 FingerTip(const Rect& r, TutorialUITarget::PositionType pos);
  /// True while a step waits for its kit or for its targets: taps send no "skip" then.
  static bool IsWaiting;
  /// What a player who follows the tutorial taps now: the finger's target, or the mask on a step that a tap ends.
  static Ref<Component> GuidedTap();
  /// A step's bubble shows and waits for a tap on the mask: the kitchen holds still while the player reads it.
  static bool WaitsForTap();
  /// A step's bubble shows: its mask leaves the player only what it points at, so the customers wait with the player.
  static bool HoldsPatience();
  /// The step shown has its bubble up; a bubble on its way out does not count.
  bool IsBubbleShown() const { return _bubbleShown; }
  /// Whether a display stands in that scene, to show a lesson begun there.
  static bool ShowsIn(const Scene& scene);
  /// The step shown cuts a hole over something under `root`, as a popup that the lesson opened for it.
  static bool PointsInto(const Transform& root);

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnTutorialChange(const Tutorial_Change& e);
  void OnTutorialFinish(const Tutorial_Finish& e);
  void OnPause(const Tutorial_Pasuse&);
  void OnItemMerge(const ItemMerge& e);
  /// `recovering`: the step comes again because its target went or a window covered it; the player must be free to
  /// go back to it. `prepared`: its kit has done the step's work already. `takenUp`: the step was under way before
  /// this display started, as one carried over from the scene before.
  Task<> ShowStep(std::string name, int step, bool recovering = false, bool prepared = false, bool takenUp = false);
  /// The kit's work goes with its step, its tutorial and this display: a kit left waiting for a customer of a
  /// kitchen that is gone would wait for ever.
  void StopKitStep() { _kitStep.Cancel(); }
  void ClearStep();
  void ShowSpeaker(const State_Tutorial_Step& step);
  void PlaceFinger();
  /// The hand turned for the target's corner, then sliding or pressing as the step asks.
  void StartFinger(bool isTween);
  void ResetFinger();
  void PlaceBubble();
  bool PressReachesStep(Vector2 point) const;
  void OnMaskTap();
  void PlaceTail(const Rect& bubble, const std::vector<Rect>& others);
  /// The mask takes a press that is under way outside its holes.
  void TakeHeldPress();

  static Tutorial* _shown;
  std::string _curTutorialName;
  const State_Tutorial_Holder* _holder = nullptr;
  std::unique_ptr<ITutorialKit> _runtimeKit;
  Task<> _kitStep;
  Ref<TutorialUITarget> _fingerTarget;
  int _generation = 0;
  float _skipTimer = 0;
  // The frame the step showed in, and whether the pointer went down on it since: a tap passes a line only when it
  // began on that line, not on the page before it or while the game was loading.
  std::int64_t _shownFrame = 0;
  float _fingerPhase = 0;
  /// The press under way began on the shown step.
  bool _pressedOnStep = false;
  bool _fingerTween = true;
  /// How far the tail's middle lies below the bubble's lower edge, in screen points, as the template set it.
  float _tailDrop = 0;
  bool _tailMeasured = false;
  /// The bubble's own view, when its object has one: it sets the line and the face, and plays the bubble in and out.
  Ref<class Bubble_Tutorial> _bubbleView;
  /// The step shown has its bubble up. A bubble playing its way out no longer counts, so it holds nothing still.
  bool _bubbleShown = false;
};
