/*
 * Drives the screens of a clan tournament, from the map button through the boards to the claiming
 * of the reward. A tap on the map button loads the player's clan and then its details, and ends in
 * either the rating window or a refusal. The rating window opens a tab, whose panel asks the
 * tournament controller for a board and builds rows from the answer. The reward window only
 * displays the prize while open; the claim itself happens when it hides. State shared between the
 * screens lives in the tournament and clan controllers, and timer and state events tell the button
 * and windows to redraw. The static openers at the end decide whether a window, the login window
 * or a notice appears.
 */
#include "cooking/ui/clans/clan_tournament_windows.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/clan_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Button_Clans_Tournaments);
REGISTER_COMPONENT(Burgers_Clans_Tournaments);
REGISTER_COMPONENT(Content_Clans_Tournaments);
REGISTER_COMPONENT(Content_Clans_Tournament);
REGISTER_COMPONENT(Place_Clans_Tournaments_Content_By);
REGISTER_COMPONENT(Panel_Clans_Tournaments_Rating_Window_Claim_Reward);
REGISTER_COMPONENT(Leaderboard_Clans_Tournament_Item);
REGISTER_COMPONENT(Leaderboard_Clans_Player_Item);
REGISTER_COMPONENT(Clan_Clans_Rating_Panel_My);
REGISTER_COMPONENT(Individual_Clans_Rating_Panel);
REGISTER_COMPONENT(Window_Clans_Tournaments_Start);
REGISTER_COMPONENT(Window_Clans_Tournaments_Not_Available);
REGISTER_COMPONENT(Window_Clans_Tournaments_Rating);
REGISTER_COMPONENT(Window_Clans_Tournaments_Reward);
REGISTER_COMPONENT(Window_Clans_Tournaments_Help);
REGISTER_COMPONENT(Window_Clans_Tournament_Login);

namespace {

constexpr int Tag = Tag_Cooking_Log::ClansTournaments;

// May return null, so callers test the result before using it. The pointer is fetched anew on each
// call instead of being kept.
Controller_Clans_Tournaments* Cup() { return Controller_Clans_Tournaments::Instance().Get(); }
Controller_Clans* Clans() { return Controller_Clans::Instance().Get(); }
std::string Trans(std::string_view key) { return Controller_Locale::Trans(key); }

// Accepts an unset reference, which lets the components leave optional scene parts unassigned
// without a test at each call.
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
// Clears the old handlers before adding the new one. Show and Setup can run many times on the same
// button, and without the clearing one tap would run the action once for each earlier call.
void Rebind(const Ref<Button>& button, Action<> action) {
  if (!button) return;
  button->OnClick.Clear();
  button->OnClick.Add(std::move(action));
}

// Built during static initialisation, so the visibility test is handed over as a function to call
// later and not as a value computed now.
const CityMapIconEntry ClansTournamentIcon{UIIconType::ClansTournament,
                                           [] { return Button_Clans_Tournaments::IsShown(); }};

/// Rows made from a hidden template, one for each entry.
template <class Row>
void MakeRows(std::vector<Ref<Row>>& rows, const Ref<Row>& sample, const Ref<Transform>& root, size_t count) {
  // Only adds rows: with 3 present and a count of 5 it makes 2, and with 5 present and a count of
  // 3 it leaves the extra 2 as they are. The panels therefore empty their list before each
  // request. A clone of a hidden template starts hidden and is switched on by its own Setup.
  while (rows.size() < count) {
    rows.push_back(Instantiate(sample, root ? root : sample->GetTransform().Parent()));
  }
}

}  // namespace

// The map's button.

void Button_Clans_Tournaments::Describe(Fields& f) {
  f("Button", _button).Required();
  f("NewEventEffect", _newEventEffect);
  f("TimerText", _timerText);
  f("MapItemTarget", _mapItemTarget);
  f("HasReward", _hasReward);
  f("ProgressBar", _progressBar);
  f("DoneScale", _doneScale);
}

// Also the condition for the map icon entry above. Being static, it can be asked before any button
// exists.
bool Button_Clans_Tournaments::IsShown() {
  return Cup() && Cup()->CanShowUI() && MapHandler::LevelType() == LevelType::Normal;
}

void Button_Clans_Tournaments::OnStart() {
  UpdateView();
  Rebind(_button, {this, [this] { OpenRelatedWindow(); }});
  EventManager::Subscribe(this, &Button_Clans_Tournaments::OnTimerChange);
  EventManager::Subscribe(this, &Button_Clans_Tournaments::OnStateChange);
}

// Mirrors OnStart: both subscriptions are dropped, and the looping animation is stopped because it
// would not end by itself.
void Button_Clans_Tournaments::OnDestroy() {
  EventManager::Unsubscribe(this, &Button_Clans_Tournaments::OnTimerChange);
  EventManager::Unsubscribe(this, &Button_Clans_Tournaments::OnStateChange);
  StopPrizeAnim();
}

// Changes that come from clan information alone are skipped; the others redraw the button.
void Button_Clans_Tournaments::OnStateChange(const ClansTournament_StateChanged& e) {
  if (!e.StateChangedByClanInfo) UpdateView();
}

void Button_Clans_Tournaments::OnTimerChange(const ClansTournament_TimerChange& e) { UpdateEventTimer(e.Timer); }

