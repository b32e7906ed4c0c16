#pragma once

#include <string>
#include <string_view>

#include "base/format.h"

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

}  // namespace DropTables
