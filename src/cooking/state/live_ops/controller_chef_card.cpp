/*
 * Runs a timed card on which the player gathers a dish's ingredients, claims a prize per
 * ingredient and then one for the dish. Update drives the card's life: it starts a card from the
 * config, counts it down and ends it, recording the end state in CompletedCards so that the card
 * does not simply start again. Ingredients come in two ways: a drop drawn at kitchen open and paid
 * at level end, or table entries paid as another event's steps complete. Both pass through
 * _pending and TryAddReward into the saved counts, which the claims then spend.
 */
#include "cooking/state/live_ops/controller_chef_card.h"

#include "base/random.h"
#include "cooking/map/handlers/handler_base_custom_map.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "cooking/ui/marathon/marathon_windows.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/content_library.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/tournament_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Chef_Card);

using ChefCard::ChefCardEventState;
using ChefCard::ScoringEvent;
using ChefCard::ScoringEventType;

namespace {

constexpr const char* RewardSource = "Window_Chef_Card_Reward";

bool Never() { return false; }
// Event reward levels count from 0 and the drop tables from 1, so reward level 2 becomes step 3.
int NextStep(int level) { return level + 1; }
// With a fixed step of 0, only table entries whose RewardIndex is 0 can match.
int AnyStep(int) { return 0; }

// Gives a plain pointer that is null while the controller does not exist, so callers test it
// before use.
template <class T>
T* EventOf() {
  return T::Instance().Get();
}
template <class T>
bool Active() {
  return EventOf<T>() && EventOf<T>()->IsEventActive();
}
template <class T>
std::string NameOf() {
  return Active<T>() ? std::string(EventOf<T>()->CurEventName()) : std::string();
}
// A closed event counts 0 steps, which makes a preview that loops over its steps come out empty.
template <class T>
int StepsOf() {
  return Active<T>() ? EventOf<T>()->CurEventRewardsCount() : 0;
}

/// Closes the windows from the top, then goes.
bool HideWindowsThen(Action<> go) {
  const auto& map = MapStarter::Instance();
  if (!map) return false;
  Manager_Window::Instance().TryToHideAllWindows(std::move(go));
  return true;
}

/// An event's own map, from a town's map or another event's.
template <class T, LevelType Type>
bool CanGoToMap() {
  // IsMapActive rules out travel to the map the player is already on.
  if (!Active<T>() || !MapStarter::Instance() || EventOf<T>()->IsMapActive()) return false;
  // Some events are played from the lobby until their map ships.
  const auto* handler = MapHandler::GetCustomMapHandler(Type);
  return handler && ContentLibrary::Instance().HasScene(EnumName(handler->SceneType()));
}
template <class T, LevelType Type>
bool GoToMap() {
  // Checked again at the moment of the call, since the event may have ended after the button was
  // drawn.
  if (!CanGoToMap<T, Type>()) return false;
  return HideWindowsThen({MapStarter::Instance().Get(), [] { MapHandler::TryGoToCustomMap(Type); }});
}

bool CanGoToStreak() { return Active<Controller_Marathon>() && MapStarter::Instance(); }
bool GoToStreak() {
  if (!CanGoToStreak()) return false;
  return HideWindowsThen({MapStarter::Instance().Get(), [] { MarathonWindows::OpenStartWindow(); }});
}

// The tournament: its reward window, while one runs.
bool TournamentActive() {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament && !tournament->GetCurrentTournamentName().empty();
}
bool CanGoToTournament() { return MapStarter::Instance() && TournamentActive(); }
bool GoToTournament() {
  if (!CanGoToTournament()) return false;
  return HideWindowsThen(
      {MapStarter::Instance().Get(), [] { MapStarter::Instance()->OpenRelevantTournamentWindow(); }});
}
std::string TournamentName() { return TournamentActive() ? Controller_Tournament::Instance()->CurEventName() : ""; }
int TournamentPlaces() { return TournamentActive() ? Controller_Tournament::Instance()->CurEventRewardsCount() : 0; }

/// Levels of an event's own map drop only until they are first completed.
bool IsFirstPlayOfEventLevel(const LevelId& level) {
  const auto* handler = MapHandler::GetCustomMapHandler(level.LevelType());
  return handler && !handler->IsLevelWasCompletedOnce(level);
}

/// The level to play nearest to the camera, or else the nearest to replay.
Ref<Level> NearestLevel() {
  if (!MapStarter::Instance()) return {};
  std::vector<Ref<Level>> playable, replayable;
  Level::FindAccessibleLevels(playable, replayable);
  // Only the camera's horizontal position is known here; the other two coordinates are set to 0.
  const Vector3 camera{Map_Centering::GetCameraPosition(), 0, 0};
  // A playable level wins even when a replayable one is closer; replayable levels are looked at
  // only if this search finds nothing.
  if (const Ref<Level> level = Level::GetNearestLevel(camera, playable)) return level;
  return Level::GetNearestLevel(camera, replayable);
}
bool CanGoToAnyLevel() { return static_cast<bool>(NearestLevel()); }
bool GoToAnyLevel() {
  const Ref<Level> level = NearestLevel();
  if (!level) return false;
  return HideWindowsThen({MapStarter::Instance().Get(), [level] {
                            // The callback may run some time after the level was picked, so the
                            // reference is tested again before use.
                            if (!level) return;
                            Map_Centering::CenterToLevel(level->GetLevelId(), Map_Centering::Reasons::SelectedLevel,
                                                         false);
                            level->TryOpenForPlay();
                          }});
}

}  // namespace

