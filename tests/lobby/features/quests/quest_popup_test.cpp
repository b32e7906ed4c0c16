#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/app_event_data_local.h"
#include "base/color.h"
#include "base/date_time.h"
#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/content/bundle.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "framework/context/project_context.h"
#include "framework/delivery/bundles_info.h"
#include "ids/level_id.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/passes/periodical_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/views/quest_small_views.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/regional_level.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/lobby_test.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// A player through the café and half the terrace, with the terrace's and the beach's next tasks and the lemonade
/// stand's task open.
constexpr const char* Profile = R"({"IsFirstPlay": 1, "Star": 3, "Level": 8,
  "Quest": {"Completed": [1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1140, 1150,
                          1160, 2250, 2260, 71999, 72660, 2270, 2280],
            "Opened": [2290, 2310, 100000]BOOKMARK}})";

class QuestPopupTest : public LobbyTest {
 protected:
  void Open(const std::string& bookmark = {}) {
    std::string profile = Profile;
    profile.replace(profile.find("BOOKMARK"), 8, bookmark.empty() ? "" : R"(, "BookmarkKey": ")" + bookmark + "\"");
    OpenGameScene(profile);
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
  }
  /// The shown cells of a list, in order.
  static std::vector<Ref<Transform>> Cells(const char* content) {
    std::vector<Ref<Transform>> cells;
    for (const Ref<Transform>& child : Get<Transform>(content)->Children()) {
      if (child->GetObject().IsActiveSelf()) cells.push_back(child);
    }
    return cells;
  }
  /// The group cells of the lower list; the passes that sort above them are their own features'.
  static std::vector<Ref<Transform>> Areas() {
    auto cells = Cells("Quest/Panel/Body/Lists/Areas/Scroll/Content");
    std::erase_if(cells, [](const Ref<Transform>& cell) { return cell->GetObject().Name() != "GroupTemplate"; });
    return cells;
  }
  static std::string TextOf(const Ref<Transform>& cell, const char* path) {
    return cell->Find(path)->GetComponent<Text>()->GetText();
  }
  static bool Shown(const Ref<Transform>& cell, const char* path) {
    return cell->Find(path)->GetObject().IsActiveInHierarchy();
  }
  /// The first row of the area with this header.
  static Ref<Transform> RowOf(const std::string& header) {
    for (const Ref<Transform>& cell : Areas()) {
      if (!Shown(cell, "Locked") && TextOf(cell, "Opened/Header/AreaName") == header)
        return cell->Find("Opened/Rows/RowTemplate");
    }
    return {};
  }
  /// The area groups by their headers, and the locked town by its name.
  static std::vector<std::string> Headers() {
    std::vector<std::string> names;
    for (const Ref<Transform>& cell : Areas()) {
      if (Shown(cell, "Locked")) {
        names.push_back("locked " + TextOf(cell, "Locked/CityName"));
      } else {
        names.push_back(TextOf(cell, "Opened/Header/AreaName"));
      }
    }
    return names;
  }
};

TEST_F(QuestPopupTest, TheEventsTaskGoesAboveAndTheAreasGoBelowWithTheNextTownLockedLast) {
  Open();
  // The flower pass runs on the test's day too: it and the event's task are the upper list's rows.
  std::vector<std::string> upper;
  float height = 0;
  for (const Ref<Transform>& cell : Cells("Quest/Panel/Body/Lists/Activities/Content")) {
    upper.push_back(cell->GetObject().Name());
    height += (upper.back() == "EventQuestTemplate" ? 238 : 205) + (upper.size() > 1 ? 12 : 0);
  }
  const std::vector<std::string> activities{"PeriodicalTemplate", "EventQuestTemplate"};
  EXPECT_EQ(upper, activities);
  EXPECT_EQ(Get<Transform>("Lists/Activities")->Size().y, height) << "the upper list is as tall as its rows";
  EXPECT_EQ(Get<Transform>("Lists/Areas")->Size().y, 1080 - height) << "the areas take what is left";

  const Ref<Transform> eventTask = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/EventQuestTemplate");
  EXPECT_EQ(eventTask->Find("Description")->GetComponent<Text>()->GetColor(), Color::TryParseHex("#8b46a0"))
      << "the task's words in the colour of the event it opens";

  const std::vector<std::string> expected{"The terrace", "The beach", "locked Old Bellhaven"};
  EXPECT_EQ(Headers(), expected) << "never the lemonade stand's task down here";
  const Ref<Transform> locked = Areas().back();
  EXPECT_TRUE(Shown(locked, "Locked/Postcard/Lock"));
  EXPECT_FALSE(Shown(locked, "Opened"));
  EXPECT_EQ(TextOf(locked, "Locked/Title"), "Opens once this town has given you all its keys");
  EXPECT_EQ(TextOf(locked, "Locked/Keys/Count"), "0 / 88 keys") << "a new cook holds none of the town's keys";
  EXPECT_TRUE(locked->Find("Locked/Postcard/Area")->GetComponent<Image>()->GetSprite())
      << "the area on the way to the next town";

  // Each area's header and each task show pictures of the lobby's own.
  const Ref<Transform> terrace = Areas().front();
  EXPECT_EQ(terrace->Find("Opened/Header/Icon/Picture")->GetComponent<Image>()->GetSprite().Name(), "story/CH_Terrace");
  EXPECT_EQ(TextOf(terrace, "Opened/Header/Progress/Label"), "82%") << "9 of the terrace's 11 tasks are done";
  EXPECT_NE(terrace->Find("Opened/Rows/RowTemplate/Icon")->GetComponent<Image>()->GetSprite().Name(), "icons/quest")
      << "the piece that the task mends";

  locked->Find("Locked/Play")->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional)) << "the keys are won in the kitchens";

  // With no quest that names the next town, the list ends on the areas.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  auto& quests = tables["Quest"];
  const std::string here = quests.at(0).value("CityKey", "");
  quests.erase(
      std::remove_if(quests.begin(), quests.end(), [&](const auto& row) { return row.value("CityKey", "") != here; }),
      quests.end());
  GameData::Load(tables.dump());
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  ASSERT_FALSE(Areas().empty());
  EXPECT_FALSE(Shown(Areas().back(), "Locked"));
  EXPECT_EQ(Headers().back(), "The beach");
}

