/*
 * Keeps a city map's bar of feature icons in step with the features that are running. Enabling the
 * bar subscribes to feature events and loads the icon templates; the defs then give each template
 * its place and priority, and a set-up asks the features in turn. Later events take the same path
 * for a single type: Reevaluate asks CityMapIconEntry, RespawnIcon creates or removes the icon,
 * and RefreshScroll orders and sizes the bar. Templates and live icons are separate lists, and no
 * icon is spawned before the templates are in. Two small components at the end handle a
 * scrollbar's visibility and an image that depends on the bar.
 */
#include "cooking/ui/map/scroll_city_map_ui.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/app_events.h"
#include "events/battle_pass_events.h"
#include "events/charity_events.h"
#include "events/chef_card_events.h"
#include "events/clan_events.h"
#include "events/extra_map_events.h"
#include "events/happy_chef_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "events/task_events.h"
#include "events/tournament_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Holder_City_Map_UI_Icon);
REGISTER_COMPONENT(Scroll_City_Map_UI);
REGISTER_COMPONENT(Holder_City_Map_UI_Scroll);
REGISTER_COMPONENT(Image_UI_Scroll_Dependent);

namespace {

// Registrations are made before main, so they live in a function-local map that no test resets.
std::map<UIIconType, CityMapIconEntry::Condition>& Conditions() {
  // The map is completed inside the first entry's constructor, so static destruction reaches it
  // after that entry, and the entries' destructors can still write to it.
  static std::map<UIIconType, CityMapIconEntry::Condition> conditions;
  return conditions;
}

/// The order in which a full set-up asks, which is the order of first appearance among equal priorities. Chests
/// come last, once both contents are shown.
constexpr std::array SetupOrder{
    UIIconType::Diner,        UIIconType::ExtraMap,     UIIconType::FoodCourt, UIIconType::LargeFT,
    UIIconType::ExtraContent, UIIconType::Marathon,     UIIconType::HappyChef, UIIconType::Tournament,
    UIIconType::CharityEvent, UIIconType::BattlePass,   UIIconType::Offer,     UIIconType::CityBuildPoints,
    UIIconType::SuperBundle,  UIIconType::VanityBundle, UIIconType::DailyTask, UIIconType::ClansTournament,
    UIIconType::ChefCard,     UIIconType::Achievements, UIIconType::Clans};

constexpr float TopIndicatorAt = 0.15f, BottomIndicatorAt = 0.85f;

/// An icon counts for layout and emptiness while it is shown and has not opted out of the layout.
bool Counts(const Ref<SceneObject>& icon) {
  // An icon without a LayoutElement counts; one whose element is disabled or ignores the layout
  // does not.
  if (!icon || !icon->IsActiveSelf()) return false;
  const Ref<LayoutElement> element = icon->GetComponent<LayoutElement>();
  return !element || (element->IsEnabled() && !element->IgnoreLayout);
}

/// Out of the layout at once, though destroyed only at the end of the frame.
void Remove(const Ref<SceneObject>& icon) {
  if (!icon) return;
  icon->SetActive(false);
  icon->Destroy();
}

/// Puts the icons that pass the filter in order of priority, highest first, among their siblings. Equal
/// priorities keep the order of the list, which is the order of first appearance.
template <class Filter>
void OrderByPriority(const std::vector<Icon_City_Map_UI>& icons, Filter filter) {
  std::vector<const Icon_City_Map_UI*> chosen;
  for (const Icon_City_Map_UI& icon : icons) {
    if (icon.GO && filter(icon)) chosen.push_back(&icon);
  }
  // The sort must be stable to keep equal priorities in list order: A with 5, B with 9 and C with
  // 5 come out as B, A, C.
  std::ranges::stable_sort(chosen, std::greater{}, &Icon_City_Map_UI::Priority);
  // Each icon in turn moves to the end, so the siblings finish in the sorted order, behind any
  // that the filter left out.
  for (const Icon_City_Map_UI* icon : chosen) icon->GO->GetTransform().SetAsLastSibling();
}

}  // namespace

