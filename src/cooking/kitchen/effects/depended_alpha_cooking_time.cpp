#include "cooking/kitchen/effects/depended_alpha_cooking_time.h"

#include "base/fields.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Depended_Alpha_Cooking_Time);

void Depended_Alpha_Cooking_Time::Describe(Fields& f) { f("Cookings", Cookings); }

void Depended_Alpha_Cooking_Time::Init() {
  _curImage = GetComponent<Image>();
  Subscribe();
}

void Depended_Alpha_Cooking_Time::Subscribe() {
  // A source that is off when this starts is never followed.
  std::erase_if(Cookings, [](const Ref<ICooking>& cooking) { return !cooking || !cooking->IsActiveAndEnabled(); });
  for (const Ref<ICooking>& cooking : Cookings) cooking->AddListener(*this);
}

void Depended_Alpha_Cooking_Time::OnCookingUpdate(float time, float targetTime) {
  _cookTime = time;
  _cookTimeTarget = targetTime;
}

float Depended_Alpha_Cooking_Time::Alpha() const {
  // Before the first report there is nothing cooking to show.
  return _cookTimeTarget > 0 ? _cookTime / _cookTimeTarget : 0.f;
}

void Depended_Alpha_Cooking_Time::OnUpdate() {
  if (_curImage) _curImage->SetColor(Color::White().WithAlpha(Alpha()));
}
