/*
 * Answers which enabled 2D colliders lie at a point, near it or along a line. Colliders enter a
 * global list when enabled and leave it when disabled; the queries measure each one in it and
 * return the hits sorted by depth, distance or first contact. A shape supplies a local containment
 * test and an outline of corners. Contains brings the point into local space for the first, and
 * WorldOutline brings the corners into the world for the others.
 */
#include "engine/input/collider.h"

#include <algorithm>
#include <optional>

#include "base/math.h"
#include "base/singleton.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(BoxCollider2D);
REGISTER_COMPONENT(CircleCollider2D);
REGISTER_COMPONENT(PolygonCollider2D);

namespace {

struct EnabledColliders : std::vector<Collider2D*> {};

/// How far along the line, from 0 to 1, it first touches the collider.
std::optional<float> FirstContact(const Collider2D& collider, Vector2 from, Vector2 to) {
  if (collider.Contains(from)) return 0.f;
  const std::vector<Vector2> corners = collider.WorldOutline();
  const Vector2 line = to - from;
  std::optional<float> first;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 edge = corners[(i + 1) % corners.size()] - corners[i];
    const float cross = line.Cross(edge);
    // Parallel edges and edges without length have no single crossing and would divide by zero.
    if (cross == 0) continue;
    // Solves from + line * onLine = corner + edge * onEdge with cross products. From (0,0) to
    // (10,0) against the edge (4,-1) to (4,1), cross is 20, onLine 8/20 = 0.4 and onEdge 10/20 =
    // 0.5, so they meet at (4,0).
    const float onLine = (corners[i] - from).Cross(edge) / cross;
    const float onEdge = (corners[i] - from).Cross(line) / cross;
    // Until something is found the limit is 1, the end of the line; after that only a contact at
    // least as early replaces it.
    if (onEdge >= 0 && onEdge <= 1 && onLine >= 0 && onLine <= first.value_or(1)) first = onLine;
  }
  return first;
}

float DistanceTo(const Collider2D& collider, Vector2 point) {
  if (collider.Contains(point)) return 0;
  const std::vector<Vector2> corners = collider.WorldOutline();
  // Stays infinite for an outline without corners, so such a collider is near nothing within a
  // finite radius.
  float least = INFINITY;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 edge = corners[(i + 1) % corners.size()] - corners[i];
    // Gives the foot of the perpendicular as a fraction of the edge. For the edge (0,0) to (4,0)
    // and the point (1,3) it is 4/16 = 0.25, so the foot is (1,0) and the distance 3.
    const float along = Math::InverseLerp(0, edge.LengthSquared(), (point - corners[i]).Dot(edge));
    least = std::min(least, Distance(point, corners[i] + edge * along));
  }
  return least;
}

