/*
 * Holds the current defs config and answers questions about its cities, bundles, boosters and
 * sales. A reload picks the variant under test, or else the plain config, and keeps replaced
 * configs alive. The lookups go through `Defs`, which yields an empty config when none is loaded,
 * so they then find nothing instead of failing. Scenes lead to tags in two steps, scene to bundle
 * and bundle to tag, with `startup` as the answer when either step fails.
 */
#include "cooking/state/core/controller_defs.h"

#include <algorithm>
#include <iterator>

#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "events/app_events.h"
#include "framework/config/configs_loader.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Defs);

// Null until the controller exists, so callers can ask early; the two feature checks below need
// the instance to exist already.
const FeaturesInfo* Features::DefsInfo() {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  return defs ? defs->FeaturesInfo() : nullptr;
}

bool Features::Social_Booster() { return Controller_Defs::Instance()->SocialBoosterInfo().Enabled; }

bool Features::Controller_Message() { return Controller_Defs::Instance()->MessagesInfo().Enabled; }

// The event comes after the reload, so listeners already see the new config. It is fired even when
// the reload changed nothing.
void Controller_Defs::TryRefreshConfig() {
  ReloadCurrentConfig();
  EventManager::Fire(Config_DefsRefreshed{});
}

std::string Controller_Defs::GetDefsVariant() { return Controller_Testing::GetReplacedConfigVariant<DefsConfig>(); }

void Controller_Defs::ForceNextReload() {
  ConfigsLoader& loader = *Context_Cooking::Instance().ConfigsLoader;
  loader.Unload<DefsConfig>(GetDefsVariant());
  // It stands in for a variant that is missing.
  loader.Unload<DefsConfig>();
}

// With neither the variant nor the plain config available, the error is logged and the current
// config becomes null, even if one was loaded before.
void Controller_Defs::ReloadCurrentConfig() {
  ConfigsLoader& loader = *Context_Cooking::Instance().ConfigsLoader;
  const std::string variant = GetDefsVariant();
  std::shared_ptr<const DefsConfig> latest = loader.GetLatest<DefsConfig>(variant);
  if (!latest && !variant.empty()) latest = loader.GetLatest<DefsConfig>();
  if (!latest) Log::TraceError(Tag_Cooking_Log::Defs, "Loading embedded config fail!");

  // References and pointers given out by the lookups point into the old config, so it is retained.
  // An unchanged config is not added, which keeps repeated reloads from growing the list.
  if (_config && _config != latest) _replacedConfigs.push_back(_config);
  _config = latest;
}

const DefsConfig& Controller_Defs::Defs() const {
  static const DefsConfig none;
  return _config ? *_config : none;
}

const DefsCommonInfo& Controller_Defs::Common() const {
  static const DefsCommonInfo none;
  return Defs().Common ? *Defs().Common : none;
}

const CityBalanceInfo* Controller_Defs::FindCityBalanceInfo(std::string_view city) const {
  // The defs take precedence over the extra content event. An empty name skips them but is still
  // passed to the event controller, if there is one.
  if (const CityBalanceInfo* info = city.empty() ? nullptr : Defs().Auto.Cities.Find(city)) return info;
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  return event ? event->FindCityBalanceInfo(city) : nullptr;
}

bool Controller_Defs::HasBoosterSale() const {
  return std::ranges::any_of(Defs().Boosters, [](const auto& booster) {
    return std::ranges::any_of(booster.second.Packs, [](const auto& pack) { return pack.second.IsSale; });
  });
}

// The sale controller is needed only when no booster pack is on sale.
bool Controller_Defs::HasAnySale() const { return HasBoosterSale() || Controller_Sale::Instance()->IsSaleActive(); }

bool Controller_Defs::HasBundle(std::string_view bundle) const {
  return std::ranges::count(Defs().Bundles, bundle, &BundleInfo::Name) > 0;
}

