/*
 * Collects the tap areas of whichever screen is up, cuts each into triangles in one random colour,
 * and draws them all as a single mesh over that screen's canvas. ShowTapZone picks the screen; its
 * Show method clears the shared vertex, triangle and colour lists, adds areas through
 * DeterminateRendererData or AddArea, and ends in Present, which hands the lists to the
 * Tap_Draw_Zone. The lists are a snapshot: they do not follow objects that move afterwards, so the
 * script's `update` rebuilds everything just as `show` does.
 */
#include "cooking/kitchen/taps/tap_zone.h"

#include <algorithm>

#include "base/random.h"
#include "base/singleton.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/mechanics/place_actions.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/kitchen/taps/triangulator.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/map/world/cafe.h"
#include "cooking/map/world/factory.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/driver/script.h"
#include "engine/input/collider.h"
#include "engine/render/canvas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"

REGISTER_COMPONENT(Tap_Draw_Zone);

// Called from Draw whenever there is no renderer yet, so nobody has to call it before drawing. An
// existing MeshRenderer on the object is reused.
void Tap_Draw_Zone::Init() {
  _meshFilter = GetObject().GetOrAddComponent<MeshRenderer>();
  // Over the kitchen's own interface, under its windows.
  _meshFilter->SetSortingLayer(SortingLayer::Cook_UI);
  _meshFilter->SetSortingOrder(-1);
}

void Tap_Draw_Zone::Draw(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                         const std::vector<Color>& colors) {
  if (!_meshFilter) Init();
  std::vector<MeshVertex> mesh;
  mesh.reserve(vertices.size());
  // The areas come in world space; the mesh is drawn in its object's.
  const Transform& own = GetTransform();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector3 local = own.WorldToLocal(vertices[i]);
    // The depth is dropped once the point is local, as the mesh is flat. A vertex past the end of
    // `colors` turns white, so a short colour list is not overrun.
    mesh.push_back({{local.x, local.y}, i < colors.size() ? colors[i] : Color::White()});
  }
  _meshFilter->SetMesh(std::move(mesh), triangles);
}

Ref<Tap_Draw_Zone> Zone_Find_Tap_Selection::ZoneTap() {
  if (!_zoneTap) _zoneTap = SceneObject::Create("[TapZone]")->AddComponent<Tap_Draw_Zone>();
  return _zoneTap;
}

// Empties the lists only. The zone object and the active flag stay as they are; HideTapZone deals
// with those.
void Zone_Find_Tap_Selection::Reset() {
  _vertices = {};
  _triangles = {};
  _colors = {};
}

void Zone_Find_Tap_Selection::ShowTapZone() {
  // The upgrades stay active through the level they were chosen for, so an open kitchen is asked about first.
  const bool level = Controller_Level::Instance() && Controller_Level::Instance()->IsLevelActive();
  // The order decides when several conditions hold: an active map wins over a running level, and a
  // level over the upgrades. With none of them up nothing is called, so the overlay keeps its
  // present state.
  if (const IMapHandler* map = Handler_Map_Level::GetActiveMapHandler(); map && map->IsMapActive()) {
    ShowMap();
  } else if (level && Starter_Kitchen::Instance()) {
    ShowKitchen();
  } else if (Controller_Upgrades::Instance() && Controller_Upgrades::Instance()->IsUpgradesActive()) {
    ShowUpgrades();
  }
}

void Zone_Find_Tap_Selection::HideTapZone() {
  Reset();
  _isTapZoneActive = false;
  // Uses the field and not ZoneTap(), which would create a zone just to hide it.
  if (_zoneTap) _zoneTap->GetObject().SetActive(false);
}

