/*
 * Walks a hierarchy from the orderer's own transform and writes a layer and an order to the
 * drawing components that the handlers find. `GraphicsOrderer` counts upwards through the tree,
 * while `TopDownGraphicsOrderer` derives the order from the height of each object. Both pass the
 * subtree of a nested orderer on to that orderer. Components and children are cached per
 * transform, so changes to them go unseen until the caches are cleared or marked dirty.
 */
#include "framework/graphics/graphics_orderer.h"

#include "base/math.h"
#include "engine/render/camera.h"
#include "framework/graphics/camera_utility.h"
#include "framework/graphics/graphics_handlers.h"

REGISTER_COMPONENT(GraphicsStaticOrder);
REGISTER_COMPONENT(GraphicsOrderer);
REGISTER_COMPONENT(TopDownGraphicsOrderer);

void GraphicsStaticOrder::Describe(Fields& f) {
  f("SortingLayer", Layer);
  f("OrderInLayer", OrderInLayer);
}

void BaseGraphicsOrderer::SetDirty(Transform& transform) {
  SetComponentsDirty(transform);
  SetChildrenDirty(transform, true);
}

void BaseGraphicsOrderer::SetChildrenDirty(Transform& transform, bool recursive) {
  _children.erase(&transform);
  if (!recursive) return;
  // This follows the children the transform has now, not the cached list, so one that has moved
  // elsewhere must be marked separately.
  for (const Ref<Transform>& child : transform.Children()) SetDirty(*child);
}

const BaseGraphicsOrderer::Entry& BaseGraphicsOrderer::GetOrCreateEntry(Transform& transform) {
  const auto [found, isNew] = _entries.try_emplace(&transform);
  Entry& entry = found->second;
  if (!isNew) return entry;

  for (const HandlerCollection::Handler& handler : HandlerCollection::Handlers()) {
    if (Ref<SortedComponent> component = handler->GetComponent(transform.GetObject())) {
      entry.Components.emplace_back(std::move(component), handler.get());
    }
  }
  entry.StaticOrder = transform.GetComponent<GraphicsStaticOrder>();
  entry.Orderer = transform.GetComponent<GraphicsOrderer>();
  entry.TopDownOrderer = transform.GetComponent<TopDownGraphicsOrderer>();
  return entry;
}

const std::vector<Ref<Transform>>& BaseGraphicsOrderer::GetChildren(Transform& transform) {
  // The child list is stored only on the first visit. References into an `unordered_map` survive
  // the insertions made deeper in the walk, but an erase of the entry or a `Clear` during it would
  // invalidate them.
  std::vector<Ref<Transform>>& children = _children.try_emplace(&transform, transform.Children()).first->second;
  // Children destroyed since then are dropped here; ones added since then are not picked up.
  std::erase_if(children, [](const Ref<Transform>& child) { return !child; });
  return children;
}

void BaseGraphicsOrderer::ReorderEntrySimple(const Entry& entry, int order) const {
  const GraphicsStaticOrder* pinned = entry.StaticOrder.Get();
  for (const auto& [component, handler] : entry.Components) {
    handler->TryReorderComponent(component, pinned ? pinned->Layer : Layer, pinned ? pinned->OrderInLayer : order);
  }
}

void BaseGraphicsOrderer::Clear() {
  _entries.clear();
  _children.clear();
}

void GraphicsOrderer::Describe(Fields& f) {
  BaseGraphicsOrderer::Describe(f);
  f("StartIndex", StartIndex);
  f("AllowOverride", AllowOverride);
  f("ForceClearBeforeReorder", ForceClearBeforeReorder);
  f("IgnoreInactive", IgnoreInactive);
}

void GraphicsOrderer::ReorderSprites() {
  if (ForceClearBeforeReorder) Clear();
  ReorderSprites(GetTransform(), StartIndex);
}

int GraphicsOrderer::ReorderSprites(Transform& transform, int order) {
  // An inactive object uses up no number, and its descendants are skipped with it.
  if (IgnoreInactive && !transform.IsActiveSelf()) return order;
  const Entry& entry = GetOrCreateEntry(transform);
  // A number is used even if the object draws nothing. From 0, the root gets 0, its first child 1,
  // that child's child 2, and the second child 3.
  ReorderEntrySimple(entry, order++);
  // The root's entry holds this very orderer, so without the second test it would hand over to
  // itself endlessly.
  if (entry.Orderer && &transform != &GetTransform()) return HandOverTo(*entry.Orderer, order);

  for (const Ref<Transform>& child : GetChildren(transform)) order = ReorderSprites(*child, order);
  return order;
}

// With `AllowOverride`, the nested orderer takes over this layer and numbering for good, and the
// count goes on after its last object. Otherwise it keeps its own values and the count resumes at
// `order`. If the nested object got 5 from the caller, an overriding pass renumbers it to 6.
int GraphicsOrderer::HandOverTo(GraphicsOrderer& nested, int order) const {
  if (nested.AllowOverride) {
    nested.Layer = Layer;
    nested.StartIndex = order;
  }
  nested.Clear();
  const int next = nested.ReorderSprites(nested.GetTransform(), nested.StartIndex);
  return nested.AllowOverride ? next : order;
}

int TopDownGraphicsOrderer::ScreenHalfHeight() {
  // The height is fixed once a camera has been found, and later zooming does not alter it. Until
  // then the result is 0 and each call looks again.
  if (!_screenHalfHeight) {
    // A camera of the same scene is not enabled yet while this wakes.
    Ref<Camera> camera = CameraUtility::Instance().GetCamera();
    if (!camera) camera = FindComponent<Camera>();
    if (camera) _screenHalfHeight = Math::RoundToInt(camera->OrthographicSize());
  }
  return _screenHalfHeight.value_or(0);
}

void TopDownGraphicsOrderer::ReorderChild(Transform& transform) {
  const Entry& entry = GetOrCreateEntry(transform);
  // With a half height of 5, an object at y 2 gets 3 and one at y -4 gets 9, so the lower one is
  // drawn in front.
  const int order = Math::WrappingSubtract(ScreenHalfHeight(), Math::ToInt(transform.Position().y));
  ReorderEntrySimple(entry, order);

  const bool isNested = &transform != &GetTransform();
  if (isNested && entry.Orderer) {
    // Only the start index is passed on here; the nested orderer keeps its layer. It begins one
    // above the order its object has just received.
    if (entry.Orderer->AllowOverride) entry.Orderer->StartIndex = order + 1;
    entry.Orderer->ReorderSprites();
  } else if (isNested && entry.TopDownOrderer) {
    entry.TopDownOrderer->ReorderSprites();
  } else {
    for (const Ref<Transform>& child : GetChildren(transform)) ReorderChild(*child);
  }
}
