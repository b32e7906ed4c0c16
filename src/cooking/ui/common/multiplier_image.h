#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;

/// Shows a count as that many icons in a row, centred on its template.
class Multiplier_Image final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Without a sprite the icons keep the template's.
  void Setup(const Sprite& sprite, int count);
  Ref<Image> AddByOffset(const Sprite& sprite, float offset);
  /// Only hides the icons: the reward windows collect several rows and then show them all again.
  void Clear();
  /// Removes every icon made so far, those of earlier rows too.
  void Reset();
  const std::vector<Ref<Image>>& GetItems() const { return _instances; }

  float Offset = 0;
  Ref<Image> Template;

 private:
  void OnDisable() override;

  std::vector<Ref<Image>> _instances;
  /// Those of earlier rows too.
  std::vector<Ref<Image>> _made;
};