// The level given is already the tables' step.
std::string ScoringEvent::GetIngredientLocationString(int level) const {
  // The format decides what shows: the tournament's with level 2 ends in "_Place2", while
  // "CityLevel" has no placeholders and ignores both the type and the level.
  return Format(LocationFormat, ChefCard::Factory_Scoring_Event_Type::ConvertToString(Type), level);
}

// The table that ties each source of ingredients to its activity check, its travel functions, its
// step conversion and its location format. The last two entries, the event's name and its number
// of rewards, may be null: the any-level and daily-task rows have neither, and the food truck has
// a name but no count. Test them before calling, as GetEventPreviewIngredients does.
const std::vector<ScoringEvent>& Controller_Chef_Card::ChefCardScoringEvents() {
  using enum ScoringEventType;
  // Built once, on first use. The rows hold function pointers rather than results, so each call
  // still reads the live state of the event.
  static const std::vector<ScoringEvent> events{
      {AnyLevel, &Never, &CanGoToAnyLevel, &GoToAnyLevel, &AnyStep, "CityLevel"},
      {DailyTask, &Never, &Never, &Never, &NextStep, "{0}_Step{1}", true},
      {Diner, &Active<Controller_Diner>, &CanGoToMap<Controller_Diner, LevelType::Diner>,
       &GoToMap<Controller_Diner, LevelType::Diner>, &NextStep, "{0}_Step{1}", false, &NameOf<Controller_Diner>,
       &StepsOf<Controller_Diner>},
      {ExtraContent, &Active<Controller_Extra_Content_Event>,
       &CanGoToMap<Controller_Extra_Content_Event, LevelType::ExtraContent>,
       &GoToMap<Controller_Extra_Content_Event, LevelType::ExtraContent>, &NextStep, "{0}_Step{1}", false,
       &NameOf<Controller_Extra_Content_Event>, &StepsOf<Controller_Extra_Content_Event>},
      {FoodCourt, &Active<Controller_Food_Court>, &CanGoToMap<Controller_Food_Court, LevelType::FoodCourt>,
       &GoToMap<Controller_Food_Court, LevelType::FoodCourt>, &NextStep, "{0}_Step{1}", false,
       &NameOf<Controller_Food_Court>, &StepsOf<Controller_Food_Court>},
      {FoodTruck, &Active<Controller_Extra_Map>, &CanGoToMap<Controller_Extra_Map, LevelType::ExtraMap>,
       &GoToMap<Controller_Extra_Map, LevelType::ExtraMap>, &NextStep, "{0}", false, &NameOf<Controller_Extra_Map>,
       nullptr},
      {LargeFoodTruck, &Active<Controller_Large_FT>, &CanGoToMap<Controller_Large_FT, LevelType::LargeFT>,
       &GoToMap<Controller_Large_FT, LevelType::LargeFT>, &NextStep, "{0}_Step{1}", false, &NameOf<Controller_Large_FT>,
       &StepsOf<Controller_Large_FT>},
      {ServeStreak, &Active<Controller_Marathon>, &CanGoToStreak, &GoToStreak, &NextStep, "{0}_Step{1}", false,
       &NameOf<Controller_Marathon>, &StepsOf<Controller_Marathon>},
      {Tournament, &TournamentActive, &CanGoToTournament, &GoToTournament, &NextStep, "{0}_Place{1}", false,
       &TournamentName, &TournamentPlaces}};
  return events;
}

// Returns null for a type without a row; the callers here test for it.
const ScoringEvent* Controller_Chef_Card::GetScoringEvent(ScoringEventType type) {
  for (const ScoringEvent& event : ChefCardScoringEvents()) {
    if (event.Type == type) return &event;
  }
  return nullptr;
}

Controller_Chef_Card::Controller_Chef_Card(Ref<IGameState> owner) : Controller_State(std::move(owner)) {}

// Saving

void Controller_Chef_Card::Load(XmlNode node) {
  // Filled apart from _state and moved in at the end, so whatever the save lacks gets its default
  // instead of keeping an old value.
  ChefCard::State_Chef_Card_Player state;
  state.EverAppeared = node.GetAttrValue("ever_appeared", false);
  for (const XmlNode completed : node.Children("completed")) {
    state.CompletedCards[completed.GetAttrValue("name", "")] = {completed.GetAttrValue("dish", ""),
                                                                completed.GetAttrValue("state", "")};
  }
  if (const XmlNode card = node.SelectFirstNode("state")) {
    ChefCard::CardState& current = state.Card;
    current.Name = card.GetAttrValue("name", "");
    current.DishName = card.GetAttrValue("dish_name", "");
    current.IsNew = card.GetAttrValue("is_new", true);
    current.IsDishCooked = card.GetAttrValue("dish_cooked", false);
    // A save without this attribute reads as Disabled, and PostInitCheck then clears the card.
    current.CurEventState = ChefCard::Factory_Card_State::Parse(card.GetAttrValue("cur_state", "Disabled"));
    // Only presence counts.
    for (const XmlNode received : card.Children("received"))
      current.ReceivedPrizes[received.GetAttrValue("name", "")] = true;
    current.Timer.Load(card);
  }
  for (const XmlNode held : node.Children("ingredients")) {
    state.IngredientsCount[held.GetAttrValue("name", "")] = held.GetAttrValue("value", 0);
  }
  _state = std::move(state);
}

