/*
 * Answers a renovated map's questions about its slots from two sources behind one interface, the
 * city's build record and the event's. Both take the same path: slot name to the name of the
 * stored choice, to its config entry, to a level, and from there to a scene item matched by
 * ItemName. The next upgrade is looked for one level above the current one. The providers hold no
 * data of their own, so each query reads the controllers afresh. City queries first need the
 * slot's region, and an empty region name stands for a slot that was not found.
 */
#include "cooking/map/building/build_data_provider.h"

#include <algorithm>

#include "cooking/map/building/build_slot.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "engine/scene/scene_object.h"
#include "framework/delivery/bundles_holder.h"

namespace {

// The instance is dereferenced unchecked, so the controller has to exist before a provider is
// asked anything. The same goes for Event() below.
Controller_Map_Build& CityBuild() { return *Controller_Map_Build::Instance(); }
Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }

/// The item at the list's place for the level, unless the stored one is found by name.
template <class Info>
Ref<BuildItem> PickCurrent(std::optional<int> level, const Info* info, const std::vector<Ref<BuildItem>>& items) {
  // The level doubles as an index, so the slot's items must be listed from level 0 upwards. With
  // three items, levels 0 to 2 pass and 3 gives none, even if an item bears the stored name.
  if (!level || *level < 0 || *level >= static_cast<int>(items.size())) return {};
  const Ref<BuildItem>& atLevel = items[*level];
  // An empty place or a nameless item is returned as it is, so a valid level can still yield an
  // empty reference.
  if (!atLevel || atLevel->ItemName.empty()) return atLevel;
  if (!info) return {};
  // Variants share a level, so the place alone can't tell them apart. With items base, red, blue
  // and a stored blue of level 1, place 1 holds red, but the search by name returns blue. Red is
  // the answer only if no item is called blue.
  const auto named =
      std::ranges::find_if(items, [&](const Ref<BuildItem>& item) { return item && item->ItemName == info->Name; });
  return named == items.end() ? atLevel : *named;
}

// A template without the content component is no look: copying it would give the item nothing to keep, and a copy
// more each time it is shown.
Ref<Content_Build_Item> LoadTemplate(const std::shared_ptr<BundleWrapper>& bundle, const std::string& name) {
  return bundle ? bundle->LoadAsset<Content_Build_Item>(name) : Ref<Content_Build_Item>();
}

// The event's current item info, with the fill-in of a fresh slot.
const ExtraContentEventConfig::MapUpgradeItemInfo* EventCurrentInfo(const std::string& slot) {
  // Null means that there is no slot name or no config entry for the current choice; callers turn
  // it into an empty result.
  if (slot.empty()) return nullptr;
  const std::string name = Event().GetCurrentUpgradeForCategory(slot);
  return Event().GetUpgradeItemInfo(slot, name);
}

}  // namespace

// A city

std::string Provider_City_Build_Data::RegionOf(const std::string& slot) const {
  // The first region that lists the slot wins, so a slot name has to be unique across regions to
  // be resolved reliably. The result is empty if there are no regions or none lists the slot.
  const std::vector<MapRegion_BuildInfo>* regions = CityBuild().GetRegions();
  if (!regions) return {};
  for (const MapRegion_BuildInfo& region : *regions) {
    if (std::ranges::any_of(region.Slots, [&](const MapBuildSlotInfo& info) { return info.Name == slot; }))
      return region.Name;
  }
  return {};
}

namespace {

// Needs the region from RegionOf; an empty one ends the lookup here, before the build record is
// asked.
const MapBuildItemInfo* CityCurrentInfo(const std::string& slot, const std::string& region) {
  if (slot.empty() || region.empty()) return nullptr;
  const std::string name = CityBuild().GetCurrentUpgradeForSlot(slot, region);
  return CityBuild().GetBuildItemInfo(slot, name, region);
}

}  // namespace

// None is not the same as level 0: it says that no current entry was found, and then no next level
// can be worked out either.
std::optional<int> Provider_City_Build_Data::GetCurrentLevelForSlot(const std::string& slot) {
  const MapBuildItemInfo* info = CityCurrentInfo(slot, RegionOf(slot));
  return info ? std::optional(info->Level) : std::nullopt;
}

Ref<BuildItem> Provider_City_Build_Data::GetCurrentItem(const std::string& slot,
                                                        const std::vector<Ref<BuildItem>>& items) {
  if (slot.empty()) return {};
  const std::string region = RegionOf(slot);
  // Level and entry come from the same stored choice, so they agree as long as nothing is bought
  // between the two lookups.
  return PickCurrent(GetCurrentLevelForSlot(slot), CityCurrentInfo(slot, region), items);
}

