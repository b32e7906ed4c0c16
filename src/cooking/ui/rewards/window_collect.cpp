#include "cooking/ui/rewards/window_collect.h"

#include <algorithm>

#include "base/frame_time.h"
#include "base/math.h"
#include "base/message_broker.h"
#include "base/random.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/map/building/controller_build.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/button_map_end.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/model/factory_codec.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/holder_booster.h"
#include "cooking/ui/charity/charity_windows.h"
#include "cooking/ui/clans/clan_tournament_windows.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/map/view_city_build_points.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "cooking/ui/rewards/randomizer_item.h"
#include "cooking/ui/rewards/reward_views.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "economy/hud_anchors.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "events/balance_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(Window_Collect);

void Window_Collect::Describe(Fields& f) {
  f("ItemsRoot", _itemsRoot).Required();
  f("ItemTemplate", _itemTemplate).Required();
  f("TicketTemplate", _ticketTemplate).Required();
  f("Randomizer", _randomizer).Required();
  f("AutoCollectTime", _autoCollectTime);
  f("MinAutoCollectTime", _minAutoCollectTime);
  f("AutoCollectSpeedup", _autoCollectSpeedup);
  f("MaxItems", _maxItems);
  f("MaxXDistance", _maxXDistance);
}

void Window_Collect::OnWake() {
  EventManager::Subscribe(this, &Window_Collect::OnWindowEnqueued);
  EventManager::Subscribe(this, &Window_Collect::OnWindowHide);
  EventManager::Subscribe<Window_ActionEnqueued>(this, &Window_Collect::SendAllItems);
  EventManager::Subscribe<Scenes_GoToScene>(this, &Window_Collect::FinishCurrentCollecting);
  // The lobby's popups do not pass through the window queue, yet one that opens covers the items as a window would.
  MessageBroker::Receive<UIViewPush>().Subscribe(this, [this](const UIViewPush&) { SendAllItems(); });
}

void Window_Collect::Show(const RewardInfo& reward, RewardType type, Vector2 position, bool onMap,
                          const Action<>& callback, const CollectSource& source) {
  FinishCurrentCollecting();
  for (const Ref<ItemHolder>& left : std::exchange(_items, {})) ItemHolder::Disable(left);
  for (const Ref<ItemHolder>& left : std::exchange(_inFlight, {})) ItemHolder::Disable(left);
  _type = type;
  _safeTimer = 0;
  _isCollecting = true;
  _curAutoCollectTime = _autoCollectTime;
  _clickTimer = 0;
  // After the show, which puts the window's page in its place.
  Controller().Show();
  SetupPosition(position, onMap, source);

  GenerateItems(reward);
  // Once the items hold their amounts back, so that the counters give up a gain shown before it could land.
  Holder_Balance::UpdateCurrentBalance();
  Holder_Booster::UpdateAllCount();
  StartAnimation();
  if (callback) callback();
  EventManager::Fire(Window_Collect_RewardDropped{reward, type});
}

void Window_Collect::SetupPosition(Vector2 position, bool onMap, const CollectSource& source) {
  // An event's renovation map moves its own camera, to which no map place of a reward belongs.
  if (Controller_Build_Map_Camera::Instance() && !Controller_Map_Build::Instance()->IsCurCityIsBuildMeta()) {
    _itemsRoot->SetAnchoredPosition({});
    return;
  }
  _itemsRoot->SetAnchoredPosition({onMap ? position.x : 0, position.y});
  if (!onMap || !source.On) return;
  Vector3 start = source.At;
  const Ref<Scroll_Camera>& scroll = Scroll_Camera::Instance();
  const Ref<Camera> camera = scroll ? scroll->GetComponent<Camera>() : nullptr;
  if (camera && Canvas::CameraOf(*source.On) == camera && std::abs(start.x - scroll->PositionX()) > _maxXDistance) {
    // A lesson holds the camera: the items start in view, as those of a reward without a place do.
    if (!scroll->IsAllowed()) return;
    Map_Centering::CenterToTrans(start.x, Map_Centering::Reasons::Collect, false);
    // The items stay on the window, so they wait where the source will be once the camera has come to it.
    const Ref<Map_Centering> centering = scroll->GetComponent<Map_Centering>();
    if (centering && centering->InProgress())
      start.x -= scroll->ClampPositionX(start.x) - scroll->GetTransform().Position().x;
  }
  // The window has just come up: its rectangles are laid out first, so that the place is kept.
  Layout::Flush();
  _itemsRoot->SetPosition(Canvas::ScreenToWorld(*_itemsRoot, Canvas::WorldToScreen(*source.On, start)));
}

