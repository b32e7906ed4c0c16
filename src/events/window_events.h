#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "base/object.h"
#include "ids/notice_message_types.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"
#include "ids/reward_type.h"
#include "ids/window_state.h"

class Controller_Window;

/// A window entered a state; fired after that state's own event.
struct Window_StateChange {
  Ref<Controller_Window> Window;
  WindowState State{};
  bool Force = false;  ///< Set only when a forced show makes the window appear.
};

/// A window starts its opening animation.
struct Window_Appear {
  Ref<Controller_Window> Window;
};

/// A window is fully open, also after waking from suspension.
struct Window_Show {
  Ref<Controller_Window> Window;
};

/// A window starts its closing animation.
struct Window_Disapper {
  Ref<Controller_Window> Window;
};

/// A window is closed and about to be cached or destroyed.
struct Window_Hide {
  Ref<Controller_Window> Window;
};

/// Another window is on top of the stack; not fired when the stack empties.
struct Window_TopWindowChange {
  Ref<Controller_Window> Window;
};

/// A window of this component class was queued behind the open ones.
struct Window_WindowEnqueued {
  std::type_index Type = typeid(void);
};

/// A callback was queued behind the open windows.
struct Window_ActionEnqueued {};

/// The collect window started to present a reward.
struct Window_Collect_RewardDropped {
  std::optional<RewardInfo> Info;
  RewardType Type{};
};

/// A notice window acted on the player's answer.
struct Window_Notice_Action {
  NoticeMessageTypes Type{};
  bool Confirm = false;
};

/// The recommended-upgrade window was opened from a level-start window.
struct Window_Recommendation_Upgrade_Open {
  std::string UgradeName;
  ::RegionId RegionId;
  bool LastWindow = false;
};

/// A closing button of the event-end window was pressed.
struct Window_Event_End_Hide {
  bool EventWin = false;
  bool WithSharing = false;
};

/// The lobby scene is about to load, so popups that outlive scenes must go.
struct DestroyViewPopup {};

/// The screenshot window needs a fresh picture of the room before this delivery ends.
struct EventScreen_WindowOpen {};

/// The lives-request tab was selected while its tutorial is pending.
struct LivesTabOpen {};

/// A list of achievements was opened.
struct AchievementWindow_Open {};