TEST_F(QuestPopupTest, TheFlowerPassRowShowsItsStepAndTheWayToTheNextAndAtTheTopTheLastStepsWidth) {
  Open();
  auto& pass = *PeriodicalEventController::Instance();
  ASSERT_TRUE(pass.IsPassEnabled());
  const std::string key = pass.GetSeasonPassDataKeyFromUserData();
  const int first = LobbyEventPassStepData::GetData(key, 1)->NeedXP;
  const int width = LobbyEventPassStepData::GetData(key, 2)->NeedXP - first;
  const auto& last = LobbyEventPassStepData::GetMaxData(key);
  const int lastWidth = last.NeedXP - LobbyEventPassStepData::GetData(key, last.Step - 1)->NeedXP;
  const auto row = [] {
    UIViewController::HideView(ViewDB::Quest);
    RunSeconds(1);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
    const Ref<Transform> cell = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/PeriodicalTemplate");
    return std::tuple(TextOf(cell, "Level/Number"), TextOf(cell, "Next/Number"), TextOf(cell, "Bar/Label"),
                      cell->Find("Bar")->GetComponent<Slider>()->Value());
  };
  pass.AddPassEXP(first + width / 4);
  EXPECT_EQ(row(), std::tuple(std::string("1"), std::string("2"), Format("{0} / {1}", width / 4, width),
                              static_cast<float>(width / 4) / static_cast<float>(width)));
  pass.AddPassEXP(last.NeedXP + lastWidth);
  const std::string top = std::to_string(last.Step);
  EXPECT_EQ(row(), std::tuple(top, top, Format("{0} / {1}", lastWidth, lastWidth), 1.f)) << "no step after the last";
}

TEST_F(QuestPopupTest, TheFlowerPassRowCountsDownToThePassEndAndLeadsToTheGarden) {
  Open();
  const auto& pass = *PeriodicalEventController::Instance();
  ASSERT_TRUE(pass.IsPassEnabled());
  const Ref<Transform> cell = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/PeriodicalTemplate");
  EXPECT_TRUE(Shown(cell, "Timer"));
  EXPECT_FALSE(Shown(cell, "Over"));
  EXPECT_EQ(TextOf(cell, "Timer/Label"), TimeUtil::ToDayTimeString(pass.GetPassRemainTime()));

  // The row is not built again; its own ticks notice the end.
  Clock::Advance(pass.GetPassEndTime() - AppUtils::GetGameTime());
  RunSeconds(1.1);
  EXPECT_FALSE(Shown(cell, "Timer"));
  EXPECT_TRUE(Shown(cell, "Over"));

  cell->Find("Go")->GetComponent<Button>()->Click();
  RunSeconds(3);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::Instance()->BoardIdent().Value(), MergeBoardIdent::FlowerGarden);
}

// While one event runs, or waits for its rewards, another event's task cannot open it: its row trades Show for a button
// that says which event is on, and still leads to the board.
TEST_F(QuestPopupTest, AnEventsTaskWhileAnotherEventRunsSaysWhichIsOnAndStillLeadsToTheBoard) {
  struct Case {
    const char* endTime;
    const char* toast;
  } cases[] = {{"2027-01-30T08:00:00", "The Stranger from Town is still on. Finish it first!"},
               {"2027-01-02T08:00:00", "The Stranger from Town is over: collect its rewards first!"}};
  for (const Case& c : cases) {
    std::string profile = Profile;
    profile.replace(profile.find("BOOKMARK"), 8, "");
    profile.insert(profile.rfind('}'),
                   Format(R"(, "EventDataLocal": {{"EventKey": "CityMan", "OpenTime": "2027-01-01T08:00:00",
      "EndTime": "{0}"}})",
                          c.endTime));
    OpenGameScene(profile);
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
    const Ref<Transform> cell = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/EventQuestTemplate");
    EXPECT_TRUE(Shown(cell, "EventBusy")) << c.endTime;
    EXPECT_FALSE(Shown(cell, "EventGo")) << c.endTime;

    cell->Find("EventBusy")->GetComponent<Button>()->Click();
    RunSeconds(0.5);
    std::string toasted;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      toasted += text->PlainText();
    }
    EXPECT_EQ(toasted, c.toast);
    RunSeconds(2);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest)) << "on to the board all the same";
  }
}

