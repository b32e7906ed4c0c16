#pragma once

#include <string>
#include <string_view>

/// A drive of three steps over two weeks from 2027-01-01, whose shared total climbs by 100 an hour; the test clock
/// starts 82 hours in, at 8,200. `unlockLevel` is the level that opens it, as "(Town,region,level)".
inline std::string CharityDriveConfig(std::string_view unlockLevel) {
  return std::string(R"xml(<root>
  <common unlock_level=")xml") +
         std::string(unlockLevel) + R"xml("/>
  <events>
    <event cfg_ver="1" name="Drive" start="2027-01-01 00-00" duration="336">
      <steps>
        <step value="5000" immortality="15"><reward real="1"/></step>
        <step value="15000"><reward real="2"/></step>
        <step value="33600" immortality="60"><reward real="4"/></step>
      </steps>
      <points><point key="0" value="0"/><point key="336" value="33600"/></points>
      <rankInfos>
        <rankInfo percent="50" leastPoint="0"><reward real="10"/></rankInfo>
        <rankInfo percent="20" leastPoint="3"><reward real="20"/></rankInfo>
      </rankInfos>
    </event>
  </events>
</root>)xml";
}
