/*
 * Draws the clan event panel in immediate mode: each pass rereads the controller, lays the rows
 * out again and acts on a press at once. A mode kept between passes picks the summary, the
 * individual board or the event data, and changes only through SetMode, which is also where clan
 * data is asked for. Rows that merely state a fact are buttons too, with the result of the press
 * ignored. The static maker at the end ties the panel to its menu mode.
 */
#include "debug/gui/drawer_clans_tournaments_debug.h"

#include "base/format.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"

namespace {

std::string YesNo(bool value) { return value ? "True" : "False"; }
bool Press(const std::string& text) { return Styles_Debug_GUI::DebugGUIButton(text); }

}  // namespace

void Drawer_Clans_Tournaments_Debug::SetMode(Mode mode) {
  // The player's clans and their event data are asked for once, on the way in, not in every pass that shows them.
  if (mode == Mode::CurrentEventInfo && _mode != mode) {
    if (const Ref<Controller_Clans>& clans = Controller_Clans::Instance()) {
      // The id is taken before the list is requested, so the read goes to the clan known at this
      // moment. With an empty id only the list is requested.
      const std::string current = clans->CurrentPlayerClanId();
      clans->RequestPlayerClans(false);
      if (!current.empty()) clans->ReadClanInfo(current);
    }
  }
  // The mode is stored even when there was no clans controller to ask, so a new request needs
  // leaving the event screen and entering it again.
  _mode = mode;
}

void Drawer_Clans_Tournaments_Debug::Draw() {
  // Returning before BeginScrollView keeps the begin and end calls paired.
  if (!_owner) return;
  Controller_Clans_Tournaments& tournaments = *_owner;
  _scrollPosition = Gui::BeginScrollView(_scrollPosition);
  Press(Format("IsEventActiveLocal: {0}", YesNo(tournaments.IsEventActiveLocal())));
  Press(Format("IsEventActiveInCloud: {0}", YesNo(tournaments.IsEventActiveInCloud())));
  if (Press("Post 1 score to competitive clans event")) {
    // The board is requested from the continuation of the post rather than beside it, so that it
    // can include the new score.
    tournaments.PostCompetitiveScore(1).Then(_owner.Get(), [this] {
      if (_owner) _owner->RequestClanLeaderboard(true);
    });
  }
  if (Press(Format("Ignore missing or wrong clan: {0}", YesNo(tournaments.IgnoreWrongClanOrMissedEvent))))
    tournaments.IgnoreWrongClanOrMissedEvent = !tournaments.IgnoreWrongClanOrMissedEvent;
  const Ref<Controller_Clans>& clans = Controller_Clans::Instance();
  if (tournaments.IsEventActiveInCloud() || !clans || !clans->IsAvailable()) {
    switch (_mode) {
      case Mode::IndividualLeaderBoard:
        if (Press("Show summary")) SetMode(Mode::Summary);
        // Both boards have to be cached before a row appears; until then this page has only its
        // way back.
        if (tournaments.GetCachedClanLeaderboard()) {
          if (const Dto::PlayerLeaderboard* players = tournaments.GetCachedPlayerLeaderboard()) {
            Press(Format("Individual leaderboard (count: {0}):", players->leaderboard.size()));
            for (const Dto::PlayerLeaderboardScore& entry : players->leaderboard) {
              Press(Format("index: {0} rank: {1} ", entry.index, entry.rank) +
                    Format("name: {0} score: {1}", entry.playerId, entry.score));
            }
          }
        }
        break;
      case Mode::CurrentEventInfo:
        if (Press("Show summary")) SetMode(Mode::Summary);
        DrawEventInfo();
        break;
      default:
        Press(Format("Active {0}", YesNo(tournaments.IsEventActiveInCloud())));
        if (Press("Show individual leaderboard")) SetMode(Mode::IndividualLeaderBoard);
        if (Press("Show cloud event info")) SetMode(Mode::CurrentEventInfo);
        break;
    }
  }
  Gui::EndScrollView();
}

// Dereferences the owner without a test, relying on Draw having returned already when there is
// none.
void Drawer_Clans_Tournaments_Debug::DrawEventInfo() {
  // Without a clan, or a clan whose data has not come, there is nothing to show yet.
  const Dto::StandardEventMetadata* events = _owner->TryGetCurrentEventCloudData();
  if (!events) {
    Press("No clan event data");
    return;
  }
  for (const auto& [key, event] : events->events) {
    // Events in another status are skipped, while the league below the loop is shown even if no
    // event has started.
    if (event.status != Dto::GroupEventStatus::Started) continue;
    Press(key);
    Press(Format("Group leaderboard. Id: {0}, ver: {1}", event.group_leaderboard, event.group_leaderboard_version));
    Press(Format("Player leaderboard. Ver: {0}", event.player_leaderboard_version));
    Press(Format("Place: {0}", event.place));
  }
  Press(Format("League: {0}", events->league));
}

namespace {

const DebugPanelMaker ClansTournamentsPanel{
    EDebugGUIModes::ClansTournaments, []() -> std::unique_ptr<IDebugDrawable> {
      // The controller is looked up when the lambda runs, not when this static is initialised.
      return std::make_unique<Drawer_Clans_Tournaments_Debug>(Controller_Clans_Tournaments::Instance());
    }};

}  // namespace