Ref<BuildItem> Provider_City_Build_Data::GetNextUpgradeOrDefault(const std::string& slot,
                                                                 const std::vector<Ref<BuildItem>>& items) {
  const std::string region = RegionOf(slot);
  const MapBuildItemInfo* info = CityCurrentInfo(slot, region);
  if (!info || region.empty()) return {};
  // A slot at level 2 asks for the entries of level 3. Past the top level no entry matches, the
  // loop finds nothing and the caller gets none.
  const std::vector<MapBuildItemInfo> next = CityBuild().FindUpgradesWithLevel(info->Level + 1, slot, region);
  // Where the next level has several variants, the order of the slot's items decides which one is
  // offered, not the order of the config.
  for (const Ref<BuildItem>& item : items) {
    if (item && std::ranges::any_of(next, [&](const MapBuildItemInfo& n) { return n.Name == item->ItemName; }))
      return item;
  }
  return {};
}

// Works for an item of whatever level the config knows, built or not, unlike the event's version,
// which sees just the level after the current one.
std::optional<int> Provider_City_Build_Data::GetBuildItemLevel(const std::string& slot, const Ref<BuildItem>& item) {
  if (slot.empty() || !item) return std::nullopt;
  const MapBuildItemInfo* info = CityBuild().GetBuildItemInfo(slot, item->ItemName, RegionOf(slot));
  return info ? std::optional(info->Level) : std::nullopt;
}

std::optional<int> Provider_City_Build_Data::GetBuildItemCost(const std::string& slot, const Ref<BuildItem>& item) {
  if (slot.empty() || !item) return std::nullopt;
  const MapBuildItemInfo* info = CityBuild().GetBuildItemInfo(slot, item->ItemName, RegionOf(slot));
  return info ? std::optional(info->Cost) : std::nullopt;
}

Ref<Content_Build_Item> Provider_City_Build_Data::LoadItemContent(const std::string& slot, const std::string& item) {
  // Without a current city map state neither the config nor the bundle is asked, and the item
  // stays without content.
  if (!CityBuild().GetCurCityMapState()) return {};
  const MapBuildItemInfo* info = CityBuild().GetBuildItemInfo(slot, item, "");
  return info ? LoadTemplate(CityBuild().GetContentBundle(CityHelper::CurCityName()), info->Name)
              : Ref<Content_Build_Item>();
}

bool Provider_City_Build_Data::IsAbleToRenovate(const std::string& slot, const std::string& item) {
  // The region is looked up before the names are checked; an empty slot, item or region then stops
  // the test short of the points controller.
  const std::string region = RegionOf(slot);
  return !slot.empty() && !item.empty() && !region.empty() && CityBuild().IsEnoughPointsForUpgrade(slot, item, region);
}

// With no region found the purchase is dropped without a sign. Nothing is returned in the other
// case either, so a caller learns the outcome by asking for the current item again. The premium
// flag has no use here.
void Provider_City_Build_Data::BuyUpgrade(const std::string& slot, const std::string& item, bool rebuild, bool) {
  const std::string region = RegionOf(slot);
  if (!region.empty()) CityBuild().TryBuyUpgrade(slot, item, region, rebuild);
}

int Provider_City_Build_Data::GetBuildPoints() {
  return Controller_Balance::Instance()->GetBuildPoints(CityHelper::CurCityName());
}

// The event

std::optional<int> Provider_Event_Build_Data::GetCurrentLevelForSlot(const std::string& slot) {
  const auto* info = EventCurrentInfo(slot);
  return info ? std::optional(info->Level) : std::nullopt;
}

Ref<BuildItem> Provider_Event_Build_Data::GetCurrentItem(const std::string& slot,
                                                         const std::vector<Ref<BuildItem>>& items) {
  if (slot.empty()) return {};
  return PickCurrent(GetCurrentLevelForSlot(slot), EventCurrentInfo(slot), items);
}

Ref<BuildItem> Provider_Event_Build_Data::GetNextUpgradeOrDefault(const std::string& slot,
                                                                  const std::vector<Ref<BuildItem>>& items) {
  const auto* info = EventCurrentInfo(slot);
  if (!info) return {};
  // Config order picks the variant here: the first entry of the next level is the one offered, and
  // if no scene item bears its name the answer is none.
  const auto next = Event().FindUpgradesWithLevel(slot, info->Level + 1);
  if (next.empty()) return {};
  const auto found = std::ranges::find_if(
      items, [&](const Ref<BuildItem>& item) { return item && item->ItemName == next.front().Name; });
  return found == items.end() ? Ref<BuildItem>() : *found;
}

