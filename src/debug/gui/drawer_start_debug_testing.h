#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/object.h"
#include "debug/gui/i_debug_drawable.h"

#include "cooking/state/config/segment_configs.h"

class Starter_Start;

/// The start drawer's Testing tab: the identity that picks the player's A/B tests, config reloads and their
/// timings, a purchase success to send, and the advert segment with its conditions and placement limits.
class Drawer_Start_Debug_Testing final : public IDebugDrawable {
 public:
  explicit Drawer_Start_Debug_Testing(Ref<Starter_Start> owner);

  void Draw() override;
  /// The attribute list's lines, and the placement list's, in the order they are shown.
  static std::vector<std::string> AttributeLines(const PlayerSegmentsConfig::SegmentInfo& segment);
  static std::vector<std::string> PlacingLines(const PlayerSegmentsConfig::SegmentInfo& segment);

 private:
  void DrawMain();
  void DrawSegment();

  Vector2 _mainScrollPos;
  Vector2 _segmentInfoScrollPos;
  bool _showSegmentAttributes = false;
  bool _showSegmentPlacings = false;
  Ref<Starter_Start> _owner;
  Rect _segmentInfoRect;
};
