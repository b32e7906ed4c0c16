/*
 * Lists the player's friends as one button per friend, used only for its text. Draw fetches the
 * friends and the progress of all of them once per pass, and Line joins in the activity and the
 * back-end id by looking each friend up under the Rave id. Each of the three controllers may be
 * absent, which leaves gaps in the text or an empty list instead of stopping the menu.
 */
#include "debug/gui/drawer_friends_debug.h"

#include "base/format.h"
#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "ids/sub_level_id.h"

Drawer_Friends_Debug::Drawer_Friends_Debug(Ref<Controller_Social> social, Ref<Controller_Shared_State> sharedState,
                                           Ref<Controller_Friend_State> friendState)
    : _socialController(std::move(social)),
      _sharedController_State(std::move(sharedState)),
      _friendController_State(std::move(friendState)) {}

// The progress map comes from the caller, so it is fetched once for the whole list and not once
// per friend. An unknown activity or progress shows as "?", while a missing shared state leaves
// the back-end id as empty quotes.
std::string Drawer_Friends_Debug::Line(const OrderedMap<std::string, SubLevelId>& totalProgress,
                                       const std::string& displayName, const std::string& raveId) const {
  DateTime activity;
  // Without the controller the search is not made, and the activity is printed only when the
  // search succeeded.
  const bool known = _friendController_State && _friendController_State->TryFindActivity(raveId, activity);
  const SubLevelId* progress = totalProgress.Find(raveId);
  const std::string brainCloudId =
      _sharedController_State ? _sharedController_State->GetBrainCloudIdFromRaveId(raveId) : std::string();
  return "'" + displayName + "', activity: " + (known ? activity.ToString("MM/dd/yyyy HH:mm:ss") : "?") +
         ", progress: " + (progress ? progress->ToString() : "?") + ", \n(raveId: '" + raveId + "', brainCloudId: '" +
         brainCloudId + "')";
}

void Drawer_Friends_Debug::Draw() {
  _scrollPosition = Gui::BeginScrollView(_scrollPosition);
  // The view closes whatever a line throws, so that the menu's layout survives a half-loaded state.
  try {
    if (_socialController) {
      const std::vector<UserInfo> friends = _socialController->UserFriends();
      Styles_Debug_GUI::DebugGUIButton(Format("Friends: {0}", friends.size()));
      // An empty map stands in for a missing controller, so each Find misses and the lines still
      // appear.
      const OrderedMap<std::string, SubLevelId> progress = _friendController_State
                                                               ? _friendController_State->FindTotalProgress()
                                                               : OrderedMap<std::string, SubLevelId>();
      for (const UserInfo& user : friends)
        Styles_Debug_GUI::DebugGUIButton(Line(progress, user.DisplayName, user.RaveId));
    }
  } catch (...) {
    // Runs only when something was thrown; the close after the try block serves the normal path,
    // so the view is closed once either way.
    Gui::EndScrollView();
    throw;
  }
  Gui::EndScrollView();
}

namespace {

const DebugPanelMaker FriendsPanel{EDebugGUIModes::Friends, []() -> std::unique_ptr<IDebugDrawable> {
                                     return std::make_unique<Drawer_Friends_Debug>(Controller_Social::Instance(),
                                                                                   Controller_Shared_State::Instance(),
                                                                                   Controller_Friend_State::Instance());
                                   }};

}  // namespace