// A final local score other than zero is what turns the reward mark on and starts its pulse. The
// timer text is replaced only when the event is not active locally; during an event
// UpdateEventTimer writes it.
void Button_Clans_Tournaments::UpdateView() {
  if (!Cup()) return;
  const bool zero = Cup()->IsFinalLocalScoresIsZero();
  SetShown(_hasReward, !zero);
  if (!zero) StartPrizeAnim();
  SetShown(_newEventEffect, Cup()->CanShowStartWindow());
  if (!Cup()->IsEventActiveLocal()) SetTimer(Trans(FinishTimerLoc));
}

// UpdateEventTimer leads here on each tick while a reward waits, so the flag keeps a running pulse
// from being restarted. The current scale is saved before the tween changes it, since both the way
// back and StopPrizeAnim need it.
void Button_Clans_Tournaments::StartPrizeAnim() {
  if (_animStarted || !_hasReward) return;
  StopPrizeAnim();
  Transform& mark = _hasReward->GetTransform();
  _originalScale = mark.LocalScale();
  // The mark starts growing at StartPrizeTime and reaches _doneScale at MiddlePrizeTime, where the
  // return to the saved scale begins. The sequence repeats until StopPrizeAnim kills it.
  _seq = TweenSequence(this)
             .Insert(StartPrizeTime, Tween::Scale(&mark, _doneScale, MiddlePrizeTime - StartPrizeTime))
             .Insert(MiddlePrizeTime, Tween::Scale(&mark, _originalScale, EndPrizeTime))
             .SetLoops(-1);
  _animStarted = true;
}

// Writes the saved scale back after killing the tween. Otherwise the mark could stay enlarged, and
// the next start would save that enlarged scale as the original.
void Button_Clans_Tournaments::StopPrizeAnim() {
  if (!_seq) return;
  _seq.Complete();
  _seq.Kill();
  _seq = {};
  if (_hasReward) _hasReward->GetTransform().SetLocalScale(_originalScale);
  _animStarted = false;
}

// The order of the tests matters: a waiting score takes precedence and redraws the whole button,
// then an inactive event ends the update, and only a running event reaches the progress bar and
// countdown.
void Button_Clans_Tournaments::UpdateEventTimer(TimeDelta left) {
  if (!Cup()) return;
  if (!Cup()->IsFinalLocalScoresIsZero()) return UpdateView();
  if (!Cup()->IsEventActiveLocal()) return SetTimer({});
  const double total = Cup()->GetCurrentEventDuration().Span.TotalMinutes();
  // The bar shows elapsed time, and the test for a positive total prevents a division by zero.
  // With 2880 minutes in total and 720 left, the fill is 1 - 0.25 = 0.75.
  if (_progressBar && total > 0) {
    _progressBar->SetFillAmount(static_cast<float>(1 - left.Span.TotalMinutes() / total));
  }
  SetTimer(left.PrettyShortWithDays());
  if (!GetObject().IsActiveSelf()) UpdateView();
}

void Button_Clans_Tournaments::SetTimer(const std::string& text) { SetText(_timerText, text); }

// Two requests run one after the other: the list of the player's clans, then the details of the
// current one. The checks wait for both answers, because they rely on what was loaded. If either
// request fails, no window opens.
void Button_Clans_Tournaments::OpenRelatedWindow() {
  if (!Clans()) return;
  Sound::Play(AudioEvent::MenuClick);
  Clans()
      ->RequestPlayerClans(false)
      .Then(this,
            [this] {
              const auto clan = Clans()->GetCurrentPlayerClan();
              if (!clan) {
                return MapStarter::OpenClansTournamentNotAvailableWindow(
                    ClansTournamentNotAvailableType::PlayerClansIsEmpty);
              }
              // Copied to a string of its own, because the callback below runs later and captures
              // the id by value.
              const std::string id = clan->GroupId;
              Clans()
                  ->ReadClanInfo(id)
                  .Then(this,
                        [id] {
                          if (id.empty() || !Cup()) return;
                          // Refuses only when all four conditions hold: the clan is the player's
                          // own, it was too late to take part, the override is off and no reward
                          // from the last event is waiting. A latecomer with a reward to collect
                          // therefore still gets to the rating window.
                          if (Clans()->IsPlayerOwnClan(id) && !Cup()->IsPlayerInTimeToParticipateTournament() &&
                              !Cup()->IgnoreWrongClanOrMissedEvent && !Cup()->IsLastEventRewardAvailable()) {
                            return MapStarter::OpenClansTournamentNotAvailableWindow(
                                ClansTournamentNotAvailableType::ClanCreatedAfterStart);
                          }
                          MapStarter::OpenClansWindow_Tournament_Rating();
                        })
                  .Catch(this, [](const Failure&) {});
            })
      .Catch(this, [](const Failure&) {});
}

// Burgers.

void Burgers_Clans_Tournaments::Describe(Fields& f) {
  f("BurgerTemaplates", _burgerTemplates);
  f("Root", _root);
}

// Keeps positive places in the order of the container, reverses them and then cuts the list to
// MaxShown. Places met as 3, 0, 1 become 3, 1 and then 1, 3. Because the cut follows the reversal,
// the entries met first are the ones dropped when there are too many.
std::vector<int> Burgers_Clans_Tournaments::PlacesToShow(const Dto::StandardEventMetadata& metadata) {
  std::vector<int> places;
  for (const auto& [name, data] : metadata.events) {
    if (data.place > 0) places.push_back(data.place);
  }
  std::ranges::reverse(places);
  if (places.size() > MaxShown) places.resize(MaxShown);
  return places;
}

