#pragma once

#include <string>

#include "base/geometry.h"
#include "base/object.h"
#include "base/ordered_map.h"
#include "debug/gui/i_debug_drawable.h"

class Controller_Friend_State;
class Controller_Shared_State;
class Controller_Social;
class SubLevelId;

/// The player's friends as the cooking side knows them: last activity, progress and back-end id of each.
class Drawer_Friends_Debug final : public IDebugDrawable {
 public:
  Drawer_Friends_Debug(Ref<Controller_Social> social, Ref<Controller_Shared_State> sharedState,
                       Ref<Controller_Friend_State> friendState);

  void Draw() override;
  /// One friend's line.
  std::string Line(const OrderedMap<std::string, SubLevelId>& totalProgress, const std::string& displayName,
                   const std::string& raveId) const;

 private:
  Vector2 _scrollPosition;
  Ref<Controller_Social> _socialController;
  Ref<Controller_Shared_State> _sharedController_State;
  Ref<Controller_Friend_State> _friendController_State;
};