// The lemonade stand's task wears the stand's look; a task that earns no event points shows no badge for them.
TEST_F(QuestPopupTest, AnEventsTaskWearsItsEventsLookAndABadgeOnlyForPointsItEarns) {
  Open();
  const Ref<Transform> cell = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/EventQuestTemplate");
  EXPECT_TRUE(Shown(cell, "Looks/Lemon"));
  EXPECT_FALSE(Shown(cell, "Looks/CityMan"));
  EXPECT_FALSE(Shown(cell, "Looks/Fortress"));
  EXPECT_FALSE(Shown(cell, "Points")) << "its star need of none earns nothing";
  EXPECT_TRUE(Shown(cell, "Done"));
  // The guide step the hand would wait for is one our guide never makes, so it counts as done.
  EXPECT_FALSE(Shown(cell, "EventGo/Hand"));
}

// A task that opens an event shows that event's look; one whose row names no event shows the lemon tree's.
TEST_F(QuestPopupTest, AnEventsTaskShowsTheLookOfItsEventOrTheLemonTreesWhenItNamesNone) {
  for (const auto& [event, look] : {std::pair{"CityMan", "Looks/CityMan"}, {"", "Looks/Lemon"}}) {
    SCOPED_TRACE(event);
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    for (auto& row : tables["Quest"]) {
      if (row["Id"] == 100000) row["LocalEvent"] = event;
    }
    GameData::Load(tables.dump());
    Open();
    const Ref<Transform> cell = Get<Transform>("Quest/Panel/Body/Lists/Activities/Content/EventQuestTemplate");
    for (const char* each : {"Looks/Lemon", "Looks/CityMan", "Looks/Fortress"})
      EXPECT_EQ(Shown(cell, each), std::string_view(each) == look) << each;
  }
}

// A row's way leads to the lobby, the camera on the quest's piece and then its card; a piece already in view is
// reached sooner than one across the map, and the lobby counts a quest as shown until the card is up.
TEST_F(QuestPopupTest, ARowWalksToItsQuestsCardSoonerWhenItsPieceIsInView) {
  Open();
  const auto& scene = SceneGame::Instance();
  for (const bool inView : {false, true}) {
    SCOPED_TRACE(inView);
    ASSERT_EQ(scene->IsVisibleMapObject("CH_Pier", 0), inView) << "the walk below brings the pier into view";
    const float delay = inView ? 0.4f : 1.0f;
    RowOf("The beach")->Find("Fix")->GetComponent<Button>()->Click();
    RunFrames(1);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
    EXPECT_TRUE(scene->ShowingQuest);
    RunSeconds(delay - 0.1);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem)) << "the camera is still on its way";
    EXPECT_TRUE(scene->ShowingQuest);
    RunSeconds(0.2);
    EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem));
    EXPECT_FALSE(scene->ShowingQuest);
    EXPECT_TRUE(scene->IsVisibleMapObject("CH_Pier", 0));
    UIViewController::HideView(ViewDB::QuestInfoItem);
    RunSeconds(1);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
  }
}

// A row whose area has still to be downloaded offers the download two frames on; the camera and the card wait for it.
TEST_F(QuestPopupTest, ARowInAnAreaStillToDownloadReachesItsCardOnceTheAreaHasArrived) {
  // The server lists more of the pier than the game came with.
  AddFile("test/pier/bundle.xml", R"(<Bundle name="pier_more"/>)");
  AddFile("test/pier/PierLamps.xml", "<Object/>");
  const std::string archive = Bundle::Pack("pier_more");
  _http.Answer("catalog.xml", {200, Format(R"(<root version="{0}"><bundle name="pier_more" size="{1}" hash="{2}")"
                                           R"( keys="CH_Pier"/></root>)",
                                           ProjectContextResolver::Version().ClientVerString(), archive.size(),
                                           AssetBundleInfo::Of("pier_more", archive).Hash)});
  _http.Answer("/pier_more", {200, archive});
  Open();
  ASSERT_TRUE(Await(AddressableController::Instance().DownloadResources({})));
  MapController& map = *MapController::Instance();
  map.RemoveArea("CH_Pier");
  ASSERT_FALSE(map.ContainsArea_Download("CH_Pier"));

  RowOf("The beach")->Find("Fix")->GetComponent<Button>()->Click();
  RunFrames(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets));
  RunFrames(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::DownloadAssets));
  RunSeconds(3);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_TRUE(SceneGame::Instance()->ShowingQuest) << "offers wait while the download is offered";
  RunScript("tap Offer/Download\nwait 4");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_TRUE(map.ContainsArea("CH_Pier"));
  EXPECT_TRUE(SceneGame::Instance()->IsVisibleMapObject("CH_Pier", 0));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_FALSE(SceneGame::Instance()->ShowingQuest);
}

// The next town's card counts the keys the player holds in this one, and its play button opens the kitchens at the
// level that wins the next key.
TEST_F(QuestPopupTest, TheNextTownCountsTheKeysHeldAndPlaysTheLevelOfTheNextKey) {
  std::string profile = Profile;
  profile.replace(profile.find("BOOKMARK"), 8, "");
  profile.replace(profile.find(R"("Star")"), 0,
                  R"("CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
                  R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
                  R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\")"
                  R"( level=\"4\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" unlocked_max_level=\"4\")"
                  R"( finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"3\" finish_sublevel=\"2\">)"
                  R"(<city name=\"NewYork\"><region index=\"0\")"
                  R"( progress=\"0,100,3|1,100,3|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|8,100,3|9,100,3|\"/>)"
                  R"(<region index=\"1\" progress=\"0,100,3|1,100,3|2,100,3|3,100,3|\"/>)"
                  R"(</city><reward name=\"(NewYork,0)\" value=\"true\"/></progress></root>", )");
  OpenGameScene(profile);
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  const Ref<Transform> locked = Areas().back();
  ASSERT_TRUE(Shown(locked, "Locked"));
  EXPECT_EQ(TextOf(locked, "Locked/Keys/Count"), "14 / 88 keys") << "the first region's ten and four of the second";
  locked->Find("Locked/Play")->GetComponent<Button>()->Click();
  RunSeconds(1);
  const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
  ASSERT_TRUE(popup);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
  EXPECT_EQ(popup->Levels()->Selected(), LevelId("NewYork", 1, 4)) << ToText(popup->Levels()->Selected());
}