// Element and attribute names must match those in Load. The "state" element is written even when
// no card runs; its empty name then loads as no card.
void Controller_Chef_Card::Save(XmlNode node) {
  for (const auto& [name, completed] : _state.CompletedCards) {
    const XmlNode element = node.AddChild("completed");
    element.AddAttrValue("name", name);
    element.AddAttrValue("state", completed.EventState);
    element.AddAttrValue("dish", completed.Dish);
  }
  const XmlNode card = node.AddChild("state");
  card.AddAttrValue("name", Card().Name);
  card.AddAttrValue("dish_name", Card().DishName);
  card.AddAttrValue("is_new", Card().IsNew);
  card.AddAttrValue("dish_cooked", Card().IsDishCooked);
  card.AddAttrValue("cur_state", ChefCard::Factory_Card_State::ConvertToString(Card().CurEventState));
  for (const auto& [name, value] : Card().ReceivedPrizes) {
    const XmlNode received = card.AddChild("received");
    received.AddAttrValue("name", name);
    received.AddAttrValue("value", value);
  }
  Card().Timer.Save(card);
  node.AddAttrValue("ever_appeared", _state.EverAppeared);
  for (const auto& [name, count] : _state.IngredientsCount) {
    const XmlNode held = node.AddChild("ingredients");
    held.AddAttrValue("name", name);
    held.AddAttrValue("value", count);
  }
}

// Puts the loaded timer back to work from its own saved start and length, then loads the config,
// then subscribes to the game events that prepare and pay drops.
void Controller_Chef_Card::PostLoad() {
  Card().Timer.PostInit(Card().Timer.StartTime, Card().Timer.DeltaTime, false);
  ReloadCurrentConfig();
  Listen(&Controller_Chef_Card::OnKitchenOpen);
  Listen(&Controller_Chef_Card::OnPreLevelEnd);
  Listen(&Controller_Chef_Card::OnTournamentCompleted);
  Listen(&Controller_Chef_Card::OnStepComplete);
}

// Also refreshes _isConfigOutdated, which Update reads to decide whether cards may start.
void Controller_Chef_Card::ReloadCurrentConfig() {
  _config = TimedEvents::LoadConfig<ChefCardConfig>(Tag_Cooking_Log::ChefCard, "Loading embedded config fail!",
                                                    &_isConfigOutdated);
}

void Controller_Chef_Card::Reset() { Controller_State::Reset(); }

// Queries

bool Controller_Chef_Card::IsUnlocked() const {
  return _state.EverAppeared || TimedEvents::IsUnlocked(_config ? _config->Common.UnlockLevel : LevelId::Empty());
}

// An empty name is the mark for "no card". Without a config the result is null too, although the
// saved card data stays in place.
const ChefCard::CardState* Controller_Chef_Card::GetCurrentCard() const {
  return _config && !Card().Name.empty() ? &Card() : nullptr;
}

// Demands usable time, a current card in a state that still allows play, and an entry for it in
// the config. The dish lookup, and through it the drops and ingredient claims, rests on this
// check.
bool Controller_Chef_Card::IsCardActive() const {
  if (TimedEvents::IsTimeUnavailable() || !GetCurrentCard()) return false;
  const EventState state = Card().CurEventState;
  return (state == EventState::Active || state == EventState::RewardPending) && GetCardConfig(Card().Name);
}

// Differs from IsCardActive by also accepting Completed, the state a card holds briefly between
// the dish claim and its removal.
bool Controller_Chef_Card::IsCardValid() const {
  if (TimedEvents::IsTimeUnavailable() || !GetCurrentCard()) return false;
  const EventState state = Card().CurEventState;
  return (state == EventState::Active || state == EventState::RewardPending || state == EventState::Completed) &&
         GetCardConfig(Card().Name);
}

bool Controller_Chef_Card::IsTimeOver() const { return GetCurrentCard() && Card().Timer.Ended(); }

TimeDelta Controller_Chef_Card::CardTimer() const {
  if (!GetCurrentCard()) return {};
  // A timer that has run past its end would give a negative span, so that is returned as an empty
  // one.
  const TimeDelta left = Card().Timer.NextTickDelta();
  return left.Span > TimeSpan() ? left : TimeDelta();
}

const ChefCardConfig::CardInfo* Controller_Chef_Card::GetCardConfig(const std::string& name) const {
  return _config ? TimedEvents::Find(_config->Cards, name) : nullptr;
}

const ChefCardConfig::CardInfo* Controller_Chef_Card::CurrentCardConfig() const {
  return GetCurrentCard() ? GetCardConfig(Card().Name) : nullptr;
}

// Matches by the card's DishName. A miss is logged and gives null, so a caller has to test the
// result.
const ChefCardConfig::DishInfo* Controller_Chef_Card::GetCardDishInfo(const ChefCardConfig::CardInfo& card) const {
  if (_config) {
    for (const auto& dish : _config->Dishes) {
      if (dish.Name == card.DishName) return &dish;
    }
  }
  Log::TraceError(Tag_Cooking_Log::ChefCard, "Dish '" + card.DishName + "' not found for card '" + card.Name + "'.");
  return nullptr;
}

const ChefCardConfig::DishInfo* Controller_Chef_Card::CardDishInfo() const {
  const auto* card = IsCardActive() ? CurrentCardConfig() : nullptr;
  return card ? GetCardDishInfo(*card) : nullptr;
}

