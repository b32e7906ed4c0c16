/*
 * Keeps each object's place in the tree and derives its world matrix and rectangle from local
 * values. Setters store a local value and mark the transform and everything below it dirty; the
 * matrix is rebuilt when it is next read, ancestors first. Sizes are not put off: UpdateRect
 * recomputes them at once and passes a change down to the children. World setters convert their
 * input through the parent and end in the local setters. Changes of parent go through Link and
 * Unlink, which keep the parent, the sibling list and the object's scene in step.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "base/exception.h"
#include "base/math.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"

namespace {

/// What a camera looking along Z sees of a turn about Z, then X, then Y.
Affine Turn(Vector3 degrees) {
  const Affine aboutZ = degrees.z == 0 ? Affine() : Affine::From({}, degrees.z, {1, 1});
  if (degrees.x == 0 && degrees.y == 0) return aboutZ;
  const float x = degrees.x * Math::DegreesToRadians;
  const float y = degrees.y * Math::DegreesToRadians;
  // Depth is dropped and only the flat part of each axis is kept, so a turn of 60 degrees about Y
  // halves the x axis, as cos 60 is 0.5.
  return Affine{{std::cos(y), 0}, {std::sin(x) * std::sin(y), std::cos(x)}, {}} * aboutZ;
}

float Ratio(float value, float divisor, float fallback) { return divisor == 0 ? fallback : value / divisor; }

}  // namespace

// Link gives a scene only to roots, so a child's siblings are found through its parent and a
// root's through its scene.
std::vector<Ref<Transform>>* Transform::Siblings() const {
  if (_parent) return &_parent->_children;
  const Ref<Scene>& scene = GetObject()._scene;
  return scene ? &scene->_roots : nullptr;
}

void Transform::Unlink() {
  // Must come before the fields are cleared, since Siblings finds the list through them.
  if (auto* siblings = Siblings()) std::erase(*siblings, Ref<Transform>(this));
  _parent = nullptr;
  GetObject()._scene = nullptr;
  Lifecycle::TouchHierarchy();
}

void Transform::Link(const Ref<Transform>& parent, Scene* scene) {
  // `parent` may be this transform's own field.
  Ref<Transform> newParent = parent ? parent : nullptr;
  Unlink();
  _parent = std::move(newParent);
  if (!_parent) GetObject()._scene = scene;
  // Siblings now gives the list of the new parent or scene, and the transform joins it at the end.
  if (auto* siblings = Siblings()) siblings->emplace_back(this);
  // Needed apart from UpdateRect, which returns early when the size is unchanged, though a new
  // parent still changes the world matrix.
  MarkMoved();
  UpdateRect();
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPlacement) {
  if (GetObject()._dying || parent.Get() == _parent.Get()) return;
  // IsChildOf is true for the transform itself too, so this refuses both itself and its
  // descendants. Either would close a loop that the recursive walks up the tree never leave.
  if (parent && parent->IsChildOf(*this)) {
    throw InvalidOperationException("\"" + Name() + "\" cannot be put under itself");
  }
  if (GetObject().IsTemplate() || (parent && parent->GetObject().IsTemplate())) {
    throw InvalidOperationException("Cannot move \"" + Name() + "\" into or out of a template: instantiate it");
  }
  MoveTo(parent, parent ? nullptr : &GetObject().GetScene(), keepWorldPlacement);
}

void Transform::MoveTo(const Ref<Transform>& parent, Scene* scene, bool keepWorldPlacement) {
  const Ref<Transform> oldParent = _parent;
  // World values are read before Link, because they depend on the old parent. The size is saved
  // too, as the new parent may change the anchor span.
  const Vector3 position = Position(), angles = Angles(), scale = WorldScale();
  const Vector2 size = _size;
  Link(parent, scene);
  if (keepWorldPlacement) SetWorldPlacement(position, angles, scale, size);
  Lifecycle::Refresh(GetObject());
  TellParentChanged();
  // Both the old and the new parent are told, the old one through the reference taken before Link
  // replaced the field.
  if (oldParent) Lifecycle::Tell(oldParent->GetObject(), &Component::OnChildrenChanged);
  TellParent();
}

void Transform::SetWorldPlacement(Vector3 position, Vector3 angles, Vector3 scale, Vector2 size) {
  const Vector3 outer = _parent ? _parent->WorldScale() : Vector3::All(1);
  // A world scale of 3 under a parent scaled by 2 gives a local 1.5. Where the parent's scale is 0
  // no local value can match, so the present one stays.
  SetLocalScale(
      {Ratio(scale.x, outer.x, _scale.x), Ratio(scale.y, outer.y, _scale.y), Ratio(scale.z, outer.z, _scale.z)});
  SetAngles(angles);
  SetSize(size);
  SetPosition(position);
}

void Transform::CopyWorldPlacement(const Transform& other) {
  SetWorldPlacement(other.Position(), other.Angles(), other.WorldScale(), other._size);
}

void Transform::TellParent() {
  if (_parent) Lifecycle::Tell(_parent->GetObject(), &Component::OnChildrenChanged);
}

void Transform::TellParentChanged() {
  Lifecycle::Tell(GetObject(), &Component::OnParentChanged);
  // A hook may change the child list, so the loop goes by index and reads the size afresh instead
  // of holding an iterator.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->TellParentChanged();
}

Transform& Transform::Root() { return _parent ? _parent->Root() : *this; }

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw ArgumentOutOfRangeException("\"" + Name() + "\" has no child " + std::to_string(index));
  }
  return _children[index];
}

// Takes one step off the path and lets the transform found there resolve the rest; an empty rest
// ends the search at that transform.
Ref<Transform> Transform::Find(std::string_view path) const {
  if (path.empty()) return const_cast<Transform*>(this);
  const size_t slash = path.find('/');
  const std::string_view step = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
  if (step == ".") return Find(rest);
  if (step == "..") return _parent ? _parent->Find(rest) : nullptr;
  for (const Ref<Transform>& child : _children) {
    if (child->Name() != step) continue;
    // Siblings may share a name. If the first "Panel" has no "Title", the next "Panel" is tried.
    if (Ref<Transform> found = child->Find(rest)) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
  const auto* siblings = Siblings();
  return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = Siblings();
  if (!siblings || IsDestroyed()) return;
  const int last = static_cast<int>(siblings->size()) - 1;
  const int from = SiblingIndex();
  // A negative index means the last place, and one past the end is cut to it, which
  // SetAsLastSibling relies on.
  const int to = index < 0 ? last : std::min(index, last);
  if (from == to) return;
  const auto first = siblings->begin();
  if (from < to) {
    // The siblings in between shift by one and keep their order: moving A from 0 to 2 turns [A, B,
    // C, D] into [B, C, A, D].
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
  Lifecycle::TouchHierarchy();
  TellParent();
}

Vector2 Transform::AnchorPoint() const {
  const Transform* parent = _parent.Get();
  if (!parent) return {};
  // Measured from the parent's pivot. With a parent 200 wide, its pivot at 0.5, anchors from 0 to
  // 1 and an own pivot of 0, x is (0 - 0.5) * 200 = -100, the parent's left edge.
  return (_anchorMin + (_anchorMax - _anchorMin) * _pivot - parent->_pivot) * parent->_size;
}

Vector2 Transform::AnchorSpan() const { return _parent ? (_anchorMax - _anchorMin) * _parent->_size : Vector2(); }

Vector3 Transform::LocalPosition() const { return {AnchorPoint() + _anchoredPosition, _z}; }

void Transform::SetLocalPosition(Vector3 position) {
  SetAnchoredPosition(position.XY() - AnchorPoint());
  if (std::exchange(_z, position.z) != position.z) MarkMoved();
}

void Transform::SetAnchoredPosition(Vector2 position) {
  if (std::exchange(_anchoredPosition, position) != position) MarkMoved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(_scale, scale) != scale) MarkMoved();
}

void Transform::SetLocalAngles(Vector3 degrees) {
  if (std::exchange(_angles, degrees) != degrees) MarkMoved();
}

Vector3 Transform::Position() const {
  // Read first, because a dirty matrix is rebuilt here and `_worldZ` along with it.
  const Vector2 origin = WorldMatrix().origin;
  return {origin, _worldZ};
}

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->WorldToLocal(position) : position);
}

// Angles add up axis by axis, and SetAngles subtracts the same sum, so the two undo each other.
Vector3 Transform::Angles() const { return _parent ? _parent->Angles() + _angles : _angles; }

void Transform::SetAngles(Vector3 degrees) { SetLocalAngles(_parent ? degrees - _parent->Angles() : degrees); }

Vector3 Transform::WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }

Vector3 Transform::LocalToWorld(Vector3 point) const {
  const Vector2 flat = WorldMatrix().Apply(point.XY());
  return {flat, _worldZ + point.z * _worldScaleZ};
}

Vector3 Transform::WorldToLocal(Vector3 point) const {
  const Vector2 flat = WorldMatrix().Inverse().Apply(point.XY());
  return {flat, Ratio(point.z - _worldZ, _worldScaleZ, 0)};
}

void Transform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  // Anchors that move together leave the span and size alone, and UpdateRect would then stop
  // before marking the move.
  MarkMoved();
  UpdateRect();
}

void Transform::SetPivot(Vector2 pivot) {
  // The size stays the same, but the rectangle shifts around the pivot and the children's anchor
  // points with it, so the update is forced.
  if (std::exchange(_pivot, pivot) != pivot) UpdateRect(true);
}

void Transform::SetSizeDelta(Vector2 sizeDelta) {
  _sizeDelta = sizeDelta;
  UpdateRect();
}

// With an anchor span of 100, a size of 150 is stored as a delta of 50.
void Transform::SetSize(Vector2 size) { SetSizeDelta(size - AnchorSpan()); }

void Transform::SetWidth(float width) { SetSizeDelta({width - AnchorSpan().x, _sizeDelta.y}); }

void Transform::SetHeight(float height) { SetSizeDelta({_sizeDelta.x, height - AnchorSpan().y}); }

Vector2 Transform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }

Vector2 Transform::OffsetMax() const { return OffsetMin() + _sizeDelta; }

void Transform::SetOffsets(Vector2 min, Vector2 max) {
  // The inverse of OffsetMin and OffsetMax: offsets of -10 and 30 with a pivot of 0.5 give an
  // anchored position of 10 and a size delta of 40.
  SetAnchoredPosition(min + (max - min) * _pivot);
  SetSizeDelta(max - min);
}

void Transform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetOffsets({0, 0}, {0, 0});
}

std::array<Vector3, 4> Transform::WorldCorners() const {
  const Vector2 min = LocalRect().Min(), max = LocalRect().Max();
  return {LocalToWorld(min), LocalToWorld({min.x, max.y}), LocalToWorld(max), LocalToWorld({max.x, min.y})};
}

Rect Transform::WorldRect() const { return WorldMatrix().Apply(LocalRect()); }

void Transform::CopyPlacement(const Transform& other) {
  // Fields are written directly, so the whole copy costs one marking and one rectangle update. The
  // pivot's change is noted because the size alone would not reveal it.
  const bool pivotChanged = std::exchange(_pivot, other._pivot) != other._pivot;
  _anchoredPosition = other._anchoredPosition;
  _z = other._z;
  _angles = other._angles;
  _scale = other._scale;
  _anchorMin = other._anchorMin;
  _anchorMax = other._anchorMax;
  _sizeDelta = other._sizeDelta;
  MarkMoved();
  UpdateRect(pivotChanged);
}

// Everything under a dirty transform is dirty already, which keeps a run of changes cheap.
void Transform::MarkMoved() {
  if (std::exchange(_worldDirty, true)) return;
  for (const Ref<Transform>& child : _children) child->MarkMoved();
}

void Transform::UpdateRect(bool pivotChanged) {
  const Vector2 size = AnchorSpan() + _sizeDelta;
  // An unchanged size ends the walk here, so children whose anchors meet do not pass a parent's
  // resize further down.
  if (std::exchange(_size, size) == size && !pivotChanged) return;
  MarkMoved();
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateRect();
  Lifecycle::Tell(GetObject(), &Component::OnRectChanged);
}

void Transform::UpdateWorld() const {
  Affine local = Turn(_angles);
  // Scaling the turned axes makes the scale act along the object's own axes, before the turn.
  local.xAxis *= _scale.x;
  local.yAxis *= _scale.y;
  local.origin = AnchorPoint() + _anchoredPosition;
  if (const Transform* parent = _parent.Get()) {
    // WorldMatrix brings the parent up to date first, so its depth values below are current. It
    // also leaves no clean transform under a dirty ancestor, which MarkMoved's early return
    // depends on.
    _world = parent->WorldMatrix() * local;
    _worldZ = parent->_worldZ + _z * parent->_worldScaleZ;
    _worldScaleZ = parent->_worldScaleZ * _scale.z;
  } else {
    _world = local;
    _worldZ = _z;
    _worldScaleZ = _scale.z;
  }
  _worldDirty = false;
  // Counts rebuilds, not changes: several moves between two reads raise it once.
  ++_stamp;
}
