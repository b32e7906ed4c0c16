/*
 * Checks the values derived from settings and platform data: the environment record with its
 * addresses, the version number, the hardware address, and which boards belong to events.
 * Overrides and the interface list are set before the value is asked for, and the interface list
 * can be changed between calls because it is read afresh.
 */
#include <gtest/gtest.h>

#include "backend/environment.h"
#include "framework/context/service_settings.h"
#include "lobby/board/enum_assistant.h"
#include "platform/network_interfaces.h"
#include "support/engine_test.h"

namespace {

class Environment : public EngineTest {};

TEST_F(Environment, TheRecordNamesTheGameServerAndItsTimeServiceDoesNotTellTwoApart) {
  ServiceSettings::Current().Override(
      R"({"server_host": "game.example", "server_port": 443, "server_use_ssl": true, "command_url": "https://c.example",
          "cdn_url": "https://cdn.example/", "payment_url": "https://p.example", "report_url": "https://r.example/"})");
  // The settings mix addresses with and without a closing slash. The report address already has
  // one and must not get a second.
  const EnvironmentData production = Defines::Environment();
  EXPECT_EQ(production.ToString(), "https://game.example:443");
  // The content server's paths add their own slash; the services' paths do not.
  EXPECT_EQ(production.CommandUrl, "https://c.example/");
  EXPECT_EQ(production.PaymentUrl, "https://p.example/");
  EXPECT_EQ(production.ReportUrl, "https://r.example/");
  EXPECT_EQ(production.CdnUrl, "https://cdn.example");

  EnvironmentData other = production;
  // The time address is left out of both equality and hash. The two must agree on what they leave
  // out, or equal records could land in different hash buckets.
  other.TimeUrl = "https://elsewhere.example/";
  EXPECT_TRUE(other == production);
  EXPECT_EQ(std::hash<EnvironmentData>()(other), std::hash<EnvironmentData>()(production));
  other.ServerKey += "x";
  EXPECT_FALSE(other == production);
  EXPECT_NE(std::hash<EnvironmentData>()(other), std::hash<EnvironmentData>()(production));
}

TEST_F(Environment, TheVersionNumberIsTheVersionWithoutItsDots) {
  // The parts are joined without padding, so 1.10.2 becomes 1102 and 2.0.0 becomes 200.
  EXPECT_EQ(GlobalVars::VersionNumberOf("1.10.2"), 1102);
  EXPECT_EQ(GlobalVars::VersionNumberOf("2.0.0"), 200);
}

struct ListedInterfaces final : NetworkInterfaces {
  std::vector<NetworkInterface> List() const override { return Devices; }
  std::vector<NetworkInterface> Devices;
};

// The first interface with an address gives it, unless one described as "en0" comes first.
TEST_F(Environment, TheHardwareAddressIsTheFirstInterfacesThatHasOne) {
  const NetworkInterface loopback{.Name = "lo", .IsLoopback = true};
  const NetworkInterface wired{.Name = "eth0", .PhysicalAddress = "0011AABBCCDD"};
  const NetworkInterface en0{.Name = "en0", .Description = "en0"};
  auto& listed = NetworkInterfaces::Install(std::make_unique<ListedInterfaces>());
  EXPECT_EQ(Defines::GetMacAddress(), "");
  listed.Devices = {loopback, wired};
  EXPECT_EQ(Defines::GetMacAddress(), "0011AABBCCDD");
  // The en0 entry has no address, yet it ends the search; the wired interface behind it is not
  // reached, and the result is empty.
  listed.Devices = {loopback, en0, wired};
  EXPECT_EQ(Defines::GetMacAddress(), "");
}

TEST_F(Environment, OnlyTheLemonTreeCityManAndFortressAreEventBoards) {
  using enum MergeBoardIdent;
  const std::pair<MergeBoardIdent, bool> cases[] = {{None, false},         {Main, false},   {LemonTree, true},
                                                    {FlowerGarden, false}, {CityMan, true}, {Season, false},
                                                    {Fortress, true},      {Test, false},   {Editor1, false}};
  for (const auto& [board, isEvent] : cases)
    EXPECT_EQ(EnumAssistant::IsEventBoard(board), isEvent) << static_cast<int>(board);
  // 7 names no board. It throws instead of counting as an ordinary board, so a bad value is
  // noticed.
  EXPECT_THROW(EnumAssistant::IsEventBoard(static_cast<MergeBoardIdent>(7)), ArgumentOutOfRangeException);
}

}  // namespace
