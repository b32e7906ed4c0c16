/*
 * Decides which content packs dress the decorations, the map effects and the chef, which visitors
 * are selected, and which packs the player owns. ObtainContent records ownership, the Activate
 * methods record a choice, and DownloadPack fetches the bundle. A finished download is kept in
 * _loadedBundles under the bundle's name and, if a chosen pack uses it, ApplyPack tells the
 * listeners. Load has to come before PostLoad, which starts listening and brings the choices in
 * line with ownership. Choices and ownership are saved, while loaded bundles and the last purchase
 * live in memory only.
 */
#include "cooking/state/economy/controller_custom_content.h"

#include <algorithm>

#include "cooking/state/config/custom_content_info.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "economy/shared_economy.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/custom_content_events.h"
#include "events/extra_map_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Custom_Content);

namespace {

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

std::vector<std::string> VisitorNames(const std::optional<VisitorsRegionInfo>& visitors) {
  std::vector<std::string> names;
  if (visitors) {
    for (const auto& visitor : visitors->VisitorNames) names.push_back(visitor.Name);
  }
  return names;
}

// Without the library this is false for each visitor: UseCustomVisitor then refuses, and
// DropUnusableVisitors empties the selection. The library must therefore exist before PostLoad
// runs.
bool HasVisitorBundle(std::string_view visitor) {
  const auto& library = Controller_Visitor_Library::Instance();
  return library && library->IsVisitorHasBundleDescription(visitor);
}

}  // namespace

// Starts from an empty state, because the child nodes are added one by one and a second load would
// otherwise pile up on the first. Loaded bundles are kept here; Reset drops them.
void Controller_Custom_Content::Load(XmlNode node) {
  _state = {};
  _state.HasNewContent = node.GetAttrValue("new_content", false);
  _state.PackForDecorations = node.GetAttrValue("decor_pack", "");
  _state.PackForEffects = node.GetAttrValue("effects_pack", "");
  _state.PackForChef = node.GetAttrValue("chef_pack", "");
  // Older saves chose one pack for everything.
  if (const std::string all = node.GetAttrValue("current_override", ""); !all.empty()) {
    // Comes after the three separate values so that it wins over them. Save does not write this
    // attribute, so the next save carries the choice in the three.
    _state.PackForDecorations = _state.PackForEffects = _state.PackForChef = all;
  }
  for (const XmlNode pack : node.Children("pack")) _state.AvailableContentPacks.Add(pack.GetAttrValue("name", ""));
  for (const XmlNode pack : node.Children("shown_packs")) _state.ShownContentPacks.Add(pack.GetAttrValue("name", ""));
  for (const XmlNode visitor : node.Children("add_visitor")) {
    _state.SelectedVisitors.push_back(visitor.GetAttrValue("name", ""));
  }
}

void Controller_Custom_Content::Save(XmlNode node) {
  node.AddAttrValue("new_content", _state.HasNewContent);
  node.AddAttrValue("decor_pack", _state.PackForDecorations);
  node.AddAttrValue("effects_pack", _state.PackForEffects);
  node.AddAttrValue("chef_pack", _state.PackForChef);
  for (const std::string& pack : _state.AvailableContentPacks) node.AddChild("pack").AddAttrValue("name", pack);
  for (const std::string& pack : _state.ShownContentPacks) node.AddChild("shown_packs").AddAttrValue("name", pack);
  for (const std::string& visitor : _state.SelectedVisitors) {
    node.AddChild("add_visitor").AddAttrValue("name", visitor);
  }
}

// Owner may be null, and then the change stays in memory.
void Controller_Custom_Content::SaveState() const {
  if (Owner) Owner->Save();
}

void Controller_Custom_Content::PostLoad() {
  Listen(&Controller_Custom_Content::OnPurchaseSuccess);
  Listen(&Controller_Custom_Content::OnExtraMapChange);
  Listen(&Controller_Custom_Content::OnBattlePassActive);
  Listen(&Controller_Custom_Content::OnSaleBundleChanged);
  Refresh();
  DropUnusableVisitors();
  if (const auto vipStatus = SharedEconomy::VipStatus()) {
    // Any status other than True counts as not subscribed and takes the subscribers' pack away.
    vipStatus->Subscribe(this, [this](SubscribeStatus status) { OnVipStatus(status == SubscribeStatus::True); });
  }
}