// No value means that no card is active, which ClaimDishReward uses as its guard against paying.
std::optional<RewardInfo> Controller_Chef_Card::CardDishReward() const {
  if (!IsCardActive()) return std::nullopt;
  const auto* card = CurrentCardConfig();
  return card ? card->DishReward : RewardInfo();
}

// Looks the reward up by the ingredient's Index, not its name or its position in the list. An
// ingredient without an entry gives no value and cannot be claimed.
std::optional<RewardInfo> Controller_Chef_Card::GetCurrentCardIngredientReward(int ingredientIndex) const {
  const auto* card = CurrentCardConfig();
  if (!card) return std::nullopt;
  for (const auto& entry : card->Reward) {
    if (entry.Index == ingredientIndex) return entry.Reward;
  }
  return std::nullopt;
}

const ChefCardConfig::IngredientInfo* Controller_Chef_Card::FindIngredient(const std::string& name) const {
  const auto* dish = CardDishInfo();
  if (!dish) return nullptr;
  for (const auto& ingredient : dish->Ingredients()) {
    if (ingredient.Name == name) return &ingredient;
  }
  return nullptr;
}

// Stores an absolute count and does not save, so that is left to the caller. The count is written
// before the event fires, so listeners read the new one. With a required 5, going from 4 to 7 is
// reported to the statistics, while 7 to 9 is not.
void Controller_Chef_Card::SetIngredientCount(const std::string& name, int count) {
  const int before = GetIngredientCount(name);
  _state.IngredientsCount[name] = count;
  EventManager::Fire(ChefCard_IngredientCountChanged{name, count});
  // Reported once, as the held number first reaches what the ingredient's prize asks.
  const auto* ingredient = FindIngredient(name);
  if (ingredient && before < ingredient->Count && count >= ingredient->Count)
    Controller_Statistics::Instance()->ChefCardPrizeUnlock(count, name);
}

bool Controller_Chef_Card::IsRewardReceived(const std::string& name) const {
  // Tests for the key alone; the stored flag is not read. Removing a mark therefore means erasing
  // its entry, not setting it to false.
  return GetCurrentCard() && Card().ReceivedPrizes.Contains(name);
}

std::vector<std::string> Controller_Chef_Card::CollectedPiecesOfDish() const {
  std::vector<std::string> names;
  for (const auto& [name, value] : Card().ReceivedPrizes) names.push_back(name);
  return names;
}

bool Controller_Chef_Card::IsPossibleMakeIngredient(const std::string& name) const {
  const auto* ingredient = FindIngredient(name);
  return ingredient && GetIngredientCount(name) >= ingredient->Count;
}

// Takes the first ingredient, in the dish's own order, that has enough pieces and is still
// unclaimed.
std::optional<std::string> Controller_Chef_Card::GetAvailablePrizeName() const {
  const auto* dish = CardDishInfo();
  if (!dish) return std::nullopt;
  for (const auto& ingredient : dish->Ingredients()) {
    if (!IsRewardReceived(ingredient.Name) && GetIngredientCount(ingredient.Name) >= ingredient.Count)
      return ingredient.Name;
  }
  return std::nullopt;
}

// Goes by claimed prizes, not held counts, because a claim spends the pieces. A dish with no
// ingredients passes at once, as all_of is true for an empty list.
bool Controller_Chef_Card::IsPossibleMakeDish() const {
  const auto* dish = CardDishInfo();
  return dish && std::ranges::all_of(dish->Ingredients(), [this](const auto& i) { return IsRewardReceived(i.Name); });
}

void Controller_Chef_Card::SetIsDishCooked(bool value) {
  Card().IsDishCooked = value;
  Owner->Save();
}

void Controller_Chef_Card::SetIsNew(bool value) {
  if (!IsCardActive()) return;
  Card().IsNew = value;
  EventManager::Fire(ChefCard_Change{});
  Owner->Save();
}

std::string Controller_Chef_Card::FindNextCardName() const {
  if (!_config) return {};
  const ChefCardConfig::CardInfo* next = nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& card : _config->Cards) {
    // Only starts strictly after now count. With equal starts the card listed first stays, since a
    // later one must be earlier in time to replace it.
    if (card.Start > now && (!next || card.Start < next->Start)) next = &card;
  }
  return next ? next->Name : std::string();
}

// A current card takes precedence over the next one. Its start normally lies in the past, so the
// span is then negative: begun two hours ago gives minus two hours. An empty span means no usable
// time or no card.
TimeSpan Controller_Chef_Card::GetNearestStartTimeSpan() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  const auto* card = CurrentCardConfig();
  if (!card) card = GetCardConfig(FindNextCardName());
  return card ? card->Start - TimedEvents::Now() : TimeSpan();
}

TimeSpan Controller_Chef_Card::GetNearestDuration() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  const auto* card = CurrentCardConfig();
  if (!card) card = GetCardConfig(FindNextCardName());
  return card ? card->Duration.Span : TimeSpan();
}

// The frame