// Templates are hidden at once, while the burgers appear only when the clan's details arrive. The
// id is captured by value for that later call. Fill adds clones and removes none, so this expects
// to run once per object; the board's rows are destroyed and made anew for each request.
void Burgers_Clans_Tournaments::Setup(const std::string& groupId) {
  for (const auto& burger : _burgerTemplates) SetShown(burger, false);
  if (!Clans()) return;
  Clans()->ReadClanInfo(groupId).Then(this, [this, groupId] { Fill(groupId); }).Catch(this, [](const Failure&) {});
}

void Burgers_Clans_Tournaments::Fill(const std::string& groupId) {
  // Reads the clan from the cache that the request was meant to fill; if it is not there, no
  // burgers are shown.
  const auto clan = Clans() ? Clans()->TryGetCachedClan(groupId) : nullptr;
  if (!clan) return;
  for (const int place : PlacesToShow(clan->Data.event_metadata)) {
    // Templates are stored by place, starting from 1: place 2 uses index 1. Places beyond the list
    // and empty slots are skipped, not treated as errors.
    if (place < 1 || place > static_cast<int>(_burgerTemplates.size()) || !_burgerTemplates[place - 1]) continue;
    const Ref<SceneObject>& sample = _burgerTemplates[place - 1];
    Instantiate(sample, _root ? _root : sample->GetTransform().Parent())->SetActive(true);
  }
}

// Target contents.

void Item_Tournament_Content::Describe(Fields& f) {
  f.Record("Item");
  f("Type", Type);
  f("Holder", Holder);
}

namespace {
// Holders of the same type are all shown together, and a type that no holder has hides them all.
void ShowHolders(const std::vector<Item_Tournament_Content>& content, ExtraTargetType type) {
  for (const auto& item : content) SetShown(item.Holder, item.Type == type);
}
}  // namespace

void Content_Clans_Tournaments::Describe(Fields& f) {
  f("Content", _content);
  f("Description", _description);
}

// When clans or the tournament controller are not available, the holders and the text stay as the
// scene set them.
void Content_Clans_Tournaments::OnStart() {
  if (Clans() && Clans()->IsAvailable() && Cup()) SetForType(Cup()->GetCurrentTournamentTarget());
}

// The text key is built from the lower-case name of the type, so a new target type needs a locale
// entry under that name as well as a holder.
void Content_Clans_Tournaments::SetForType(ExtraTargetType type) {
  ShowHolders(_content, type);
  SetText(_description, Trans(Format(DescriptionLoc, Strings::ToLower(ToText(type)))));
}

void Content_Clans_Tournament::Describe(Fields& f) { f("Content", _content); }

// Unlike Content_Clans_Tournaments, this one switches its whole object off when no event is
// running locally or the target is unknown.
void Content_Clans_Tournament::OnStart() {
  const ExtraTargetType type = Cup() ? Cup()->GetCurrentTournamentTarget() : ExtraTargetType::Unknown;
  if (Cup() && Cup()->IsEventActiveLocal() && type != ExtraTargetType::Unknown) return SetForType(type);
  GetObject().SetActive(false);
}

void Content_Clans_Tournament::SetForType(ExtraTargetType type) { ShowHolders(_content, type); }

// A row's place and its reward.

void Place_Clans_Tournaments_Content_By::Describe(Fields& f) { f("Places", _places); }

// Limits the place to the available objects. With 4 objects, place 0 gives index 0, place 2 gives
// index 1 and place 9 gives index 3. Without a reward they all stay hidden, whatever the place.
void Place_Clans_Tournaments_Content_By::Setup(int place, bool hasReward) {
  for (const auto& object : _places) SetShown(object, false);
  if (!hasReward || _places.empty()) return;
  const int count = static_cast<int>(_places.size());
  const int index = place <= 0 ? 0 : place > count ? count - 1 : place - 1;
  SetShown(_places[index], true);
}

void Panel_Clans_Tournaments_Rating_Window_Claim_Reward::Describe(Fields& f) {
  f("ClaimButton", _claimButton).Required();
  f("PlaceText", _placeText);
}

// The button only opens the reward window. The reward is applied later, when that window hides.
void Panel_Clans_Tournaments_Rating_Window_Claim_Reward::Setup(int place) {
  SetText(_placeText, Controller_Locale::TransFormat(YourPlaceLoc, place));
  Rebind(_claimButton, {this, [] { MapStarter::OpenClansWindow_Tournament_Reward(); }});
}

// Rows.

void Leaderboard_Clans_Tournament_Item::Describe(Fields& f) {
  f("NameText", _nameText);
  f("NumberText", _numberText);
  f("ScoreText", _scoreText);
  f("NumberBackgrounds", _numberBackgrounds);
  f("PlayerBackground", _playerBackground);
  f("Icon", _icon);
  f("Burgers", _burgers);
  f("Place", _place);
  f("Button", _button);
}

// A rank from the server wins over the row's position, and a negative position wins over both.
// Rank 0 at position 4 gives "5", rank 30 at position 12 gives "30", and position -1 gives "-".
std::string Leaderboard_Clans_Tournament_Item::NumberText(const Dto::GroupLeaderboardScore& entry, int position) {
  if (position < 0) return "-";
  return ToText(entry.rank > 0 ? entry.rank : position + 1);
}

