// The map starter's ways into the clans' windows, and the clans' place on a town's map bar.

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/clans/clan_chat.h"
#include "cooking/ui/clans/clan_rating.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/map/scroll_city_map_ui.h"

using ClanViews::Clans;

namespace {

// Visibility is handed over as a function, so it is not read while this constant is constructed,
// at static initialisation.
const CityMapIconEntry ClansIcon{UIIconType::Clans, [] { return Button_Clans::IsShown(); }};

}  // namespace

// Chooses between the start window and the chat: a player below the required level or without a
// clan gets the start window, a member gets the chat. A missing or unavailable controller opens
// nothing.
void MapStarter::OpenRelevantClansWindow() {
  // Offline or before the server's time is known, no clan window could show anything true.
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  if (!download || !download->IsConnected() || !time || !time->IsAvailable()) return;
  Controller_Clans* clans = Clans();
  if (!clans || !clans->IsAvailable()) return;
  if (!clans->IsFeatureAvailableByLevel()) return OpenWindow_Clans_Start();
  // The current clan is looked up only once the request has answered, so the choice rests on its
  // result. The inner read is not returned to the outer chain, which is why it has a Catch of its
  // own; if either request fails, no window opens.
  clans->RequestPlayerClans(true)
      .Then([] {
        const auto clan = Clans()->GetCurrentPlayerClan();
        if (!clan) return OpenWindow_Clans_Start();
        Clans()->ReadClanInfo(clan->GroupId).Then([] { OpenWindow_Clans_Chat(false); }).Catch([](const Failure&) {});
      })
      .Catch([](const Failure&) {});
}

void MapStarter::OpenWindow_Clans_Start() {
  // A member has no use for the start window, so the call does nothing. Without a clans controller
  // the window is still shown.
  if (Clans() && Clans()->IsPlayerJoinedAnyClan()) return;
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Start>(
      [](Window_Clans_Start& window) { window.Show(); });
}

void MapStarter::OpenWindow_Clans_Create() {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Create>(
      [](Window_Clans_Create& window) { window.Show(); });
}

void MapStarter::OpenWindow_Clans_Join(WindowType previous) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Join>(
      [previous](Window_Clans_Join& window) { window.Show(previous); });
}

// The lambda holds its own shared pointer, which keeps the record alive until the window is set
// up.
void MapStarter::OpenWindow_Clans_Info(const std::shared_ptr<Data_Cooking_Group>& clan, WindowType previous) {
  // Over the list or the chat it came from.
  Manager_Window::Instance().ShowWindow<Window_Clans_Info>(
      [clan, previous](Window_Clans_Info& window) { window.Show(clan, previous); });
}

// The record passed in supplies only the group id. The clan is read again and the window shows
// that answer, so the member list does not come from a record the caller may have held for long; a
// failed read opens nothing.
void MapStarter::OpenWindow_Clans_Members(const std::shared_ptr<Data_Cooking_Group>& clan) {
  if (!clan || !Clans()) return;
  Clans()
      ->ReadClanInfo(clan->GroupId)
      .Then([](const std::shared_ptr<Data_Cooking_Group>& fresh) {
        Manager_Window::Instance().ShowWindow<Window_Clans_Members>(
            [fresh](Window_Clans_Members& window) { window.Show(fresh); });
      })
      .Catch([](const Failure&) {});
}

void MapStarter::OpenWindow_Clans_Rating(WindowType previous) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Rating>(
      [previous](Window_Clans_Rating& window) { window.Show(previous); });
}

// The flag is captured by value because the window may be queued, and the lambda then runs after
// this call has returned.
void MapStarter::OpenWindow_Clans_Chat(bool justJoined) {
  Manager_Window::Instance().ShowOrEnqueueSingleWindow<Window_Clans_Chat>(
      [justJoined](Window_Clans_Chat& window) { window.Show(justJoined); });
}