void Controller_Chef_Card::Update() {
  // Items of the cards due soon start loading before any card can start.
  if (!_preDownloaded) {
    _preDownloaded = true;
    PreDownloadCards();
  }
  // A config still to be replaced starts nothing; a running card only counts down.
  if (_isConfigOutdated) {
    if (IsCardActive()) UpdateTimer();
    return;
  }
  if (!IsUnlocked()) return;
  // A config without cards drops the running card without an entry in CompletedCards, so the same
  // card can start again if it returns within its time.
  if (IsConfigEmpty()) {
    if (!IsCardEmpty()) {
      ClearCardData();
      Owner->Save();
    }
    return;
  }
  if (!TimedEvents::IsTimeAvailable()) return;
  // Left until here because it compares the saved card with the config, which must be current and
  // not empty.
  if (!_postInit) PostInitCheck();
  if (GetCurrentCard()) {
    UpdateTimer();
  } else {
    // Looked at again on frames without a card, so cards that come within the time window later
    // are picked up too.
    PreDownloadCards();
    TryStartCard();
  }
}

// Settles once per run what the save brought in: leftovers of a card that is not running are
// cleared, and a card no longer in the config is ended.
void Controller_Chef_Card::PostInitCheck() {
  _postInit = true;
  if (IsCardEmpty() || Card().CurEventState == EventState::Disabled) return ClearCardData();
  if (!GetCardConfig(Card().Name)) {
    // Must come before TryEndCard, which records the current state. This recorded state is what
    // lets TryStartCard run the card again later.
    ChangeState(EventState::InvalidConfig);
    TryEndCard();
  }
}

void Controller_Chef_Card::UpdateTimer() {
  // An expired card may stay on until closing is allowed. Once TryEndCard has cleared it, the next
  // line finds no valid card and sends no timer event.
  if (Card().Timer.Ended() && IsEventClosingAvailable()) TryEndCard();
  if (IsCardValid()) EventManager::Fire(ChefCard_TimerChange{IsTimerAvailable(), CardTimer()});
}

// Starts at most one card: the first in config order that is active now and has not already ended.
// With two overlapping cards, the second waits until the first is over.
void Controller_Chef_Card::TryStartCard() {
  const DateTime now = TimedEvents::Now();
  for (const auto& card : _config->Cards) {
    if (card.Name.empty() || !card.IsActiveAt(now)) continue;
    const auto* ended = _state.CompletedCards.Find(card.Name);
    // A card that vanished from the config may run again once it is back.
    if (ended && !ended->IsInvalidConfig()) continue;
    // Begins from defaults, so claimed prizes and the cooked flag of an earlier card cannot count
    // for this one.
    Card() = {};
    _state.EverAppeared = true;
    Card().Name = card.Name;
    Card().DishName = card.DishName;
    // Takes the configured start rather than the current moment, so a player who arrives late gets
    // only the time that is left.
    Card().Timer = OffTimer(card.Start, card.Duration);
    // Called after the name, dish and timer are set, because it notifies listeners, who then read
    // a complete card.
    ChangeState(EventState::Active);
    // Ingredients do not carry over between cards.
    for (const auto& [name, count] : std::vector(_state.IngredientsCount.begin(), _state.IngredientsCount.end()))
      SetIngredientCount(name, 0);
    // The loop above set the counts to 0 one by one so that listeners heard of each; it walks a
    // copy because SetIngredientCount writes to this same map. Here the entries themselves go.
    _state.IngredientsCount.Clear();
    Owner->Save();
    EventManager::Fire(ChefCard_ActiveChange{});
    return;
  }
}

void Controller_Chef_Card::TryEndCard() {
  if (IsCardEmpty()) {
    Log::TraceError(Tag_Cooking_Log::ChefCard, "ChallengeCardController: Trying to end an invalid card");
  } else {
    // Recorded before the state turns Disabled, so the entry keeps how the card ended: Completed
    // after the dish claim, InvalidConfig when the config lost it, or the state it was in when
    // time ran out.
    _state.CompletedCards[Card().Name] = {Card().DishName,
                                          ChefCard::Factory_Card_State::ConvertToString(Card().CurEventState)};
  }
  ChangeState(EventState::Disabled);
  // Emptied before ChefCard_ActiveChange goes out, so its listeners find no current card. The
  // ChefCard_Change fired by the line before still sees the card's name, with the state Disabled.
  ClearCardData();
  Owner->Save();
  EventManager::Fire(ChefCard_ActiveChange{});
}

void Controller_Chef_Card::ChangeState(EventState state) {
  // Views rebuild on the notice, so the state it already has tells them nothing.
  if (Card().CurEventState == state) return;
  // Set before the event so that listeners read the new state. The save follows by itself, so
  // callers need none for the state alone.
  Card().CurEventState = state;
  EventManager::Fire(ChefCard_Change{});
  Owner->Save();
}

void Controller_Chef_Card::ClearCardData() { Card() = {}; }

// Forgets the unlock mark, the completed cards and the held ingredients as well. The loaded config
// stays, and no event is sent.
void Controller_Chef_Card::DebugReset() {
  _state = {};
  Owner->Save();
}

void Controller_Chef_Card::PreDownloadCards() const {
  if (!_config || !IsUnlocked()) return;
  const DateTime now = TimedEvents::Now();
  for (const auto& card : _config->Cards) {
    // The running card is taken whatever its times or its record say; the others must be
    // unfinished, not over, and start within PreDownloadCardsHourDelta hours.
    const bool running = GetCurrentCard() && Card().Name == card.Name;
    // The cards of the coming day too, so that a new one opens with its pictures.
    if (!running && (_state.CompletedCards.Contains(card.Name) ||
                     card.Start > now + TimeSpan::FromHours(PreDownloadCardsHourDelta) || now >= card.EndTime()))
      continue;
    const auto* dish = GetCardDishInfo(card);
    if (!dish) return;
    Holder_Chef_Card_Ingredients::DownloadDish(dish->Name);
    for (const auto& ingredient : dish->Ingredients())
      Holder_Chef_Card_Ingredients::DownloadIngredient(ingredient.Name);
    for (const auto& addition : dish->AdditionIngredients())
      Holder_Chef_Card_Ingredients::DownloadIngredient(addition.Name);
  }
}

