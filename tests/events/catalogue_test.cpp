// Includes the whole catalogue, so that two events of one name cannot get past the build.

#include <gtest/gtest.h>

#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/ui/windows/window_type.h"
#include "events/achievement_events.h"
#include "events/advert_events.h"
#include "events/app_events.h"
#include "events/avatar_events.h"
#include "events/backend_events.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/booster_events.h"
#include "events/building_events.h"
#include "events/charity_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/clan_events.h"
#include "events/custom_content_events.h"
#include "events/extra_map_events.h"
#include "events/happy_chef_events.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/level_events.h"
#include "events/lives_events.h"
#include "events/lobby_events.h"
#include "events/login_reward_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "events/message_events.h"
#include "events/offer_events.h"
#include "events/progress_events.h"
#include "events/purchase_events.h"
#include "events/scene_events.h"
#include "events/social_events.h"
#include "events/task_events.h"
#include "events/tournament_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/delivery/loading_events.h"

// Saves, statistics and content hold these numbers, so a member slipped into the middle of a list would corrupt them.
TEST(EventCatalogue, LongEnumerationsKeepTheirNumbers) {
  // Checks a member's number, then that its name parses back to the same member. Where members are
  // numbered by counting on, one check also covers those before it: a window added ahead of
  // Window_Languages would push it from 36 to 37. One added behind the last member checked goes
  // unnoticed.
  const auto expect = [](auto value, int number) {
    EXPECT_EQ(static_cast<int>(value), number) << EnumName(value);
    EXPECT_EQ(ParseEnum<decltype(value)>(EnumName(value)), value);
  };
  expect(WindowType::Window_Languages, 36);
  expect(WindowType::StarterPackWindow, 38);
  expect(WindowType::ClansWindow_Login, 126);
  expect(NoticeMessageTypes::message_buildermeta_screen_save_no_permission, 49);
  // Several members of one list narrow down a change: if Map still holds and Kitchen does not, the
  // list was altered between 130 and 166.
  expect(SceneTypes::Map, 130);
  expect(SceneTypes::Kitchen, 166);
  expect(SceneTypes::Upgrades, 311);
  expect(SceneTypes::Upgrades_Singapore_2, 417);
  expect(LoadingTypes::ExtraMap_FoodCourt, 37);
  expect(NetBundleTags::on_demand, 85);
  expect(RewardType::ClansTournament, 22);
  expect(BoosterName::Inf_NotOvercook, 12);
  // Two separate enumerations share this type name and member name, and each has its own number
  // for it. A value of one must not be cast to the other.
  expect(BattlePass::ScoringEventType::FinishLinearLevelTier3, 48);
  expect(Chests::ScoringEventType::FinishLinearLevelTier3, 36);
}