template <class T, class What>
int Window_Collect::AddItems(int count, const What& what, const Sprite& picture) {
  int added = 0;
  for (int i = 0; picture && i < std::min(count, _maxItems); ++i, ++added) {
    const Ref<T> item = Instantiate(_itemTemplate, _itemsRoot)->AddComponent<T>();
    item->Init(what, picture, {this, &Window_Collect::OnClick});
    item->SetActive(true);
    _items.push_back(item);
  }
  return added;
}

void Window_Collect::AddBalanceItems(const std::string& cityName, const std::vector<PriceInfo>& shares,
                                     const Sprite& picture) {
  if (!picture) return;
  for (size_t i = 0; i < shares.size() && i < static_cast<size_t>(_maxItems); ++i) {
    const Ref<Holder_Balance> item = Instantiate(_itemTemplate, _itemsRoot)->AddComponent<Holder_Balance>();
    item->Init(picture, cityName, shares[i].Gold, shares[i].Real, shares[i].ExtraLevelPoints,
               {this, &Window_Collect::OnClick});
    item->SetActive(true);
    _items.push_back(item);
  }
}

namespace {

/// Coins come in packs: each of the items shown takes an equal part, rounded up, and the last what is left.
std::vector<PriceInfo> GoldShares(int gold, int maxItems) {
  constexpr double PackValue = 100;
  constexpr int MaxPackCount = 5;
  const int items = std::min({Math::CeilToInt(gold / PackValue), MaxPackCount, maxItems});
  const int perItem = Math::CeilToInt(static_cast<double>(gold) / items);
  std::vector<PriceInfo> shares;
  for (int left = gold, i = 0; i < items; ++i) {
    const int amount = std::min(perItem, left);
    shares.push_back(PriceInfo{.Gold = amount});
    left -= amount;
  }
  return shares;
}

/// One item for each unit up to `most`, each taking what is left over the items still to come; those beyond the
/// items one kind may show are not shown, and their amount lands with the first item.
std::vector<int> UnitShares(int amount, int most, int maxItems) {
  const int items = std::min(amount, most);
  std::vector<int> shares;
  for (int left = amount, i = 0; i < items && i < maxItems; ++i) {
    shares.push_back(left / (items - i));
    left -= shares.back();
  }
  return shares;
}

/// The town map's settings button where it shows one, else the lobby's.
Ref<Transform> SettingsTarget() {
  if (const Ref<SceneObject> onMap = SceneObject::Find("MapUI/Stage/CityMapUI/Settings")) return &onMap->GetTransform();
  return HudAnchorAt(HudAnchor::Settings);
}

/// A feature's icon on the town map's bar while it shows there, else the world map button. The lobby has no such
/// bar: there the items go to the button that leads to the restaurants.
Ref<Transform> FeatureTarget(UIIconType type, bool onBar = true) {
  if (const Ref<Scroll_City_Map_UI> bar = FindComponent<Scroll_City_Map_UI>(); bar && onBar) {
    if (const Icon_City_Map_UI* icon = bar->GetIcon_City_Map_UI(type);
        icon && icon->GO && icon->GO->IsActiveInHierarchy())
      return &icon->GO->GetTransform();
  }
  if (const Ref<SceneObject> world = SceneObject::Find("MapUI/Stage/CityMapUI/WorldMap")) return &world->GetTransform();
  return MapStarter::ShopTarget();
}

}  // namespace

