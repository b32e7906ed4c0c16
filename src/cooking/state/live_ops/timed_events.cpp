/*
 * Answers the questions that timed events share about the server's clock and the player's
 * progress, and loads their configs. Each answer is read anew from the controllers and nothing is
 * kept here, so the functions can be called before those controllers exist and then give a
 * cautious result.
 */
#include "cooking/state/live_ops/timed_events.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/advent_calendar_config.h"
#include "cooking/state/config/battle_pass_config.h"
#include "cooking/state/config/charity_event_config.h"
#include "cooking/state/config/chef_card_config.h"
#include "cooking/state/config/chests_config.h"
#include "cooking/state/config/happy_chef_config.h"
#include "cooking/state/config/marathon_config.h"
#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

namespace TimedEvents {

bool IsTimeAvailable() { return Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable(); }

// This is not the opposite of IsTimeAvailable: a time service that has yet to answer may be
// neither. With no Controller_Time at all, the time counts as unavailable.
bool IsTimeUnavailable() { return !Controller_Time::Instance() || Controller_Time::Instance()->IsUnavailable(); }

DateTime Now() { return Controller_Time::Instance() ? Controller_Time::Instance()->InterpolatedTime() : DateTime(); }

bool IsUnlocked(const LevelId& unlockLevel) {
  const auto& progress = Controller_Progress::Instance();
  // Levels are compared by their global index, and without a progress controller everything counts
  // as locked.
  return progress && progress->UnlockedMaxLevelId().GlobalIndex() >= unlockLevel.GlobalIndex();
}

template <class Config>
std::shared_ptr<const Config> LoadConfig(int tag, std::string_view error, bool* isOutdated) {
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  // Starts as true, so that a caller with no loader yet is told to expect a newer config.
  bool outdated = true;
  std::shared_ptr<const Config> config;
  if (loader) config = loader->GetOutdatable<Config>(Controller_Testing::GetReplacedConfigVariant<Config>(), outdated);
  if (isOutdated) *isOutdated = outdated;
  if (!config) Log::TraceError(tag, error);
  return config;
}

// The template's body is in this file alone, so a config type used elsewhere needs its own line
// here or the program will not link.
template std::shared_ptr<const MarathonConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const HappyChefConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const CharityEventConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const AdventCalendarConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const BattlePassConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const ChefCardConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const ChestsConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const TournamentsConfig> LoadConfig(int, std::string_view, bool*);
template std::shared_ptr<const ClansTournamentsConfig> LoadConfig(int, std::string_view, bool*);

}  // namespace TimedEvents
