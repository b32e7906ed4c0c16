/*
 * Keeps layouts up to date by comparison: `Flush` hashes the inputs of each enabled controller and
 * lays out again where the hash differs from the one kept after the last layout. The work starts
 * at the outermost group that the change can reach, settles one axis down the tree and then the
 * other, and finally stores the new hashes. Groups and fitters get their sizes from
 * `Layout::Measure`, so whatever that reads must also go into the digest, or a change there goes
 * unnoticed. Controllers enter the shared list when enabled and leave it when disabled.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <vector>

#include "base/singleton.h"
#include "engine/render/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_group.h"

REGISTER_COMPONENT(LayoutElement);
REGISTER_COMPONENT(ContentFitter);
REGISTER_COMPONENT(AspectFitter);

namespace {

/// Layouts that are nested through plain objects settle one level in each round.
constexpr int MaxRounds = 6;

// Shared through `Global` by enabling, disabling and `Flush`. It does not own the controllers.
struct EnabledControllers : std::vector<LayoutController*> {};

// A disabled component counts as missing, so callers move on to their next choice.
template <class T>
T* EnabledOn(const Transform& transform) {
  T* component = transform.GetComponent<T>().Get();
  return component && component->IsEnabled() ? component : nullptr;
}

// Zero is a real override; only negative values leave `value` alone.
void Override(float& value, float with) {
  if (with >= 0) value = with;
}

// The first match wins: group, graphic, present size. A graphic that prefers 0 falls through to
// the present size, but a text may ask for 0, so an empty label can shrink to nothing.
LayoutSize MeasureContent(Transform& transform, Axis axis) {
  if (const auto* group = EnabledOn<LayoutGroup>(transform)) return group->Measure(axis);
  if (auto* graphic = EnabledOn<Graphic>(transform)) {
    const float preferred = axis == Axis::Horizontal ? graphic->PreferredWidth() : graphic->PreferredHeight();
    if (preferred > 0 || dynamic_cast<Text*>(graphic)) return {.Preferred = preferred};
  }
  return {.Preferred = Along(axis, transform.Size())};
}

}  // namespace

/// Finds the controllers whose inputs changed and runs them from the outermost group that they affect.
class LayoutPass {
 public:
  // The digests are stored last because they include sizes that `Apply` has just set. Stored
  // earlier, they would differ at the next check and cause another rebuild.
  static void Rebuild(Transform& root) {
    for (const Axis axis : BothAxes) Apply(root, axis);
    Remember(root);
  }

  // Goes round again while anything was rebuilt, since one layout may change the inputs of
  // another. What still differs after the last round waits for the next flush.
  static void Flush() {
    const EnabledControllers& controllers = Global<EnabledControllers>();
    bool changed = true;
    for (int round = 0; changed && round < MaxRounds; ++round) {
      changed = false;
      for (size_t i = 0; i < controllers.size(); ++i) {
        LayoutController& controller = *controllers[i];
        // A rebuild refreshes the digests of the whole group. If three fitted labels in a column
        // change, the first rebuilds from the column and the other two then match.
        if (controller._digest == DigestOf(controller)) continue;
        Rebuild(RootOf(controller.GetTransform()));
        changed = true;
      }
    }
  }

 private:
  // The object's own size always counts, so a controller runs again when something else resizes
  // its object.
  static uint64_t DigestOf(const LayoutController& controller) {
    LayoutDigest digest;
    digest.Add(controller.GetTransform().Size());
    controller.AddInputs(digest);
    return digest.Value();
  }

  // Climbs while the parent is an enabled group that arranges this object, because a new size here
  // changes what that group measures. A label in a row in a column leads to the column; a child
  // that opts out is its own root.
  static Transform& RootOf(Transform& transform) {
    const Ref<Transform>& parent = transform.Parent();
    return parent && EnabledOn<LayoutGroup>(*parent) && LayoutGroup::TakesPart(transform) ? RootOf(*parent) : transform;
  }

  template <class F>
  static void ForEachController(Transform& transform, F visit) {
    const auto& components = transform.GetObject().Components();
    for (size_t i = 0; i < components.size(); ++i) {
      auto* controller = dynamic_cast<LayoutController*>(components[i].Get());
      if (controller && controller->IsEnabled()) visit(*controller);
    }
  }

  /// Into the children that have a layout of their own.
  template <class F>
  static void Descend(Transform& transform, F visit) {
    // A child without a controller ends the descent. Controllers further down are found by `Flush`
    // through their own digests.
    for (int i = 0; i < transform.ChildCount(); ++i) {
      Transform& child = *transform.Children()[i];
      if (child.IsActiveSelf() && child.GetComponent<LayoutController>()) visit(child);
    }
  }

  // Sizes the object, then arranges its children in that size, then goes down. A column with a
  // fitter thus grows to its rows before it places them, and each child has its size from the
  // group before it arranges its own children.
  static void Apply(Transform& transform, Axis axis) {
    for (const bool sizesItself : {true, false}) {
      ForEachController(transform, [&](LayoutController& controller) {
        if (controller.SizesItself() == sizesItself) controller.Apply(axis);
      });
    }
    Descend(transform, [&](Transform& child) { Apply(child, axis); });
  }

  static void Remember(Transform& transform) {
    ForEachController(transform, [](LayoutController& controller) { controller._digest = DigestOf(controller); });
    Descend(transform, Remember);
  }
};

// After the canvases have fitted themselves to the screen.
static const FrameSystem LayOut{FramePhase::Layout, LayoutPass::Flush, 10};

// Works downwards only. The group above is marked, and follows at the next flush.
void Layout::Rebuild(Transform& transform) {
  LayoutPass::Rebuild(transform);
  // Its new size may matter to the group around it.
  if (auto* group = transform.Parent() ? EnabledOn<LayoutGroup>(*transform.Parent()) : nullptr) group->SetDirty();
}

void Layout::Flush() { LayoutPass::Flush(); }

// Content first, then the element's overrides. A label that prefers 80 under a `MinWidth` of 100
// ends with both at 100, since the preferred size is never left below the minimum.
LayoutSize Layout::Measure(Transform& transform, Axis axis) {
  LayoutSize size = MeasureContent(transform, axis);
  if (const auto* element = EnabledOn<LayoutElement>(transform)) {
    const bool wide = axis == Axis::Horizontal;
    const float flexible = wide ? element->FlexibleWidth : element->FlexibleHeight;
    // What stretches starts from nothing; its present size is only the last layout's answer.
    if (flexible > 0 && !EnabledOn<LayoutGroup>(transform) && !EnabledOn<Text>(transform)) size.Preferred = 0;
    Override(size.Min, wide ? element->MinWidth : element->MinHeight);
    Override(size.Preferred, wide ? element->PreferredWidth : element->PreferredHeight);
    Override(size.Flexible, flexible);
  }
  size.Preferred = std::max(size.Preferred, size.Min);
  return size;
}

void LayoutElement::Describe(Fields& f) {
  f("IgnoreLayout", IgnoreLayout);
  f("MinWidth", MinWidth);
  f("MinHeight", MinHeight);
  f("PreferredWidth", PreferredWidth);
  f("PreferredHeight", PreferredHeight);
  f("FlexibleWidth", FlexibleWidth);
  f("FlexibleHeight", FlexibleHeight);
}

// Disabled components are left out, so switching one on or off changes the digest. Text is tested
// before other graphics, whose branch would measure it.
void LayoutDigest::AddContent(const Transform& transform) {
  Add(transform.Size());
  for (const Ref<Component>& component : transform.GetObject().Components()) {
    if (!component || !component->IsEnabled() || component == &transform) continue;
    if (const auto* text = dynamic_cast<const Text*>(component.Get())) {
      // Cheaper than measuring it.
      Add(uint64_t{std::hash<std::string>()(text->GetText())}, text->FontSize());
      Add(uint64_t{reinterpret_cast<uintptr_t>(&text->GetFont())});
    } else if (auto* graphic = dynamic_cast<Graphic*>(component.Get())) {
      Add(graphic->PreferredWidth(), graphic->PreferredHeight());
    } else if (const auto* element = dynamic_cast<const LayoutElement*>(component.Get())) {
      Add(element->IgnoreLayout, element->MinWidth, element->MinHeight, element->PreferredWidth);
      Add(element->PreferredHeight, element->FlexibleWidth, element->FlexibleHeight);
    }
  }
}

// The cleared digest forces a layout even if the inputs are the same as before the controller was
// disabled.
void LayoutController::OnEnable() {
  SetDirty();
  Global<EnabledControllers>().push_back(this);
}

// `Flush` dereferences these pointers, so none may stay behind.
void LayoutController::OnDisable() { std::erase(Global<EnabledControllers>(), this); }

bool ContentFitter::Fits(Axis axis) const {
  return IsEnabled() && (Fit == FitAxes::Both || Fit == (axis == Axis::Horizontal ? FitAxes::Width : FitAxes::Height));
}

// The preferred size is enough here, as `Measure` has already raised it to the minimum.
void ContentFitter::Apply(Axis axis) {
  Transform& own = GetTransform();
  if (Fits(axis)) own.SetSize(With(axis, own.Size(), Layout::Measure(own, axis).Preferred));
}

void ContentFitter::AddInputs(LayoutDigest& digest) const {
  digest.Add(static_cast<int>(Fit));
  digest.AddContent(GetTransform());
}

void AspectFitter::Describe(Fields& f) {
  f("Mode", Mode);
  f("Ratio", Ratio);
}

// Ignores the axis and so runs in both passes; the second sees the height that the parent has
// settled on by then. A ratio of 2 turns a width of 300 into a height of 150. A ratio of 0 or less
// changes nothing.
void AspectFitter::Apply(Axis) {
  Transform& own = GetTransform();
  if (Ratio <= 0) return;
  if (Mode == AspectMode::WidthControlsHeight) return own.SetHeight(own.Size().x / Ratio);
  if (Mode == AspectMode::HeightControlsWidth) return own.SetWidth(own.Size().y * Ratio);
  if (!own.Parent()) return;
  const Vector2 room = own.Parent()->Size();
  // In a parent of 400 by 200 with a ratio of 1, the height allows a width of 200, which is less
  // than 400. Fitting therefore goes by height and gives 200 by 200; enveloping goes by width and
  // gives 400 by 400.
  const bool byHeight = (room.y * Ratio < room.x) == (Mode == AspectMode::FitInParent);
  own.Stretch();
  own.SetSize(byHeight ? Vector2(room.y * Ratio, room.y) : Vector2(room.x, room.x / Ratio));
}

// The fitting modes read the parent's size, so a resized parent has to show up here.
void AspectFitter::AddInputs(LayoutDigest& digest) const {
  digest.Add(static_cast<int>(Mode), Ratio);
  if (GetTransform().Parent()) digest.Add(GetTransform().Parent()->Size());
}
