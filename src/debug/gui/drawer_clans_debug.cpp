/*
 * Draws one clans page per pass, picked by _mode, and lets presses call the clans controller
 * straight away. The lists are drawn from the controller's cached clans, so a request shows its
 * result only in a pass that finds it there. Summary leads to the lists, a list line to the
 * details through _selectedGroupId, and the details to the chat; Back steps towards Summary. Chat
 * messages come in by two ways, the history callback and the NewChatMessage event, and both append
 * to _chatMessages.
 */
#include "debug/gui/drawer_clans_debug.h"

#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/social/clans/clan_records.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_shared_state.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "events/backend_events.h"
#include "framework/events/event_manager.h"

namespace {

constexpr int PageSize = 10;

std::string YesNo(bool value) { return value ? "True" : "False"; }
bool Press(const std::string& text) { return Styles_Debug_GUI::DebugGUIButton(text); }

struct Search {
  Drawer_Clans_Debug::Mode Mode;
  const char* Name;
  /// Null for none, empty for the player's own country.
  const char* Country;
};

// One row for each mode that is a search. DrawSearch picks the row by mode, so a new search mode
// needs a row here or it draws nothing.
constexpr Search Searches[] = {{Drawer_Clans_Debug::Mode::GlobalAvailableClans, "", nullptr},
                               {Drawer_Clans_Debug::Mode::PlayerAvailableClans, "", ""},
                               {Drawer_Clans_Debug::Mode::UsAvailableClans, "", "US"},
                               {Drawer_Clans_Debug::Mode::TestAvailableClans, "test_", nullptr}};

}  // namespace

Drawer_Clans_Debug::Drawer_Clans_Debug(Ref<Controller_Clans> owner) : _owner(std::move(owner)) {
  const Ref<Controller_City>& city = Controller_City::Instance();
  const LevelInfo* last = city ? city->GetLastLevelInCity("NewYork") : nullptr;
  _minLevel = last ? last->Id : LevelId::Empty();
  // Passes this, so the destructor has to undo it with the same pair before the drawer goes.
  EventManager::Subscribe(this, &Drawer_Clans_Debug::OnNewChatMessage);
}

Drawer_Clans_Debug::~Drawer_Clans_Debug() { EventManager::Unsubscribe(this, &Drawer_Clans_Debug::OnNewChatMessage); }

void Drawer_Clans_Debug::OnNewChatMessage(const NewChatMessage& e) {
  // Null messages stop here, because DrawChat dereferences every entry without a test.
  if (e.Message) _chatMessages.push_back(e.Message);
}

void Drawer_Clans_Debug::Draw() {
  if (!_owner) return;
  _scrollPosition = Gui::BeginScrollView(_scrollPosition);
  switch (_mode) {
    case Mode::Summary: DrawSummary(); break;
    case Mode::ClanDetails: DrawDetails(); break;
    case Mode::ClanChat: DrawChat(); break;
    case Mode::PlayerClans: DrawPlayerClans(true); break;
    case Mode::Leaderboard:
      if (Press("Back")) _mode = Mode::Summary;
      break;
    default: DrawSearch(_mode, true); break;
  }
  Gui::EndScrollView();
}

void Drawer_Clans_Debug::DrawSummary() {
  Controller_Clans& clans = *_owner;
  // Buttons serve as text lines here and in the details; where the result of Press is unused, a
  // press does nothing.
  Press(Format("Is available? {0}", YesNo(clans.IsAvailable())));
  if (!clans.IsAvailable()) return;
  Press("Country code: '" + clans.CountryCode().value_or("") + "'");
  if (Press(Format("Create new open clan ({0})", _minLevel.ToString())))
    clans.CreateClan("test_clan", true, _minLevel, "", "");
  if (Press(Format("Create new closed clan ({0})", _minLevel.ToString())))
    clans.CreateClan("test_clan", false, _minLevel, "", "");
  DrawPlayerClans(false);
  for (const Search& search : Searches) DrawSearch(search.Mode, false);
  if (Press("Leaderboards")) _mode = Mode::Leaderboard;
  if (Press("Reset cached clans")) clans.ResetCachedClans();
  if (Press("Open clans UI") && MapStarter::Instance()) MapStarter::OpenRelevantClansWindow();
}