void Controller_Custom_Content::Reset() {
  Controller_State::Reset();
  _state = {};
  _loadedBundles.Clear();
}

// Runs at the start and again when the extra map event or the battle pass changes, since both can
// alter which packs matter.
void Controller_Custom_Content::Refresh() {
  LoadRelevantPacks();
  RemoveUnownedOverride();
}

// The same pack may be listed twice, for example when a chosen pack is also owned. That costs no
// second fetch, since DownloadPack skips a bundle that is loaded or on its way. Chosen packs stand
// first, so what the player has picked is requested before the rest.
void Controller_Custom_Content::LoadRelevantPacks() {
  std::vector<std::string> packs;
  for (const std::string* chosen : {&_state.PackForChef, &_state.PackForDecorations, &_state.PackForEffects}) {
    if (!chosen->empty()) packs.push_back(*chosen);
  }
  if (const std::string event = EventContentName(); !event.empty()) packs.push_back(event);
  for (const std::string& pack : _state.AvailableContentPacks) packs.push_back(pack);
  // The packs on sale are fetched when their preview asks, not at every start: they ship with the game, and a
  // player who never looks at them should not pay for them in frames.
  if (const auto& pass = Controller_Battle_Pass::Instance()) {
    for (const std::string& pack : pass->GetAllContentNames()) packs.push_back(pack);
  }
  for (const std::string& pack : packs) DownloadPack(pack);
}

// Clears through RemoveOverride and not directly, because that method also puts in the running
// event's pack if it covers the kind. Once the event is over, a kind that held its unowned pack is
// left empty by the same path.
void Controller_Custom_Content::RemoveUnownedOverride() {
  // A kind with nothing chosen is cleared too, so that a running event's pack can take its place.
  for (const OverrideType kind : {OverrideType::MapEffect, OverrideType::Decor, OverrideType::Chef}) {
    if (!IsPackOwned(GetCurrentOverride(kind))) RemoveOverride(kind);
  }
}

// A visitor stays only if it has a bundle description, the library knows its pack, and the player
// owns that pack.
void Controller_Custom_Content::DropUnusableVisitors() {
  const auto& library = Controller_Visitor_Library::Instance();
  std::erase_if(_state.SelectedVisitors, [&](const std::string& visitor) {
    if (!HasVisitorBundle(visitor)) return true;
    const std::string pack = library ? library->TryGetVisitorContentPack(visitor) : std::string();
    if (pack.empty()) return true;
    // The library answers with the pack's bundle when it has one, which is never an owned name: match either.
    return std::ranges::none_of(_state.AvailableContentPacks, [&](const std::string& owned) {
      const auto* info = GetContentPackDescription(owned);
      // Take an owned pack Winter whose MainBundle is winter_main: if the library answers
      // winter_main, the first comparison fails and the second keeps the visitor.
      return owned == pack || (info && info->MainBundle == pack);
    });
  });
}

// Repeated news of an active subscription changes nothing, because ObtainContent returns early for
// an owned pack. When it ends, the visitors must go together with the pack, or they would stay
// selected without being owned. Comparing with the pack's own name is enough here, since the
// subscribers' pack has no bundle for the library to answer with.
void Controller_Custom_Content::OnVipStatus(bool active) {
  if (active) {
    ObtainContent(VipPack);
    return;
  }
  _state.AvailableContentPacks.Remove(VipPack);
  const auto& library = Controller_Visitor_Library::Instance();
  std::erase_if(_state.SelectedVisitors, [&](const std::string& visitor) {
    return library && library->TryGetVisitorContentPack(visitor) == VipPack;
  });
}

// Queries

std::vector<std::string> Controller_Custom_Content::PurchasedComplexPacks() const {
  std::vector<std::string> packs;
  for (const std::string& pack : _state.AvailableContentPacks) {
    if (const auto* info = GetContentPackDescription(pack); info && info->IsComplexPack()) packs.push_back(pack);
  }
  return packs;
}

