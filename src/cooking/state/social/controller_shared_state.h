#pragma once

#include <memory>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/avatar_id.h"
#include "cooking/state/model/sub_level_id.h"

NAMED_ENUM(PlayerKind, Unknown, Friend, External);

/// Another player's public record, as the cache keeps it.
struct Data_Player_Shared_State {
  std::string RaveId;
  std::string BrainCloudId;
  std::string DisplayName;
  PlayerKind Kind = PlayerKind::Unknown;
  DateTime LastUpdate = DateTime::MinValue();
  DateTime LastActivity = DateTime::MinValue();
  SubLevelId Progress;
  AvatarId Avatar;
  bool BattlePassPremium = false;
};

/// The players' public records, which tell one id of a player from the other.
class Controller_Shared_State final : public Controller_Unbuilt<Controller_Shared_State> {
 public:
  using Controller_Unbuilt::Controller_Unbuilt;

  std::shared_ptr<Data_Player_Shared_State> TryGetSharedStateForRaveId(const std::string& raveId) const;
  std::shared_ptr<Data_Player_Shared_State> TryGetSharedStateForBrainCloudId(const std::string& brainCloudId) const;
};
