/*
 * Shows a level target's icon and later swaps it for the money icon. Init must run first, since it
 * stores the icon and target type that the other steps read; without an icon those steps do
 * nothing. Execute only adds to the caller's sequence, so the swap happens when that sequence gets
 * there.
 */
#include "cooking/kitchen/effects/swap_effect.h"

#include "base/fields.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/ui/sprites/sprite_views.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(SwapEffect);

void SwapEffect::Describe(Fields& f) {
  f("ComboIconText", ComboIconText);
  f("SpeedScale", SpeedScale);
}

Sprite SwapEffect::MoneySpr() {
  // Outside a kitchen there is no instance, and the sprite is asked for with a null setup.
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return Controller_Sprite_Setup::Instance()->GetSprite_Depend(kitchen ? kitchen->Setup_Sprite : nullptr,
                                                               Sprite_DependType::MoneyIcon_Brown);
}

void SwapEffect::Init(LevelTarget::Types kind, const Ref<Image>& icon) {
  // The city's own picture would otherwise come back over the swapped one.
  if (const Ref<Image_Depend> depend = icon ? icon->GetComponent<Image_Depend>() : nullptr) depend->SetEnabled(false);
  _icon = icon;
  _currentType = kind;
  if (kind == LevelTarget::Types::Combo && ComboIconText && icon) {
    ComboIconText->SetActive(true);
    ComboIconText->GetTransform().SetParent(&icon->GetTransform(), false);
  }
  // Comes last because SetToStart reads the icon and type stored above.
  SetToStart();
}

void SwapEffect::SetToStart() {
  if (!_icon) return;
  _icon->SetSprite(_currentType == LevelTarget::Types::Money
                       ? MoneySpr()
                       : Controller_Sprite_Setup::Instance()->GetTargetSprite(_currentType));
}

void SwapEffect::ChangeSprite(const Sprite& sprite) {
  if (!_icon) return;
  _icon->SetSprite(sprite);
  _icon->SetNativeSize();
  // The combo caption belongs to the target's own picture, so it goes only when the new sprite is
  // the money one; any other sprite leaves it as it was.
  if (sprite == MoneySpr() && ComboIconText) ComboIconText->SetActive(false);
}

void SwapEffect::Execute(const TweenSequence& sequence) {
  if (!_icon) return;
  sequence.Append(Tween::ShakeScale(_icon, 0.2f, SpeedScale * 0.4f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
      .AppendCallback({this, [this] { ChangeSprite(MoneySpr()); }});
}