// Two numbers are at work here: the reward and the place marker follow the entry's rank, while the
// number's background follows the row's position in the list. The entry is copied because OnClick
// needs its group id later.
void Leaderboard_Clans_Tournament_Item::Setup(const Dto::GroupLeaderboardScore& entry, int position) {
  _entry = entry;
  if (_burgers) _burgers->Setup(entry.groupId);
  if (_place && Cup()) {
    const auto* metadata = Cup()->TryGetCurrentEventCloudData();
    // League 1 stands in when the cloud data is absent or holds no positive league, so that the
    // reward lookup still gets a usable league.
    const int league = metadata && metadata->league > 0 ? metadata->league : 1;
    const auto reward = Cup()->GetReward(Cup()->CurrentTournamentName(), league, entry.rank);
    _place->Setup(entry.rank, reward && !reward->IsEmpty());
  }
  // An entry without summary data or without an icon id passes an empty id to the icon.
  if (_icon) _icon->Setup(entry.groupSummaryData ? entry.groupSummaryData->iconId.value_or("") : std::string());
  const auto own = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (_playerBackground && own) SetShown(_playerBackground, own->GroupId == entry.groupId);
  Rebind(_button, {this, &Leaderboard_Clans_Tournament_Item::OnClick});
  SetText(_nameText, entry.groupName);
  SetText(_numberText, NumberText(entry, position));
  SetText(_scoreText, ToText(entry.score));
  for (const auto& background : _numberBackgrounds) SetShown(background, false);
  // Four backgrounds are needed: indices 0 to 2 belong to the first three positions and index 3
  // serves the rest, including a negative position. With fewer than four the row logs an error and
  // shows no background, which avoids reading past the end.
  if (_numberBackgrounds.size() < 4) {
    Log::TraceError(Tag_Cooking_Log::Clans, Format("Background count: {0} < 4", _numberBackgrounds.size()));
  } else {
    SetShown(_numberBackgrounds[position >= 0 && position < 3 ? position : 3], true);
  }
  // Rows are cloned from a template that the panel has hidden, so a row stays invisible until this
  // call.
  GetObject().SetActive(true);
}

// Loads the clan's details first, then opens its card from the cache. The callback holds its own
// copy of the id, so it does not depend on _entry keeping its value. If the clan is not cached by
// then, nothing opens.
void Leaderboard_Clans_Tournament_Item::OnClick() {
  if (!Clans()) return;
  const std::string id = _entry.groupId;
  Clans()
      ->ReadClanInfo(id)
      .Then(this,
            [id] {
              if (const auto clan = Clans()->TryGetCachedClan(id))
                MapStarter::OpenWindow_Clans_Info(clan, WindowType::None);
            })
      .Catch(this, [](const Failure&) {});
}

void Leaderboard_Clans_Player_Item::Describe(Fields& f) {
  Item_Clans_Player::Describe(f);
  f("PlaceText", _placeText);
  f("ScoreText", _scoreText);
  f("GoldenFrame", _goldenFrame);
}

// The fallback name is stored before the base Setup runs, so it is already in place during that
// call. The entry's own rank is shown, and not the row's position.
void Leaderboard_Clans_Player_Item::Setup(const Dto::PlayerLeaderboardScore& entry) {
  FallbackName = entry.name;
  Item_Clans_Player::Setup(entry.playerId, false, false);
  SetText(_placeText, Format("#{0}", entry.rank));
  SetText(_scoreText, ToText(entry.score));
  GetObject().SetActive(true);
}

// The player's own row asks the local battle pass, while other rows rely on the shared state that
// arrived. A missing battle pass or a null state means no golden frame.
void Leaderboard_Clans_Player_Item::OnStateArrived(const std::shared_ptr<Data_Player_Shared_State>& state) {
  const auto& pass = Controller_Battle_Pass::Instance();
  const bool golden = IsOwn() ? pass && pass->IsPremiumActive() : state && state->BattlePassPremium;
  SetShown(_goldenFrame, golden);
}

// Panels.

void Panel_I_Clans_Rating::Describe(Fields& f) { f("LoadingCircle", _loadingCircle); }

void Panel_I_Clans_Rating::Setup() { SetShown(_loadingCircle, true); }

void Panel_I_Clans_Rating::SetupComplete() { SetShown(_loadingCircle, false); }

namespace {

// Destroys the scene objects as well as dropping the references; clearing the list alone would
// leave the old rows on screen. The empty list then makes MakeRows build a full new set.
template <class Item>
void ClearRows(std::vector<Ref<Item>>& rows) {
  for (const auto& row : rows) {
    if (row) row->GetObject().Destroy();
  }
  rows.clear();
}

/// Shows a tournament board empty, with its circle turning, and asks for it, unless it is asking already.
template <class Panel, class Item, class Ask, class Board>
void RequestBoard(Panel& panel, Item& rowTemplate, bool& requested, Ask ask, void (Panel::*complete)(const Board&)) {
  if (requested || !Cup()) return;
  // The qualified name is essential. The panel's own Setup is what called this function, and the
  // flag is not set yet, so an unqualified call would recurse without end.
  panel.Panel_I_Clans_Rating::Setup();
  panel.ClearItems();
  panel.GetObject().SetActive(true);
  // Hidden before any cloning, so that new rows also start hidden and the template itself is not
  // seen as an entry.
  rowTemplate.GetObject().SetActive(false);
  // Set before asking: the completion handler clears the flag, and if the answer came at once,
  // setting it afterwards would leave the panel marked as busy.
  requested = true;
  ask(*Cup()).Then(&panel, complete).Catch(&panel, [](const Failure& error) { Log::TraceException(error, true); });
}

}  // namespace

void Clan_Clans_Rating_Panel_My::Describe(Fields& f) {
  Panel_I_Clans_Rating::Describe(f);
  f("Root", _root);
  f("ClansItemLeaderboardTemplate", _template).Required();
}