// Works in two passes: first every collider found is gathered and painted, then the rectangles of
// those stations that have no collider. The CakesPlate exception has to be made in both passes, or
// the plate could come back through the second.
void Zone_Find_Tap_Selection::ShowKitchen() {
  Reset();
  std::vector<Ref<Collider2D>> colliders;
  // Skips missing colliders and those already listed, so a station that carries several of the
  // components below is painted once for all of them.
  const auto addOnce = [&](const Ref<Collider2D>& collider) {
    if (collider && std::ranges::find(colliders, collider) == colliders.end()) colliders.push_back(collider);
  };
  // The engine's triggers, then buttons that do something, go in even when another list has them already.
  for (const Ref<PressTrigger>& each : FindComponents<PressTrigger>()) {
    // Pushed without the duplicate check: an object with both a press and a drag trigger is listed
    // twice and gets two areas, each in its own colour.
    if (const Ref<Collider2D> collider = GetCollier(each)) colliders.push_back(collider);
  }
  for (const Ref<DragTrigger>& each : FindComponents<DragTrigger>()) {
    if (const Ref<Collider2D> collider = GetCollier(each)) colliders.push_back(collider);
  }
  for (const Ref<HoverTrigger>& each : FindComponents<HoverTrigger>()) {
    if (const Ref<Collider2D> collider = GetCollier(each)) colliders.push_back(collider);
  }
  for (const Ref<Machine_Food>& machine : FindComponents<Machine_Food>()) {
    for (const Ref<Button>& button : machine->GetComponentsInChildren<Button>()) {
      // A button with nothing wired to its click is left out, since a tap on it would do nothing.
      if (const Ref<Collider2D> collider = GetCollier(button); collider && button->OnClick.IsWired()) {
        colliders.push_back(collider);
      }
    }
  }
  // The cake stand's plate sits under the cakes and would hide them.
  for (const Ref<Src_Tap_Selection>& source : Src_Tap_Selection::Instances()) {
    if (source->GetObject().Name() != "CakesPlate") addOnce(GetCollier(source));
  }
  for (const Ref<Combiner_Tap>& each : FindComponents<Combiner_Tap>()) addOnce(GetCollier(each));
  for (const Ref<FoodPlacer>& each : FindComponents<FoodPlacer>()) addOnce(GetCollier(each));
  for (const Ref<FoodPlace>& each : FindComponents<FoodPlace>()) addOnce(GetCollier(each));
  for (const Ref<Action_Place_State_Dependended>& each : FindComponents<Action_Place_State_Dependended>()) {
    addOnce(GetCollier(each));
  }
  for (const Ref<Collider2D>& collider : colliders) DeterminateRendererData(*collider);
  // Most stations here take taps on their rectangles and carry no collider: paint those rectangles too.
  std::vector<const SceneObject*> painted;
  const auto addRect = [&](const Component& each) {
    const SceneObject* object = &each.GetObject();
    // The check is by object and not by component, so an object that is both a Src_Tap_Selection
    // and a Combiner_Tap gets one rectangle. Objects with a collider were dealt with in the first
    // pass.
    if (each.template GetComponent<Collider2D>() || std::ranges::find(painted, object) != painted.end()) return;
    painted.push_back(object);
    AddArea(each.GetTransform().WorldRect());
  };
  for (const Ref<Src_Tap_Selection>& source : Src_Tap_Selection::Instances()) {
    if (source->GetObject().Name() != "CakesPlate") addRect(*source);
  }
  for (const Ref<Combiner_Tap>& each : FindComponents<Combiner_Tap>()) addRect(*each);
  for (const Ref<Action_Place_State_Dependended>& each : FindComponents<Action_Place_State_Dependended>()) {
    addRect(*each);
  }
  Present();
}

void Zone_Find_Tap_Selection::ShowMap() {
  Reset();
  // The first object found lends its canvas to the overlay. The order of the searches below
  // therefore matters: cafes come before grind buttons, and those before level nodes.
  Transform* anchor = nullptr;
  // Takes a pointer so that a grind level without a button, or a map without a factory, can be
  // passed straight in and is skipped.
  const auto add = [&](const Component* each) {
    if (!each) return;
    if (!anchor) anchor = &each->GetTransform();
    AddCollidedOrRect(*each);
  };
  for (const Ref<Cafe>& cafe : FindComponents<Cafe>()) add(cafe.Get());
  for (const Ref<GrindLevel>& grind : FindComponents<GrindLevel>()) add(grind->GetButton().Get());
  for (const Ref<Level>& level : Level::Instances()) {
    // Level::Instances() can hold nodes that are empty, switched off or disabled; these get no
    // area.
    if (!level || !level->IsActiveAndEnabled()) continue;
    if (!anchor) anchor = &level->GetTransform();
    // A level node is tapped on its rectangle, never on a collider.
    AddArea(level->GetTransform().WorldRect());
  }
  if (const Ref<Factory> factory = MapStarter::FindFirstFactory()) add(factory.Get());
  if (const std::vector<Ref<Preview_Extra_Content_Reward>> previews = FindComponents<Preview_Extra_Content_Reward>();
      !previews.empty()) {
    add(previews.front().Get());
  }
  // When nothing was found the anchor is still null, and Present then tries the kitchen's region
  // instead.
  Present(anchor);
}

// Machines are the only tap areas looked for here, and the first one lends its canvas.
void Zone_Find_Tap_Selection::ShowUpgrades() {
  Reset();
  Transform* anchor = nullptr;
  for (const Ref<Machine>& machine : FindComponents<Machine>()) {
    if (!anchor) anchor = &machine->GetTransform();
    AddCollidedOrRect(*machine);
  }
  Present(anchor);
}