// Null for an empty name, for an unknown one and while there are no definitions, so callers must
// check. The result points into the definitions' list and does not belong to the caller. If two
// items share a name, the first wins.
const CustomUIContentItem* Controller_Custom_Content::GetContentPackDescription(std::string_view pack) const {
  const auto& defs = Controller_Defs::Instance();
  if (pack.empty() || !defs) return nullptr;
  const auto& items = defs->Defs().CustomUIPacks.Items;
  const auto found = std::ranges::find(items, pack, &CustomUIContentItem::Name);
  return found != items.end() ? &*found : nullptr;
}

std::vector<std::string> Controller_Custom_Content::GetCustomUIPacks() const {
  std::vector<std::string> names;
  if (const auto& defs = Controller_Defs::Instance()) {
    for (const auto& item : defs->Defs().CustomUIPacks.Items) {
      if (!item.Name.empty()) names.push_back(item.Name);
    }
  }
  return names;
}

// All asks for the three looks and valid additional visitors together, so a pack with decorations,
// effects and a chef but no visitors has each single look and still fails All.
bool Controller_Custom_Content::IsPackHasContent(std::string_view pack, OverrideType kind) const {
  const auto* info = GetContentPackDescription(pack);
  if (!info) return false;
  const bool visitors = VisitorsRegionInfo::IsValid(info->AdditionalVisitors);
  switch (kind) {
    case OverrideType::Decor: return info->HasDecorations;
    case OverrideType::MapEffect: return info->HasEffects;
    case OverrideType::Chef: return info->HasChef;
    case OverrideType::Visitor: return visitors;
    case OverrideType::All: return info->HasDecorations && info->HasEffects && info->HasChef && visitors;
    default: return false;
  }
}

// Visitor and All give an empty name, since visitors are chosen one by one and the three looks may
// come from different packs.
std::string Controller_Custom_Content::GetCurrentOverride(OverrideType kind) const {
  switch (kind) {
    case OverrideType::Decor: return _state.PackForDecorations;
    case OverrideType::MapEffect: return _state.PackForEffects;
    case OverrideType::Chef: return _state.PackForChef;
    default: return {};
  }
}

std::string Controller_Custom_Content::EventContentName() const {
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  const ExtraContentEventConfig::EventInfo* info = event ? event->CurEventInfo() : nullptr;
  return info ? info->BundleCustomContent : std::string();
}

// The player's own choice goes before the event's pack. With nothing chosen the event's name is
// used, unless UseOnlyDefaultPack() holds, in which case the empty name is returned.
std::string Controller_Custom_Content::GetContentName(OverrideType kind) const {
  std::string chosen = GetCurrentOverride(kind);
  return !chosen.empty() || UseOnlyDefaultPack() ? chosen : EventContentName();
}

bool Controller_Custom_Content::IsPackUsed(std::string_view pack) const {
  return !pack.empty() &&
         (pack == _state.PackForDecorations || pack == _state.PackForEffects || pack == _state.PackForChef);
}

// An empty name asks whether nothing is chosen for the three looks. For a real pack only the looks
// it has are compared: one with decorations and a chef is fully active whatever PackForEffects
// holds.
bool Controller_Custom_Content::IsAllPackElementsActive(std::string_view pack) const {
  if (pack.empty()) {
    return _state.PackForDecorations.empty() && _state.PackForEffects.empty() && _state.PackForChef.empty();
  }
  const auto* info = GetContentPackDescription(pack);
  if (!info) return false;
  return (!info->HasDecorations || _state.PackForDecorations == pack) &&
         (!info->HasEffects || _state.PackForEffects == pack) && (!info->HasChef || _state.PackForChef == pack);
}

// The event's name is validated first, because IsAllPackElementsActive answers true for an empty
// name when nothing is chosen, and that would pass for an active event pack.
bool Controller_Custom_Content::IsDefaultContentPackActive() const {
  const std::string event = EventContentName();
  return IsValidContentPack(event) && IsAllPackElementsActive(event);
}