// A group of a kind the list does not know is set up as a group, filled no further, and says what it got. The line
// under a running event has a row of its own; without it, it falls to a group cell.
TEST_F(QuestPopupTest, AGroupOfAnUnknownKindIsLeftUnfilledAndNamesItsKind) {
  std::string profile = Profile;
  profile.replace(profile.find("BOOKMARK"), 8, "");
  profile.insert(profile.rfind('}'), R"(, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2027-01-01T08:00:00",
      "EndTime": "2027-01-30T08:00:00"})");
  OpenGameScene(profile);
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  const size_t known = Areas().size();
  Get("Quest/Panel/Body/EventBorderTemplate")->Destroy();
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("未处理的任务类型：EventBorderVisible"));
  ASSERT_EQ(Areas().size(), known + 1);
  const Ref<Transform> unknown = Areas().front();
  EXPECT_EQ(TextOf(unknown, "Opened/Header/AreaName"), "");
  EXPECT_FALSE(Shown(unknown, "Opened/Header/Expand"));
  EXPECT_FALSE(Shown(unknown, "Opened/Header/Progress"));
  EXPECT_TRUE(unknown->Find("Opened/Rows")->Children().empty()) << "no row is made for it";
}

TEST_F(QuestPopupTest, APinnedAreaLeadsTheAreasAndPinningAnotherMovesThePin) {
  Open("CH_Pier");
  std::vector<std::string> expected{"The beach", "The terrace", "locked Old Bellhaven"};
  EXPECT_EQ(Headers(), expected);
  EXPECT_TRUE(Shown(Areas().front(), "Opened/Header/Bookmark/On"));
  EXPECT_TRUE(Shown(Areas().front(), "Opened/Header/Icon/Pin"));
  EXPECT_FALSE(Shown(Areas()[1], "Opened/Header/Bookmark/On"));

  // The picture pins as the star does.
  Areas()[1]->Find("Opened/Header/Icon")->GetComponent<Button>()->Click();
  RunFrames(3);
  expected = {"The terrace", "The beach", "locked Old Bellhaven"};
  EXPECT_EQ(Headers(), expected);
  EXPECT_EQ(User().Quest->BookmarkKey, "CH_Terrace");
  EXPECT_TRUE(Shown(Areas().front(), "Opened/Header/Bookmark/On"));
  EXPECT_FALSE(Shown(Areas()[1], "Opened/Header/Bookmark/On")) << "one area is pinned at a time";
}

// The next town's way leads to the place on the map where it will begin; a level's task has no card to open there.
TEST_F(QuestPopupTest, TheNextTownsWayWalksToItsPlaceAndOpensNoCard) {
  Open();
  const Ref<Transform> locked = Areas().back();
  ASSERT_TRUE(Shown(locked, "Locked"));
  const auto& scene = SceneGame::Instance();
  ASSERT_FALSE(scene->IsVisibleMapObject("CH_Pier", 0)) << "the pier is off screen at the start";
  locked->Find("Locked/Go")->GetComponent<Button>()->Click();
  RunFrames(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
  EXPECT_TRUE(scene->ShowingQuest);
  RunSeconds(4);
  EXPECT_TRUE(scene->IsVisibleMapObject("CH_Pier", 0));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::QuestInfoItem));
  EXPECT_FALSE(scene->ShowingQuest);
}

// A price the stars just cover is green; one star short, it is red with the mark that it cannot be paid.
TEST_F(QuestPopupTest, APriceTheStarsJustCoverIsGreen) {
  Open();
  for (const int stars : {3, 2}) {
    SCOPED_TRACE(stars);
    User().Star.Set(stars);
    UIViewController::HideView(ViewDB::Quest);
    RunSeconds(1);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
    Ref<Transform> row;
    for (const Ref<Transform>& cell : Areas()) {
      if (TextOf(cell, "Opened/Header/AreaName") == "The beach") row = cell->Find("Opened/Rows/RowTemplate");
    }
    ASSERT_TRUE(row);
    ASSERT_EQ(TextOf(row, "Price"), "3");
    EXPECT_EQ(row->Find("Price")->GetComponent<Text>()->GetColor(),
              Color::TryParseHex(stars >= 3 ? "#2fb122" : "#ee2626").value());
    EXPECT_EQ(Shown(row, "Invalid"), stars < 3);
  }
}

