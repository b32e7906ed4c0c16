/*
 * Runs a label's whole appearance as one coroutine that ends by returning it to the pool, or
 * hiding it without one. The object may be destroyed during a wait, so `self` is tested after each
 * one before members are touched.
 */
#include "lobby/scene/text_view.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(TextView);

void TextView::Describe(Fields& f) {
  f("BG", BG);
  f("Text", Text).Required();
}

Task<> TextView::SetText(std::string text, float fadeTime) {
  const Ref<TextView> self(this);
  Text->SetText(text);
  Text->SetAlpha(0);
  GetTransform().SetLocalScale(Vector3(0, 0, 1));
  // Not awaited, so the fade spans both scale steps: with a fadeTime of 2 it lasts 0.5 seconds,
  // beside 0.25 up to 1.2 and 0.25 back to 1.
  Tween::Fade(Text.Get(), 1, fadeTime * 0.25f);
  co_await Tween::Scale(this, 1.2f, fadeTime * 0.125f);
  if (!self) co_return;
  co_await Tween::Scale(this, 1.f, fadeTime * 0.125f);
  if (!self) co_return;
  co_await Wait::Seconds(fadeTime * 0.5f, DestroyToken()).SuppressCancellation();
  if (!self || DestroyToken().IsCancellationRequested()) co_return;
  Tween::Fade(Text.Get(), 0, fadeTime * 0.25f);
  co_await Tween::Scale(this, 1.2f, fadeTime * 0.125f);
  if (!self) co_return;
  co_await Tween::Scale(this, 0.f, fadeTime * 0.125f);
  if (!self) co_return;
  if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance()) {
    pools->Despawn(Ref<Transform>(&GetTransform()));
  } else {
    GetObject().SetActive(false);
  }
}

void TextView::OnDestroy() {
  Tween::KillOn(&GetTransform());
  if (Text) Tween::KillOn(Text.Get());
}
