#pragma once

#include <string>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/level_type.h"

class Transform;
class View_Extra_Map;
struct ExtraMap_EventActiveChange;

/// The root of a city's own entry view, which comes in that city's start-window bundle.
class Content_Extra_Content_Map final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// For authoring: keeps where the view stands now.
  void SetPositionFromView();

  Ref<View_Extra_Map> View;
  Vector3 Position;
};

/// An event map's entry that dresses itself for the event's city, from that city's bundle, and falls back to its own
/// view when the city has none.
class Container_Extra_Content_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  bool ShowOnAnyMap = false;
  Ref<View_Extra_Map> Default;
  ::LevelType LevelType = ::LevelType::ExtraContent;
  /// Where a city's view goes; none for the container itself.
  Ref<Transform> MapViewLayout;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnActiveChange(const ExtraMap_EventActiveChange& e);
  std::string RelevantCityName() const;
  void Download();
  void OnDownloaded(const Ref<SceneObject>& content);
  void Refresh();
  void Select();
  void HideView();

  std::string _curCityName;
  bool _isDownload = false;
  Ref<View_Extra_Map> _extraMapView;
  /// The copy of a city's view, which goes when the city changes.
  Ref<SceneObject> _downloaded;
  /// Answers to an earlier city's download are dropped.
  int _request = 0;
};