// An area of several tasks folds and unfolds, a second tap during the turn of its arrow counting for nothing; a
// pinned area stays unfolded.
TEST_F(QuestPopupTest, AnAreaFoldsOncePerTurnOfItsArrowAndAPinnedOneStaysOpen) {
  // Two of the terrace's tasks open at once.
  std::string profile = Profile;
  profile.replace(profile.find("BOOKMARK"), 8, "");
  profile.replace(profile.find("2290, 2310"), 10, "2290, 2300, 2310");
  OpenGameScene(profile);
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  Ref<Transform> area;
  for (const Ref<Transform>& cell : Areas()) {
    if (!Shown(cell, "Locked") && Shown(cell, "Opened/Header/Expand")) area = cell;
  }
  ASSERT_TRUE(area) << "an area of several tasks";
  const auto rows = [&] {
    int shown = 0;
    for (const Ref<Transform>& row : area->Find("Opened/Rows")->Children()) shown += row->GetObject().IsActiveSelf();
    return shown;
  };
  const auto tap = [&] { area->Find("Opened/Header/Expand")->GetComponent<Button>()->Click(); };
  const int folded = rows();
  EXPECT_EQ(folded, 1) << "folded at first: its first task only";
  tap();
  tap();
  RunSeconds(0.6);
  const int unfolded = rows();
  EXPECT_GT(unfolded, 1) << "the second tap came while the arrow turned";
  tap();
  // The rows follow at the first step; the arrow turns for the whole half second.
  RunFrames(1);
  EXPECT_EQ(rows(), 1);
  const float turning = area->Find("Opened/Header/Expand/Glyph")->LocalAngle();
  EXPECT_LT(turning, -1);
  EXPECT_GT(turning, -179);
  RunSeconds(0.6);
  EXPECT_EQ(rows(), 1);
  EXPECT_FLOAT_EQ(area->Find("Opened/Header/Expand/Glyph")->LocalAngle(), 0);

  const std::optional<std::string> key = User().Quest->BookmarkKey;
  area->Find("Opened/Header/Icon")->GetComponent<Button>()->Click();
  RunFrames(3);
  for (const Ref<Transform>& cell : Areas()) {
    if (!Shown(cell, "Opened/Header/Bookmark/On")) continue;
    EXPECT_FALSE(cell->Find("Opened/Header/Expand")->GetComponent<Button>()->IsInteractable());
    area = cell;
  }
  EXPECT_NE(User().Quest->BookmarkKey, key);
  EXPECT_EQ(rows(), unfolded) << "pinned, it shows all its tasks";
}

// An area pinned just now shows all its rows, placed before any frame is drawn: the lesson's hand points at a row's
// button in that very frame.
TEST_F(QuestPopupTest, AnAreaPinnedJustNowHasItsRowsPlacedAtOnce) {
  std::string profile = Profile;
  profile.replace(profile.find("BOOKMARK"), 8, "");
  profile.replace(profile.find("2290, 2310"), 10, "2290, 2300, 2310");
  OpenGameScene(profile);
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  RowOf("The terrace")->Parent()->Parent()->Find("Header/Bookmark")->GetComponent<Button>()->Click();
  // The old cells go at the end of the frame; the new ones come after them.
  Ref<Transform> pinned;
  for (const Ref<Transform>& cell : Areas()) {
    if (!Shown(cell, "Locked") && TextOf(cell, "Opened/Header/AreaName") == "The terrace") pinned = cell;
  }
  std::vector<float> heights;
  for (const Ref<Transform>& row : pinned->Find("Opened/Rows")->Children()) {
    if (row->GetObject().IsActiveSelf()) heights.push_back(row->LocalPosition().y);
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[0], heights[1]) << "the second row under the first";
}

// Wherever the player left the areas' list, it opens again at its top.
TEST_F(QuestPopupTest, TheAreasListOpensAgainAtItsTop) {
  Open();
  for (const Ref<Transform>& cell : Areas()) {
    if (const Ref<Transform> expand = cell->Find("Opened/Header/Expand")) expand->GetComponent<Button>()->Click();
  }
  RunFrames(3);
  const Ref<ScrollView> scroll = Get<ScrollView>("Quest/Panel/Body/Lists/Areas/Scroll");
  scroll->SetVerticalPosition(0);
  RunFrames(1);
  ASSERT_LT(scroll->VerticalPosition(), 0.5f) << "the unfolded areas are taller than the list";
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 1);
}

// In the lesson on tasks the first task is free, whatever the player holds; outside it, it asks for its star.
TEST_F(QuestPopupTest, TheFirstTaskIsFreeOnlyDuringItsLesson) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 0})");
  RunSeconds(2);
  for (const bool lesson : {false, true}) {
    SCOPED_TRACE(lesson);
    if (lesson) Controller_Tutorial::Instance()->TryBeginTutorial("FixTask", 0);
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
    ASSERT_FALSE(Areas().empty());
    const Ref<Transform> row = Areas().front()->Find("Opened/Rows/RowTemplate");
    ASSERT_TRUE(row);
    EXPECT_EQ(TextOf(row, "Price"), lesson ? "0" : "1");
    EXPECT_EQ(row->Find("Price")->GetComponent<Text>()->GetColor(),
              Color::TryParseHex(lesson ? "#2fb122" : "#ee2626").value());
    EXPECT_EQ(Shown(row, "Invalid"), !lesson);
    // The first task belongs to no task group: only the lesson shows its bar, full.
    EXPECT_EQ(Shown(row, "Progress"), lesson);
    if (lesson) EXPECT_EQ(TextOf(row, "Progress/Label"), "100%");
    UIViewController::HideView(ViewDB::Quest);
    RunSeconds(1);
  }
}

