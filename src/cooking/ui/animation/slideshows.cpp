/*
 * Runs slideshows as tween sequences that alternate a switching callback with a wait.
 * Slideshow_Image loops one such round, and its randomized variant ends each round with a timer
 * that starts the next. Slideshow_Object does the same with whole scene objects, of which it
 * leaves one switched on.
 */
#include "cooking/ui/animation/slideshows.h"

#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"

REGISTER_COMPONENT(Slideshow_Image);
REGISTER_COMPONENT(Animation_Randomize_Slideshow);
REGISTER_COMPONENT(Slideshow_Object);

void Slideshow_Image::Describe(Fields& f) {
  f("StepTime", StepTime);
  f("Steps", Steps);
}

TweenSequence Slideshow_Image::ShowSteps() {
  const Ref<Image> image = GetComponent<Image>();
  if (!image) return {};
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // Each callback holds its own copy of the image reference and the sprite, so changing Steps
  // later does not reach a round already built. Four steps at a StepTime of 0.5 make a round of 2
  // s.
  for (const Sprite& step : Steps)
    _seq.AppendCallback([image, step] { image->SetSprite(step); }).AppendInterval(StepTime);
  return _seq;
}

void Slideshow_Image::StartAfter(float seconds) {
  Tween::After(this, seconds, [this] { StartAnim(); });
}

void Animation_Randomize_Slideshow::Describe(Fields& f) {
  Slideshow_Image::Describe(f);
  f("StartDelayRange", StartDelayRange);
  f("MinRepeatDelay", MinRepeatDelay);
  f("MaxRepeatDelay", MaxRepeatDelay);
}

void Animation_Randomize_Slideshow::OnEnable() {
  if (!GetComponent<Image>()) return;
  StartDelayRange > 0 ? StartAfter(Jitter::Range(0.f, StartDelayRange)) : StartAnim();
}

void Animation_Randomize_Slideshow::StartAnim() {
  // The round is not looped, because each pause needs a fresh random value. The timer calls
  // StartAnim again, which replaces the finished sequence.
  ShowSteps().AppendCallback([this] { StartAfter(Jitter::Range(MinRepeatDelay, MaxRepeatDelay)); });
}

void Slideshow_Object::Describe(Fields& f) {
  f("MaxStartDelay", MaxStartDelay);
  f("StepTime", StepTime);
  f("TimeVariation", TimeVariation);
  f("Steps", Steps);
}

void Slideshow_Object::StartAnim() {
  // The random times are drawn once per StartAnim and then repeat unchanged in each loop, this
  // first wait included. With a StepTime of 2 and a TimeVariation of 1, a step lasts between 2 and
  // 3 s, the same in each round.
  _seq = Helper_Tween::ReplaceSequence(this, _seq).AppendInterval(Jitter::Range(0.f, MaxStartDelay));
  for (const Ref<SceneObject>& step : Steps) {
    _seq.AppendCallback([this, step] { SelectObject(step); })
        .AppendInterval(StepTime + Jitter::Range(0.f, TimeVariation));
  }
  _seq.SetLoops(-1);
}

void Slideshow_Object::SelectObject(const Ref<SceneObject>& selected) const {
  for (const Ref<SceneObject>& step : Steps) step->SetActive(false);
  selected->SetActive(true);
}
