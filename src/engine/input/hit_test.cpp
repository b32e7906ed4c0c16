/*
 * Answers what lies under a screen point by gathering candidates from the draw list and the
 * colliders, then sorting them front-most first. Both kinds share one rank, so a collider competes
 * at the place where its object is drawn. One shared tester keeps the draw list and the result
 * buffer, and a result lasts only until the next test. The draw list is collected anew for each
 * test, or once for a whole batch, whose begin and end must pair up.
 */
#include "engine/input/hit_test.h"

#include <algorithm>
#include <compare>

#include "base/singleton.h"
#include "engine/input/collider.h"
#include "engine/input/handlers.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/scene/layers.h"

namespace {

/// Greater is nearer to the player.
struct Nearness {
  int Pass;
  /// An index into the draw list.
  int Drawn;
  int Override = 0;
  float Forward = 0;

  // Compares the fields in the order they are declared: Pass outweighs Drawn, and Forward decides
  // only between equal draw positions and overrides. Reordering the fields changes what is in
  // front.
  auto operator<=>(const Nearness&) const = default;
};

struct Candidate {
  Nearness Rank;
  int Sequence;
  SceneObject* Target;
  Camera* Viewer;
  Collider2D* Collider;
};

// Asks the object's own filters and then those of each ancestor, until one refuses. A filter that
// throws leaves the answer as it was.
bool PassesFilters(SceneObject& object, Vector2 point, Camera* camera) {
  bool passes = true;
  for (SceneObject* each = &object; each && passes; each = ParentOf(*each)) {
    ForEachEnabled<IRaycastFilter>(
        *each, [&](IRaycastFilter& filter) { passes = passes && filter.IsRaycastLocationValid(point, camera); });
  }
  return passes;
}

/// Keeps its buffers, so that a test allocates nothing.
class HitTester {
 public:
  const std::vector<Candidate>& Find(Vector2 point, HitKinds kinds) {
    if (_batches == 0) _list.Collect();
    _found.clear();
    if (kinds != HitKinds::Colliders) AddGraphics(point);
    if (kinds != HitKinds::Graphics) AddColliders(point);
    // Of equal ranks the later addition wins, so a collider beats a graphic it ties with, because
    // graphics are added first.
    std::ranges::sort(_found, [](const Candidate& a, const Candidate& b) {
      return a.Rank != b.Rank ? a.Rank > b.Rank : a.Sequence > b.Sequence;
    });
    return _found;
  }

  void BeginBatch() {
    if (_batches++ == 0) _list.Collect();
  }
  void EndBatch() { --_batches; }

 private:
  // A viewer that is not listed gets the list's size: two listed cameras rank 0 and 1, and an
  // unlisted viewer 2, in front of both.
  int PassOf(const Camera* camera) const {
    return static_cast<int>(std::ranges::find(_list.Cameras(), camera) - _list.Cameras().begin());
  }

  void Add(Nearness rank, SceneObject& target, Camera* viewer, Collider2D* collider = nullptr) {
    if (target.Layer() == ObjectLayer::IgnoreHits) return;
    _found.push_back({rank, static_cast<int>(_found.size()), &target, viewer, collider});
  }

  void AddGraphics(Vector2 point) {
    for (int index = 0; const DrawItem& item : _list.Items()) {
      if (item.IsHitAt(point) && PassesFilters(item.Source->GetObject(), point, item.Viewer)) {
        Add({PassOf(item.Viewer), index}, item.Source->GetObject(), item.Viewer);
      }
      ++index;
    }
  }

  void AddColliders(Vector2 point) {
    for (Collider2D* collider : Collider2D::All()) {
      Camera* viewer = collider->Viewer().Get();
      if (viewer && !viewer->PixelRect().Contains(point)) continue;
      // Without a viewer the screen point is taken as a world point. That is meant for colliders
      // on a canvas, and the next line drops the rest.
      if (!collider->Contains(viewer ? viewer->ScreenToWorld(point).XY() : point)) continue;
      if (!viewer && !Canvas::RootOf(collider->GetTransform())) continue;
      Add(RankOf(*collider, viewer), collider->GetObject(), viewer, collider);
    }
  }

  Nearness RankOf(Collider2D& collider, Camera* viewer) const {
    Transform& transform = collider.GetTransform();
    // At equal draw positions, z = -1 gives Forward 1 and beats a graphic's 0, while z = 2 gives
    // -2 and lies behind it.
    Nearness rank{PassOf(viewer), FirstDrawn(transform, viewer), 0, -transform.Position().z};
    if (Ref<IRaycastFilter> filter = collider.GetComponent<IRaycastFilter>()) rank.Override = filter->DepthOverride();
    if (rank.Override != 0) rank.Drawn = OverriddenDepth(collider, viewer, rank.Override);
    return rank;
  }

  /// The object's own picture, or else the first of its descendants'; -1 when it shows nothing.
  int FirstDrawn(const Transform& transform, const Camera* viewer) const {
    int first = -1;
    for (int index = 0; const DrawItem& item : _list.Items()) {
      const Transform& drawn = item.Source->GetTransform();
      if (item.Viewer == viewer && &drawn == &transform) return index;
      if (item.Viewer == viewer && first < 0 && drawn.IsChildOf(transform)) first = index;
      ++index;
    }
    return first;
  }

  /// Counts only within the collider's canvas, so that no override reaches through a window above it.
  int OverriddenDepth(const Collider2D& collider, const Camera* viewer, int depth) const {
    const Canvas* canvas = collider.GetComponentInParent<Canvas>().Get();
    int found = -1;
    for (int index = 0; const DrawItem& item : _list.Items()) {
      // The depth falls only on items of this canvas and viewer. With depth 2 and matches at 4, 5,
      // 7 and 9 the result is 7; with only 4 and 5 it is 5.
      if (item.Viewer == viewer && item.OwnCanvas == canvas && depth-- >= 0) found = index;
      ++index;
    }
    return found;
  }

  DrawList _list;
  std::vector<Candidate> _found;
  int _batches = 0;
};

RaycastHit ToHit(const Candidate& found) { return {found.Target, found.Viewer, found.Collider}; }

}  // namespace

void HitTest::All(Vector2 screenPoint, std::vector<RaycastHit>& hits, HitKinds kinds) {
  hits.clear();
  for (const Candidate& found : Global<HitTester>().Find(screenPoint, kinds)) hits.push_back(ToHit(found));
}

std::optional<RaycastHit> HitTest::Front(Vector2 screenPoint, HitKinds kinds) {
  const std::vector<Candidate>& found = Global<HitTester>().Find(screenPoint, kinds);
  if (found.empty()) return std::nullopt;
  return ToHit(found.front());
}

HitTest::Batch::Batch() { Global<HitTester>().BeginBatch(); }
HitTest::Batch::~Batch() { Global<HitTester>().EndBatch(); }
