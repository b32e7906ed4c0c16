#pragma once

#include <string>

#include "engine/scene/component.h"

class Text;

/// The build points of a renovating town's map, on its icon in the map's bar.
class View_City_Build_Points final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Authoring: logs a view that lacks its text or its anchor.
  void CheckDescription();

  Ref<::Text> Text;
  /// Where the points that are won fly to.
  Ref<Transform> AnimationAnchor;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void Redraw();

  std::string _cityName;
};
