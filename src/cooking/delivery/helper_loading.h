#pragma once

#include <string>

#include "engine/scene/component.h"

/// The picture on a loading screen, which each city has its own of.
class Helper_Loading final : public Component {
 public:
  /// A city's name, or "ExtraMap".
  void Init(const std::string& loadingType);
};