void Window_Collect::GenerateItems(const RewardInfo& reward) {
  using RewardIcons::ByName;
  constexpr int MaxTickets = 4;
  const PriceInfo& price = reward.Price;
  if (price.Gold >= 1) {
    // The city's money has not loaded: no coin is better than a blank one.
    const Sprite coin = RewardIcons::Gold(price.CityName);
    if (!coin) Log::TraceError(Tag_Cooking_Log::UI, "Generator_Gold: Setup_Sprite is null");
    AddBalanceItems(price.CityName, GoldShares(price.Gold, _maxItems), coin);
  }
  constexpr int MaxSpoonItems = 20, MaxPointItems = 10;
  std::vector<PriceInfo> spoons, points;
  for (const int share : UnitShares(price.Real, MaxSpoonItems, _maxItems)) spoons.push_back({.Real = share});
  for (const int share : UnitShares(price.ExtraLevelPoints, MaxPointItems, _maxItems))
    points.push_back({.ExtraLevelPoints = share});
  AddBalanceItems(price.CityName, spoons, ByName("Real"));
  AddBalanceItems(price.CityName, points, RewardIcons::ExtraPoints(price.CityName));
  // All boosters together show no more items than one kind may.
  int boosterItems = 0;
  for (const RewardBoosterInfo& entry : reward.Boosters) {
    // An endless booster's "Inf_" name shows no item, and is no fault.
    const auto booster = EnumFactory<BoosterName>::TryParse(entry.Name, true);
    const bool isTimed = booster == BoosterName::Immortality || entry.Endless > 0;
    if (!booster) continue;
    const int count = std::min(isTimed ? 1 : entry.Value, _maxItems - boosterItems);
    if (count > 0) boosterItems += AddItems<Holder_Booster>(count, *booster, ByName(entry.Name));
  }
  // An extra map's chest tickets go to the world map button, as they do where no chests button shows.
  const Ref<Transform> chestsTarget = FeatureTarget(UIIconType::Chests, MapHandler::LevelType() != LevelType::ExtraMap);
  // Like the boosters, all chests together show no more items than one kind may.
  int ticketItems = 0;
  for (const auto& [chest, amount] : reward.ChestsTickets) {
    const int count = std::min(Math::CeilToInt(amount), std::min(MaxTickets, _maxItems - ticketItems));
    if (count > 0) ticketItems += AddItems<BaseItem>(count, chestsTarget, ByName("Ticket" + EnumName(chest)));
  }
  if (price.BattlePassPoints > 0 && MapStarter::Instance()) {
    const Sprite point = ByName("BattlePassPoint");
    if (!point) Log::TraceError(Tag_Cooking_Log::UI, "Can't find sprite for: BattlePassPoint");
    AddItems<BaseItem>(price.BattlePassPoints, FeatureTarget(UIIconType::BattlePass), point);
  }
  if (reward.TicketLevel.IsExists()) AddTicket(reward.TicketLevel);
  AddChefCardItems(reward);
  // A new avatar or content pack flies to the settings, where it is chosen.
  const Ref<Transform> settingsTarget = SettingsTarget();
  const Controller_Avatars* avatars = Controller_Avatars::Instance().Get();
  if (settingsTarget && avatars && avatars->IsAvatarsReady() && !reward.Avatar.IsEmpty())
    AddItems<BaseItem>(1, settingsTarget, avatars->TryGetAvatar(reward.Avatar));
  const Controller_Custom_Content* packs = Controller_Custom_Content::Instance().Get();
  if (settingsTarget && packs && !reward.ContentItem.empty() && packs->IsContentPackDownloaded(reward.ContentItem)) {
    if (const Ref<Preview_Content> preview = packs->GetContent<Preview_Content>(reward.ContentItem))
      AddItems<BaseItem>(1, settingsTarget, preview->SmallIcon);
  }
  AddEventItems(reward);
}

namespace {

template <class T>
Ref<T> ShownComponent() {
  const Ref<T> found = FindComponent<T>();
  return found && found->GetObject().IsActiveInHierarchy() ? found : Ref<T>();
}

/// A feature's icon, or a part of it, as the town map's bar shows it.
template <class T>
Ref<T> ShownOnBar(UIIconType type) {
  const Ref<Scroll_City_Map_UI> bar = FindComponent<Scroll_City_Map_UI>();
  const Icon_City_Map_UI* icon = bar ? bar->GetIcon_City_Map_UI(type) : nullptr;
  if (!icon || !icon->GO || !icon->GO->IsActiveInHierarchy()) return {};
  return icon->GO->GetComponent<T>();
}

/// A cup that names no target counts dishes.
Sprite ExtraTargetPicture(ExtraTargetType type) {
  return Controller_Sprite_Setup::Instance()->GetExtraTargetSprite(
      type == ExtraTargetType::Unknown ? ExtraTargetType::Dishes : type);
}

}  // namespace

