/*
 * Builds the list of customer names for the running level, fetches a bundle for each and turns the
 * templates into pooled customers. GetBundlesForActiveRegion comes first: it stores the list in
 * _currentVisitors and starts the downloads, which fill _downloadedBundles as they arrive.
 * FillVisitorsPoolOnScene then reads both, so a name whose bundle has not arrived by then brings
 * no customer. The names come from the level's event or region, then from the event pack, the
 * player's choice, the platform and a bonus, with the first kitchen's list as the reserve.
 */
#include "cooking/state/rules/controller_visitor_library.h"

#include <algorithm>

#include "cooking/kitchen/customers/visitor.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "engine/scene/instantiate.h"
#include "framework/collections.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

namespace {

using Names = std::vector<std::string>;

std::string BundleNameOf(std::string_view visitorName) { return "visitor_" + std::string(visitorName); }

void Report(std::string_view text) {
  Log::TraceErrorFormat(Tag_Cooking_Log::Visitor, "Controller_Visitor_Library.{0}", text);
}

Names NamesOf(const std::vector<NamedInfo>& entries) {
  Names names;
  for (const NamedInfo& entry : entries) names.push_back(entry.Name);
  return names;
}

Names NamesOf(const std::optional<VisitorsRegionInfo>& list) { return list ? NamesOf(list->VisitorNames) : Names(); }

Names NamesOf(const RegionInfo* region) { return NamesOf(MemberOrEmpty(region, &RegionInfo::VisitorTypes)); }

void Append(Names& names, const Names& more) { names.insert(names.end(), more.begin(), more.end()); }

/// A pack's or the player's guest who already comes with the kitchen joins it once: a second copy would be a second
/// kind, and the same customer could sit twice at once.
Names NotYetIn(const Names& names, const Names& more) {
  // The order of the second list is kept, which matters for the player's choice: AddCustomVisitors
  // treats a name by its position.
  Names fresh;
  for (const std::string& name : more) {
    if (std::ranges::find(names, name) == names.end()) fresh.push_back(name);
  }
  return fresh;
}

/// Those of the very first kitchen, which always come with the game.
Names EmbeddedNames() { return NamesOf(Controller_City::Instance()->GetRegion({"NewYork", 0})); }

// The first source with names wins: the event's region, the level's own region info, the city's
// region of the same id, and last the embedded list.
Names NamesOfActiveLevel() {
  const Controller_Level& level = *Controller_Level::Instance();
  const IHandler_Level* handler = Handler_Map_Level::GetHandler_Level(level.CurLevelId().LevelType());
  const EventRegionInfo* event = handler ? handler->GetCurrentEventRegionInfo() : nullptr;
  if (event && event->VisitorTypes.IsValid()) return NamesOf(event->VisitorTypes.VisitorNames);
  for (const RegionInfo* region :
       {level.CurRegionInfo(), Controller_City::Instance()->GetRegion(level.CurRegionId())}) {
    if (Names names = NamesOf(region); !names.empty()) return names;
  }
  Report("GetVisitorInfoForActiveLevel: cannot get valid visitors list for current level, using default");
  return EmbeddedNames();
}

void ApplyEventPack(Names& names) {
  const Controller_Custom_Content& content = *Controller_Custom_Content::Instance();
  const CustomUIContentItem* pack = content.GetContentPackDescription(content.EventContentName());
  if (!pack) return;
  // The override has to come before the additions, or it would wipe them out. With {a, b}, an
  // override {c} and additions {c, d}, the list becomes {c, d}.
  if (VisitorsRegionInfo::IsValid(pack->OverrideVisitors)) names = NamesOf(pack->OverrideVisitors);
  Append(names, NotYetIn(names, NamesOf(pack->AdditionalVisitors)));
}

Names PlatformNames() {
  if (!Features::AndroidVisitor()) return {};
  // Read only in the Android and iOS branches; elsewhere the variable would raise an unused
  // warning.
  [[maybe_unused]] const VisitorsLibrary& library = Controller_Defs::Instance()->Defs().VisitorsLibrary;
#if defined(__ANDROID__)
  return NamesOf(library.AndroidVisitorSettings.Visitors);
#elif defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
  return NamesOf(library.IOSVisitorSettings.Visitors);
#else
  return {};
#endif
}

void FillWithDefaultVisitors(Names& names) {
  constexpr size_t Needed = Controller_Visitor_Library::AbsoluteMinimumVisitorCountForPool;
  if (names.size() >= Needed) return;
  Report(
      Format("GetAllVisitorNamesForLevel: Could not get enough unique visitors to fill visitor list. "
             "Needed: {0}, found: {1}",
             Needed, names.size()));
  const Names embedded = EmbeddedNames();
  if (embedded.empty()) return Report("FillWithDefaultVisitors: Embedded visitors list is invalid.");
  Append(names, embedded);
  // Fewer than 10 names stood here before, so the cut at 20 drops only embedded ones: 7 names and
  // 15 embedded make 22, and the last 2 go. The min keeps a shorter list from being padded with
  // empty names.
  names.resize(std::min(names.size(), Controller_Visitor_Library::StandardVisitorsCount));
}

Names GetActualVisitorNames() {
  Names names = NamesOfActiveLevel();
  ApplyEventPack(names);
  // The choice goes in before the platform's names and the bonus, so it cannot replace those. The
  // reserve comes last because it depends on the final count.
  Controller_Visitor_Library::AddCustomVisitors(
      names, NotYetIn(names, Controller_Custom_Content::Instance()->CustomVisitors()));
  Append(names, PlatformNames());
  if (std::string bonus = Controller_Happy_Chef::Instance()->GetBonusVisitorName(); !bonus.empty()) {
    names.push_back(std::move(bonus));
  }
  FillWithDefaultVisitors(names);
  return names;
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Visitor_Library);

void Controller_Visitor_Library::PostLoad() { DownloadBundle(FallbackVisitorName); }

void Controller_Visitor_Library::AddCustomVisitors(Names& names, const Names& selected) {
  constexpr int Few = 10, AlwaysAdded = 5, ReplacedFrom = 13;
  for (int i = 0; i < std::ssize(selected); ++i) {
    // Up to 10 chosen names are all appended. Of a longer choice the first 5 are appended, and
    // later ones replace earlier entries once the list holds more than 10. With 20 names and 12
    // chosen the list grows to 25, then choice 5 goes to slot 8, choice 6 to slot 7, and choice 11
    // to slot 2.
    if (std::ssize(selected) <= Few || i < AlwaysAdded || std::ssize(names) <= Few) {
      names.push_back(selected[i]);
    } else {
      names[std::max(ReplacedFrom - i, 0)] = selected[i];
    }
  }
}

void Controller_Visitor_Library::GetBundlesForActiveRegion(OrderedSet<std::string>& bundles) {
  // Without a running level both the stored list and the caller's set stay as they were.
  if (!Controller_Level::Instance()->CurLevelId().IsExists()) return;
  _currentVisitors = GetActualVisitorNames();
  if (_currentVisitors.empty()) {
    Report("DownloadAllNeededVisitors: requested visitors list is null or empty, no bundles will be downloaded.");
  }
  for (const std::string& name : _currentVisitors) {
    DownloadBundle(name);
    bundles.Add(BundleNameOf(name));
  }
}

Promise<BundleHandle> Controller_Visitor_Library::DownloadBundle(const std::string& visitorName) {
  if (const BundleHandle* held = _downloadedBundles.Find(visitorName)) return Promise<BundleHandle>::Resolved(*held);
  // The name is captured by value, since the caller's string may be gone when the bundle arrives.
  // Until then nothing is stored, and another request for the same name goes to the loader again.
  const auto hold = [this, visitorName](const BundleHandle& bundle) {
    _downloadedBundles.TryAdd(visitorName, bundle);
    return bundle;
  };
  return Context_Cooking::Instance().BundleLoader().DownloadBundle(BundleNameOf(visitorName)).Then(this, hold);
}

Ref<Visitor> Controller_Visitor_Library::LoadTemplate(std::string_view visitorName) const {
  // A bundle that has not arrived gives an empty handle, and so no template; callers have to check
  // the result.
  const BundleHandle bundle = _downloadedBundles.GetOr(visitorName);
  return bundle ? bundle->LoadAsset<Visitor>(visitorName) : nullptr;
}

std::vector<Ref<Visitor>> Controller_Visitor_Library::GetVisitorAssets() const {
  std::vector<Ref<Visitor>> templates;
  for (const std::string& name : _currentVisitors) {
    if (Ref<Visitor> original = LoadTemplate(name)) templates.push_back(std::move(original));
  }
  if (templates.empty()) {
    Report("GetVisitorAssets: no valid visitor assets found.");
  } else if (templates.size() < AbsoluteMinimumVisitorCountForPool) {
    // Copies are taken from the front of the growing list, so A, B, C repeats as A, B, C, A, B, C
    // up to 20. The empty case is handled above, as there would be nothing to copy. A list of 10
    // to 19 stays as it is.
    for (size_t i = 0; templates.size() < StandardVisitorsCount; ++i) templates.push_back(templates[i]);
  }
  return templates;
}

Ref<Visitor> Controller_Visitor_Library::AddToPool(const Ref<Visitor>& original, int index) const {
  const Ref<Visitor> visitor = Instantiate(original, _visitorsHolder);
  // The copy carries the template's exact name, because Controller_Prefabs::GetDebugVisitor finds
  // present customers by object name.
  visitor->GetObject().SetName(original->GetObject().Name());
  visitor->Index = index;
  visitor->Register();
  return visitor;
}

void Controller_Visitor_Library::FillVisitorsPoolOnScene(const Ref<Transform>& visitorsHolder) {
  // Stored before anything is created: AddToPool puts each copy under this holder, also later for
  // a debug customer.
  _visitorsHolder = visitorsHolder;
  if (Pool::IsContainerExist<Visitor>()) {
    for (const Ref<Visitor>& visitor : Pool::GetAll<Visitor>()) {
      Pool::UnRegister(visitor.Get());
      visitor->GetObject().Destroy();
    }
  }
  // Special customers have negative indexes, which the random choice never draws.
  std::vector<Ref<Visitor>> templates = GetVisitorAssets();
  std::ranges::stable_partition(templates, [](const Ref<Visitor>& original) { return original->Index >= 0; });
  int regular = 0, special = 0;
  // Only the sign of the template's index counts; the numbers are given anew. Templates with 0,
  // -1, 4, -7 become 0 and 1 for the regular ones, -1 and -2 for the special ones. Regular numbers
  // thus have no gaps, which the random draw relies on, and a repeated template gets an index of
  // its own.
  for (const Ref<Visitor>& original : templates) AddToPool(original, original->Index >= 0 ? regular++ : --special);
}

Ref<Visitor> Controller_Visitor_Library::GetDebugVisitor(const std::string& visitorName) {
  _currentVisitors.push_back(visitorName);
  // The download is not waited for. Only a bundle already held gives a customer in this call;
  // otherwise the result is null and a later call can succeed.
  DownloadBundle(visitorName);
  const Ref<Visitor> original = LoadTemplate(visitorName);
  return original ? AddToPool(original, static_cast<int>(_currentVisitors.size()) - 1) : nullptr;
}

Promise<Sprite> Controller_Visitor_Library::GetVisitorIconAsync(const std::string& name) {
  // The sprite is looked up only after the bundle is there; an empty handle gives an empty sprite.
  return DownloadBundle(name).Then(
      [name](const BundleHandle& bundle) { return bundle ? Sprite::Find("visitors/" + name + "_icon") : Sprite(); });
}

Names Controller_Visitor_Library::GetVisitorNamesForRegion(const RegionId& region) const {
  // Just the region's configured list, without event packs, the player's choice or the reserve.
  return NamesOf(Controller_City::Instance()->GetRegion(region));
}

bool Controller_Visitor_Library::IsVisitorHasBundleDescription(std::string_view visitorName) const {
  return Controller_Defs::Instance()->HasBundle(BundleNameOf(visitorName));
}

std::string Controller_Visitor_Library::TryGetVisitorContentPack(std::string_view visitor) const {
  std::string found;
  for (const CustomUIContentItem& pack : Controller_Defs::Instance()->Defs().CustomUIPacks.Items) {
    if (std::ranges::count(NamesOf(pack.AdditionalVisitors), visitor) == 0) continue;
    // The search goes on after a match, so of several packs that add the customer the last one
    // counts. Its main bundle is preferred to its name.
    found = pack.MainBundle.empty() ? pack.Name : pack.MainBundle;
  }
  return found;
}