/// The colliders that have a distance, by that distance.
template <class F>
std::vector<Ref<Collider2D>> Nearest(F distanceOf) {
  std::vector<std::pair<float, Collider2D*>> found;
  // This walks the live list, so distanceOf must not enable or disable colliders.
  for (Collider2D* collider : Collider2D::All()) {
    if (const std::optional<float> distance = distanceOf(*collider)) found.emplace_back(*distance, collider);
  }
  // Compares the distances alone; colliders at equal distance stay in the order in which they were
  // enabled.
  std::ranges::stable_sort(found, {}, [](const auto& each) { return each.first; });
  std::vector<Ref<Collider2D>> colliders;
  for (const auto& each : found) colliders.emplace_back(each.second);
  return colliders;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::All() { return Global<EnabledColliders>(); }

// The list holds plain pointers, so a collider has to be taken out again before it goes away.
void Collider2D::OnEnable() { Global<EnabledColliders>().push_back(this); }
void Collider2D::OnDisable() { std::erase(Global<EnabledColliders>(), this); }

std::vector<Ref<Collider2D>> Collider2D::At(Vector2 worldPoint) {
  return Nearest([&](const Collider2D& collider) {
    // The sort key is the z of the transform, so the smallest z comes first.
    return collider.Contains(worldPoint) ? std::optional(collider.GetTransform().Position().z) : std::nullopt;
  });
}

std::vector<Ref<Collider2D>> Collider2D::Near(Vector2 worldPoint, float radius) {
  return Nearest([&](const Collider2D& collider) {
    const float distance = DistanceTo(collider, worldPoint);
    return distance <= radius ? std::optional(distance) : std::nullopt;
  });
}

std::vector<Ref<Collider2D>> Collider2D::Under(const Camera& camera, Vector2 screenPoint) {
  return At(camera.ScreenToWorld(screenPoint).XY());
}

std::vector<Ref<Collider2D>> Collider2D::Along(Vector2 from, Vector2 to) {
  return Nearest([&](const Collider2D& collider) { return FirstContact(collider, from, to); });
}

bool Collider2D::Contains(Vector2 worldPoint) const {
  const Affine& toWorld = GetTransform().WorldMatrix();
  // A transform scaled to zero has no inverse, so it contains nothing. Offset is in local units:
  // it is taken off after the inverse here and added before the matrix in WorldOutline, and the
  // two must agree.
  return toWorld.Determinant() != 0 && ContainsLocal(toWorld.Inverse().Apply(worldPoint) - Offset);
}

std::vector<Vector2> Collider2D::WorldOutline() const {
  std::vector<Vector2> corners = Outline();
  for (Vector2& corner : corners) corner = GetTransform().WorldMatrix().Apply(corner + Offset);
  return corners;
}

Rect Collider2D::WorldBounds() const {
  const std::vector<Vector2> corners = WorldOutline();
  // Without corners there is no minimum to take, so the result is an empty rectangle at the
  // transform.
  if (corners.empty()) return Rect::FromCenter(GetTransform().Position().XY(), {});
  const auto [left, right] = std::ranges::minmax(corners, {}, &Vector2::x);
  const auto [bottom, top] = std::ranges::minmax(corners, {}, &Vector2::y);
  return Rect::FromMinMax({left.x, bottom.y}, {right.x, top.y});
}

Ref<Camera> Collider2D::Viewer() const {
  if (Canvas::RootOf(GetTransform())) return Canvas::CameraOf(GetTransform());
  Camera* last = nullptr;
  for (Camera* camera : Camera::All()) {
    // The greatest depth wins, and the later camera on a tie: of depths 0, 1, 1 it is the third.
    if (camera->Sees(GetObject().Layer()) && (!last || camera->Depth() >= last->Depth())) last = camera;
  }
  return last;
}

void BoxCollider2D::Describe(Fields& f) {
  Collider2D::Describe(f);
  f("Size", Size);
}

Rect BoxCollider2D::Box() const {
  // A size of (0,0) stands for unset: the transform's rectangle is used, or the drawable's bounds
  // if that is empty.
  if (Size != Vector2()) return Rect::FromCenter({}, Size);
  const Rect own = GetTransform().LocalRect();
  const Ref<Drawable> picture = own.IsEmpty() ? GetComponent<Drawable>() : nullptr;
  return picture ? picture->LocalBounds() : own;
}

std::vector<Vector2> BoxCollider2D::Outline() const {
  const Rect box = Box();
  // The corners go round the box, because the outline's users join each corner to the next and the
  // last to the first.
  return {box.Min(), {box.x, box.Max().y}, box.Max(), {box.Max().x, box.y}};
}

void CircleCollider2D::Describe(Fields& f) {
  Collider2D::Describe(f);
  f("Radius", Radius);
}

std::vector<Vector2> CircleCollider2D::Outline() const {
  constexpr int Sides = 32;
  std::vector<Vector2> corners;
  // The corners lie on the circle, 11.25 degrees apart, so the edges between them run up to about
  // 0.5% of the radius inside it. Near and Along measure to these edges.
  for (int i = 0; i < Sides; ++i) corners.push_back(Vector2(Radius, 0).Rotated(360.f * i / Sides));
  return corners;
}

void PolygonCollider2D::Describe(Fields& f) {
  Collider2D::Describe(f);
  f("Points", Points).Required();
}

bool PolygonCollider2D::ContainsLocal(Vector2 point) const {
  // Inside when a ray to the right crosses an odd number of edges.
  bool inside = false;
  for (size_t i = 0; i < Points.size(); ++i) {
    const Vector2 a = Points[i];
    const Vector2 b = Points[(i + 1) % Points.size()];
    // One end counts as above only if strictly so, which makes a corner level with the point count
    // once and skips level edges before the division. For (1,1) in a square from 0 to 2, only the
    // edge at x = 2 lies to the right: one crossing, so inside.
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}
