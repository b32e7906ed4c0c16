/*
 * Switches a decoration's parts on or off, all at once through SetPlaceable or one after another
 * through StartPlaceableAsync. Both walk the same part list, which is filled on waking unless
 * content has already set it, and both record the new state in currentOnOff. The staggered path
 * takes its pause from GetDelay, which shortens it as the parts grow in number.
 */
#include "lobby/map/placeable_obj_facade.h"

#include <charconv>

#include "base/strings.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/scene/scene_game.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(PlaceableObjFacade);

void PlaceableObjContent::Describe(Fields& f) {
  f("index", index);
  f("IsOverwrite", IsOverwrite);
  f("OverwriteTarget", OverwriteTarget);
}

void PlaceableObjFacade::Describe(Fields& f) {
  f("_placeableObjContainer", _placeableObjContainer);
  f("placeableChildList", placeableChildList);
  f("currentOnOff", currentOnOff);
  f("initOnOff", initOnOff);
  f("forceOnOff", forceOnOff);
}

void PlaceableObjFacade::OnWake() {
  if (!placeableChildList.empty()) return;
  // Parts are found inactive too: a decoration that is off has its parts switched off.
  for (const Ref<PlaceableChildFacade>& child : GetComponentsInChildren<PlaceableChildFacade>(Inactive::Include)) {
    placeableChildList.push_back(child);
  }
}

void PlaceableObjFacade::SetPlaceable(const MapAreaFacade& area, bool onOff) {
  for (const Ref<PlaceableChildFacade>& child : placeableChildList) {
    // An empty entry is reported and skipped, so the remaining parts still take the new state.
    if (!child) {
      AppUtils::Error(Format("{0}区域 / {1}烧录对象中有一个空项目", area.GetName(), _placeableObjContainer.index));
      continue;
    }
    child->SetAppear(onOff);
  }
  currentOnOff = onOff;
}

Task<> PlaceableObjFacade::StartPlaceableAsync(bool onOff, bool isMin) {
  // Set ahead of the waits, so CheckOnOff gives the target state while parts are still playing.
  currentOnOff = onOff;
  const float delay = GetDelay(isMin, static_cast<int>(placeableChildList.size()));
  // A copy: the list may be changed while the parts play.
  const std::vector<Ref<PlaceableChildFacade>> children = placeableChildList;
  for (const Ref<PlaceableChildFacade>& child : children) {
    if (child) child->StartAppear(onOff);
    co_await Wait::RealSeconds(delay);
  }
}

float PlaceableObjFacade::GetDelay(bool isMin, int count) {
  const Ref<SceneGame> lobby = SceneGame::Instance();
  static const MapController defaults;
  const MapController& map = lobby && lobby->mapManager ? *lobby->mapManager : defaults;
  const float min = map.childPlaceableWaitTimeMin, max = map.childPlaceableWaitTimeMax;
  if (isMin) return map.childPlaceableWaitTimeMinForce;
  if (count >= 11) return min;
  if (count < 3) return max;
  // Three to ten parts step from max down to min in eighths: with 0.05 and 0.25, six parts give
  // 0.25 - 4 * 0.125 * 0.2 = 0.15 seconds.
  return max - static_cast<float>(count - 2) * 0.125f * (max - min);
}

std::string PlaceableObjFacade::RemoveNameAdditional(std::string_view name, bool isChild) {
  const std::vector<std::string> tokens = Strings::Split(name, "_");
  size_t first = 0;
  if (!isChild && !tokens.empty()) {
    int number = 0;
    const std::string& head = tokens.front();
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), number);
    // The whole first token must be a number: "3" is dropped, while "3a" is logged and stays in
    // the name.
    if (error == std::errc() && end == head.data() + head.size()) {
      first = 1;
    } else {
      AppUtils::LogException(FormatException(Format("Input string was not in a correct format: {0}", head)));
    }
  }
  size_t last = tokens.size();
  // The suffix goes only if a token remains before it: "3_After" gives "After", not an empty name.
  if (last > first + 1 && (tokens[last - 1] == "After" || tokens[last - 1] == "Before")) --last;
  std::string joined;
  for (size_t i = first; i < last; ++i) joined += (i > first ? "_" : "") + tokens[i];
  return joined;
}