// Appends the player's clan when the board does not list it, ranking it last in the group with the
// default score. With 12 entries and a group size of 30, the added row is the thirteenth but shows
// number 30. Without a current clan the board is returned as it is.
std::vector<Dto::GroupLeaderboardScore> Clan_Clans_Rating_Panel_My::EntriesToShow(const Dto::GroupLeaderboard& board,
                                                                                  int groupSize) {
  std::vector<Dto::GroupLeaderboardScore> entries = board.leaderboard;
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (!clan) return entries;
  const bool listed =
      std::ranges::any_of(entries, [&](const Dto::GroupLeaderboardScore& e) { return e.groupId == clan->GroupId; });
  if (listed) return entries;
  Dto::GroupLeaderboardScore own;
  own.groupId = clan->GroupId;
  own.rank = groupSize;
  own.groupName = clan->Name;
  own.groupSummaryData = clan->SummaryData;
  entries.push_back(std::move(own));
  return entries;
}

// Calling this again while a request is pending does nothing, since RequestBoard checks the flag;
// the rows already asked for will still arrive.
void Clan_Clans_Rating_Panel_My::Setup() {
  RequestBoard(
      *this, *_template, _requested,
      [](Controller_Clans_Tournaments& cup) { return cup.RequestClanLeaderboard(false); },
      &Clan_Clans_Rating_Panel_My::OnRequestComplete);
}

void Clan_Clans_Rating_Panel_My::ClearItems() { ClearRows(_clanItems); }

// The list was emptied when the request began, so rows and entries match one to one. Clearing the
// flag at the end allows the next Setup to ask again.
void Clan_Clans_Rating_Panel_My::OnRequestComplete(const Dto::GroupLeaderboard& board) {
  // The group size falls back to 30 if the tournament controller has gone by the time the answer
  // arrives.
  const auto entries = EntriesToShow(board, Cup() ? Cup()->GetMaxGroupSize() : 30);
  MakeRows(_clanItems, _template, _root, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) _clanItems[i]->Setup(entries[i], static_cast<int>(i));
  SetupComplete();
  _requested = false;
}

void Individual_Clans_Rating_Panel::Describe(Fields& f) {
  Panel_I_Clans_Rating::Describe(f);
  f("Root", _root);
  f("Leaderboard_Clans_Player_ItemTemplate", _template).Required();
}

// The counterpart of the clan version: a player missing from the board is added as an extra last
// row, under the local display name or an empty one if there is no social controller.
std::vector<Dto::PlayerLeaderboardScore> Individual_Clans_Rating_Panel::EntriesToShow(
    const Dto::PlayerLeaderboard& board) {
  std::vector<Dto::PlayerLeaderboardScore> entries = board.leaderboard;
  const std::string me = Controller_Clans::PlayerId();
  const bool listed =
      std::ranges::any_of(entries, [&](const Dto::PlayerLeaderboardScore& e) { return e.playerId == me; });
  if (listed) return entries;
  Dto::PlayerLeaderboardScore own;
  own.playerId = me;
  // Below the last entry: a player who has not scored is not first.
  int last = 0;
  // Takes the largest rank instead of that of the last element, so the result does not depend on
  // the order of the list or on ties. Ranks 1, 2, 2 give the player rank 3, and an empty board
  // gives 1.
  for (const auto& entry : entries) last = std::max(last, entry.rank);
  own.rank = last + 1;
  const auto& social = Controller_Social::Instance();
  own.name = social ? social->LocalDisplayName() : std::string();
  entries.push_back(std::move(own));
  return entries;
}

void Individual_Clans_Rating_Panel::Setup() {
  RequestBoard(
      *this, *_template, _requested,
      [](Controller_Clans_Tournaments& cup) { return cup.RequestCompetitivePlayerLeaderboard(false); },
      &Individual_Clans_Rating_Panel::OnRequestComplete);
}

void Individual_Clans_Rating_Panel::ClearItems() { ClearRows(_playerItems); }

// Works like the clan panel's handler, except that a player row needs no position, as it shows the
// rank held in the entry.
void Individual_Clans_Rating_Panel::OnRequestComplete(const Dto::PlayerLeaderboard& board) {
  const auto entries = EntriesToShow(board);
  MakeRows(_playerItems, _template, _root, entries.size());
  for (size_t i = 0; i < entries.size(); ++i) _playerItems[i]->Setup(entries[i]);
  SetupComplete();
  _requested = false;
}

// The start window.

void Window_Clans_Tournaments_Start::Describe(Fields& f) {
  f("StartButton", _startButton).Required();
  f("TimerText", _timerText);
}

void Window_Clans_Tournaments_Start::Show() {
  Rebind(_startButton, {this, &Window_Clans_Tournaments_Start::OnStartClick});
  // Called by hand to fill the timer at once, because the next timer event may come only after the
  // window is visible.
  if (Cup()) OnTimerChange({Cup()->EventTimer()});
  Controller().Show();
  Controller_Tutorial::Instance()->TryBeginTutorial("Window_Clans_Tournaments_StartShow2");
}

void Window_Clans_Tournaments_Start::OnEnable() {
  EventManager::Subscribe(this, &Window_Clans_Tournaments_Start::OnTimerChange);
}

void Window_Clans_Tournaments_Start::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Clans_Tournaments_Start::OnTimerChange);
}

void Window_Clans_Tournaments_Start::OnTimerChange(const ClansTournament_TimerChange& e) {
  SetText(_timerText, Cup() && Cup()->IsEventActiveLocal() ? e.Timer.PrettyShortWithDays() : std::string());
}

