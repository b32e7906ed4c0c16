#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// A short text that pops up over the map, as a gift's count does, and goes back to the lobby's pool.
class TextView final : public Component {
 public:
  void Describe(Fields& f) override;

  /// A quarter of `fadeTime` to pop in, half to stay, a quarter to pop out.
  Task<> SetText(std::string text, float fadeTime);

 private:
  void OnDestroy() override;

  Ref<Image> BG;
  Ref<::Text> Text;
};