// Returns true while something is still loading, so a caller asks again until it turns false.
// False also covers having no dish to show. Loaders that were not yet started are started here.
// The dish's additional ingredients are not waited for.
bool Controller_Chef_Card::TryLoadRequiredCardElements() {
  const auto& chef = Instance();
  const auto* dish = chef && chef->GetCurrentCard() ? chef->CardDishInfo() : nullptr;
  if (!dish) return false;
  bool missing = false;
  if (Holder_Chef_Card_Ingredients::IsDishLoaderEmpty(dish->Name))
    Holder_Chef_Card_Ingredients::DownloadDish(dish->Name);
  missing |= !Holder_Chef_Card_Ingredients::IsDishLoaderReady(dish->Name);
  for (const auto& ingredient : dish->Ingredients()) {
    if (Holder_Chef_Card_Ingredients::IsIngredientLoaderEmpty(ingredient.Name))
      Holder_Chef_Card_Ingredients::DownloadIngredient(ingredient.Name);
    missing |= !Holder_Chef_Card_Ingredients::IsIngredientLoaderReady(ingredient.Name);
  }
  return missing;
}

// Claims

RewardInfo Controller_Chef_Card::WithoutImmortality(const RewardInfo& reward, int& minutes) {
  RewardInfo copy = reward;
  minutes = 0;
  for (const auto& booster : copy.Boosters) {
    if (booster.BoosterName() == BoosterName::Immortality) minutes += booster.Value;
  }
  copy.RemoveBoosters(BoosterName::Immortality);
  return copy;
}

