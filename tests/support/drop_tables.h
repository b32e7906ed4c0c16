#pragma once

#include <string>
#include <string_view>

#include "base/format.h"
#include "cooking/state/live_ops/controller_chef_card.h"

/// Configs with only the drops given (`event_drop` elements), so that an activity's steps can be seen to carry them.
namespace DropTables {

inline constexpr const char* ChestsPath = "Configs/Configs/ChestsConfig.xml";
inline constexpr const char* PassPath = "Configs/Events/BattlePassConfig.xml";

/// Chests open from New York's first restaurant.
inline std::string Chests(std::string_view drops) {
  return Format(R"xml(<root><chests cfg_ver="1" regionId="(NewYork,0)">
  <chest cfg_ver="2" name="Bronze" target="5"><group drop_rate="1"><rewards drop_rate="1"><reward real="1"/></rewards></group></chest>
  <drop_types>{0}</drop_types>
  <tutorial_tickets><reward/></tutorial_tickets>
</chests></root>)xml",
                drops);
}

/// A pass that runs on the tests' clock, open from the first level.
inline std::string Pass(std::string_view drops) {
  return Format(R"xml(<root>
  <common unlock_level="(NewYork,0,0)"/>
  <drop_types>{0}</drop_types>
  <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320">
    <reward_point value="10"><reward_type><reward real="2"/></reward_type><reward_type premium="true"><reward real="5"/></reward_type></reward_point>
  </event>
</root>)xml",
                drops);
}

inline constexpr const char* ChefCardPath = "Configs/Events/ChefCardConfig.xml";

/// A card on the tests' clock whose dish of leeks drops only by the tables given (`event_ingredient_reward`
/// elements), never from levels.
inline std::string ChefCard(std::string_view tables) {
  return Format(R"xml(<root cfg_ver="2"><common unlock_level="(NewYork,0,0)"/>
  <cards><card cfg_ver="2" name="Soup" start="2027-01-03 10-00" duration="72" dish="Broth"/></cards>
  <dishes><dish cfg_ver="2" name="Broth" droprate="0">
    <ingredients><ingredient index="1" name="Leek" count="99" drop_probability="1"/></ingredients>
    <events_ingredient_reward>{0}</events_ingredient_reward>
  </dish></dishes></root>)xml",
                tables);
}

/// A source's table that gives one leek at the tables' step 1 and five at step 2.
inline std::string ChefCardSteps(std::string_view type) {
  return Format(R"(<event_ingredient_reward name="{0}"><ingredient_reward reward_index="1" index="1" value="1"/>
    <ingredient_reward reward_index="2" index="1" value="5"/></event_ingredient_reward>)",
                type);
}

// A map's fixture with a chef card whose steps drop from `source`; the card reads the configs the map has fetched.
template <class MapTest>
class WithChefCard : public MapTest {
 protected:
  explicit WithChefCard(std::string_view source) : _source(source) {}
  void SetUp() override {
    this->AddFile(ChefCardPath, ChefCard(ChefCardSteps(_source)));
    MapTest::SetUp();
    Controller_Chef_Card::Instance()->TryRefreshConfig();
    MapTest::RunFrames(2);
  }

 private:
  std::string _source;
};

}  // namespace DropTables