bool Controller_Custom_Content::IsVisitorSelected(std::string_view visitor) const {
  return std::ranges::find(_state.SelectedVisitors, visitor) != _state.SelectedVisitors.end();
}

// Needs an event pack with a valid OverrideVisitors list and more selected visitors than
// MaxCustomVisitorCountBeforeOverride; exactly that many is not enough.
bool Controller_Custom_Content::IsCustomVisitorsOverrideDefault() const {
  const auto* event = GetContentPackDescription(EventContentName());
  return event && VisitorsRegionInfo::IsValid(event->OverrideVisitors) &&
         std::ssize(_state.SelectedVisitors) > MaxCustomVisitorCountBeforeOverride;
}

std::vector<std::string> Controller_Custom_Content::GetAllOwnedCustomVisitors() const {
  std::vector<std::string> visitors;
  for (const std::string& pack : _state.AvailableContentPacks) {
    const auto* info = GetContentPackDescription(pack);
    if (!info) continue;
    // VisitorNames returns a fresh vector, so its strings can be moved out without touching the
    // definitions. A visitor found in two owned packs is listed once, at its first place.
    for (std::string& visitor : VisitorNames(info->AdditionalVisitors)) {
      if (std::ranges::find(visitors, visitor) == visitors.end()) visitors.push_back(std::move(visitor));
    }
  }
  return visitors;
}

// Goes by the name of the purchase, not of the pack, as do AddShownPreviewWindow and
// OnSaleBundleChanged. Mixing the two names would make the preview show again.
bool Controller_Custom_Content::CanPreviewWindowShow(std::string_view purchase) const {
  return !_state.ShownContentPacks.Contains(std::string(purchase));
}

// Falls back to the pack's own name when it has no MainBundle or no description, so an event pack
// known only by name can still be fetched. An empty name stays empty.
std::string Controller_Custom_Content::BundleOf(std::string_view pack) const {
  const auto* info = GetContentPackDescription(pack);
  return info && !info->MainBundle.empty() ? info->MainBundle : std::string(pack);
}

// Looks up the bundle and not the pack, so two packs with the same MainBundle both count as
// downloaded once it has arrived.
bool Controller_Custom_Content::IsContentPackDownloaded(std::string_view pack) const {
  return _loadedBundles.Contains(BundleOf(pack));
}

// Gives an empty reference while the bundle is not loaded and starts no download itself.
Ref<SceneObject> Controller_Custom_Content::GetContent(std::string_view pack, std::string_view name) const {
  const BundleHandle* bundle = _loadedBundles.Find(BundleOf(pack));
  return bundle ? (*bundle)->LoadAsset(name) : Ref<SceneObject>();
}

Promise<Sprite> Controller_Custom_Content::GetOverridePreviewAsync(std::string pack, OverrideType kind) {
  // Captures the kind by value, because the download's continuation may call it after this method
  // has returned.
  const auto icon = [kind](const BundleHandle& bundle) {
    // The visitors' picture belongs to the reward views; a preview of a look has none.
    const auto preview = bundle->LoadAsset<Preview_Content>("Preview_Content");
    return preview && kind != OverrideType::Visitor ? preview->IconOf(kind) : Sprite();
  };
  const std::string bundleName = BundleOf(pack);
  // A loaded bundle answers at once, without going to the loader.
  if (const BundleHandle* bundle = _loadedBundles.Find(bundleName)) return Promise<Sprite>::Resolved(icon(*bundle));
  return Loader().DownloadBundle(bundleName).Then(this, [this, bundleName, icon](const BundleHandle& bundle) {
    // Registers the bundle just as DownloadPack would, so that a preview also makes the pack
    // available to GetContent and to the listeners.
    OnPackBundleDownloaded(bundleName, bundle);
    return icon(bundle);
  });
}

// Commands