// Ingredients fly to the chef card's icon on the town map's bar, which shows it while a card runs. Without a card, or
// in the lobby, which has no such bar, they show nothing: the card has been credited all the same.
void Window_Collect::AddChefCardItems(const RewardInfo& reward) {
  const Controller_Chef_Card* chef = Controller_Chef_Card::Instance().Get();
  if (!chef || !chef->IsCardActive() || reward.Reward_Chef_CardCount() <= 0) return;
  const Ref<Scroll_City_Map_UI> bar = FindComponent<Scroll_City_Map_UI>();
  const Icon_City_Map_UI* icon = bar ? bar->GetIcon_City_Map_UI(UIIconType::ChefCard) : nullptr;
  if (!icon || !icon->GO) return;
  const Ref<Transform> target = &icon->GO->GetTransform();
  // The ingredients share one kind's items evenly, so a big score does not crowd out the others.
  const int ingredients = static_cast<int>(reward.Reward_Chef_Cards.size());
  int added = 0;
  for (const auto& [ingredient, score] : reward.Reward_Chef_Cards) {
    const int count = std::min({score, _maxItems / ingredients, _maxItems - added});
    if (count > 0) added += AddItems<BaseItem>(count, target, RewardIcons::Ingredient(ingredient));
  }
}

// An event's points fly to its icon while the map shows it; with no icon in sight they show nothing.
void Window_Collect::AddEventItems(const RewardInfo& reward) {
  using RewardIcons::ByName;
  const Controller_Charity_Event* charity = Controller_Charity_Event::Instance().Get();
  if (reward.CharityEventTarget && charity && charity->IsEventActive() && charity->IsEventIsNotInFinalState()) {
    if (const Ref<Container_Charity_Event> container = ShownComponent<Container_Charity_Event>())
      AddItems<BaseItem>(1, Ref<Transform>(&container->GetTransform()), ByName("CharityEvent"));
  }
  const Controller_Marathon* marathon = Controller_Marathon::Instance().Get();
  if (reward.MarathonTarget && marathon && marathon->IsEventActive()) {
    if (const Ref<Transform> panel = ShownOnBar<Transform>(UIIconType::Marathon))
      AddItems<BaseItem>(1, panel, ByName("Marathon"));
  }
  Controller_Tournament* cup = Controller_Tournament::Instance().Get();
  const std::string tournament = cup && cup->Available() ? cup->GetCurrentOrGraceTournament() : std::string();
  if (reward.TournamentTarget > 0 && !tournament.empty()) {
    if (const Ref<Button_Tournament> button = ShownOnBar<Button_Tournament>(UIIconType::Tournament))
      AddItems<BaseItem>(reward.TournamentTarget, Ref<Transform>(&button->TargetEndAnim()),
                         ExtraTargetPicture(cup->GetTournamentType(tournament)));
  }
  const Controller_Clans_Tournaments* clans = Controller_Clans_Tournaments::Instance().Get();
  if (reward.ClansTournamentTarget > 0 && clans && clans->IsEventActiveLocal()) {
    if (const Ref<Button_Clans_Tournaments> button = ShownOnBar<Button_Clans_Tournaments>(UIIconType::ClansTournament))
      AddItems<BaseItem>(reward.ClansTournamentTarget, Ref<Transform>(&button->MapItemTarget()),
                         ExtraTargetPicture(clans->GetCurrentTournamentTarget()));
  }
}

void Window_Collect::AddTicket(const LevelId& level) {
  // The key keeps its template's picture, which its appear clip is made for.
  const Ref<Holder_Ticket> ticket = Instantiate(_ticketTemplate, _itemsRoot)->GetComponent<Holder_Ticket>();
  ticket->SetActive(true);
  ticket->Setup(TicketTarget(level), {this, &Window_Collect::OnClick});
  ticket->OnReadyToSend = {this, [this](Holder_Ticket& ready) { SendItem(&ready, 1); }};
  _items.push_back(ticket);
}

Ref<Transform> Window_Collect::TicketTarget(const LevelId& level) {
  // In the lobby, keys are counted behind the button that leads to the restaurants.
  if (!MapStarter::Instance() || MapStarter::Instance()->IsInLobby()) return MapStarter::ShopTarget();
  if (Controller_Map_Build::Instance()->IsCurCityIsBuildMeta()) {
    if (const Ref<View_City_Build_Points> points = ShownComponent<View_City_Build_Points>())
      return points->AnimationAnchor ? points->AnimationAnchor : Ref<Transform>(&points->GetTransform());
  }
  // A billboard further on counts the keys of its own region only.
  if (const Ref<Billboard> billboard = MapStarter::FindNextBillboardForLevel(level);
      billboard && billboard->RegionIndex == level.RegionId().RegionIndex())
    return &billboard->GetTransform();
  if (const Ref<Cafe> cafe = MapStarter::FindNextCafeForLevel(level)) return &cafe->GetTransform();
  if (const Ref<Button_Map_End> end = MapStarter::FindButton_Map_End()) return &end->GetTransform();
  return {};
}