TEST_F(QuestPopupTest, ManyEventsScrollInTheirOwnListAndLeaveTheAreasTheirRoom) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Star": 40, "Level": 12, "Quest": {"Completed": [1010, 1020, 1030, 1040, 1050,
    1060, 1070, 1080, 1090, 1100, 1110, 1120, 1130, 1140, 1150, 1160, 2250, 2260, 2270, 2280, 2290, 2300, 2310, 2320,
    2330, 2340, 2350, 2360, 2370, 2380, 2390, 2400, 2410, 2420, 2430, 2440, 2450], "Opened": [2460]}})");
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  // The three events' tasks and the flower pass would fill the whole panel.
  EXPECT_EQ(Get<Transform>("Lists/Activities")->Size().y, 520);
  EXPECT_EQ(Get<Transform>("Lists/Areas")->Size().y, 1080 - 520);
  const std::vector<std::string> expected{"The lighthouse", "The terrace", "locked Old Bellhaven"};
  EXPECT_EQ(Headers(), expected);

  // Wherever the player left the events' list, it opens again at its start.
  const Ref<VirtualList> events = Get<VirtualList>("Lists/Activities");
  events->SetScrollPosition(events->ScrollSize());
  RunFrames(1);
  ASSERT_GT(events->ScrollPosition(), 0);
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(events->ScrollPosition(), 0);
}

// A lone task belongs to no area, so no pin is ever its own: neither a saved empty pin nor a tap on its star marks it.
TEST_F(QuestPopupTest, ATaskOfNoAreaIsNeverPinned) {
  Open();
  // Our table has no such task of the lobby's own, so the test brings one and opens it.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["Quest"].push_back(nlohmann::ordered_json::parse(R"({"Key": "2271", "Id": 2271, "Type": "Main",
    "CityKey": "NewYork", "NeedItem": ["Star"], "NeedItemCount": [1], "Title": "Quest_Title_2270",
    "Desc": "Quest_Desc_2270"})"));
  GameData::Load(tables.dump());
  User().Quest->Opened.Add(2271);
  User().Quest->BookmarkKey = "";
  UIViewController::HideView(ViewDB::Quest);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  // The lone task's group has no area, and is headed by its town.
  const auto group = [](const std::string& header) {
    for (const Ref<Transform>& cell : Areas()) {
      if (!Shown(cell, "Locked") && TextOf(cell, "Opened/Header/AreaName") == header) return cell;
    }
    return Ref<Transform>();
  };
  ASSERT_TRUE(group("Maple Harbour"));
  EXPECT_FALSE(Shown(group("Maple Harbour"), "Opened/Header/Bookmark/On")) << "an empty saved pin names no area";

  group("The terrace")->Find("Opened/Header/Bookmark")->GetComponent<Button>()->Click();
  RunFrames(3);
  ASSERT_TRUE(Shown(group("The terrace"), "Opened/Header/Bookmark/On"));
  group("Maple Harbour")->Find("Opened/Header/Bookmark")->GetComponent<Button>()->Click();
  RunFrames(3);
  EXPECT_EQ(User().Quest->BookmarkKey, "");
  for (const Ref<Transform>& cell : Areas()) {
    if (!Shown(cell, "Locked")) EXPECT_FALSE(Shown(cell, "Opened/Header/Bookmark/On")) << "the pin moved to no area";
  }
}

TEST(QuestProgressView, ASpotsBarShowsASliverOnceBegunAndAnEmptyTotalIsNoProgress) {
  struct Case {
    int total, complete;
    float ratio, spot;
  };
  for (const Case c :
       {Case{5, 0, 0, 0}, Case{100, 1, 0.01f, 0.02f}, Case{4, 2, 0.5f, 0.5f}, Case{0, 0, 0, 0}, Case{3, 5, 1, 1}}) {
    const float ratio = QuestScrollerCellItemProgressView::Ratio(c.total, c.complete);
    EXPECT_FLOAT_EQ(ratio, c.ratio) << c.complete << " of " << c.total;
    EXPECT_FLOAT_EQ(QuestScrollerCellItemProgressView::SpotValue(ratio), c.spot) << c.complete << " of " << c.total;
  }
}

}  // namespace

// The new-quest card shows what the quest will fix: with no picture of its own in the table, the finished look of
// the quest's object on the map; without that object, the card's own icon and never the last quest's.
TEST_F(QuestPopupTest, TheNewQuestCardShowsTheQuestsObjectOnTheMap) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 2, "GameLockSetting": {"TaskUnlock": true, "TaskButton": true},
    "Quest": {"Completed": [1010], "Opened": [1020]}})");
  RunSeconds(2);
  const Ref<WidgetQuest> card = LobbyUIController::Instance()->WidgetQuest;
  const Ref<Image> icon = card->GetTransform().Find("Icon")->GetComponent<Image>();
  const Sprite cardIcon = icon->GetSprite();

  const auto* row = QuestData::GetData(1030);
  ASSERT_TRUE(row && row->CustomTaskImage.empty());
  const Sprite object = QuestTaskImage(*row);
  ASSERT_TRUE(object);
  EXPECT_NE(object, cardIcon);
  card->Add({1030});
  RunFrames(3);
  EXPECT_EQ(icon->GetSprite(), object);
  EXPECT_EQ(card->GetTransform().Find("Description")->GetComponent<Text>()->GetText(),
            Localization::Find(row->Desc).value_or(""));
  const auto rewards = QuestData::GetReward(1030);
  ASSERT_TRUE(rewards && !rewards->empty());
  EXPECT_EQ(card->GetTransform().Find("Reward/Count")->GetComponent<Text>()->GetText(),
            std::to_string(rewards->front().Count))
      << "its first reward's count";

  // An index past the area's objects has no picture to show.
  GameData::QuestData stray = *row;
  stray.TaskImageIndex = 999;
  EXPECT_FALSE(QuestTaskImage(stray));
  RunSeconds(4);
  EXPECT_FALSE(card->GetObject().IsActiveSelf());
}

