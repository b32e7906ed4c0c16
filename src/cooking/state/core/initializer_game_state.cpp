/*
 * Keeps the fixed table of controllers that make up the cooking state and creates them from it.
 * Each registration files a factory under a type name, and AddControllers later walks the table,
 * not the registrations, so the order of registering has no influence on the order of the
 * controllers. The registrations therefore have to be finished before AddControllers runs. Replace
 * swaps a factory in between and affects only states filled afterwards.
 */
#include "cooking/state/core/initializer_game_state.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "base/exception.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/core/game_state.h"

namespace {

// TypeName serves only to find the factory, while NodeName is the name handed to the state with
// the controller. The two need not resemble each other: Controller_Version goes under "ver", and
// "version" belongs to Controller_Testing, so neither can be derived from the other.
struct Place {
  std::string_view TypeName;
  std::string_view NodeName;
};

// Saves depend on the node names, and controllers on those before them having been through a pass.
constexpr Place Places[] = {
    {"Controller_Avatars", "avatars"},
    {"Controller_Balance", "balance"},
    {"Controller_Boosters", "boosters"},
    {"Controller_Cooking", "cooking"},
    {"Controller_Daily_Rewards", "daily_rewards"},
    {"Controller_Advent_Calendar", "advent_calendar_rewards"},
    {"Controller_Version", "ver"},
    {"Controller_Testing", "version"},
    {"Controller_Defs", "defs"},
    {"Controller_City", "city"},
    {"Controller_Download", "download"},
    {"Controller_Factory", "factory"},
    {"Controller_Level", "level"},
    {"Controller_Lives", "lives"},
    {"Controller_Loading", "loading"},
    {"Controller_Locale", "locale"},
    {"Controller_Map", "map"},
    {"Controller_Notifications", "notifications"},
    {"Controller_Pause", "pause"},
    {"Controller_Prefabs", "prefabs"},
    {"Controller_Progress", "progress"},
    {"Controller_Purchases", "purchases"},
    {"Controller_Scenes", "scenes"},
    {"Controller_Scores", "scores"},
    {"Controller_Settings", "settings"},
    {"Controller_Social", "social"},
    {"Controller_Statistics", "statistics"},
    {"Controller_Time", "time"},
    {"Controller_Tutorial", "tutorial"},
    {"Controller_Upgrades", "upgrades"},
    {"Controller_World_Map", "world_map"},
    {"Controller_Auto_Balance", "auto"},
    {"Controller_Task", "task"},
    {"Controller_Replay", "replay"},
    {"Controller_Grind", "grind"},
    {"Controller_Achievements", "achievements"},
    {"Controller_Message", "message"},
    {"Controller_Navigation", "navigation"},
    {"Controller_Friend_State", "friends"},
    {"Controller_Social_Boost", "social_boost"},
    {"Controller_Game_Request", "game_requests"},
    {"Controller_Advertisement", "advertisement"},
    {"Controller_Offer", "offer"},
    {"Controller_Rookie", "rookie"},
    {"Controller_Offer_Segments", "offer_segments"},
    {"Controller_Immortality", "immortality"},
    {"Controller_Extra_Map", "extra_map"},
    {"Controller_Holiday_Reward", "holiday_reward"},
    {"Controller_Sale", "sales"},
    {"Controller_Food_Court", "food_court"},
    {"Controller_Marathon", "marathon"},
    {"Controller_Extra_Content_Event", "ExtraContentEvent"},
    {"Controller_In_Game_Sale", "in_game_sales"},
    {"Controller_Sprite_Setup", "sprite_setup"},
    {"Controller_Large_FT", "large_ft"},
    {"Controller_Tournament", "tournament"},
    {"Controller_Chef_Card", "chef_card"},
    {"Controller_Deep_Link", "deep_link"},
    {"Controller_Diner", "diner"},
    {"Controller_Charity_Event", "charity_event"},
    {"Controller_Extra_City", "extra_city"},
    {"Controller_Custom_Content", "custom_content"},
    {"Controller_Happy_Chef", "happy_chef"},
    {"Controller_Inbox", "quarnet"},
    {"Controller_Map_Build", "map_build"},
    {"Controller_Independent_Auto_Balance", "independent_auto_balance"},
    {"Controller_Recommendation_Upgrade", "recommendation_upgrade"},
    {"Controller_Adaptive_Auto_Balance", "adaptive_auto_balance"},
    {"Controller_Welcome_Back", "welcome_back"},
    {"Controller_Chests", "chests"},
    {"Controller_Brain_Cloud", "braincloud"},
    {"Controller_Visitor_Library", "visitors"},
    {"Controller_Battle_Pass", "battle_pass"},
    {"Controller_Clans", "clans"},
    {"Controller_Clans_Tournaments", "clans_tournaments"},
    {"Controller_Shared_State", "shared_state"},
};

// A static inside a function is built on first use, so a registration made by a static object in
// another source file finds the map ready, whatever the order of start-up. The keys are views that
// do not own their characters: a registered name must live as long as the map, as a string literal
// does.
std::map<std::string_view, StateControllerRegistration::Factory>& Factories() {
  static std::map<std::string_view, StateControllerRegistration::Factory> factories;
  return factories;
}

}  // namespace

StateControllerRegistration::StateControllerRegistration(std::string_view typeName, Factory create) {
  // A name outside the table would never be reached by AddControllers, so it is refused at once.
  // Thrown while a static object is being built, this exception ends the program at start-up. A
  // new controller thus needs its row in Places first.
  if (std::ranges::find(Places, typeName, &Place::TypeName) == std::end(Places)) {
    throw ArgumentException("The cooking state has no place for " + std::string(typeName));
  }
  // Registering a name twice keeps the later factory.
  Factories()[typeName] = create;
}

// Returns the factory that was in place, so a caller can put it back with a second call. Places is
// not checked again, because a name found here has already passed the constructor. The stored key
// stays the first one, so typeName need only last for this call.
StateControllerRegistration::Factory StateControllerRegistration::Replace(std::string_view typeName, Factory create) {
  const auto factory = Factories().find(typeName);
  if (factory == Factories().end()) throw ArgumentException("No controller is registered for " + std::string(typeName));
  return std::exchange(factory->second, create);
}

void Initializer_Game_State::AddControllers(GameState& state) {
  for (const Place& place : Places) {
    const auto factory = Factories().find(place.TypeName);
    // Every place has its controller; one missing means a library left out of the program.
    if (factory == Factories().end()) {
      // The rows before the missing one have already been added by now, so a state that saw this
      // exception is only partly filled and should not be used further.
      throw InvalidOperationException("No controller is registered for " + std::string(place.TypeName));
    }
    state.AddController(std::string(place.NodeName), factory->second(&state));
  }
}