void Zone_Find_Tap_Selection::AddCollidedOrRect(const Component& each) {
  // Most of our screens take taps on rectangles and carry no collider: paint the rectangle then.
  if (const Ref<Collider2D> collider = each.GetComponent<Collider2D>()) {
    DeterminateRendererData(*collider);
  } else {
    AddArea(each.GetTransform().WorldRect());
  }
}

void Zone_Find_Tap_Selection::Present(Transform* anchor) {
  const Ref<Tap_Draw_Zone> zone = ZoneTap();
  // Over the canvas of what it paints, in front of everything on it, so that the areas line up with what they cover.
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance(); !anchor && kitchen && kitchen->RegionParent) {
    anchor = kitchen->RegionParent.Get();
  }
  if (anchor) {
    // Without a canvas the zone keeps the parent it has.
    if (const Ref<Canvas> canvas = Canvas::RootOf(*anchor)) {
      zone->GetTransform().SetParent(&canvas->GetTransform(), false);
      zone->GetTransform().SetAsLastSibling();
    }
  }
  // The new parent has to be set before Draw, because Draw converts world points with the zone's
  // own transform. Drawing first would leave the areas placed for the old parent.
  zone->GetObject().SetActive(true);
  zone->Draw(_vertices, _triangles, _colors);
  _isTapZoneActive = true;
}

void Zone_Find_Tap_Selection::DeterminateRendererData(const Collider2D& collider) {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
    const Transform& transform = polygon->GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 scale = transform.WorldScale();
    for (const Vector2 point : polygon->Points) {
      vertices.push_back({point.x * scale.x + polygon->Offset.x + position.x,
                          point.y * scale.y + polygon->Offset.y + position.y, position.z});
    }
    // The triangulator works on the untransformed points. Its indices still fit, because
    // `vertices` was filled in the same order as `Points`.
    triangles = Triangulator(polygon->Points).Triangulate();
  } else if (dynamic_cast<const BoxCollider2D*>(&collider)) {
    // The world bounds, so a turned box shows as the upright rectangle around it.
    AddArea(collider.WorldBounds());
    return;
  } else {
    // Other collider shapes add no area.
    return;
  }
  AddArea(vertices, triangles);
}

void Zone_Find_Tap_Selection::AddArea(const Rect& bounds) {
  // The corners run clockwise from the lower left. The triangulator takes either direction and
  // returns 0, 1, 2, 2, 3, 0 for them.
  const std::vector<Vector2> corners = {{bounds.Min().x, bounds.Min().y},
                                        {bounds.Min().x, bounds.Max().y},
                                        {bounds.Max().x, bounds.Max().y},
                                        {bounds.Max().x, bounds.Min().y}};
  std::vector<Vector3> vertices;
  for (const Vector2 corner : corners) vertices.push_back({corner.x, corner.y, 0});
  AddArea(vertices, Triangulator(corners).Triangulate());
}

void Zone_Find_Tap_Selection::AddArea(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
  // One colour for the whole area, with the alpha from _alfaColor, so that areas lying underneath
  // show through.
  const Color color{Random::Value(), Random::Value(), Random::Value(), _alfaColor};
  // One colour entry per vertex keeps _colors as long as _vertices, which Draw relies on when it
  // pairs them by index.
  _colors.insert(_colors.end(), vertices.size(), color);
  // Has to be read before the new vertices are appended. Incoming indices count from 0 within
  // their own area: for a second rectangle the offset is 4, and 0, 1, 2, 2, 3, 0 becomes 4, 5, 6,
  // 6, 7, 4.
  const int offset = static_cast<int>(_vertices.size());
  for (const int index : triangles) _triangles.push_back(index + offset);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

namespace {

/// The debug drawer's three buttons, for testers' scripts: `tap-zone show`, `tap-zone update`, `tap-zone hide`.
void TapZoneCommand(Script& script) {
  // Each command works on the same global object, so `hide` finds the zone that an earlier `show`
  // made.
  Zone_Find_Tap_Selection& zone = Global<Zone_Find_Tap_Selection>();
  const std::string& verb = script.Text(0);
  // Both verbs take the same path, since ShowTapZone always starts from empty lists.
  if (verb == "show" || verb == "update") {
    zone.ShowTapZone();
  } else if (verb == "hide") {
    zone.HideTapZone();
  } else {
    script.Fail("tap-zone takes show, update or hide");
  }
}

const ScriptCommand Commands[] = {
    {"tap-zone", "VERB", TapZoneCommand},
};

}  // namespace