void Controller_Custom_Content::ObtainContent(std::string_view pack) {
  const auto* info = GetContentPackDescription(pack);
  if (!info) {
    Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Controller_Custom_Content.ObtainContent: pack name '{0}' is wrong.",
                          pack);
    return;
  }
  if (IsPackOwned(pack)) return;
  // A pack that is already part of a bigger owned one is not added. If Full lists Chef in its
  // ReplacingPacks, obtaining Chef while owning Full does nothing, and obtaining Full while owning
  // Chef removes Chef below.
  for (const std::string& owned : _state.AvailableContentPacks) {
    const auto* bigger = GetContentPackDescription(owned);
    if (bigger && std::ranges::find(bigger->ReplacingPacks, pack) != bigger->ReplacingPacks.end()) return;
  }
  for (const std::string& smaller : info->ReplacingPacks) _state.AvailableContentPacks.Remove(smaller);
  _state.AvailableContentPacks.Add(std::string(pack));
  _state.HasNewContent = true;
  // Sent after the state has changed, so that a listener asking about ownership already finds the
  // pack.
  EventManager::Fire(CustomContentPack_Obtained{std::string(pack)});
  if (Owner) Owner->ForceSave();
}

void Controller_Custom_Content::ActivateWholeContent(std::string_view pack, bool ignoreVisitors) {
  if (pack.empty()) {
    RemoveOverride(OverrideType::All);
    return;
  }
  const auto* info = GetContentPackDescription(pack);
  // The running event's name is accepted without a description, and then the three looks are
  // cleared further down. Any other unknown name is refused and leaves the current choice
  // untouched.
  if (!info && pack != EventContentName()) {
    Log::TraceErrorFormat(LogTag::Common, "Controller_Custom_Content.ActivateContent: pack name '{0}' is wrong.", pack);
    return;
  }
  if (info) {
    const std::string name(pack);
    // A look that the pack lacks is cleared and not kept from the previous pack: after a pack with
    // all three, one with only a chef leaves decorations and effects empty.
    _state.PackForDecorations = info->HasDecorations ? name : std::string();
    _state.PackForChef = info->HasChef ? name : std::string();
    _state.PackForEffects = info->HasEffects ? name : std::string();
    if (!ignoreVisitors) ActivateVisitorsFromPack(pack);
    // If the bundle is not here yet, nothing is applied now. The choice is already recorded, so
    // OnPackBundleDownloaded recognises the bundle when it arrives and applies it then.
    if (IsContentPackDownloaded(pack)) {
      ApplyPack();
    } else {
      DownloadPack(pack);
    }
  } else {
    _state.PackForDecorations.clear();
    _state.PackForChef.clear();
    _state.PackForEffects.clear();
  }
  SaveState();
}

void Controller_Custom_Content::ActivateContentItem(OverrideType kind, std::string_view pack) {
  // Refuses a pack that lacks the asked kind, so a look is never set to a pack that cannot supply
  // it. For All the pack must have the three looks and visitors.
  if (!IsPackHasContent(pack, kind)) return;
  switch (kind) {
    case OverrideType::Decor: _state.PackForDecorations = pack; break;
    case OverrideType::MapEffect: _state.PackForEffects = pack; break;
    case OverrideType::Chef: _state.PackForChef = pack; break;
    case OverrideType::Visitor: ActivateVisitorsFromPack(pack); break;
    case OverrideType::All: ActivateWholeContent(pack, false); break;
    default: break;
  }
  if (IsContentPackDownloaded(pack)) {
    ApplyPack();
  } else {
    DownloadPack(pack);
  }
  SaveState();
}

void Controller_Custom_Content::RemoveOverride(OverrideType kind) {
  switch (kind) {
    case OverrideType::Decor: _state.PackForDecorations.clear(); break;
    case OverrideType::MapEffect: _state.PackForEffects.clear(); break;
    case OverrideType::Chef: _state.PackForChef.clear(); break;
    case OverrideType::Visitor: _state.SelectedVisitors.clear(); break;
    // Covers the three looks only; the selected visitors stay and have to be removed with the
    // Visitor kind.
    case OverrideType::All:
      _state.PackForDecorations.clear();
      _state.PackForEffects.clear();
      _state.PackForChef.clear();
      break;
    default: break;
  }
  EventManager::Fire(CustomContentPack_Removed{});
  // While an event brings its own pack, that pack takes the place that was cleared.
  const std::string event = EventContentName();
  // All goes by the name alone, since ActivateWholeContent also accepts an event without a
  // description, while a single kind needs a description that includes it. This cannot loop:
  // ActivateWholeContent comes back here only for an empty name, which is ruled out.
  if (!event.empty() && kind == OverrideType::All) {
    ActivateWholeContent(event, false);
  } else if (!event.empty() && IsPackHasContent(event, kind)) {
    ActivateContentItem(kind, event);
  } else {
    // The other two branches save inside the method they call.
    SaveState();
  }
}

