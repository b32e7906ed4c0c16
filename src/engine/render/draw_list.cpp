/*
 * Turns the open scenes into a flat list of things to draw, back to front, for one camera or for
 * the whole screen. Gather walks the object trees, handing a Context of inherited state from
 * parent to child, and records entries that it then sorts. Emit runs once for each camera, in
 * order of depth, and for a full collection once more without a camera for the overlays; it copies
 * what that viewer shows into the items. Sorting groups are entries themselves, and their contents
 * are emitted in their place.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <tuple>
#include <typeinfo>

#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/graphic.h"
#include "engine/render/mask.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace {

enum class Role { None, Canvas, CanvasGroup, SortingGroup, RectMask, Mask, SpriteMask, Graphic, Drawable };

Role FindRole(Component* component) {
  // Comes before Drawable, because a Graphic is a Drawable too and would otherwise be taken for a
  // plain one.
  if (dynamic_cast<Graphic*>(component)) return Role::Graphic;
  if (dynamic_cast<SpriteMask*>(component)) return Role::SpriteMask;
  if (dynamic_cast<Drawable*>(component)) return Role::Drawable;
  if (dynamic_cast<Canvas*>(component)) return Role::Canvas;
  if (dynamic_cast<CanvasGroup*>(component)) return Role::CanvasGroup;
  if (dynamic_cast<SortingGroup*>(component)) return Role::SortingGroup;
  if (dynamic_cast<RectMask*>(component)) return Role::RectMask;
  return dynamic_cast<Mask*>(component) ? Role::Mask : Role::None;
}

/// Remembered by type, because casting every component in every frame would cost more than drawing it.
Role RoleOf(Component& component) {
  constexpr size_t Slots = 1021;
  static std::pair<const std::type_info*, Role> known[Slots];
  const std::type_info* type = &typeid(component);
  // Each type has one possible slot. Two types that share it push each other out, which costs a
  // new lookup but gives no wrong role, since the type is compared first. Dividing by the
  // alignment drops address bits that are the same for all types.
  auto& slot = known[reinterpret_cast<uintptr_t>(type) / alignof(std::type_info) % Slots];
  if (slot.first != type) slot = {type, FindRole(&component)};
  return slot.second;
}

template <class Visit>
void ForEachRole(Transform& transform, Visit visit) {
  const std::vector<Ref<Component>>& components = transform.GetObject().Components();
  for (size_t i = 1; i < components.size(); ++i) {
    if (Component* component = components[i].Get()) visit(*component, RoleOf(*component));
  }
}

}  // namespace

// Without a viewer, the item's world coordinates are screen pixels already.
Vector2 DrawItem::ScreenToWorld(Vector2 point) const { return Viewer ? Viewer->ScreenToWorld(point).XY() : point; }
Vector2 DrawItem::WorldToScreen(Vector2 point) const { return Viewer ? Viewer->WorldToScreen(point).XY() : point; }

bool DrawItem::IsHitAt(Vector2 screenPoint) const {
  if (!AsGraphic || !AsGraphic->IsRaycastTarget() || !BlocksRaycasts) return false;
  if (!(Viewer ? Viewer->PixelRect() : Screen::Bounds()).Contains(screenPoint)) return false;
  const Vector2 world = ScreenToWorld(screenPoint);
  const Affine& matrix = AsGraphic->GetTransform().WorldMatrix();
  // The clip is in world coordinates, so it is tested before the point goes into the graphic's own
  // space. A matrix with determinant 0, as from a scale of zero, has no inverse, and such a
  // graphic cannot be hit.
  if ((IsClipped && !Clip.Contains(world)) || matrix.Determinant() == 0) return false;
  return AsGraphic->HitRect().Contains(matrix.Inverse().Apply(world));
}

Rect DrawItem::ScreenRect() const {
  // Clipped while still in world coordinates; only then is the rest converted and cut to the
  // viewer's part of the screen.
  const Rect bounds = IsClipped ? Source->WorldBounds().Intersection(Clip) : Source->WorldBounds();
  if (!Viewer) return bounds.Intersection(Screen::Bounds());
  return Viewer->ViewMatrix(Viewer->PixelRect()).Apply(bounds).Intersection(Viewer->PixelRect());
}

/// What an object hands down to its children.
struct DrawList::Context {
  /// All but the source.
  DrawItem Item;
  bool IsOverlay = false;
  /// The place of the canvas whose sibling order rules here, if one does.
  bool HasCanvasKey = false;
  SortKey CanvasKey;

  // The z is negated so that farther things sort first: a z of 5 gives -5, ahead of 0.
  SortKey KeyOf(const SortedComponent& sorted) const {
    return {Item.Group, static_cast<int>(sorted.GetSortingLayer()), sorted.SortingOrder(),
            -sorted.GetTransform().Position().z};
  }

  // Under a canvas, things with the default layer and order share the canvas's key, so the order
  // of the visit, which is sibling order, decides between them. A layer or order of their own
  // takes them out of that.
  SortKey PlaceOf(const SortedComponent& sorted) const {
    const bool hasOwnPlace = sorted.GetSortingLayer() != SortingLayer::Default || sorted.SortingOrder() != 0;
    return HasCanvasKey && !hasOwnPlace ? CanvasKey : KeyOf(sorted);
  }

  void Enter(Canvas& canvas) {
    const bool isRoot = !Item.OwnCanvas;
    if (isRoot) {
      IsOverlay = canvas.IsOverlay();
      // A world canvas gets no viewer either, but is no overlay, so Emit shows it to each camera
      // that sees its layer.
      Item.Viewer = canvas.Mode() == CanvasMode::Camera ? canvas.WorldCamera().Get() : nullptr;
      // An overlay is no part of the world, even where it hangs under a group.
      if (IsOverlay) Item.Group = -1;
    }
    if (isRoot || canvas.OverridesSorting()) {
      HasCanvasKey = true;
      // Reads Item.Group, so it has to follow the change of group above.
      CanvasKey = KeyOf(canvas);
      // What is lifted out of its place is lifted out of the masks too.
      Item.IsClipped = false;
      Item.MaskIndex = -1;
    }
    Item.OwnCanvas = &canvas;
  }

  void Enter(const CanvasGroup& group) {
    // Alpha multiplies on the way down: 0.5 under 0.5 gives 0.25, while a group that ignores its
    // parents starts again at its own 0.5.
    Item.Alpha = group.Alpha() * (group.IgnoresParentGroups() ? 1 : Item.Alpha);
    Item.BlocksRaycasts = group.BlocksRaycasts() && (group.IgnoresParentGroups() || Item.BlocksRaycasts);
  }

  void ClipTo(const Rect& rect) {
    Item.Clip = Item.IsClipped ? Item.Clip.Intersection(rect) : rect;
    Item.IsClipped = true;
  }
};

void DrawList::Collect() {
  Gather();
  for (Camera* camera : Camera::All()) {
    const auto isDeeper = [&](const Camera* other) { return other->Depth() > camera->Depth(); };
    // Goes in before the first deeper camera, so cameras of equal depth stay in the order they
    // were enabled: a depth of 0 added to 0, 1 lands between them.
    _cameras.insert(std::ranges::find_if(_cameras, isDeeper), camera);
  }
  for (Camera* camera : _cameras) Emit(-1, camera);
  // Overlays come last, which puts them over each camera's picture.
  Emit(-1, nullptr);
}

void DrawList::Collect(Camera& camera) {
  Gather();
  _cameras.push_back(&camera);
  // Overlays are left out, since they belong to no camera.
  Emit(-1, &camera);
}

void DrawList::Gather() {
  _found.clear();
  _entries.clear();
  _items.clear();
  _cameras.clear();
  _masks.clear();
  _spriteMasks.clear();
  _groupCount = 0;
  for (const Ref<Scene>& scene : Scenes::Open()) {
    for (const Ref<Transform>& root : scene->Roots()) Visit(*root, {});
  }
  const auto isBefore = [](const Entry& a, const Entry& b) {
    // The sequence number differs for each entry, so ties are settled by the order of the visit
    // and an unstable sort will do. If the entries are in order already, the check below spares
    // the sort.
    return std::tie(a.Key, a.Sequence) < std::tie(b.Key, b.Sequence);
  };
  if (!std::ranges::is_sorted(_entries, isBefore)) std::ranges::sort(_entries, isBefore);
}

// Goes over the components twice: first to settle what canvases, groups and masks say, then to add
// what draws. So the order of the components on one object does not change which settings apply.
// The context is a copy, so siblings do not affect each other.
void DrawList::Visit(Transform& transform, const Context& inherited) {
  if (!transform.GetObject().IsActiveInHierarchy()) return;
  Context context = inherited;
  bool isHidden = false, clips = false;
  Mask* mask = nullptr;
  SortingGroup* group = nullptr;
  ForEachRole(transform, [&](Component& component, Role role) {
    if (!component.IsEnabled()) {
      // A canvas that is switched off hides its object and all below it, whereas other disabled
      // components are merely skipped.
      isHidden |= role == Role::Canvas;
      return;
    }
    if (role == Role::Canvas) context.Enter(static_cast<Canvas&>(component));
    if (role == Role::CanvasGroup) context.Enter(static_cast<CanvasGroup&>(component));
    if (role == Role::SortingGroup) group = static_cast<SortingGroup*>(&component);
    if (role == Role::Mask) mask = static_cast<Mask*>(&component);
    clips |= role == Role::RectMask;
  });
  if (isHidden) return;

  if (group) {
    // The entry takes its place in the outer group, so it must be added before the context moves
    // into the new one. Its index is the group's number, under which the contents are sorted and
    // later found.
    _entries.push_back({context.PlaceOf(*group), static_cast<int>(_entries.size()), _groupCount, true});
    context.Item.Group = _groupCount++;
    // Within the group, canvas order starts afresh from a key that has only the group set.
    context.CanvasKey = {context.Item.Group};
  }

  Graphic* shape = nullptr;
  ForEachRole(transform, [&](Component& component, Role role) {
    if (!component.IsEnabled()) return;
    if (role == Role::SpriteMask) _spriteMasks.push_back({static_cast<SpriteMask*>(&component), context.Item.Group});
    if (role == Role::Drawable) Add(static_cast<Drawable&>(component), nullptr, context);
    if (role != Role::Graphic) return;
    shape = static_cast<Graphic*>(&component);
    Add(*shape, shape, context);
    // Made transparent rather than left out, so the item stays in the list and can still be hit.
    if (mask && !mask->ShowsGraphic()) _found.back().Item.Alpha = 0;
  });

  // Follows the drawing of the object's own components, so the clip holds for the children alone.
  // An inverted mask shows what lies outside its shape, so its rectangle must not clip.
  if (clips || (mask && !mask->IsInverted())) context.ClipTo(transform.WorldRect());
  if (mask && shape) {
    // Each mask stores the index of the one around it, with -1 for none, so an item's single index
    // leads to the whole chain.
    _masks.push_back({shape, mask->IsInverted(), context.Item.MaskIndex});
    context.Item.MaskIndex = static_cast<int>(_masks.size()) - 1;
  }
  for (const Ref<Transform>& child : transform.Children()) Visit(*child, context);
}

void DrawList::Add(Drawable& drawable, Graphic* graphic, const Context& context) {
  // The sizes are read before anything is added, so they are the new entry's sequence number and
  // the index that the next line fills in _found.
  _entries.push_back(
      {context.PlaceOf(drawable), static_cast<int>(_entries.size()), static_cast<int>(_found.size()), false});
  Found& found = _found.emplace_back(Found{context.Item, context.IsOverlay});
  found.Item.Source = &drawable;
  found.Item.AsGraphic = graphic;
  if (const auto& clip = drawable.WorldClip()) {
    found.Item.Clip = found.Item.IsClipped ? found.Item.Clip.Intersection(*clip) : *clip;
    found.Item.IsClipped = true;
  }
}

void DrawList::Emit(int group, Camera* camera) {
  const auto members =
      std::ranges::equal_range(_entries, group, {}, [](const Entry& entry) { return entry.Key.Group; });
  for (const Entry& entry : members) {
    if (entry.IsGroup) {
      // Emits the contents at the group's own place, so nothing from outside can come between
      // them.
      Emit(entry.Index, camera);
      continue;
    }
    const Found& found = _found[entry.Index];
    // Without a camera only overlays pass. With one, an item tied to a camera shows in that one
    // alone, and the rest go by the camera's culling mask.
    const bool isSeen = !camera             ? found.IsOverlay
                        : found.Item.Viewer ? found.Item.Viewer == camera
                                            : !found.IsOverlay && camera->Sees(found.Item.Source->GetObject().Layer());
    // The copy gets the camera that is drawing, so its conversions fit that view. One found thing
    // can thus become several items, one for each camera that sees it.
    if (isSeen) _items.emplace_back(found.Item).Viewer = camera;
  }
}