// Remembers the condition it displaces, or null when the type had none, so that the destructor can
// put it back.
CityMapIconEntry::CityMapIconEntry(UIIconType type, Condition isShown) : _type(type) {
  auto& conditions = Conditions();
  const auto found = conditions.find(type);
  _previous = found == conditions.end() ? nullptr : found->second;
  conditions[type] = isShown;
}

// Relies on entries of one type ending in the reverse order of their creation. With A and then B
// registered, the end of B restores A's condition, and the end of A erases the type.
CityMapIconEntry::~CityMapIconEntry() {
  if (_previous) {
    Conditions()[_type] = _previous;
  } else {
    Conditions().erase(_type);
  }
}

bool CityMapIconEntry::IsShown(UIIconType type) {
  const auto found = Conditions().find(type);
  return found != Conditions().end() && found->second && found->second();
}

void Holder_City_Map_UI_Icon::Describe(Fields& f) { f("Type", Type); }

// The four required fields are used without null checks, while each optional one is tested where
// it is used.
void Scroll_City_Map_UI::Describe(Fields& f) {
  f("BlockRoot", BlockRoot).Required();
  f("Scroll", Scroll).Required();
  f("AlternativeScroll", AlternativeScroll).Required();
  f("ScrollBack", ScrollBack).Required();
  f("TopIndicator", TopIndicator);
  f("BottomIndicator", BottomIndicator);
  f("Area", Area);
  f("AltArea", AltArea);
}

float Scroll_City_Map_UI::AltScrollHeight() const {
  return AltArea ? AltArea->Size().y : AlternativeScroll->GetTransform().Size().y;
}

void Scroll_City_Map_UI::OnEnable() {
  ScrollBack->SetEnabled(false);
  // Hidden until the icons say otherwise, so that the empty views never catch the map's taps.
  Scroll->GetObject().SetActive(false);
  AlternativeScroll->GetObject().SetActive(false);
  Scroll->Content().GetObject().SetActive(false);
  AlternativeScroll->Content().GetObject().SetActive(false);
  // Cleared first, so that enabling the bar again does not leave two callbacks. This also drops
  // listeners added by others.
  Scroll->OnValueChanged.Clear();
  Scroll->OnValueChanged.Add(this, [this](Vector2) { OnScrollChanged(); });

  // Listening starts before the load. RespawnIcon ignores events that arrive until the templates
  // are in, and the set-up that follows asks for the current state anyway.
  Listen(true);
  TrySetup();
}

void Scroll_City_Map_UI::OnDisable() { Listen(false); }

void Scroll_City_Map_UI::Listen(bool on) {
  // One list serves both directions, so each subscription has its matching removal. The event type
  // is passed explicitly because many of the handlers take no argument to deduce it from.
  const auto wire = [this, on]<class T>(std::type_identity<T>, auto method) {
    on ? EventManager::Subscribe<T>(this, method) : EventManager::Unsubscribe<T>(this, method);
  };
  using Self = Scroll_City_Map_UI;
  wire(std::type_identity<ExtraMap_EventActiveChange>{}, &Self::OnExtraMapActiveChange);
  wire(std::type_identity<Marathon_EventActiveChange>{}, &Self::OnMarathonChange);
  wire(std::type_identity<HappyChef_StartEvent>{}, &Self::OnHappyChefChange);
  wire(std::type_identity<HappyChef_EndEvent>{}, &Self::OnHappyChefChange);
  wire(std::type_identity<Tournament_StateChanged>{}, &Self::OnTournamentChange);
  wire(std::type_identity<CharityEvent_EventActiveChange>{}, &Self::OnCharityChange);
  wire(std::type_identity<BattlePass_StartEvent>{}, &Self::OnBattlePassChange);
  wire(std::type_identity<BattlePass_EndEvent>{}, &Self::OnBattlePassChange);
  wire(std::type_identity<ChefCard_ActiveChange>{}, &Self::OnChefCardChange);
  wire(std::type_identity<Offer_StateChanged>{}, &Self::OnOfferChange);
  wire(std::type_identity<Purchase_Success>{}, &Self::OnPurchaseSuccess);
  wire(std::type_identity<Map_IconLoad>{}, &Self::RefreshScroll);
  wire(std::type_identity<Controller_Time_AvailabilityChanged>{}, &Self::OnTimeAvailabilityChanged);
  wire(std::type_identity<Connection_Change>{}, &Self::OnConnectionChange);
  wire(std::type_identity<Task_Add>{}, &Self::OnTaskAdd);
  wire(std::type_identity<ClansTournament_StateChanged>{}, &Self::OnClansTournamentStateChanged);
  wire(std::type_identity<Clans_LeaveClan>{}, &Self::OnClansChange);
  wire(std::type_identity<Clans_FullInfoAvailable>{}, &Self::OnClansFullInfoAvailable);
  wire(std::type_identity<Clans_NotAvailable>{}, &Self::OnClansChange);
}

