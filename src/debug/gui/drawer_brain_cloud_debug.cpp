/*
 * Draws two scroll views one above the other: the social controller's friends with their ids, then
 * the login state of the cloud connectors. Draw fetches the three controllers afresh in each pass
 * and leaves out or blanks what a missing one would supply. The text lines are debug buttons whose
 * presses are ignored; only ForceUpdate acts.
 */
#include "debug/gui/drawer_brain_cloud_debug.h"

#include <algorithm>

#include "backend/braincloud/braincloud_connectors.h"
#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"

namespace {

constexpr size_t NameLength = 20;

std::string YesNo(bool value) { return value ? "True" : "False"; }
void Info(const std::string& text) { Styles_Debug_GUI::DebugGUIButton(text); }

}  // namespace

// Counted in characters, so that a name in another script is never cut inside one.
std::string Drawer_Brain_Cloud_Debug::ShortName(const std::string& name) {
  // A name of 20 characters stays whole; one of 21 becomes its first 20 and the dots, 23 in all.
  return Strings::CountCodePoints(name) > NameLength ? std::string(Strings::Left(name, NameLength)) + "..." : name;
}

void Drawer_Brain_Cloud_Debug::Draw() {
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  const std::vector<UserInfo> friends = social ? social->UserFriends() : std::vector<UserInfo>();
  Gui::BeginVertical();
  Info("Ready friends:");
  // Up to four lines show at once; the rest scroll.
  const float lines = static_cast<float>(std::min<size_t>(friends.size(), 4));
  // Six friends give lines = 4, two give 2.
  _friendScrollPos = Gui::BeginScrollView(_friendScrollPos, Styles_Debug_GUI::RelativeSize(lines) + 1);
  {
    for (const UserInfo& user : friends) {
      // Without shared state the quotes stay empty, but the friend is still listed.
      Info(ShortName(user.DisplayName) + ", " + user.RaveId + " BrainCloudID: '" +
           (shared ? shared->GetBrainCloudIdFromRaveId(user.RaveId) : std::string()) + "'");
    }
  }
  Gui::EndScrollView();
  // The button comes first in the test, so it is drawn even when there is no shared state to
  // update.
  if (Styles_Debug_GUI::DebugGUIButton("ForceUpdate") && shared) shared->ForceUpdate();
  Gui::EndVertical();

  _userInfoScrollPosition = Gui::BeginScrollView(_userInfoScrollPosition);
  const Ref<Controller_Brain_Cloud>& brainCloud = Controller_Brain_Cloud::Instance();
  // Both are dereferenced below; if either is missing, the scroll view is still opened and closed,
  // just empty.
  if (brainCloud && social) {
    CrossCloudConnector& connector = brainCloud->Connector();
    // Either connector may be null, which reads as False like one that isn't connected.
    const auto connected = [](const Ref<ICloudConnector>& one) { return one && one->IsConnected(); };
    const auto holdsUser = [](const Ref<ICloudConnector>& one) { return one && one->UserInfo().has_value(); };
    Info(connector.IsLoggedIn(true) ? "Authenticated" : "Anonymous user");
    Info("Social: CurrentUser.DisplayName: " + social->CurrentUser().DisplayName);
    Info(Format("Social: IsLoggedInAsGuest: {0}", YesNo(social->IsLoggedInAsGuest())));
    Info(Format("Social: IsLoggedInAsUser: {0}", YesNo(social->IsLoggedInAsUser())));
    Info("Local user name: " + social->LocalDisplayName());
    Info("Brain cloud ID: " + connector.UserId());
    Info(Format("AnonymousConnector.IsConnected: {0}", YesNo(connected(connector.AnonymousConnector))));
    Info(Format("AuthorizedConnector.IsConnected: {0}", YesNo(connected(connector.AuthorizedConnector))));
    Info(Format("AnonymousConnector. Contains user info: {0}", YesNo(holdsUser(connector.AnonymousConnector))));
    Info(Format("AuthorizedConnector. Contains user info: {0}", YesNo(holdsUser(connector.AuthorizedConnector))));
  }
  Gui::EndScrollView();
}

namespace {

// Each call of the maker builds a new drawer, so scroll positions aren't carried over from an
// earlier one.
const DebugPanelMaker BrainCloudPanel{EDebugGUIModes::Braincloud, []() -> std::unique_ptr<IDebugDrawable> {
                                        return std::make_unique<Drawer_Brain_Cloud_Debug>();
                                      }};

}  // namespace