// Does not save for the replaced places itself; ActivateWholeContent and ActivateContentItem save
// after calling it.
void Controller_Custom_Content::ActivateVisitorsFromPack(std::string_view pack) {
  const auto* info = GetContentPackDescription(pack);
  if (!info) return;
  const std::vector<std::string> visitors = VisitorNames(info->AdditionalVisitors);
  if (visitors.empty()) return;
  const int count = static_cast<int>(visitors.size());
  if (std::ssize(_state.SelectedVisitors) < MaxCustomVisitorCount - count) {
    for (const std::string& visitor : visitors) UseCustomVisitor(visitor);
    return;
  }
  // A full selection gives its first places to the pack's visitors that are not chosen yet; those beyond the
  // selection's end find no place and are left out.
  size_t place = 0;
  for (const std::string& visitor : visitors) {
    if (IsVisitorSelected(visitor)) continue;
    if (place >= _state.SelectedVisitors.size()) break;
    // Only a visitor that is put in moves the place on. With Fox, Owl and Elk selected and a pack
    // of Bee and Cat, the result is Bee, Cat and Elk.
    _state.SelectedVisitors[place++] = visitor;
  }
}

void Controller_Custom_Content::UseCustomVisitor(std::string_view visitor) {
  // A refused visitor changes nothing and causes no save. The test for one already selected keeps
  // the selection free of duplicates, so that no visitor uses up two places.
  if (visitor.empty() || !HasVisitorBundle(visitor) || IsVisitorSelected(visitor) || !CanSelectMoreVisitors()) return;
  _state.SelectedVisitors.emplace_back(visitor);
  SaveState();
}

void Controller_Custom_Content::RemoveCustomVisitor(std::string_view visitor) {
  if (visitor.empty()) return;
  std::erase(_state.SelectedVisitors, visitor);
  SaveState();
}

void Controller_Custom_Content::RemoveAllCustomVisitor() {
  _state.SelectedVisitors.clear();
  SaveState();
}

void Controller_Custom_Content::ApplyNewContentViewed() {
  _state.HasNewContent = false;
  SaveState();
}

void Controller_Custom_Content::AddShownPreviewWindow(std::string_view purchase) {
  _state.ShownContentPacks.Add(std::string(purchase));
  SaveState();
}

void Controller_Custom_Content::ActivateLastPurchasedPack() {
  // The check matters because ActivateWholeContent takes an empty name as a request to remove the
  // current looks.
  if (!_lastPurchasedContent.empty()) ActivateWholeContent(_lastPurchasedContent, false);
}

// Only sends the event; the recorded choice stays as it is.
void Controller_Custom_Content::SetActiveCurrentOverride(bool active) {
  EventManager::Fire(CustomContentPack_SetActive{active});
}