// The window hides before the requests start, so the later steps run with it already closed. The
// clan's details are read only if they are not loaded yet, and a player without a clan is sent to
// the refusal window.
void Window_Clans_Tournaments_Start::OnStartClick() {
  Sound::Play(AudioEvent::MenuClick);
  Controller().Hide();
  Controller_Tutorial::Instance()->EmitEvent("clans_tournaments_rating_window");
  if (!Clans()) return;
  Clans()
      ->RequestPlayerClans(true)
      .Then(this,
            [this] {
              const auto clan = Clans()->GetCurrentPlayerClan();
              if (!clan) {
                return MapStarter::OpenClansTournamentNotAvailableWindow(
                    ClansTournamentNotAvailableType::PlayerClansIsEmpty);
              }
              if (clan->HasInfo) return OpenRelatedWindow();
              Clans()
                  ->ReadClanInfo(clan->GroupId)
                  .Then(this, [this] { OpenRelatedWindow(); })
                  .Catch(this, [](const Failure&) {});
            })
      .Catch(this, [](const Failure&) {});
}

// With a tournament known from the cloud the player goes to the rating. Otherwise the play window
// opens on the contest level of the current city, and if there is no such level, nothing opens.
void Window_Clans_Tournaments_Start::OpenRelatedWindow() {
  if (Cup() && Cup()->TryGetCurrentTournamentFromCloud()) return MapStarter::OpenClansWindow_Tournament_Rating();
  const auto& map = Controller_Map::Instance();
  const LevelId level = Helper_Level::FindContestLevel(map ? map->CurCityName() : std::string());
  if (const auto& starter = MapStarter::Instance(); starter && level.IsExists()) starter->OpenPlayWindow(level);
}

// Not available.

const char* Window_Clans_Tournaments_Not_Available::MessageLoc(ClansTournamentNotAvailableType type) {
  switch (type) {
    case ClansTournamentNotAvailableType::ClanCreatedAfterStart:
      return "MapUI.ClansTournament.NotAvailableWindow.ClanCreatedAfterStart";
    case ClansTournamentNotAvailableType::PlayerClansIsEmpty:
      return "MapUI.ClansTournament.NotAvailableWindow.ClanRequired";
    case ClansTournamentNotAvailableType::Default: break;
  }
  return "MapUI.ClansTournament.NotAvailableWindow.Default";
}

void Window_Clans_Tournaments_Not_Available::Describe(Fields& f) {
  f("MessageText", _messageText).Required();
  f("OkButton", _okButton);
}

void Window_Clans_Tournaments_Not_Available::Show(ClansTournamentNotAvailableType type) {
  // Kept because OnWindowHide decides by it what to open after the window closes.
  _type = type;
  Rebind(_okButton, {this, [this] { Controller().Hide(); }});
  Controller().Show();
  _messageText->SetText(Trans(MessageLoc(type)));
}

// The subscription lasts from OnEnable to OnDisable, so the follow-up window depends on the hide
// event arriving while this object is still enabled.
void Window_Clans_Tournaments_Not_Available::OnEnable() {
  EventManager::Subscribe(this, &Window_Clans_Tournaments_Not_Available::OnWindowHide);
}

void Window_Clans_Tournaments_Not_Available::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Clans_Tournaments_Not_Available::OnWindowHide);
}

// Hide events concern other windows too, hence the test by type. Only the refusal for having no
// clan leads on to the clan start window; the other reasons just close.
void Window_Clans_Tournaments_Not_Available::OnWindowHide(const Window_Hide& e) {
  if (!e.Window || e.Window->Type != WindowType::Window_Clans_Tournaments_Not_Available) return;
  if (_type == ClansTournamentNotAvailableType::PlayerClansIsEmpty) MapStarter::OpenWindow_Clans_Start();
}

// The rating.

void Window_Clans_Tournaments_Rating::Panel_Rating::Describe(Fields& f) {
  f.Record("Panel_Rating");
  f("Type", Type);
  f("Panel", Panel).Required();
  f("ButtonView", ButtonView);
  f("TabDescriptionText", TabDescriptionText);
}

void Window_Clans_Tournaments_Rating::Describe(Fields& f) {
  f("Panels", _panels);
  f("SelectedTab", _selectedTab);
  f("DefaultTab", _defaultTab);
  f("SelectedTextColor", _selectedTextColor);
  f("OtherTextColor", _otherTextColor);
  f("HelpButton", _helpButton);
  f("MyClanButton", _myClanButton);
  f("MyRatingButton", _myRatingButton);
  f("ClaimRewardButton", _claimRewardButton);
  f("TimerText", _timerText);
  f("CalculatingContent", _calculatingContent);
  f("TargetContent", _targetContent);
  f("JoinedTooLateContent", _joinedTooLateContent);
  f("ClaimPanel", _claimPanel);
}

void Window_Clans_Tournaments_Rating::Show() {
  Init();
  Refresh();
  Controller().Show();
}

// Safe to repeat on each Show, because Rebind replaces the handlers.
void Window_Clans_Tournaments_Rating::Init() {
  Rebind(_helpButton, {this, [] {
                         Manager_Window::Instance().ShowWindow<Window_Clans_Tournaments_Help>(
                             [](Window_Clans_Tournaments_Help& help) { help.Show(); });
                       }});
  // A tap on the tab already open is ignored; opening it again would clear its rows and request
  // the board once more.
  Rebind(_myClanButton, {this, [this] {
                           if (_current != RatingType::MyClan) OpenTab(RatingType::MyClan);
                         }});
  Rebind(_myRatingButton, {this, [this] {
                             if (_current != RatingType::MyRating) OpenTab(RatingType::MyRating);
                           }});
  Rebind(_claimRewardButton, {this, [this] {
                                Controller().Hide();
                                MapStarter::OpenClansWindow_Tournament_Reward();
                              }});
}

