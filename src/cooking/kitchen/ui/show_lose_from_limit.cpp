#include "cooking/kitchen/ui/show_lose_from_limit.h"

#include <cmath>

#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Show_Lose_From_Limit);

void Show_Lose_From_Limit::Describe(Fields& f) {
  f("MessageText", MessageText);
  f("AnimationTime", AnimationTime);
  f("OffsetY", OffsetY);
  f("OffsetX", OffsetX);
  f("Target", Target);
  f("Icon", Icon);
  f("Circle", Circle);
}

void Show_Lose_From_Limit::CheckDescription() const {
  if (!Target || !Icon || !Circle)
    Log::TraceErrorFormat(Tag_Cooking_Log::UI, this, "Show_Lose_From_Limit. Wrong description! ({0})",
                          GetObject().Name());
}

float Show_Lose_From_Limit::CircleScale() {
  const Vector2 size = Screen::Size();
  const float aspect = size.y > 0 ? size.x / size.y : 0;
  return std::abs(aspect - 4.f / 3.f) < 0.02f ? 0.5f : 1.f;
}

Task<> Show_Lose_From_Limit::Show(LevelLimit checkedLimit, std::vector<Vector3> positions,
                                  std::vector<float> /*scalesCoeff*/) {
  const Pin pin(this);
  Controller_Pause::Instance()->PauseBy(this);
  try {
    Prepare(checkedLimit, positions);
  } catch (const std::exception& error) {
    Log::TraceException(error, true);
  }
  // The kitchen's own clock stands still under this very pause, so the overlay counts real time.
  co_await Wait::RealSeconds(AnimationTime);
  ClearCircles();
  GetObject().SetActive(false);
  Controller_Pause::Instance()->UnpauseBy(this);
}

// A hidden ring would go on throbbing for nobody, its tween looping for good.
void Show_Lose_From_Limit::ClearCircles() {
  for (const Ref<SceneObject>& circle : _circleObjects) {
    if (!circle) continue;
    Tween::KillOn(&circle->GetTransform());
    circle->Destroy();
  }
  _circleObjects.clear();
}

void Show_Lose_From_Limit::Prepare(const LevelLimit& limit, const std::vector<Vector3>& positions) {
  ClearCircles();
  for (const Vector3& position : positions) {
    const Ref<SceneObject> circle = SceneObject::Create("Circle", &GetObject().GetTransform());
    circle->GetTransform().SetPosition(position);
    circle->GetTransform().SetLocalScale(CircleScale());
    const Ref<Image> image = circle->AddComponent<Image>();
    image->SetSprite(Circle);
    image->SetNativeSize();
    // A ring that throbs finds the eye among the stations.
    Tween::Scale(&circle->GetTransform(), CircleScale() * 1.2f, 0.4f).SetLoops(-1, TweenLoop::Yoyo);
    _circleObjects.push_back(circle);
  }
  // A booster breaks its limit at no place of the kitchen: its banner still names the limit, or it would show the
  // template's burnt icon with no words.
  if (MessageText)
    MessageText->SetText(Controller_Locale::Trans("KitchenUI.LoseWindow.LimitsFailsEffects." + EnumName(limit.Type)));
  if (const Sprite icon = Controller_Sprite_Setup::Instance()->GetLimitSprite(limit.Type); Icon && icon)
    Icon->SetSprite(icon);
  GetObject().SetActive(true);
}

void Show_Lose_From_Limit::OnDestroy() {
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}
