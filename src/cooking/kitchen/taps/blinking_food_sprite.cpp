/*
 * Fades an image over a food in and out by driving the alpha of a CanvasGroup on it. Init has to
 * come first: it sets the picture, finds the group or groups and turns AlphaIncrement into a rate.
 * SetState then starts or stops the blink, and OnLateUpdate moves the alpha through Step while it
 * runs. One component copies the picture from another image; the other picks it from LevelSprites
 * and can drive several images in unison.
 */
#include "cooking/kitchen/taps/blinking_food_sprite.h"

#include <algorithm>

#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Blinking_Food_Sprite);
REGISTER_COMPONENT(Sprite_Food_Additional_Level);

namespace {

float LevelDelta() {
  // With no pause controller the delta is 0, so a running blink holds its alpha instead of
  // failing.
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  return pause ? pause->CurDeltaTime() : 0;
}

/// One step of a blink that bounces between 0 and 1; the group clamps what it shows.
void Step(float& alpha, bool& up, float step) {
  // The ends set the direction rather than flip it, so an overshoot cannot trap the alpha outside
  // the range. With a step of 4 and a delta of 0.02, 0.96 goes to 1.04 and turns, and the next
  // call brings it back to 0.96.
  alpha += (up ? 1 : -1) * LevelDelta() * step;
  if (alpha <= 0) up = true;
  if (alpha >= 1) up = false;
}

}  // namespace

void Blinking_Food_Sprite::Describe(Fields& f) {
  f("AlphaIncrement", AlphaIncrement);
  f("FoodImage", FoodImage);
  f("TargetImage", TargetImage);
}

void Blinking_Food_Sprite::Init(Food& food) {
  if (IsInited) return;
  // Scaled to alpha per unit of level time: the default 0.04 gives 4, so a fade from 0 to 1 takes
  // a quarter of a unit.
  _alphaStep = AlphaIncrement * 100;
  if (!TargetImage || !FoodImage)
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Blinking_Food_Sprite. Wrong description!");
  if (TargetImage && FoodImage) {
    TargetImage->SetSprite(FoodImage->GetSprite());
    TargetImage->SetNativeSize();
    _canvasGroup = TargetImage->GetComponent<CanvasGroup>();
    if (!_canvasGroup) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Blinking_Food_Sprite. CanvasGroup Wrong description!");
    } else {
      _alpha = _canvasGroup->Alpha();
    }
  }
  (void)food;
  // Set even after a wrong description, so the error is logged once and a later Init does not try
  // again.
  IsInited = true;
}

void Blinking_Food_Sprite::SetState(bool active) {
  // Copied again at each change of state, because FoodImage may show another sprite by now; the
  // size stays as Init left it.
  if (TargetImage && FoodImage) TargetImage->SetSprite(FoodImage->GetSprite());
  _running = active;
  if (!active) {
    // _alphaUp is left as it was. If it was falling, the first step after a restart goes below 0,
    // which shows as 0, and turns it upward.
    _alpha = 0;
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
  }
}

void Blinking_Food_Sprite::OnLateUpdate() {
  if (!_running) return;
  Step(_alpha, _alphaUp, _alphaStep);
  if (_canvasGroup) _canvasGroup->SetAlpha(_alpha);
}

void Sprite_Food_Additional_Level::Describe(Fields& f) {
  f("AlphaIncrement", AlphaIncrement);
  f("TargetImage", TargetImage);
  f("TargetImages", TargetImages);
  f("LevelSprites", LevelSprites);
}

void Sprite_Food_Additional_Level::DescribeOperations(Operations& op) {
  op("CreateChildRedBlink", &Sprite_Food_Additional_Level::CreateChildRedBlink);
  op("CopyLevelSprsFromFood", &Sprite_Food_Additional_Level::CopyLevelSprsFromFood);
}

// Upkeep of a food's template that testers run by hand, so only behind the debug gate.
void Sprite_Food_Additional_Level::CreateChildRedBlink() {
  if (!Configs::Current().EnableDebugGUI) return;
  constexpr const char* name = "RedBlinking";
  Transform& own = GetTransform();
  for (int i = own.ChildCount() - 1; i >= 0; --i) {
    SceneObject& child = own.GetChild(i)->GetObject();
    if (child.Name() != name) continue;
    // Renamed first, as it goes only at the end of the frame.
    child.SetName(std::string(name) + " (old)");
    child.Destroy();
  }
  const Ref<SceneObject> blink = SceneObject::Create(name, &own);
  blink->GetTransform().SetLocalPosition({});
  const Ref<Image> image = blink->AddComponent<Image>();
  if (const Ref<Image> ownImage = GetComponent<Image>()) {
    image->SetSprite(ownImage->GetSprite());
    blink->GetTransform().SetSize(own.Size());
  }
  image->SetColor(Color{1, 0, 0, 0.5f});
  const Ref<CanvasGroup> group = blink->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  TargetImage = image;
}

void Sprite_Food_Additional_Level::CopyLevelSprsFromFood() {
  if (!Configs::Current().EnableDebugGUI) return;
  const Ref<Food> food = GetComponent<Food>();
  if (!food) return;
  LevelSprites = food->LevelSprs;
  if (TargetImage && !LevelSprites.empty()) {
    TargetImage->SetSprite(LevelSprites.front());
    TargetImage->SetNativeSize();
  }
}

void Sprite_Food_Additional_Level::Init(Food& food) {
  if (IsInited) return;
  _alphaStep = AlphaIncrement * 100;
  if (!TargetImage && TargetImages.empty()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Sprite_Food_Additional_Level. Wrong description!");
  }
  Sprite sprite;
  // The clamp lets a food outgrow its pictures: with three sprites, level 5 gives index 2, and a
  // negative level gives 0. An empty list must skip it, as the upper bound would be -1; the images
  // then get an empty Sprite.
  if (!LevelSprites.empty()) {
    sprite = LevelSprites[std::clamp(food.CurrentLevelByLevelType(), 0, static_cast<int>(LevelSprites.size()) - 1)];
  }
  if (TargetImage) {
    TargetImage->SetSprite(sprite);
    TargetImage->SetNativeSize();
    _canvasGroup = TargetImage->GetComponent<CanvasGroup>();
    if (!_canvasGroup) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Sprite_Food_Additional_Level. CanvasGroup Wrong description!");
    } else {
      _alpha = _canvasGroup->Alpha();
    }
  } else if (!TargetImages.empty()) {
    _canvasGroups.clear();
    for (const Ref<Image>& image : TargetImages) {
      if (!image) continue;
      image->SetSprite(sprite);
      image->SetNativeSize();
      if (const Ref<CanvasGroup> group = image->GetComponent<CanvasGroup>()) _canvasGroups.push_back(group);
    }
    // One alpha serves the whole list, so the first group's value becomes the start for the
    // others.
    _alpha = _canvasGroups.empty() ? 0 : _canvasGroups.front()->Alpha();
  }
  IsInited = true;
}

void Sprite_Food_Additional_Level::SetState(bool active) {
  _running = active;
  if (!active) {
    _alpha = 0;
    ApplyAlpha();
  }
}

void Sprite_Food_Additional_Level::ApplyAlpha() {
  if (_canvasGroup) return _canvasGroup->SetAlpha(_alpha);
  for (const Ref<CanvasGroup>& group : _canvasGroups) group->SetAlpha(_alpha);
}

void Sprite_Food_Additional_Level::OnLateUpdate() {
  if (!_running) return;
  Step(_alpha, _alphaUp, _alphaStep);
  ApplyAlpha();
}