void Controller_Custom_Content::DownloadPack(std::string_view pack) {
  // A pack of guests alone, such as the subscribers' one, has no bundle: its guests come in the visitors' bundles.
  if (const auto* info = GetContentPackDescription(pack);
      info && info->MainBundle.empty() && !info->HasEffects && !info->HasChef && !info->HasDecorations) {
    return;
  }
  const std::string bundle = BundleOf(pack);
  // An empty name has nothing to fetch, and a bundle that is loaded or on its way is not asked for
  // again. This is what lets Refresh go through its whole list each time.
  if (bundle.empty() || _loadedBundles.Contains(bundle) || Loader().IsBundleCurrentDownloading(bundle)) return;
  // A pack that cannot be fetched is logged and stays unavailable; it must not stop the rest of a load.
  try {
    // Failures can come in two ways: Catch handles one reported later by the promise, the
    // surrounding try one thrown while the request is being made. The callbacks copy the bundle's
    // name, since they may run after this method has returned.
    Loader()
        .DownloadBundle(bundle)
        .Then(this, [this, bundle](const BundleHandle& handle) { OnPackBundleDownloaded(bundle, handle); })
        .Catch(this, [bundle](const Failure& error) {
          Log::TraceErrorFormat(LogTag::Common, "Content pack '{0}' failed to download: {1}", bundle, error.Message());
        });
  } catch (const Exception& error) {
    Log::TraceException(error);
  }
}

// Both DownloadPack and the preview end here, possibly for the same bundle. TryAdd then keeps the
// handle that came first.
void Controller_Custom_Content::OnPackBundleDownloaded(const std::string& bundleName, const BundleHandle& bundle) {
  if (!bundle) return;
  _loadedBundles.TryAdd(bundleName, bundle);
  // Sent after the bundle is stored, so that a listener can call GetContent straight away.
  EventManager::Fire(CustomContentPack_Loaded{bundleName});
  // Packs share bundles, so a chosen pack is known by its bundle: asking for the bundle's own name would leave the
  // holders on screen without a pack chosen before its pictures came.
  const auto chosen = [&](const std::string& pack) { return !pack.empty() && BundleOf(pack) == bundleName; };
  if (chosen(_state.PackForDecorations) || chosen(_state.PackForEffects) || chosen(_state.PackForChef)) ApplyPack();
}

// The event names no pack, so it stands for whatever is chosen at that moment and not for a
// particular download.
void Controller_Custom_Content::ApplyPack() { EventManager::Fire(CustomContentPack_Applied{}); }

// Followed events

void Controller_Custom_Content::OnPurchaseSuccess(const Purchase_Success& e) {
  const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByProductId(e.ProductId, true);
  if (!purchase) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Purchase, "Info for purchase '{0}' is null", e.ProductId.Id);
    return;
  }
  // Purchases that bring no content end here, so they neither replace the remembered pack nor
  // start a wait.
  if (purchase->Reward.ContentItem.empty()) return;
  ObtainContent(purchase->Reward.ContentItem);
  // A second purchase before the reward is collected overwrites the first, so both packs are
  // obtained but only the later one is put on.
  _lastPurchasedContent = purchase->Reward.ContentItem;
  // The new look shows once the player has collected what was bought.
  if (!std::exchange(_waitingForCollect, true)) Listen(&Controller_Custom_Content::OnRewardCollected);
}

void Controller_Custom_Content::OnRewardCollected(const Reward_Collected&) {
  // Rewards are collected for other reasons too. The flag lets through only the first one after a
  // content purchase.
  if (!_waitingForCollect) return;
  // Lowered before the activation, so that another reward event arriving during it is ignored.
  _waitingForCollect = false;
  ActivateWholeContent(_lastPurchasedContent, false);
}

// The start or end of the event changes what EventContentName returns, so the new pack has to be
// fetched and unowned looks filled or cleared again.
void Controller_Custom_Content::OnExtraMapChange(const ExtraMap_EventActiveChange&) { Refresh(); }

// The battle pass supplies names to LoadRelevantPacks, so its packs are requested when it changes.
void Controller_Custom_Content::OnBattlePassActive(const BattlePass_Active&) { Refresh(); }

void Controller_Custom_Content::OnSaleBundleChanged(const SaleBundle_StateChanged& e) {
  const auto& sale = Controller_Sale::Instance();
  // Goes on only once the bundle sale is no longer available. While it runs, a preview that has
  // been seen stays marked as seen.
  if (e.Name.empty() || !sale || sale->IsAvailableBundleSale(e.Name)) return;
  // The preview may show again when the bundle sale comes back.
  if (const auto* bundle = sale->GetSaleBundleInfo(e.Name)) _state.ShownContentPacks.Remove(bundle->Purchase);
}