// Runs on enabling and again through OnTaskAdd, so it may find icons already on the bar. A failed
// load is only logged, and the templates and icons stay as they were.
void Scroll_City_Map_UI::TrySetup() {
  Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle(BundleName)
      .Then(
          this,
          [this](const BundleHandle& bundle) { LoadTemplates(bundle->Contents().LoadAll<Holder_City_Map_UI_Icon>()); })
      .Catch(this, [](const Failure& error) {
        Log::TraceFormat(LogTag::Common, LogType::Exception, {}, "Scroll_City_Map_UI: the icons did not load: {0}",
                         error.Message());
      });
}

void Scroll_City_Map_UI::LoadTemplates(const std::vector<Ref<Holder_City_Map_UI_Icon>>& templates) {
  _templates.clear();
  for (const Ref<Holder_City_Map_UI_Icon>& holder : templates) {
    // The first template of a type wins; null holders and later duplicates are skipped.
    if (!holder || FindTemplate(holder->Type)) continue;
    _templates.push_back({.Type = holder->Type, .GO = Ref<SceneObject>(&holder->GetObject())});
  }
  // Must be set before either set-up below, because RespawnIcon does nothing while it is false.
  _isIconsLoaded = true;

  // Copies the defs' placement onto the templates, from which RespawnIcon passes it to the icons.
  // A template that the defs do not mention stays unpinned, with priority 0, on the main bar.
  for (const CityUIIcons::UIIcon& entry : Controller_Defs::Instance()->Defs().CityUIIcons.Icons) {
    for (Icon_City_Map_UI& record : _templates) {
      if (record.Type != entry.Type) continue;
      record.Pinned = entry.Pinned;
      record.Priority = entry.Priority;
      record.UseAlternativeBar = entry.UseAlternativeBar;
    }
  }
  if (Controller_Time::Instance()->IsAvailable()) {
    FullSetup();
  } else {
    OfflineSetup();
  }
}

// Without server time the other icons cannot tell whether their events run, but the tournament's button must still
// say that a saved score waits for the services.
void Scroll_City_Map_UI::OfflineSetup() {
  Reevaluate(UIIconType::Tournament);
  Scroll->Content().GetObject().SetActive(true);
  AlternativeScroll->Content().GetObject().SetActive(true);
  // Needed when the tournament has neither an icon nor a reason for one, since RespawnIcon then
  // returns before its own refresh.
  RefreshScroll();
}

void Scroll_City_Map_UI::FullSetup() {
  for (const UIIconType type : SetupOrder) Reevaluate(type);
  Scroll->Content().GetObject().SetActive(true);
  AlternativeScroll->Content().GetObject().SetActive(true);
  Reevaluate(UIIconType::Chests);
  // With no icon at all nothing was laid out, and the empty views must not lie over the map.
  RefreshScroll();
  // Sent once all the types have been asked. Icons that come or go singly later do not send it.
  EventManager::Fire(UIScroll_Loaded{.Empty = IsScrollEmpty()});
}