// Starts from the clan tab with all optional parts hidden, then shows those that fit the state.
// While the server is still counting scores it stops early, so neither the claim button nor the
// tabs appear.
void Window_Clans_Tournaments_Rating::Refresh() {
  if (!Cup()) return;
  OpenTab(RatingType::MyClan);
  for (const auto& object : {_calculatingContent, _targetContent, _joinedTooLateContent}) SetShown(object, false);
  for (const auto& button : {_claimRewardButton, _myClanButton, _myRatingButton}) {
    if (button) SetShown(&button->GetObject(), false);
  }
  if (!Cup()->IsEventActiveLocal()) SetText(_timerText, Trans(Button_Clans_Tournaments::FinishTimerLoc));
  if (Cup()->IsServerCalculatingScores()) {
    SetShown(_calculatingContent, true);
    Controller().Hide();
    return;
  }
  const bool zero = Cup()->IsFinalLocalScoresIsZero();
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  // Compares the current clan with the one the player had when the event started. With a zero
  // final score, the same clan shows the target, while another clan or none shows the message for
  // joining too late. With a score other than zero, both stay hidden.
  const bool sameClan = clan && clan->GroupId == Cup()->PlayerClanAtStartMoment();
  SetShown(_targetContent, sameClan && zero);
  SetShown(_joinedTooLateContent, !sameClan && zero);
  // A claim needs both a final score and an available reward. It shows the claim button and panel
  // and hides the two tab buttons, so the player stays on the clan tab.
  const bool claim = !zero && Cup()->IsLastEventRewardAvailable();
  if (_claimRewardButton) SetShown(&_claimRewardButton->GetObject(), claim);
  if (_claimPanel) {
    SetShown(&_claimPanel->GetObject(), claim);
    if (claim) _claimPanel->Setup(Cup()->GetFinalPlace());
  }
  for (const auto& button : {_myClanButton, _myRatingButton}) {
    if (button) SetShown(&button->GetObject(), !claim);
  }
}

// Hides the panels in a separate first pass, so that a panel shared by two records is not switched
// off again after being opened. _current changes only when a matching record has a panel, and that
// panel's Setup then requests its board.
void Window_Clans_Tournaments_Rating::OpenTab(RatingType type) {
  for (auto& record : _panels) {
    if (record.Panel) record.Panel->GetObject().SetActive(false);
  }
  for (auto& record : _panels) {
    const bool chosen = record.Type == type;
    if (record.ButtonView) record.ButtonView->SetSprite(chosen ? _selectedTab : _defaultTab);
    if (record.TabDescriptionText) record.TabDescriptionText->SetColor(chosen ? _selectedTextColor : _otherTextColor);
    if (!chosen || !record.Panel) continue;
    _current = type;
    record.Panel->GetObject().SetActive(true);
    record.Panel->Setup();
  }
}

void Window_Clans_Tournaments_Rating::OnEnable() {
  EventManager::Subscribe(this, &Window_Clans_Tournaments_Rating::OnTimerChange);
}

void Window_Clans_Tournaments_Rating::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Clans_Tournaments_Rating::OnTimerChange);
}

// Does nothing while a reward can be claimed, so the claim view is not rebuilt on each tick. A
// final score without an available reward refreshes the window, and only an event running locally
// updates the countdown.
void Window_Clans_Tournaments_Rating::OnTimerChange(const ClansTournament_TimerChange& e) {
  if (!Cup() || Cup()->IsLastEventRewardAvailable()) return;
  if (!Cup()->IsFinalLocalScoresIsZero()) return Refresh();
  if (!Cup()->IsEventActiveLocal()) return SetText(_timerText, {});
  SetText(_timerText, e.Timer.PrettyShortWithDays());
  if (!GetObject().IsActiveSelf()) Refresh();
}

// The reward.

void Window_Clans_Tournaments_Reward::RewardBox::Describe(Fields& f) {
  f.Record("RewardBox");
  f("ClosedState", ClosedState);
  f("OpenState", OpenState);
}

void Window_Clans_Tournaments_Reward::Describe(Fields& f) {
  f("Prize", _prize).Required();
  f("CollectButton", _collectButton).Required();
  f("PlaceText", _placeText);
  f("RewardBoxes", _rewardBoxes);
}

// Returns -1 for "no box". Places 1 to 4 map to 0 to 3, so place 4 gives 3, while places 0 and 5
// give -1. Any number of boxes other than four is logged and also gives -1, which keeps the index
// within the list.
int Window_Clans_Tournaments_Reward::BoxIndexForPlace(int place, size_t boxCount) {
  if (boxCount != 4) {
    Log::TraceError(Tag, "Wrong box count");
    return -1;
  }
  return place >= 1 && place <= 4 ? place - 1 : -1;
}

// Reads the reward without applying it; that is left to OnWindowHide. The prize and boxes are set
// up only for a reward that is not empty, but the window and the place text appear either way.
void Window_Clans_Tournaments_Reward::Show() {
  Rebind(_collectButton, {this, [this] { Controller().Hide(); }});
  const auto reward = Cup() ? Cup()->GetUnclaimedRewards() : nullptr;
  if (reward && !reward->IsEmpty()) {
    _prize->TryInit(*reward, 0);
    SetupBoxes(Cup()->GetFinalPlace());
  }
  SetText(_placeText, Controller_Locale::TransFormat(Panel_Clans_Tournaments_Rating_Window_Claim_Reward::YourPlaceLoc,
                                                     Cup() ? Cup()->GetFinalPlace() : 0));
  Controller().Show();
}

