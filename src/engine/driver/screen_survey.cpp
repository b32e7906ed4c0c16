/*
 * Lists what is on screen by joining two sources, the draw list and the colliders, into one area
 * per object, then walking the open scenes' hierarchies over those areas. `Find` picks entries by
 * the end of their path, and `ReachablePoint` tries points of an entry's area against the hit test
 * until one would press the right object. Entries hold plain pointers and areas from the time of
 * construction, while the hit tests run when asked.
 */
#include "engine/driver/screen_survey.h"

#include <unordered_map>

#include "engine/input/collider.h"
#include "engine/input/handlers.h"
#include "engine/input/pointer_tracker.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphic.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/selectable.h"

namespace {

constexpr float FaintestAlpha = 0.01f;
/// Where an object is tried, as fractions of its area, the likeliest first.
constexpr float Probes[] = {0.5f, 0.25f, 0.75f, 0.04f, 0.96f};

// Without a camera the bounds are taken as screen pixels already; with one they are mapped through
// its view and clipped to its part of the screen.
Rect ScreenAreaOf(const Collider2D& collider) {
  const Ref<Camera> viewer = collider.Viewer();
  if (!viewer) return collider.WorldBounds().Intersection(Screen::Bounds());
  return viewer->ViewMatrix(viewer->PixelRect()).Apply(collider.WorldBounds()).Intersection(viewer->PixelRect());
}

bool Shows(const DrawItem& item) {
  // A clear graphic that catches the pointer is there for the finger, unless its whole group has faded.
  const bool catches =
      item.AsGraphic && item.AsGraphic->IsRaycastTarget() && ScreenSurvey::IsControl(item.Source->GetObject());
  // With an item alpha of 1 and a source alpha of 0, a control that catches the pointer counts as
  // 1 and shows, while another graphic counts as 0 and does not.
  return item.Alpha * (catches ? 1 : item.Source->Alpha()) >= FaintestAlpha;
}

// Compares whole names from the last one upwards: "props/door" fits a "door" whose parent is
// "props", but "door" does not fit an object named "trapdoor".
bool EndsWithPath(const SceneObject& object, std::string_view path) {
  if (!path.ends_with(object.Name())) return false;
  path.remove_suffix(object.Name().size());
  if (path.empty()) return true;
  const SceneObject* parent = ParentOf(object);
  return path.ends_with('/') && parent && EndsWithPath(*parent, path.substr(0, path.size() - 1));
}

bool Reaches(const SceneObject& target, Vector2 point) {
  const auto hit = HitTest::Front(point);
  // With nothing in front a control cannot be pressed there, but a plain picture or text still
  // counts as reached.
  if (!hit) return !ScreenSurvey::IsControl(target);
  const Transform& own = target.GetTransform();
  const Transform& front = hit->Target->GetTransform();
  SceneObject* pressed = PointerTracker::PressTargetOf(hit->Target.Get());
  // A target that takes presses itself must be the one pressed. A button lying on a pressable
  // panel therefore hides that spot of the panel, though it is the panel's child.
  if (PointerTracker::PressTargetOf(&target.GetObject()) == &target) return pressed == &target;
  // A label catches nothing itself: the press goes to the button behind it.
  return front.IsChildOf(own) || own.IsChildOf(front) ||
         (pressed && pressed == PointerTracker::PressTargetOf(&target.GetObject()));
}

}  // namespace

/// What each object covers by itself.
struct ScreenSurvey::Areas : std::unordered_map<const SceneObject*, Rect> {
  void Add(const SceneObject& object, const Rect& area) {
    // An object clipped away entirely gets no area of its own.
    if (area.IsEmpty()) return;
    const auto [place, added] = try_emplace(&object, area);
    if (!added) place->second = place->second.Union(area);
  }
};

ScreenSurvey::ScreenSurvey() {
  DrawList list;
  list.Collect();
  Areas own;
  for (const DrawItem& item : list.Items()) {
    if (Shows(item)) own.Add(item.Source->GetObject(), item.ScreenRect());
  }
  for (const Collider2D* collider : Collider2D::All()) own.Add(collider->GetObject(), ScreenAreaOf(*collider));
  for (const Ref<Scene>& scene : Scenes::Open()) {
    for (const Ref<Transform>& root : scene->Roots()) Visit(*root, own);
  }
}

std::optional<Rect> ScreenSurvey::Visit(Transform& transform, const Areas& own) {
  if (!transform.IsActiveInHierarchy()) return std::nullopt;
  const size_t index = _entries.size();
  // Added before the children to keep hierarchy order, and later reached by index, since their
  // entries may move the vector's storage.
  _entries.push_back({&transform.GetObject()});
  std::optional<Rect> area;
  for (const Ref<Transform>& child : transform.Children()) {
    if (const auto below = Visit(*child, own)) area = area ? area->Union(*below) : *below;
  }
  // An object's own area replaces the union of its children: a panel 100 wide stays 100 though a
  // child reaches to 120, and its parent sees 100 too.
  if (const auto found = own.find(&transform.GetObject()); found != own.end()) area = found->second;
  if (area) {
    _entries[index].Area = *area;
  } else {
    // No area means that no child had one either, so the children left no entries and the last one
    // is this object's.
    _entries.pop_back();
  }
  return area;
}

std::vector<ScreenSurvey::Entry> ScreenSurvey::Find(std::string_view path) const {
  std::vector<Entry> found;
  for (const Entry& entry : _entries) {
    if (EndsWithPath(*entry.Target, path)) found.push_back(entry);
  }
  return found;
}

std::optional<Vector2> ScreenSurvey::ReachablePoint(const Entry& entry) {
  // Goes row by row from the middle: in an area of 200 by 100 the first tries lie at (100, 50),
  // (50, 50) and (150, 50) from its corner. The outermost probes find a target of which just a rim
  // is uncovered.
  for (const float y : Probes) {
    for (const float x : Probes) {
      const Vector2 point = entry.Area.Min() + entry.Area.Size() * Vector2(x, y);
      if (Reaches(*entry.Target, point)) return point;
    }
  }
  return std::nullopt;
}

bool ScreenSurvey::IsControl(const SceneObject& object) {
  bool answers = false;
  ForEachEnabled<IPressHandler>(object, [&](IPressHandler& handler) {
    const auto* control = dynamic_cast<Selectable*>(&handler);
    // A control that is not interactable adds nothing here, yet a drag or collider handler on the
    // same object can still make the answer true.
    answers |=
        handler.TakesPresses() && !dynamic_cast<PressBlocker*>(&handler) && (!control || control->IsInteractable());
  });
  ForEachEnabled<IDragHandler>(object, [&](IDragHandler& handler) { answers |= handler.TakesDrag({}); });
  ForEachEnabled<IColliderPressHandler>(object, [&](IColliderPressHandler&) { answers = true; });
  return answers;
}