// Quests that open before the player has tasks are dropped for good; two that open together play one after the other.
TEST_F(QuestPopupTest, TheNewQuestCardDropsQuestsBeforeTasksAndPlaysTwoInTurn) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 2, "Quest": {"Completed": [1010], "Opened": [1020]}})");
  RunSeconds(2);
  const Ref<WidgetQuest> card = LobbyUIController::Instance()->WidgetQuest;
  const auto shows = [&](int quest) {
    const auto* row = QuestData::GetData(quest);
    return card->GetObject().IsActiveSelf() && row &&
           card->GetTransform().Find("Description")->GetComponent<Text>()->GetText() ==
               Localization::Find(row->Desc).value_or("");
  };
  card->Add({1030});
  RunFrames(3);
  EXPECT_FALSE(card->GetObject().IsActiveSelf());
  User().GameLockSetting->TaskUnlock = true;
  RunSeconds(2);
  EXPECT_FALSE(card->GetObject().IsActiveSelf()) << "the quest was not kept for later";

  // A card takes a frame, a second's slide, 0.3 s and half a second's fade.
  card->Add({1030, 1040});
  RunFrames(3);
  EXPECT_TRUE(shows(1030));
  RunSeconds(1.9);
  EXPECT_TRUE(shows(1040));
  RunSeconds(1.9);
  EXPECT_FALSE(card->GetObject().IsActiveSelf());
}

// The quest button waits for the fix-task lesson's unlock, whatever board is open, and then follows that lock alone.
TEST_F(QuestPopupTest, TheQuestButtonIsDrawnOnlyOnceTheLessonHasUnlockedIt) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 2, "Quest": {"Completed": [1010], "Opened": [1020]}})");
  RunSeconds(2);
  const Ref<SceneObject> button = Get("Buttons/QuestButton");
  EXPECT_FALSE(button->IsActiveSelf());
  User().GameLockSetting->TaskButton = true;
  RunFrames(1);
  EXPECT_TRUE(button->IsActiveSelf());
  User().GameLockSetting->TaskButton = false;
  RunFrames(1);
  EXPECT_FALSE(button->IsActiveSelf());

  // A tap opens the list and counts for the lobby's bar, the screen it was made on.
  User().GameLockSetting->TaskButton = true;
  RunFrames(1);
  RunScript("tap QuestButton\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Quest));
  const auto& clicks = User().AppEventData->LobbyDailyData;
  const int* lobby = clicks.LobbyHUDButtonClicked.Find(LobbyHUDButtonCategory::Quest);
  EXPECT_EQ(lobby ? *lobby : 0, 1);
  EXPECT_FALSE(clicks.MissionGameButtonClicked.Find(MissiongameButtonCategory::Quest));
}

// A needed item's line: its count green with the check once the board holds enough, white with the handbook's mark
// while it lacks some, and a local event's quest tints the line behind it.
// A local event's task is written in its event's colours: a plain text in the face colour, an outlined one around it.
TEST_F(QuestPopupTest, AnEventsTaskTextTakesItsEventsColours) {
  OpenLobby("{}", R"(<Object name="Plain" text="" style="body"><QuestDescText/></Object>
                     <Object name="Outlined" text="" style="label"><QuestDescText/></Object>)");
  const Ref<Text> plain = Get<Text>("Plain");
  const Ref<Text> outlined = Get<Text>("Outlined");
  const Color untouched = Color::FromBytes(1, 2, 3);
  struct Case {
    const char* key;
    const char* face;
    const char* outline;
    const char* shadow;
  };
  for (const Case& c : {Case{nullptr, "#A45A34", "#A45A34", "#A45A34"}, Case{"Lemon", "#8b46a0", "#8b46a0", "#8b46a0"},
                        Case{"CityMan", "#336696", "#C83958", "#AB1E6A"},
                        Case{"Fortress", "#B04A3B", "#B44432", "#7D3220"}, Case{"Circus", nullptr, nullptr, nullptr}}) {
    SCOPED_TRACE(c.key ? c.key : "no event");
    GameData::LocalEventData event;
    if (c.key) event.Key = c.key;
    plain->SetColor(untouched);
    outlined->SetOutlineColor(untouched);
    outlined->SetShadowColor(untouched);
    for (const Ref<Text>& text : {plain, outlined})
      text->GetComponent<QuestDescText>()->SetQuest(c.key ? &event : nullptr);
    const auto colour = [&](const char* html) { return html ? Color::TryParseHex(html).value() : untouched; };
    EXPECT_EQ(plain->GetColor(), colour(c.face));
    EXPECT_EQ(outlined->Style().OutlineColor, colour(c.outline));
    EXPECT_EQ(outlined->Style().ShadowColor, colour(c.shadow));
    EXPECT_EQ(outlined->GetColor(), Color::FromBytes(255, 255, 255)) << "the face stays white";
  }
}