namespace {

// Finds the item among the entries one level above the slot's current one. At level 1 an item of
// level 2 is found, while one of level 1 or 3 gives null. The result points into keep, so the
// caller must own that vector and leave it unchanged while it reads the entry.
const ExtraContentEventConfig::MapUpgradeItemInfo* NextLevelInfo(
    const std::string& slot, const Ref<BuildItem>& item,
    std::vector<ExtraContentEventConfig::MapUpgradeItemInfo>& keep) {
  // The item is tested here, so a non-null result also assures the callers that the item can be
  // dereferenced.
  const auto* current = slot.empty() || !item ? nullptr : EventCurrentInfo(slot);
  if (!current) return nullptr;
  keep = Event().FindUpgradesWithLevel(slot, current->Level + 1);
  const auto found = std::ranges::find_if(keep, [&](const auto& info) { return info.Name == item->ItemName; });
  return found == keep.end() ? nullptr : &*found;
}

}  // namespace

std::optional<int> Provider_Event_Build_Data::GetBuildItemLevel(const std::string& slot, const Ref<BuildItem>& item) {
  // Declared outside the lookup because info points into it; a vector local to NextLevelInfo would
  // be gone by the time the level is read.
  std::vector<ExtraContentEventConfig::MapUpgradeItemInfo> keep;
  const auto* info = NextLevelInfo(slot, item, keep);
  return info ? std::optional(info->Level) : std::nullopt;
}

std::optional<int> Provider_Event_Build_Data::GetBuildItemCost(const std::string& slot, const Ref<BuildItem>& item) {
  std::vector<ExtraContentEventConfig::MapUpgradeItemInfo> keep;
  const auto* info = NextLevelInfo(slot, item, keep);
  if (!info) return std::nullopt;
  // The item's own flag chooses the currency: PremiumCost is in spoons, Cost in points. The number
  // alone doesn't tell the caller which one it is.
  return item->IsPremium ? info->PremiumCost : info->Cost;
}

Ref<Content_Build_Item> Provider_Event_Build_Data::LoadItemContent(const std::string& slot, const std::string& item) {
  const std::shared_ptr<BundleWrapper>& bundle = Event().MapContentBundle();
  // The bundle is tested first, so without it the config isn't searched and the item simply gets
  // no content.
  const auto* info = bundle ? Event().GetUpgradeItemInfo(slot, item) : nullptr;
  return info ? LoadTemplate(bundle, info->Name) : Ref<Content_Build_Item>();
}

// Points only, a premium item too: its spoons are asked for by the purchase, which offers to buy the missing ones.
bool Provider_Event_Build_Data::IsAbleToRenovate(const std::string& slot, const std::string& item) {
  return !slot.empty() && !item.empty() && Event().IsEnoughPointsForUpgrade(slot, item);
}

// Kept by item name without the slot, so two slots with items of the same name would share one
// mark.
bool Provider_Event_Build_Data::IsItemAppeared(const std::string& item) {
  return !item.empty() && Event().IsUpgradeAppeared(item);
}

void Provider_Event_Build_Data::SetItemAppeared(const std::string& item) {
  if (!item.empty()) Event().SetUpgradeAppeared(item);
}

void Provider_Event_Build_Data::BuyUpgrade(const std::string& slot, const std::string& item, bool rebuild,
                                           bool premium) {
  Event().TryBuyUpgrade(slot, item, rebuild, premium);
}

int Provider_Event_Build_Data::GetBuildPoints() { return Controller_Balance::Instance()->ExtraLevelPoints(); }

// A slot opens when each category that blocks it has a slot in the list at the required level or
// above. If category A must be at 2, a slot A at 1 keeps this one closed and at 2 opens it. No
// list at all means closed, while an empty list means open, since the loop has nothing to refuse.
bool Provider_Event_Build_Data::CanSlotUnlock(const BuildSlot& slot, const std::vector<Ref<BuildSlot>>& slots) {
  const auto* blocking = Event().GetBlockingCategories(slot.BuildSlotName);
  if (!blocking) return false;
  for (const auto& category : *blocking) {
    const bool reached = std::ranges::any_of(slots, [&](const Ref<BuildSlot>& other) {
      if (!other || other->BuildSlotName != category.Name) return false;
      // A slot without a level counts as not reached, even where the required level is 0.
      const std::optional<int> level = GetCurrentLevelForSlot(other->BuildSlotName);
      return level && *level >= category.Level;
    });
    if (!reached) return false;
  }
  return true;
}

bool Provider_Event_Build_Data::IsPremiumItemBought(const std::string& item) {
  return Event().IsPremiumUpgradeBought(item);
}