// Brings one type in line with the wanted state. An icon that is already present and still wanted
// is destroyed and made afresh, so a reference to its object does not outlast this call.
void Scroll_City_Map_UI::RespawnIcon(UIIconType type, bool active) {
  if (!_isIconsLoaded) return;
  Icon_City_Map_UI* current = FindCurrent(type);
  const Icon_City_Map_UI* original = FindTemplate(type);
  if (!active) {
    if (!current) return;
    // The object goes before the record, because erasing invalidates the pointer to it.
    Remove(current->GO);
    std::erase_if(_currentIcons, [type](const Icon_City_Map_UI& icon) { return icon.Type == type; });
    RefreshScroll();
    return;
  }
  // With no template to copy, an icon already on the bar stays as it is.
  if (!original) return;

  if (!current) {
    _currentIcons.push_back({.Type = type});
    // Taken after the insertion, which may move the whole list to new memory. A respawned icon
    // reuses its record instead, and so keeps its turn among equal priorities.
    current = &_currentIcons.back();
  } else {
    Remove(current->GO);
  }
  current->Pinned = original->Pinned;
  current->Priority = original->Priority;
  current->UseAlternativeBar = original->UseAlternativeBar;
  // A pinned icon also starts in the main column; the refresh below moves it to the block.
  const ScrollView& view = original->UseAlternativeBar ? *AlternativeScroll : *Scroll;
  current->GO = Instantiate(original->GO, Ref<Transform>(&const_cast<ScrollView&>(view).Content()));
  RefreshScroll();
}

// Rebuilds the bar from the current icons. The order of steps matters: parents are settled before
// siblings are sorted, contents are sized before views, and the indicators come last.
void Scroll_City_Map_UI::RefreshScroll() {
  OrderByPriority(_currentIcons, [](const Icon_City_Map_UI& icon) { return icon.UseAlternativeBar; });
  for (const Icon_City_Map_UI& icon : _currentIcons) {
    // Moved before the sort below, since SetAsLastSibling orders an icon only among the children
    // of its present parent.
    if (icon.GO && icon.Pinned && !icon.UseAlternativeBar) icon.GO->GetTransform().SetParent(BlockRoot, false);
  }
  OrderByPriority(_currentIcons, [](const Icon_City_Map_UI& icon) { return icon.Pinned && !icon.UseAlternativeBar; });
  BlockRoot->GetObject().SetActive(HasPinnedIcons());
  Scroll->GetTransform().SetAsLastSibling();
  AlternativeScroll->GetTransform().SetAsLastSibling();
  OrderByPriority(_currentIcons, [](const Icon_City_Map_UI& icon) { return !icon.Pinned && !icon.UseAlternativeBar; });

  // The views are no taller than their icons, so that the empty rest of the bar leaves the map's drags and taps
  // to the map.
  Scroll->Content().SetHeight(GetContentAreaHeight());
  AlternativeScroll->Content().SetHeight(GetAltContentAreaHeight());
  // With an area of 600 and a pinned block of 200, the column may take 400: icons of 300 give a
  // view of 300, and icons of 900 give one of 400 that scrolls.
  Scroll->GetTransform().SetHeight(std::min(GetScrollAreaHeight(), GetContentAreaHeight()));
  AlternativeScroll->GetTransform().SetHeight(std::min(AltScrollHeight(), GetAltContentAreaHeight()));

  const bool shown = IsOnCityMap();
  // Covers the pinned block and both bars, so a single pinned icon is enough to keep the
  // background and the main view active.
  const bool empty = IsScrollEmpty();
  ScrollBack->SetEnabled(shown);
  ScrollBack->GetObject().SetActive(shown && !empty);
  Scroll->GetObject().SetActive(shown && !empty);
  AlternativeScroll->GetObject().SetActive(shown && HasAlternativeIcons());

  // A view whose icons all fit is switched off as a scroller, though its object stays active.
  Scroll->SetEnabled(IsScrollRequired());
  AlternativeScroll->SetEnabled(IsAltScrollRequired());
  // Reads whether the main view is active and enabled, which the lines above have just decided.
  UpdateIndicators();
}

// True when no custom map handler reports its map as active, and so also when there are no
// handlers.
bool Scroll_City_Map_UI::IsOnCityMap() {
  const auto& handlers = Handler_Map_Level::CustomMapHandlers();
  return std::ranges::none_of(handlers, [](const Handler_Base_Custom_Map* handler) { return handler->IsMapActive(); });
}

bool Scroll_City_Map_UI::HasAlternativeIcons() const {
  return std::ranges::any_of(_currentIcons,
                             [](const Icon_City_Map_UI& icon) { return icon.UseAlternativeBar && Counts(icon.GO); });
}