void Window_Collect::StartAnimation() {
  std::vector<Ref<Transform>> scattered;
  std::vector<Ref<ItemHolder>> staying;
  for (const Ref<ItemHolder>& item : _items) {
    if (item->RandomMoveOnStart()) {
      scattered.emplace_back(&item->GetTransform());
    } else {
      staying.push_back(item);
    }
  }
  _scatter.Kill();
  _scatter = TweenSequence(this);
  _randomizer->SendToRandomPlaces(scattered, _scatter, 0.001f);
  constexpr float PrepareAt = 0.06f;
  _scatter.InsertCallback(PrepareAt, [staying] {
    for (const Ref<ItemHolder>& item : staying) {
      if (item) item->PrepareToMove();
    }
  });
  _scatter.AppendCallback([this] {
    for (const Ref<ItemHolder>& item : std::vector(_items)) {
      if (item->IsAutoCollected()) OnClick(*item);
    }
  });
}

void Window_Collect::OnUpdate() {
  if (!_isCollecting || !IsOwn(Manager_Window::Instance().CurrentWindow())) return;
  constexpr float SafeTime = 3;
  if (_items.empty() && (_safeTimer += FrameTime::Delta()) > SafeTime) {
    Log::TraceError(Tag_Cooking_Log::Window, "Window_Collect is stucked!");
    return Hide();
  }
  _clickTimer += FrameTime::Delta();
  if (_clickTimer <= _curAutoCollectTime && !Controller_Tutorial::Instance()->IsTutorialActive()) return;
  _clickTimer = 0;
  _items.empty() && _inFlight.empty() ? Hide() : SendRandomItem();
}

void Window_Collect::ForceCollectTimer() {
  if (Configs::Current().EnableDebugGUI) _clickTimer = _curAutoCollectTime;
}

void Window_Collect::OnClick(ItemHolder& item) {
  _curAutoCollectTime = _autoCollectTime;
  _clickTimer = 0;
  SendItem(&item, 1);
}

void Window_Collect::SendRandomItem() {
  if (_items.empty()) return;
  _curAutoCollectTime = std::max(_curAutoCollectTime * _autoCollectSpeedup, _minAutoCollectTime);
  SendItem(_items[Random::Index(_items.size())], 0.75f);
}

void Window_Collect::SendAllItems() {
  if (!_isCollecting) return;
  while (!_items.empty()) SendRandomItem();
  if (MapStarter::Instance()) MapStarter::Instance()->LockAllControls();
}

void Window_Collect::SendItem(Ref<ItemHolder> item, float speedScale) {
  if (std::erase(_items, item) == 0) return;
  _inFlight.push_back(item);
  item->SetClickable(false);
  item->Spend();
  const TweenSequence flight(this);
  item->MoveOut(flight, speedScale);
  flight.AppendCallback([this, item] { OnItemComplete(item); });
}

void Window_Collect::OnItemComplete(const Ref<ItemHolder>& item) {
  if (std::erase(_inFlight, item) == 0) return;
  if (item->GetComponent<Holder_Balance>()) EventManager::Fire(UpdateUI_Balance{Holder_Balance::GetItemBalance()});
  ItemHolder::Disable(item);
  if (_inFlight.empty() && _items.empty()) Hide();
}

void Window_Collect::OnWindowEnqueued(const Window_WindowEnqueued& e) {
  // A finished region's window waits for the items of the level that finished it, which keep their pace.
  if (e.Type != typeid(Window_Collect) && e.Type != typeid(Window_Dialog) &&
      e.Type != typeid(Window_Restaurant_Complete))
    SendAllItems();
}

void Window_Collect::OnWindowHide(const Window_Hide& e) {
  if (IsOwn(e.Window)) FinishCurrentCollecting();
}

void Window_Collect::Hide() {
  if (!_isCollecting) return;
  FinishCurrentCollecting();
  Controller().Hide();
}

void Window_Collect::FinishCurrentCollecting() {
  if (!std::exchange(_isCollecting, false)) return;
  if (MapStarter::Instance()) MapStarter::Instance()->UnlockAllControls();
  EventManager::Fire(Reward_Collected{_type});
}