void Drawer_Clans_Debug::DrawPlayerClans(bool withList) {
  const std::vector<Controller_Clans::Clan> cached = _owner->GetCachedPlayerClans();
  if (Press(Format("Player clans (found: {0})", cached.size()))) {
    _owner->RequestPlayerClans(false);
    _mode = Mode::PlayerClans;
  }
  if (!withList) return;
  for (const Controller_Clans::Clan& clan : cached) {
    if (clan) DrawClanLine(clan->GroupId, clan->Name, clan->IsOpenGroup, clan->MemberCount);
  }
  if (Press("Back")) _mode = Mode::Summary;
}

void Drawer_Clans_Debug::DrawSearch(Mode mode, bool withList) {
  const Search* search = nullptr;
  for (const Search& one : Searches) {
    if (one.Mode == mode) search = &one;
  }
  if (!search) return;
  // Three cases: null gives an empty filter, "" gives the player's own code or empty if there is
  // none, and "US" is used as it is.
  const std::string country = !search->Country           ? std::string()
                              : *search->Country == '\0' ? _owner->CountryCode().value_or("")
                                                         : std::string(search->Country);
  // The count is of the unfiltered open state, while the press asks for open clans only.
  const std::vector<Controller_Clans::Clan> cached =
      _owner->GetCachedAvailableClans(search->Name, country, std::nullopt, 1, PageSize, false);
  if (Press(Format("{0} clans for name '{1}' and country '{2}' (found: {3})", PageSize, search->Name, country,
                   cached.size()))) {
    _owner->RequestAvailableClans(search->Name, country, true, 1, PageSize, false);
    _mode = mode;
  }
  if (!withList) return;
  for (const Controller_Clans::Clan& clan : cached) {
    if (clan) DrawClanLine(clan->GroupId, clan->Name, clan->IsOpenGroup, clan->MemberCount);
  }
  if (Press("Back")) _mode = Mode::Summary;
}

void Drawer_Clans_Debug::DrawClanLine(const std::string& groupId, const std::string& name, bool isOpen, int members) {
  if (Press(Format("{0}: {1}, isOpen? {2}, members: {3}", groupId, name, YesNo(isOpen), members))) {
    _selectedGroupId = groupId;
    _mode = Mode::ClanDetails;
  }
}

std::string Drawer_Clans_Debug::UserText(const std::string& profileId) const {
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  if (!shared) return "state not found";
  if (const auto state = shared->TryGetSharedStateForBrainCloudId(profileId)) {
    return Format("name: '{0}', avatar: {1}, progress: {2}", state->DisplayName, state->Avatar.ToString(),
                  state->Progress.ToString());
  }
  // Asked for again in each pass until the state is there; the caller shows the fallback text
  // meanwhile.
  shared->RequireExternalState(profileId);
  return "state not found";
}