bool Scroll_City_Map_UI::IsScrollEmpty() const {
  return std::ranges::none_of(_currentIcons, [](const Icon_City_Map_UI& icon) { return Counts(icon.GO); });
}

// The second bar takes precedence over pinning: an icon with both flags is placed there and does
// not count for the block.
bool Scroll_City_Map_UI::HasPinnedIcons() const {
  return std::ranges::any_of(_currentIcons, [](const Icon_City_Map_UI& icon) {
    return icon.Pinned && !icon.UseAlternativeBar && Counts(icon.GO);
  });
}

// Measured as their layouts stack them, each icon at its own size with gaps only between icons, so that the strip
// ends with its last icon.
float Scroll_City_Map_UI::GetContentAreaHeight() const {
  return Layout::Measure(Scroll->Content(), Axis::Vertical).Preferred;
}

float Scroll_City_Map_UI::GetAltContentAreaHeight() const {
  return Layout::Measure(AlternativeScroll->Content(), Axis::Vertical).Preferred;
}

float Scroll_City_Map_UI::GetScrollAreaHeight() const {
  // Without an Area the map's stage sets the height. With neither the height is 0, and the column
  // gets no room.
  const Ref<Transform> area = Area ? Area : MapStarter::Instance() ? MapStarter::Instance()->MapStage() : nullptr;
  const float height = area ? area->Size().y : 0;
  // An empty block is hidden and takes no room.
  return HasPinnedIcons() ? height - Layout::Measure(*BlockRoot, Axis::Vertical).Preferred : height;
}

// Icons that fit exactly do not scroll: the content must be taller than the room left for it.
bool Scroll_City_Map_UI::IsScrollRequired() const {
  return !_currentIcons.empty() && GetContentAreaHeight() > GetScrollAreaHeight();
}

bool Scroll_City_Map_UI::IsAltScrollRequired() const {
  return !_currentIcons.empty() && GetAltContentAreaHeight() > AltScrollHeight();
}

void Scroll_City_Map_UI::UpdateIndicators() {
  const bool required = IsScrollRequired();
  // An inactive or disabled view counts as position 1. When scrolling is required, 0.1 lights the
  // top indicator, 0.5 neither and 0.9 the bottom one.
  const float position = Scroll->IsActiveAndEnabled() ? Scroll->VerticalPosition() : 1;
  if (TopIndicator) TopIndicator->SetActive(required && position <= TopIndicatorAt);
  if (BottomIndicator) BottomIndicator->SetActive(required && position >= BottomIndicatorAt);
}

void Scroll_City_Map_UI::OnScrollChanged() {
  UpdateIndicators();
  // How far the column can travel, kept for TryShowIcon: content of 900 in a view of 400 gives
  // 500.
  _contentMaxY = Scroll->Content().Size().y - Scroll->GetTransform().Size().y;
}

bool Scroll_City_Map_UI::TryShowIcon(UIIconType type) {
  const Icon_City_Map_UI* icon = FindCurrent(type);
  if (!icon || !icon->GO) return false;
  // A pinned icon stands outside the scrolling column, so there is nothing to move.
  if (icon->Pinned && !icon->UseAlternativeBar) return true;

  ScrollView& view = icon->UseAlternativeBar ? *AlternativeScroll : *Scroll;
  const Transform& placed = icon->GO->GetTransform();
  // Positions run downwards as negative y. In the main column with its end at 500, an icon 100
  // tall at -200 gives 100; at -50 it gives -50, which becomes 1; at -700 it gives 600, which
  // becomes 500.
  float target = -placed.AnchoredPosition().y - placed.Size().y;
  // Either bound, not both: before the column has first moved its end is still 0, and the top icon's step down
  // must not be taken back by it.
  if (target <= 0) {
    target = 1;
  } else if (target >= _contentMaxY) {
    target = _contentMaxY;
  }
  Transform& content = view.Content();
  content.SetAnchoredPosition({content.AnchoredPosition().x, target});
  return true;
}

// The pointer leads into the list of current icons, so it holds only until an icon is next added
// or removed.
const Icon_City_Map_UI* Scroll_City_Map_UI::GetIcon_City_Map_UI(UIIconType type) const {
  return const_cast<Scroll_City_Map_UI*>(this)->FindCurrent(type);
}

