#pragma once

#include <string>

#include "engine/scene/component.h"

/// Stands where an area will be, until the area is there.
class MapDownloadObj final : public Component {
 public:
  void Describe(Fields& f) override { f("MapKey", MapKey); }

  /// Shows itself while its area is missing.
  void CheckObject(bool fromInit);

  std::string MapKey;
};