void Drawer_Clans_Debug::DrawDetails() {
  Controller_Clans& clans = *_owner;
  const Controller_Clans::Clan clan = clans.TryGetCachedClan(_selectedGroupId);
  // A clan no longer in the cache sends the panel back to Summary; clearing the id keeps the stale
  // choice from staying behind.
  if (!clan) {
    _mode = Mode::Summary;
    _selectedGroupId.clear();
    return;
  }
  const std::string id = clan->GroupId;
  // No summary counts as global index 0, which is also where Increase min level then starts from.
  const int minLevel = clan->SummaryData ? clan->SummaryData->minLevel : 0;
  Press("id: " + id);
  Press("name: " + clan->Name);
  Press(Format("isOpen? {0}", YesNo(clan->IsOpenGroup)));
  Press(Format("minLevel: {0}", LevelId::FromGlobalIndex(minLevel).ToString()));
  Press(Format("members: {0}", clan->MemberCount));
  Press(Format("requesting pending members: {0}", clan->RequestingPendingMemberCount));
  const bool owned = clans.IsPlayerOwnClan(id);
  if (owned) {
    for (const auto& [profileId, member] : clan->PendingMembers) {
      if (Press("Pending member: '" + profileId + "' (click to accept)\n" + UserText(profileId)))
        clans.RespondToClanJoinRequest(id, profileId, true);
    }
  }
  for (const auto& [profileId, member] : clan->Members) {
    const bool pressed = Press("Member (" + member.role + "): '" + profileId + "' " +
                               (owned ? "(click to remove)" : "") + "\n" + UserText(profileId));
    // The line is drawn for everyone as text, so the press alone isn't enough: only the owner's
    // removes the member.
    if (pressed && owned) clans.RemoveClanMember(id, profileId);
  }
  const bool joined = clans.IsPlayerJoinClan(id);
  // Press comes last, so the button is drawn only for a clan that can be joined and isn't joined
  // yet.
  if (clans.CanJoinClan(id) && !joined && Press("Join")) clans.JoinClan(id);
  if (joined) {
    if (Press("Open chat")) {
      // Cleared before connecting, so that messages of a chat opened earlier don't mix with this
      // history.
      _chatMessages.clear();
      clans.ConnectToClanChatChannel(id).Then(
          [this, alive = std::weak_ptr<bool>(_alive)](const std::vector<Dto::ChannelMessage>& messages) {
            // The callback holds a plain this, so it must test the weak pointer before touching a
            // member: once the drawer is destroyed, _alive is gone and lock returns null.
            if (!alive.lock()) return;
            for (const Dto::ChannelMessage& message : messages)
              _chatMessages.push_back(std::make_shared<Dto::ChannelMessage>(message));
          });
      _mode = Mode::ClanChat;
    }
    if (Press("Leave")) clans.LeaveClan(id);
  }
  if (owned) {
    if (Press("Increase min level")) {
      const Ref<Controller_City>& city = Controller_City::Instance();
      const LevelInfo* next = city ? city->GetNextLevel(LevelId::FromGlobalIndex(minLevel), true, true) : nullptr;
      // With no next level to be had, the clan keeps its minimum.
      if (next) clans.UpdateGroupSummary(id, next->Id.GlobalIndex(), "", "", false);
    }
    if (Press("Delete")) {
      clans.DeleteClan(id);
      _mode = Mode::Summary;
    }
    if (Press(std::string("Make ") + (clan->IsOpenGroup ? "closed" : "open")))
      clans.SetClanOpen(id, !clan->IsOpenGroup, false);
  }
  if (Press("Read full info")) clans.ReadClanInfo(id);
  if (Press("Back")) _mode = Mode::Summary;
}

void Drawer_Clans_Debug::DrawChat() {
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  for (const std::shared_ptr<Dto::ChannelMessage>& message : _chatMessages) {
    const auto state = shared ? shared->TryGetSharedStateForBrainCloudId(message->from.id) : nullptr;
    // As in UserText, a sender whose state is unknown is asked for, and the line reads "?" until
    // it is there.
    if (!state && shared) shared->RequireExternalState(message->from.id);
    Press((state ? state->DisplayName : "?") + ": " + (message->content ? message->content->text : std::string()));
  }
  if (Press("Send message")) {
    // The text of a fresh GUID, so that each test message can be told apart.
    std::string guid = Format("{0:x16}{1:x16}", Random::NextBits(), Random::NextBits());
    // From the back to the front, so that a dash put in doesn't shift the places still to come.
    // The 32 hex digits end up as 8-4-4-4-12, 36 characters with the dashes.
    for (const size_t position : {20, 16, 12, 8}) guid.insert(position, "-");
    _owner->SendClanChannelMessage(_selectedGroupId, guid, Content_MessageType::Message, {});
  }
  if (Press("Back")) {
    // The messages stay in _chatMessages; Open chat clears them when it is next pressed.
    _owner->DisconnectFromClanChatChannel(_selectedGroupId);
    _mode = Mode::ClanDetails;
  }
}

namespace {

// The controller is fetched when the panel is made, not at program start. If it is null then, Draw
// returns at once for as long as this drawer lives.
const DebugPanelMaker ClansPanel{EDebugGUIModes::Clans, []() -> std::unique_ptr<IDebugDrawable> {
                                   return std::make_unique<Drawer_Clans_Debug>(Controller_Clans::Instance());
                                 }};

}  // namespace
