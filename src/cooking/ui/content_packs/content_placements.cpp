/*
 * Puts copies of a pack's objects into the map, the kitchen, the top bar and the windows. An Apply
 * chooses the parent, often by its Type, and SimpleInstantiate makes the copy, hands it to the
 * holder and places it. Where the parent is missing the placement is dropped without a message.
 * The chef of the win and lose windows differs: the holder gets new skeleton data and nothing is
 * copied.
 */
#include <algorithm>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/content_packs/holder_content.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/instantiate.h"
#include "ids/reward_info.h"

REGISTER_COMPONENT(Setup_City_Map_UI);
REGISTER_COMPONENT(MapSetup);
REGISTER_COMPONENT(TopUISetup);
REGISTER_COMPONENT(Setup_Kitchen);
REGISTER_COMPONENT(Setup_Kitchen_UI);
REGISTER_COMPONENT(Setup_Windows);
REGISTER_COMPONENT(Holder_Content_Preview_Booster);

void CustomContent::Info_Content::Describe(Fields& f) {
  f("GO", GO);
  f("Offset", Offset);
  f("Sibling", Sibling);
}

// Does nothing without an object or a parent. The Apply methods count on that, passing on holder
// fields such as CakeButton or Panel unchecked.
void CustomContent::Info_Content::SimpleInstantiate(const Ref<Transform>& parent, Holder_Content& holder) const {
  if (!GO || !parent) return;
  const Ref<SceneObject> copy = Instantiate(GO, parent);
  holder.AddObject(*copy);
  Transform& transform = copy->GetTransform();
  // Here -1 stands for the end of the parent's children; another value is used as the index
  // itself.
  if (Sibling == -1) {
    transform.SetAsLastSibling();
  } else {
    transform.SetSiblingIndex(Sibling);
  }
  // The offset adds to the place the copy already has: a copy at x 10 with an x offset of 5 lands
  // at 15, and a zero offset leaves it where it was.
  transform.SetLocalPosition(transform.LocalPosition() + Offset);
}

void Info_City_Map_UI_Content::Describe(Fields& f) {
  CustomContent::Info_Content::Describe(f);
  f("Type", Type);
  f("LeftButtonIndex", LeftButtonIndex);
}

void Info_City_Map_UI_Content::Apply(Holder_City_Map_UI_Content& holder) const {
  switch (Type) {
    case CityMapUIContentType::Default: SimpleInstantiate(holder.DefaultTransform(), holder); break;
    case CityMapUIContentType::LeftButtons:
      // A negative index puts a copy under each left button. Otherwise one button gets it, and an
      // index past the end places nothing: with three buttons, 2 is the last that works.
      if (LeftButtonIndex < 0) {
        for (const Ref<Transform>& button : holder.LeftButtons) SimpleInstantiate(button, holder);
      } else if (LeftButtonIndex < std::ssize(holder.LeftButtons)) {
        SimpleInstantiate(holder.LeftButtons[LeftButtonIndex], holder);
      }
      break;
    case CityMapUIContentType::CakeButton: SimpleInstantiate(holder.CakeButton, holder); break;
    // Both kinds land under the same scaled root of the stage's interface. The stage is searched
    // for at the time of the call, and not at all without a MapStarter.
    case CityMapUIContentType::ChildStageUI:
    case CityMapUIContentType::RightButtons: {
      if (!MapStarter::Instance()) break;
      const Ref<Map::StageUI> stage = FindComponent<Map::StageUI>();
      if (stage && stage->UIBlock && stage->UIBlock->ScaledRoot)
        SimpleInstantiate(Ref(&stage->UIBlock->ScaledRoot->GetTransform()), holder);
      break;
    }
  }
}

void Info_Map_Content::Describe(Fields& f) {
  CustomContent::Info_Content::Describe(f);
  f("Type", Type);
  f("CondType", CondType);
  f("CondValues", CondValues);
}

