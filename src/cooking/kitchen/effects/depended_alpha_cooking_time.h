#pragma once

#include <vector>

#include "cooking/kitchen/machines/cooking.h"

class Image;

/// A picture that fades in as the food under it cooks, as steam over a pot.
class Depended_Alpha_Cooking_Time final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnCookingUpdate(float time, float targetTime) override;

  void Init();
  void Subscribe();
  float Alpha() const;

  std::vector<Ref<ICooking>> Cookings;

 private:
  void OnStart() override { Init(); }
  void OnUpdate() override;

  Ref<Image> _curImage;
  float _cookTime = 0;
  float _cookTimeTarget = 0;
};
