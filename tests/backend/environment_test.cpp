#include <gtest/gtest.h>

#include "backend/environment.h"
#include "framework/context/service_settings.h"
#include "lobby/board/enum_assistant.h"
#include "support/engine_test.h"

namespace {

class Environment : public EngineTest {};

TEST_F(Environment, TheRecordNamesTheGameServerAndItsTimeServiceDoesNotTellTwoApart) {
  ServiceSettings::Current().Override(
      R"({"server_host": "game.example", "server_port": 443, "server_use_ssl": true, "command_url": "https://c.example"})");
  const EnvironmentData production = Defines::Environment();
  EXPECT_EQ(production.ToString(), "https://game.example:443");
  EXPECT_EQ(production.CommandUrl, "https://c.example/");

  EnvironmentData other = production;
  other.TimeUrl = "https://elsewhere.example/";
  EXPECT_TRUE(other == production);
  EXPECT_EQ(std::hash<EnvironmentData>()(other), std::hash<EnvironmentData>()(production));
  other.ServerKey += "x";
  EXPECT_FALSE(other == production);
  EXPECT_NE(std::hash<EnvironmentData>()(other), std::hash<EnvironmentData>()(production));
}

TEST_F(Environment, TheVersionNumberIsTheVersionWithoutItsDots) {
  EXPECT_EQ(GlobalVars::VersionNumberOf("1.10.2"), 1102);
  EXPECT_EQ(GlobalVars::VersionNumberOf("2.0.0"), 200);
}

TEST_F(Environment, OnlyTheLemonTreeCityManAndFortressAreEventBoards) {
  using enum MergeBoardIdent;
  const std::pair<MergeBoardIdent, bool> cases[] = {{None, false},         {Main, false},   {LemonTree, true},
                                                    {FlowerGarden, false}, {CityMan, true}, {Season, false},
                                                    {Fortress, true},      {Test, false},   {Editor1, false}};
  for (const auto& [board, isEvent] : cases)
    EXPECT_EQ(EnumAssistant::IsEventBoard(board), isEvent) << static_cast<int>(board);
  EXPECT_THROW(EnumAssistant::IsEventBoard(static_cast<MergeBoardIdent>(7)), ArgumentOutOfRangeException);
}

}  // namespace