// The first bundle that lists the scene wins; an empty string means that none does.
std::string Controller_Defs::FindBundleForScene(std::string_view scene) const {
  for (const BundleInfo& bundle : Defs().Bundles) {
    if (std::ranges::count(bundle.Scenes, scene, &NamedInfo::Name) > 0) return bundle.Name;
  }
  return {};
}

std::vector<std::string> Controller_Defs::GetBundlesForTag(NetBundleTags tag) const {
  const std::string tagName = ToText(tag);
  std::vector<std::string> names;
  for (const BundleInfo& bundle : Defs().Bundles) {
    if (bundle.Tag == tagName) names.push_back(bundle.Name);
  }
  return names;
}

std::optional<NetBundleTags> Controller_Defs::TryFindTagForBundle(std::string_view name) const {
  for (const BundleInfo& bundle : Defs().Bundles) {
    if (bundle.Name != name) continue;
    // A bundle may be listed more than once: an entry whose tag does not parse is passed over, and
    // a later one of the same name can still supply the tag.
    if (const auto tag = EnumFactory<NetBundleTags>::TryParse(bundle.Tag, true)) return tag;
  }
  return {};
}

bool Controller_Defs::FindBundleSourceForBundle(std::string_view bundle) const {
  // Uses the optional tag on purpose: an unknown bundle gives false here, whereas
  // `FindTagForBundle` would report it as `startup`.
  return Features::EmbeddedStartup() && TryFindTagForBundle(bundle) == NetBundleTags::startup;
}

NetBundleTags Controller_Defs::FindTagForBundle(std::string_view bundle) const {
  return TryFindTagForBundle(bundle).value_or(NetBundleTags::startup);
}

NetBundleTags Controller_Defs::FindBundleTagForRegion(const RegionId& region) const {
  // The scene name is the key of the lookup: city "A" with region index 2 gives "Kitchen_A_2",
  // which must match a scene listed in the defs.
  return FindTagForScene(Format("Kitchen_{0}_{1}", region.CityName(), region.RegionIndex()), "region",
                         region.ToString());
}

NetBundleTags Controller_Defs::FindBundleTagForCity(std::string_view city) const {
  return FindTagForScene(Format("Map_{0}", city), "city", city);
}

NetBundleTags Controller_Defs::FindBundleTagForExtraCity(std::string_view city) const {
  return FindTagForScene(Format("ExtraMap_{0}", city), "city", city);
}

NetBundleTags Controller_Defs::FindTagForScene(std::string_view scene, std::string_view kind,
                                               std::string_view subject) const {
  const std::string bundle = FindBundleForScene(scene);
  // A bundle that is found but has no readable tag also ends up as `startup`, without the error
  // below.
  if (!bundle.empty()) return FindTagForBundle(bundle);
  Log::TraceErrorFormat(Tag_Cooking_Log::Defs, "Can't find bundle tag for {0}: {1}!", kind, subject);
  return NetBundleTags::startup;
}

// The pointer leads into the current config; null when no city has that name.
const MetaCityInfo* Controller_Defs::FindCity(std::string_view name) const {
  const auto city = std::ranges::find(Defs().Cities, name, &MetaCityInfo::Name);
  return city == Defs().Cities.end() ? nullptr : &*city;
}

std::string Controller_Defs::GetCityShortName(std::string_view name) const {
  const MetaCityInfo* city = FindCity(name);
  return city ? city->ShortName : "";
}

int Controller_Defs::GetCityIndex(std::string_view name) const {
  const MetaCityInfo* city = FindCity(name);
  // 0 for an unknown city, so the result alone does not tell it from a city whose index is 0.
  return city ? city->Index : 0;
}

// The city just before the "Dummy" entry: {A, B, Dummy, C} gives "B". Without that entry the
// search stops at the end, so the last city is returned.
std::string Controller_Defs::LastShippedCityName() const {
  const auto& cities = Defs().Cities;
  const auto placeholder = std::ranges::find(cities, "Dummy", &MetaCityInfo::Name);
  // Covers both an empty list and a leading "Dummy", where there is no previous element to step
  // back to.
  return placeholder == cities.begin() ? std::string() : std::prev(placeholder)->Name;
}