// A progress bar by its request: a share as a percentage, a count of a total, nothing shown for a quest of no row,
// and a request for no group only says so.
TEST_F(QuestPopupTest, AProgressBarShowsASharePercentOrCountAndHidesForAQuestOfNoRow) {
  OpenLobby("{}", R"(<Object name="Bar" use="kit/bar" tone="green" size="150 50">
      <QuestScrollerCellItemProgressView Slider="@.:Slider" Text="@Label"/></Object>)");
  const auto bar = Get<QuestScrollerCellItemProgressView>("Bar");
  const Ref<Slider> slider = Get<Slider>("Bar");
  const Ref<Text> label = Get<Text>("Bar/Label");
  bar->SetProgress(8, 3);
  EXPECT_FLOAT_EQ(slider->Value(), 0.375f);
  EXPECT_EQ(label->GetText(), "38%");
  bar->SetFormatProgress(5, 2);
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  EXPECT_EQ(label->GetText(), "2/5");
  bar->SetAreaProgress(nullptr);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("区域任务为空！")));
  EXPECT_EQ(label->GetText(), "2/5") << "nothing changes";
  bar->SetQuest(999999);
  EXPECT_FALSE(Get("Bar")->IsActiveSelf());
  bar->CustomSetupProgress(0.25f, "soon");
  EXPECT_TRUE(Get("Bar")->IsActiveSelf());
  EXPECT_EQ(label->GetText(), "soon");
}

// A spot's icon is its area's; an area without one shows no icon rather than the last one shown.
TEST_F(QuestPopupTest, ASpotsIconIsItsAreasAndAnAreaWithoutOneShowsNone) {
  OpenLobby("{}", R"(<Object name="Icon" sprite="icons/quest"><QuestScrollerCellItemIconView Image="@."/></Object>)");
  const auto icon = Get<QuestScrollerCellItemIconView>("Icon");
  CustomQuestProgressItem spot;
  spot.AreaKey = "CH_Terrace";
  icon->SetIcon(spot);
  ASSERT_TRUE(Get("Icon")->IsActiveSelf());
  EXPECT_EQ(Get<Image>("Icon")->GetSprite().Name(), "story/CH_Terrace");
  spot.AreaKey = "Nowhere";
  icon->SetIcon(spot);
  EXPECT_FALSE(Get("Icon")->IsActiveSelf());
}

TEST_F(QuestPopupTest, ANeededItemLineShowsWhetherItIsHeldAndTakesItsEventsTint) {
  OpenLobby("{}", R"(<Object name="Line" use="lobby/passes_season/quest_need_item"/>)");
  const auto line = Get<QuestScrollerRowCellItemItemInfoView>("Line");
  const Ref<Text> count = Get<Text>("Line/Label");
  const Ref<Image> background = Get<Image>("Line");
  const Color plain = background->GetColor();
  const ItemType rake = DataItem::GetItemType("huayuan_gongju_02");
  struct Case {
    QuestItem item;
    int questRow;
    const char* text;
    Color face, outline;
    bool done, info;
    Color tint;
  };
  const Color white = Color::FromBytes(255, 255, 255), green = Color::FromBytes(0x89, 0xff, 0x72);
  const Color brown = Color::FromBytes(0x82, 0x54, 0x13), darkGreen = Color::FromBytes(0x13, 0x82, 0x28);
  for (const Case& c : {
           Case{{.Type = rake, .Cur = 1, .Goal = 1}, 1010, "1/1", green, darkGreen, true, false, plain},
           Case{{.Type = rake, .Cur = 0, .Goal = 2}, 0, "0/2", white, brown, false, true, plain},
           // A currency has no page in the handbook.
           Case{{.Currencies = Currencies::Coin, .Cur = 3, .Goal = 50}, 0, "3/50", white, brown, false, false, plain},
           Case{{.Type = rake, .Cur = 0, .Goal = 1},
                23999,
                "0/1",
                white,
                brown,
                false,
                true,
                Color::FromBytes(111, 142, 206)},
       }) {
    background->SetColor(plain);
    line->SetData(c.item, c.questRow ? QuestData::GetData(c.questRow) : nullptr);
    EXPECT_EQ(count->GetText(), c.text);
    EXPECT_EQ(count->GetColor(), c.face) << c.text;
    EXPECT_EQ(count->Style().OutlineColor, c.outline) << c.text;
    EXPECT_EQ(Get("Line/Done")->IsActiveSelf(), c.done) << c.text;
    EXPECT_EQ(Get("Line/Info")->IsActiveSelf(), c.info) << c.text;
    EXPECT_EQ(background->GetColor(), c.tint) << c.text;
  }
}

// A quest that opens in an area that has still to be downloaded is opened, offers the area's download once the lobby
// is free, and is not announced; turned down, it stays open for later.
TEST_F(QuestPopupTest, AQuestOpeningInAnAreaStillToDownloadOffersTheDownload) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Level": 2, "Quest": {"Completed": [1010], "Opened": [1020]},
    "DialogueData": {"OwedDialogue": [], "CompletedOneTime": [20211220, 300, 10101]}})");
  RunSeconds(3);
  MapController::Instance()->mapAreaList.Remove("CH_Pier");
  QuestController::Instance()->OpenQuest(2310, false).Forget();
  RunFrames(2);
  EXPECT_TRUE(User().Quest->Opened.Contains(2310));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets)) << "not before the lobby has been free a moment";
  RunSeconds(3);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_FALSE(LobbyUIController::Instance()->WidgetQuest->GetObject().IsActiveSelf());
  RunScript("tap DownloadAssets/Panel/Close\nwait 1");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_TRUE(User().Quest->Opened.Contains(2310));
  TakeErrors();
}
