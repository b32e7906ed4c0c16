#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/input/hit_test.h"

class Transform;

/// What a player would see now, and where a finger would reach it. Nothing may change while a survey lives.
class ScreenSurvey {
 public:
  /// An object that shows something, itself or through its descendants, or that catches the pointer.
  struct Entry {
    SceneObject* Target;
    /// In screen pixels, without what is clipped away.
    Rect Area;
  };

  ScreenSurvey();

  /// In hierarchy order.
  const std::vector<Entry>& Entries() const { return _entries; }
  /// Those whose path ends in `path`.
  std::vector<Entry> Find(std::string_view path) const;

  /// A point where a press lands on the object, or goes to the control that it is a part of.
  static std::optional<Vector2> ReachablePoint(const Entry& entry);
  /// Whether the object itself would answer to a press or a drag.
  static bool IsControl(const SceneObject& object);

 private:
  struct Areas;

  std::optional<Rect> Visit(Transform& transform, const Areas& own);

  HitTest::Batch _batch;
  std::vector<Entry> _entries;
};
