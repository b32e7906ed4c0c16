#pragma once

#include <compare>
#include <span>
#include <vector>

#include "base/geometry.h"

class Camera;
class Canvas;
class Drawable;
class Graphic;
class SpriteMask;
class Transform;

/// One drawable at its place in the picture. The pointers hold until the end of the frame.
struct DrawItem {
  Drawable* Source = nullptr;
  /// The same component, if it is a `Graphic`.
  Graphic* AsGraphic = nullptr;
  /// The nearest canvas above it, if any.
  Canvas* OwnCanvas = nullptr;
  /// None on an overlay canvas, whose world units are screen pixels.
  Camera* Viewer = nullptr;
  /// Of the canvas groups above it.
  float Alpha = 1;
  bool BlocksRaycasts = true;
  /// What the masks above it leave visible, in world units.
  bool IsClipped = false;
  Rect Clip;
  /// The innermost shape mask above it, as an index into `DrawList::Masks`, or -1.
  int MaskIndex = -1;
  /// Tells apart the sorting groups; -1 outside any.
  int Group = -1;

  Vector2 ScreenToWorld(Vector2 point) const;
  Vector2 WorldToScreen(Vector2 point) const;
  /// Whether a pointer at this screen point lands on it: a raycast target, there, and not clipped away.
  bool IsHitAt(Vector2 screenPoint) const;
  /// The part of its bounds that is not clipped away, in screen pixels; may be empty.
  Rect ScreenRect() const;
};

/// Everything that shows, back to front: camera by camera, then the overlay canvases. Collecting draws nothing.
/// Keep a list and collect into it again, and it stops allocating.
class DrawList {
 public:
  struct MaskNode {
    Graphic* Shape;
    bool IsInverted;
    int Parent;
  };
  struct SpriteMaskNode {
    SpriteMask* Source;
    int Group;
  };

  /// Looks at all open scenes as they are now.
  void Collect();
  /// Only what this camera sees.
  void Collect(Camera& camera);

  /// Fully transparent things are included, since they still catch the pointer.
  std::span<const DrawItem> Items() const { return _items; }
  /// In drawing order.
  std::span<Camera* const> Cameras() const { return _cameras; }
  std::span<const MaskNode> Masks() const { return _masks; }
  std::span<const SpriteMaskNode> SpriteMasks() const { return _spriteMasks; }

 private:
  struct Context;
  struct SortKey {
    int Group = -1;
    int Layer = 0;
    int Order = 0;
    float Nearness = 0;

    auto operator<=>(const SortKey&) const = default;
  };
  /// An item or a whole sorting group, waiting to be sorted.
  struct Entry {
    SortKey Key;
    int Sequence;
    int Index;
    bool IsGroup;
  };
  struct Found {
    DrawItem Item;
    bool IsOverlay;
  };

  void Gather();
  void Visit(Transform& transform, const Context& inherited);
  void Add(Drawable& drawable, Graphic* graphic, const Context& context);
  void Emit(int group, Camera* camera);

  std::vector<Found> _found;
  std::vector<Entry> _entries;
  int _groupCount = 0;
  std::vector<DrawItem> _items;
  std::vector<Camera*> _cameras;
  std::vector<MaskNode> _masks;
  std::vector<SpriteMaskNode> _spriteMasks;
};