Icon_City_Map_UI* Scroll_City_Map_UI::FindCurrent(UIIconType type) {
  const auto found = std::ranges::find(_currentIcons, type, &Icon_City_Map_UI::Type);
  return found == _currentIcons.end() ? nullptr : &*found;
}

const Icon_City_Map_UI* Scroll_City_Map_UI::FindTemplate(UIIconType type) const {
  const auto found = std::ranges::find(_templates, type, &Icon_City_Map_UI::Type);
  return found == _templates.end() ? nullptr : &*found;
}

void Scroll_City_Map_UI::OnExtraMapActiveChange(const ExtraMap_EventActiveChange& e) {
  switch (e.LevelType) {
    case LevelType::ExtraMap: return Reevaluate(UIIconType::ExtraMap);
    case LevelType::FoodCourt: return Reevaluate(UIIconType::FoodCourt);
    case LevelType::ExtraContent: return Reevaluate(UIIconType::ExtraContent);
    case LevelType::LargeFT: return Reevaluate(UIIconType::LargeFT);
    case LevelType::Diner: return Reevaluate(UIIconType::Diner);
    // Other level types have no icon on the bar.
    default: return;
  }
}

// Takes no account of what was bought: both bundles are simply asked again.
void Scroll_City_Map_UI::OnPurchaseSuccess() {
  Reevaluate(UIIconType::SuperBundle);
  Reevaluate(UIIconType::VanityBundle);
}

void Scroll_City_Map_UI::OnTimeAvailabilityChanged(const Controller_Time_AvailabilityChanged& e) {
  // Only the return of server time triggers a set-up; when it is lost, the icons on the bar stay.
  if (e.IsAvailable) OnTaskAdd();
}

void Scroll_City_Map_UI::OnConnectionChange(const Connection_Change& e) {
  if (e.IsConnected) OnTaskAdd();
}

void Scroll_City_Map_UI::OnTaskAdd() {
  // The load may finish later, so the refresh that follows works with the icons present now, and
  // LoadTemplates refreshes again once the templates arrive.
  TrySetup();
  RefreshScroll();
}

void Scroll_City_Map_UI::OnClansTournamentStateChanged(const ClansTournament_StateChanged& e) {
  // A change that came from clan information is left out here; OnClansFullInfoAvailable asks about
  // the same icon on its own event.
  if (!e.StateChangedByClanInfo) Reevaluate(UIIconType::ClansTournament);
}

void Scroll_City_Map_UI::OnClansFullInfoAvailable() {
  // Asking again would replace the icon's object, so the present one is left alone while a collect
  // window is open.
  if (!Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect))
    Reevaluate(UIIconType::ClansTournament);
}

void Holder_City_Map_UI_Scroll::OnStart() {
  _scroll = GetObject().GetComponent<ScrollView>();
  // Without a scroll view nothing is wired, and Show has no effect.
  if (!_scroll) return;
  _scroll->DragBegan.Add(this, &Holder_City_Map_UI_Scroll::OnDragBegan);
  _scroll->DragEnded.Add(this, &Holder_City_Map_UI_Scroll::OnDragEnded);
  Show(false);
}

void Holder_City_Map_UI_Scroll::Show(bool shown) {
  if (_scroll && _scroll->VerticalScrollbar)
    _scroll->VerticalScrollbar->GetTransform().SetLocalScale(shown ? 1.f : 0.f);
}

void Image_UI_Scroll_Dependent::OnEnable() {
  EventManager::Subscribe(this, &Image_UI_Scroll_Dependent::OnScrollLoaded);
}

void Image_UI_Scroll_Dependent::OnDisable() {
  EventManager::Unsubscribe(this, &Image_UI_Scroll_Dependent::OnScrollLoaded);
}

// Follows the state reported by the latest full set-up. The image is looked up each time, and an
// object without one is passed over.
void Image_UI_Scroll_Dependent::OnScrollLoaded(const UIScroll_Loaded& e) {
  _image = GetObject().GetComponent<Image>();
  if (_image) _image->SetEnabled(!e.Empty);
}