std::optional<Controller_Chef_Card::PaidReward> Controller_Chef_Card::ClaimIngredientReward(
    const ChefCardConfig::IngredientInfo& ingredient) {
  // The guards return no value before anything is paid or changed. FindIngredient needs an active
  // card, so an expired or unknown card stops here as well.
  if (!GetCurrentCard() || !IsPossibleMakeIngredient(ingredient.Name)) return std::nullopt;
  // Adding it twice would pay it twice.
  if (IsRewardReceived(ingredient.Name)) return std::nullopt;
  const auto configured = GetCurrentCardIngredientReward(ingredient.Index);
  if (!configured) return std::nullopt;
  int immortality = 0;
  RewardInfo reward = WithoutImmortality(*configured, immortality);
  // A configured reward that holds nothing is not paid, and the ingredient stays unclaimed with
  // its pieces kept.
  if (immortality == 0 && reward.IsEmpty()) return std::nullopt;
  // The reward and the ingredient's mark reach the disk in one write.
  Group_Claim claim(Owner);
  // Ingredient indexes start at 1 and the steps used below at 0, so index 1 is step 0.
  const int step = ingredient.Index - 1;
  // Chest tickets and battle pass points are merged into the reward first, so the single
  // ApplyReward below grants them together with the card's own prize.
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(reward, Chests::ScoringEventType::ChefCard, step, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(reward, BattlePass::ScoringEventType::ChefCard, step);
  EventManager::Fire(ChestsTicketEventCompleteReward{step, Chests::ScoringEventType::ChefCard, reward});
  EventManager::Fire(BattlePassEventCompleteReward{step, BattlePass::ScoringEventType::ChefCard, reward});
  Controller_Progress::Instance()->ApplyReward(reward, immortality, RewardSource);
  // Reports the reward after the merge, without the immortality that was split off.
  ReportIngredientReward(reward, ingredient.Name);

  // Marked before the count changes, so listeners of that change already see the prize as claimed.
  Card().ReceivedPrizes[ingredient.Name] = true;
  // Holding 7 pieces with 5 required leaves 2. Enough pieces were confirmed at the top, so a
  // negative result needs a count that fell during the calls since, or an ingredient passed in
  // that asks for more than the dish's own entry.
  int left = GetIngredientCount(ingredient.Name) - ingredient.Count;
  if (left < 0) {
    Log::TraceError(Tag_Cooking_Log::ChefCard,
                    Format("ChefCard claim ingredient '{0}' reward but quantity less than required ({1} < {2})",
                           ingredient.Name, GetIngredientCount(ingredient.Name), ingredient.Count));
    left = 0;
  }
  SetIngredientCount(ingredient.Name, left);
  // Tested after the mark above, so it holds only on the claim that completes the set. A repeated
  // claim is turned away earlier, so the report is sent once per card.
  if (IsPossibleMakeDish()) Controller_Statistics::Instance()->ChefCardPrizeUnlock(1, "final");
  Owner->Save();
  return PaidReward{std::move(reward), immortality};
}

void Controller_Chef_Card::ReportIngredientReward(const RewardInfo& reward, const std::string& ingredient) const {
  // The card's name is left empty in the reports if the config has no entry for it.
  const auto* card = CurrentCardConfig();
  const std::string cardName = card ? card->Name : std::string();
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  if (reward.Price.Real > 0) statistics.ChefCardReal(cardName, reward.Price.Real, ingredient);
  for (const RewardBoosterInfo& booster : reward.Boosters) {
    if (booster.Value > 0) statistics.ChefCardBooster(cardName, booster.Name, booster.Value, ingredient);
  }
}

// The only condition tested here is an active card; whether the dish is complete is for the caller
// to check. The claim ends the card, so a second call finds no reward and returns.
void Controller_Chef_Card::ClaimDishReward() {
  const auto dish = CardDishReward();
  if (!dish) return;
  int immortality = 0;
  RewardInfo reward = WithoutImmortality(*dish, immortality);
  // The prize and the card's completion reach the disk in one write.
  Group_Claim claim(Owner);
  // The dish has no step of its own, so -1 is passed here and in the events below.
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(reward, Chests::ScoringEventType::ChefCardFinish, -1, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(reward, BattlePass::ScoringEventType::ChefCardFinish, -1);
  EventManager::Fire(ChestsTicketEventCompleteReward{-1, Chests::ScoringEventType::ChefCardFinish, reward});
  EventManager::Fire(BattlePassEventCompleteReward{-1, BattlePass::ScoringEventType::ChefCardFinish, reward});
  Controller_Progress::Instance()->ApplyReward(reward, immortality, RewardSource);
  // Granted already; the collect flow flies it to the counters once the card's windows are closed.
  Helper_Collect::Instance().GiveReward_Chef_Card(reward, immortality);
  // Set first so that TryEndCard records Completed, which keeps TryStartCard from running this
  // card again.
  ChangeState(EventState::Completed);
  TryEndCard();
}

// Drops

std::vector<Controller_Chef_Card::Ingredient> Controller_Chef_Card::GetEventRewardOnStep(const std::string& eventName,
                                                                                         ScoringEventType type,
                                                                                         int level) const {
  std::vector<Ingredient> result;
  const auto* dish = CardDishInfo();
  const auto* table =
      dish ? dish->IngredientRewards.Find(ChefCard::Factory_Scoring_Event_Type::ConvertToString(type)) : nullptr;
  if (!table) return result;
  for (const auto& entry : table->IngredientRewards) {
    // An empty Event fits every event of this type.
    if (!entry.Event.empty() && entry.Event != eventName) continue;
    // A RewardIndex of 0 fits every step; otherwise the two must be equal. At step 3, entries with
    // 0 or 3 apply.
    if (entry.RewardIndex != 0 && entry.RewardIndex != level) continue;
    bool applied = false;
    for (const auto& [index, count] : entry.RewardValues()) {
      const auto found = std::ranges::find(dish->Ingredients(), index, &ChefCardConfig::IngredientInfo::Index);
      if (found == dish->Ingredients().end()) continue;
      // Set as soon as the ingredient exists in the dish, even if it is already full. A matching
      // entry for a named event therefore ends the search although it may add nothing.
      applied = true;
      // Tests the count before the drop, so the drop may overshoot: holding 4 of 5, a drop of 3
      // still counts in full and makes 7.
      if (!IsRewardReceived(found->Name) && GetIngredientCount(found->Name) < found->Count)
        result.emplace_back(found->Name, count);
    }
    // An entry of a named event stands alone; the general ones add up.
    if (applied && !entry.Event.empty()) break;
  }
  return result;
}

std::vector<Controller_Chef_Card::Ingredient> Controller_Chef_Card::GetEventPreviewIngredients(
    const ScoringEvent& source) const {
  if (!source.EventName) return {};
  const std::string name = source.EventName();
  // A source without a count of rewards has no steps to add up. Step 0 then matches only the
  // entries that apply to every step.
  if (!source.RewardsCount) return GetEventRewardOnStep(name, source.Type, 0);
  OrderedMap<std::string, int> totals;
  // With three rewards, r runs over 0, 1 and 2, which NextStep turns into table steps 1, 2 and 3.
  // An entry that fits every step is added once for each of them.
  for (int r = 0; r < source.RewardsCount(); ++r) {
    for (const auto& [ingredient, count] :
         GetEventRewardOnStep(name, source.Type, source.RewardIndexByEventRewardLevel(r)))
      totals[ingredient] += count;
  }
  return {totals.begin(), totals.end()};
}

// Picks the unclaimed ingredient with the largest count, and the earlier one on a tie: from counts
// 2, 5 and 5 the second is chosen. No value means that nothing offered is still unclaimed.
std::optional<std::string> Controller_Chef_Card::PickPreviewIngredient(const std::vector<Ingredient>& offered) const {
  std::optional<std::string> best;
  int most = 0;
  for (const auto& [name, count] : offered) {
    if (IsRewardReceived(name) || (best && count <= most)) continue;
    best = name;
    most = count;
  }
  return best;
}

void Controller_Chef_Card::InitRewardForEvent(RewardInfo& reward, const std::string& eventName, ScoringEventType type,
                                              int rewardLevel) const {
  const auto* source = GetScoringEvent(type);
  // An unknown type leaves the reward as it was; a known one has its old score cleared first, so
  // repeated calls do not pile up.
  if (!source) return;
  reward.ClearChefCardScore();
  for (const Ingredient& ingredient :
       GetEventRewardOnStep(eventName, type, source->RewardIndexByEventRewardLevel(rewardLevel))) {
    if (IsRewardValid(ingredient)) reward.SetChefCardScore(ingredient.first, ingredient.second);
  }
}

// The ingredients arrive ready-made instead of from the tables, and the 0 serves only as the step
// in the location text.
void Controller_Chef_Card::AddDailyTaskReward(const std::vector<Ingredient>& ingredients) {
  for (const Ingredient& ingredient : ingredients) {
    if (IsRewardValid(ingredient)) AddReward(ingredient, ScoringEventType::DailyTask, 0);
  }
}

bool Controller_Chef_Card::IsCollectLevelRewardAllowed() const {
  const auto& level = Controller_Level::Instance();
  // Without a level controller there is no diner level to exclude, so collecting is allowed.
  return !level || !level->CurLevelId().IsDinerLevel();
}

// Draws the drop as the kitchen opens and keeps it in _pending; nothing is added to the counts
// until OnPreLevelEnd. First comes the chance of a drop at all, then a weighted choice of the
// ingredient, then its amount.
void Controller_Chef_Card::TryPrepareReward(const LevelId& level) {
  if (!level.IsNormalLevel() && !IsFirstPlayOfEventLevel(level)) return;
  const auto* dish = CardDishInfo();
  if (!dish || dish->Ingredients().empty()) return;
  if (Random::Value() > dish->Droprate) return;
  int weight = 0;
  for (const auto& ingredient : dish->Ingredients()) weight += ingredient.DropProbability;
  // All weights at 0 would leave nothing to draw from.
  if (weight <= 0) return;
  // With weights 2, 3 and 5 the roll lies between 0 and 9. A roll of 4 becomes 2 after the first
  // and -1 after the second, which is picked. A weight of 0 cannot take the roll below 0, so such
  // an ingredient is not drawn.
  int roll = Random::Range(0, weight);
  const ChefCardConfig::IngredientInfo* picked = &dish->Ingredients().back();
  for (const auto& ingredient : dish->Ingredients()) {
    roll -= ingredient.DropProbability;
    if (roll < 0) {
      picked = &ingredient;
      break;
    }
  }
  // A full ingredient means no drop this time. The draw is not repeated, so drops grow rarer as
  // the ingredients fill up.
  if (GetIngredientCount(picked->Name) >= picked->Count) {
    _pending.reset();
    return;
  }
  // The upper bound is exclusive, hence the + 1: limits of 1 and 3 give 1, 2 or 3 pieces.
  _pending = Ingredient{picked->Name, Random::Range(picked->MinDropCount, picked->MaxDropCount + 1)};
}

// Pays out _pending and empties it, so one prepared drop is not paid twice. It is checked again
// here because the card or the counts may have changed since it was prepared.
bool Controller_Chef_Card::TryAddReward(ScoringEventType type, int level) {
  if (!_pending || !IsRewardValid(*_pending) || _pending->second <= 0) return false;
  const ScoringEvent* source = GetScoringEvent(type);
  AddIngredient({_pending->first, _pending->second, source ? source->GetIngredientLocationString(level) : ""});
  _pending.reset();
  return true;
}

// _pending has room for one drop, which this overwrites; several ingredients are therefore passed
// one at a time, each paid before the next.
void Controller_Chef_Card::AddReward(const Ingredient& ingredient, ScoringEventType type, int level) {
  _pending = ingredient;
  TryAddReward(type, level);
}

// Takes the event's own reward level, counted from 0, and converts it once. The converted step
// serves both the table lookup and the location text.
void Controller_Chef_Card::TryAddEventReward(const std::string& eventName, int rewardLevel, ScoringEventType type) {
  const ScoringEvent* source = GetScoringEvent(type);
  if (!source) return;
  const int level = source->RewardIndexByEventRewardLevel(rewardLevel);
  for (const Ingredient& ingredient : GetEventRewardOnStep(eventName, type, level)) {
    if (IsRewardValid(ingredient)) AddReward(ingredient, type, level);
  }
}

// The one place where a drop raises a held count. SetIngredientCount does not save, so the save
// follows here.
void Controller_Chef_Card::AddIngredient(const ChefCard::IngredientRewardState& drop) {
  Controller_Statistics::Instance()->ChefCardScoreCollect(drop);
  SetIngredientCount(drop.Name, GetIngredientCount(drop.Name) + drop.Count);
  Owner->Save();
}

void Controller_Chef_Card::OnKitchenOpen(const Kitchen_Open& e) { TryPrepareReward(e.KitchenLevelId); }

// The level's completion is recorded after this, so an event level played the first time counts, won or lost.
void Controller_Chef_Card::OnPreLevelEnd(const Pre_Level_End& e) {
  // Normal and grind levels pay only on a win.
  const bool cityWin = e.Win && (e.LevelId.IsNormalLevel() || e.LevelId.IsGrindLevel());
  if (cityWin || IsFirstPlayOfEventLevel(e.LevelId)) TryAddReward(ScoringEventType::AnyLevel, 0);
}

void Controller_Chef_Card::OnTournamentCompleted(const Tournament_Completed& e) {
  // Ranks start at 1, while TryAddEventReward expects levels from 0. Rank 3 becomes 2 here and
  // then step 3 again in the table.
  TryAddEventReward(e.TournamentName, e.Rank - 1, ScoringEventType::Tournament);
}

void Controller_Chef_Card::OnStepComplete(const ChefCardEventStepCompleteReward& e) {
  TryAddEventReward(e.EventName, e.RewardLevel, e.Type);
}