// With "A" listed, SpecifiedCities passes in A alone and IgnoredCities passes everywhere else. An
// empty list therefore blocks the first and lets the second through. An empty town name never
// counts as listed.
bool Info_Map_Content::CheckCondition() const {
  const auto isListed = [this](const std::string& name) {
    return !name.empty() && std::ranges::find(CondValues, name) != CondValues.end();
  };
  const auto& map = Controller_Map::Instance();
  // An event's map opens no town and borrows a town's levels, so a placement names it by its scene instead.
  const IMapHandler* handler = MapHandler::Active();
  const bool listed = (map && isListed(map->CurCityName())) ||
                      (handler && handler->IsCustomMap() && isListed(EnumName(handler->SceneType())));
  // Either name is enough to be listed, so IgnoredCities leaves the placement out when the town or
  // the custom map's scene is named.
  switch (CondType) {
    case ConditionType::SpecifiedCities: return listed;
    case ConditionType::IgnoredCities: return !listed;
    case ConditionType::None: return true;
  }
  // A CondType outside the three cases counts as no condition.
  return true;
}

void Info_Map_Content::Apply(Holder_Map_Content& holder) const {
  switch (Type) {
    case MapContentType::Default:
      if (CheckCondition()) SimpleInstantiate(holder.DefaultTransform(), holder);
      break;
    case MapContentType::Camera:
      if (CheckCondition()) {
        // Two things can be missing: the function that finds the holder, and the transform it
        // returns. Both are tested, since an empty function must not be called.
        const auto camera = LobbyState::Registered().CameraHolder;
        if (const Ref<Transform> holds = camera ? camera() : nullptr) SimpleInstantiate(holds, holder);
      }
      break;
    // The lobby's interface takes it whatever the town.
    case MapContentType::Stage:
      if (const auto lobby = LobbyState::Registered().InterfaceHolder) {
        if (const Ref<Transform> holds = lobby()) SimpleInstantiate(holds, holder);
      }
      break;
  }
}

void Info_Top_UI_Content::Describe(Fields& f) {
  CustomContent::Info_Content::Describe(f);
  f("Type", Type);
}

void Info_Top_UI_Content::Apply(Holder_Top_UI_Content& holder) const {
  // One pack may carry placements for several top bars; those meant for another type are passed
  // over here.
  if (Type == holder.TopType) SimpleInstantiate(holder.DefaultTransform(), holder);
}

void Info_Kitchen_Content::Apply(Holder_Kitchen_Content& holder) const {
  SimpleInstantiate(holder.DefaultTransform(), holder);
}

void Info_Kitchen_UI_Content::Describe(Fields& f) {
  CustomContent::Info_Content::Describe(f);
  f("Type", Type);
}

void Info_Kitchen_UI_Content::Apply(Holder_Kitchen_UI_Content& holder) const {
  switch (Type) {
    case KitchenUIContentType::Default: SimpleInstantiate(holder.DefaultTransform(), holder); break;
    case KitchenUIContentType::Panel: SimpleInstantiate(holder.Panel, holder); break;
    case KitchenUIContentType::BoardLimit: SimpleInstantiate(holder.BoardLimit, holder); break;
    case KitchenUIContentType::BoardMultipleLimits: SimpleInstantiate(holder.BoardMultipleLimits, holder); break;
  }
}

void Info_Windows_Content::Describe(Fields& f) {
  CustomContent::Info_Content::Describe(f);
  f("Type", Type);
  f("SkeletonViewData", SkeletonViewData);
}

void Info_Windows_Content::Apply(Holder_Windows_Content& holder) const {
  switch (Type) {
    case WindowsContentType::Default: SimpleInstantiate(holder.DefaultTransform(), holder); break;
    case WindowsContentType::WinLoseWindowChef:
      // Replaces the data of a view the holder already has, so it needs both that view and the new
      // data.
      if (holder.SkeletonView && SkeletonViewData) holder.SetSkeletonData(SkeletonViewData);
      break;
    case WindowsContentType::ShopWindow: break;
  }
}

void Holder_Content_Preview_Booster::Describe(Fields& f) { f("PrizeSetup", PrizeSetup); }

void Holder_Content_Preview_Booster::Setup(const RewardInfo& reward) {
  if (PrizeSetup) PrizeSetup->TryInit(reward, 0, {}, false, false);
}