void Window_Clans_Tournaments_Reward::SetupBoxes(int place) {
  for (const auto& box : _rewardBoxes) {
    SetShown(box.ClosedState, false);
    SetShown(box.OpenState, false);
  }
  const int index = BoxIndexForPlace(place, _rewardBoxes.size());
  if (index < 0) return;
  // Copied by value because the callback runs after OpenBoxDelay, when a reference to this local
  // would no longer be valid.
  const RewardBox box = _rewardBoxes[index];
  SetShown(box.ClosedState, true);
  // Ends an opening left from an earlier Show; otherwise its callback could open the previous box
  // beside the new one.
  if (_open) _open.Kill();
  _open = TweenSequence(this).AppendInterval(OpenBoxDelay).AppendCallback({this, [box] {
                                                                             SetShown(box.ClosedState, false);
                                                                             SetShown(box.OpenState, true);
                                                                           }});
}

void Window_Clans_Tournaments_Reward::OnEnable() {
  EventManager::Subscribe(this, &Window_Clans_Tournaments_Reward::OnWindowHide);
}

void Window_Clans_Tournaments_Reward::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Clans_Tournaments_Reward::OnWindowHide);
}

// Claiming on hide means that closing the window by other means than the collect button also
// grants the reward. Hide events of other windows are filtered out.
void Window_Clans_Tournaments_Reward::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !Cup()) return;
  // Fetched before ApplyUnclaimedReward, since afterwards the reward may no longer count as
  // unclaimed. The collect helper then gets it only if it holds something.
  const auto reward = Cup()->GetUnclaimedRewards();
  Cup()->ApplyUnclaimedReward();
  if (reward && !reward->IsEmpty()) Helper_Collect::Instance().AddClansTournamentReward(*reward);
}

// Help and the name.

void Window_Clans_Tournaments_Help::Describe(Fields& f) { f("OkButton", _okButton); }

void Window_Clans_Tournaments_Help::Show() {
  Rebind(_okButton, {this, [this] { Controller().Hide(); }});
  Controller().Show();
}

void Window_Clans_Tournament_Login::Describe(Fields& f) {
  f("PremiumFrame", _premiumFrame);
  f("NameText", _nameText).Required();
  f("Avatar", _avatar);
  f("RegenerateButton", _regenerateButton);
  f("OkButton", _okButton);
}

// The premium frame follows the local battle pass, and a missing pass hides it. Without a social
// controller the name text keeps its previous value.
void Window_Clans_Tournament_Login::Show() {
  const auto& pass = Controller_Battle_Pass::Instance();
  SetShown(_premiumFrame, pass && pass->IsPremiumActive());
  const auto& social = Controller_Social::Instance();
  if (social) _nameText->SetText(social->CurrentUser().DisplayName);
  if (_avatar) _avatar->SetupSelf();
  Rebind(_regenerateButton, {this, [this] {
                               Sound::Play(AudioEvent::MenuClick);
                               const auto& social = Controller_Social::Instance();
                               if (!social) return;
                               social->TryUpdateCurrentUserName("");
                               // Reads the name back from the current user after the update, so
                               // the text shows the name actually held, whether or not the update
                               // changed it.
                               _nameText->SetText(social->CurrentUser().DisplayName);
                             }});
  Rebind(_okButton, {this, [this] { Controller().Hide(); }});
  Controller().Show();
}

// The openers.

void MapStarter::OpenClansWindow_Tournament_Start() {
  if (Cup() && Cup()->IsServerCalculatingScores()) {
    if (const auto& starter = Instance()) starter->OpenWindow_Notice(NoticeMessageTypes::tournament_scores_counting);
    return;
  }
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Tournaments_Start>(
      [](Window_Clans_Tournaments_Start& window) { window.Show(); });
}

// The login check comes first, so a player who still needs that window sees it even while scores
// are being counted. Only when neither condition holds does the rating window open or join the
// queue.
void MapStarter::OpenClansWindow_Tournament_Rating() {
  if (Cup() && Cup()->NeedShowWindow_Login()) return OpenWindow_Clans_Tournament_Login();
  if (Cup() && Cup()->IsServerCalculatingScores()) {
    if (const auto& starter = Instance()) starter->OpenWindow_Notice(NoticeMessageTypes::tournament_scores_counting);
    return;
  }
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Tournaments_Rating>(
      [](Window_Clans_Tournaments_Rating& window) { window.Show(); });
}

// The window waits until the clan's details are read; without a clan, or if the read fails, it
// does not open. Being static, this function has no object to pass as the owner of the callbacks.
void MapStarter::OpenClansWindow_Tournament_Reward() {
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (!clan) return;
  Clans()
      ->ReadClanInfo(clan->GroupId)
      .Then([] {
        Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Tournaments_Reward>(
            [](Window_Clans_Tournaments_Reward& window) { window.Show(); });
      })
      .Catch([](const Failure&) {});
}

// The type is captured by value, because a queued window may run the callback after this function
// has returned.
void MapStarter::OpenClansTournamentNotAvailableWindow(ClansTournamentNotAvailableType type) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Tournaments_Not_Available>(
      [type](Window_Clans_Tournaments_Not_Available& window) { window.Show(type); });
}

void MapStarter::OpenWindow_Clans_Tournament_Login() {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Tournament_Login>(
      [](Window_Clans_Tournament_Login& window) { window.Show(); });
}
