/*
 * Feeds save documents written inline as XML through the migration steps and the version checks,
 * then looks for the expected nodes by XPath. A whole run goes through
 * `Migrator_State::TryMigrate`, which starts at the document's own version and writes backups into
 * a folder; single steps and `Migrator_Common::Migrate` are also called directly. What a level id
 * converts to depends on the loaded cities, so those tests first fill a `FakeCampaign` or call
 * `StartCooking` or `StartCampaign`. Logged errors are drained by `TakeErrors`, so a later check
 * sees only what was logged since the previous one.
 */
#include <gtest/gtest.h>

#include "base/format.h"

#include "cooking/state/core/configs.h"
#include "cooking/state/migration/migration_steps.h"
#include "cooking/state/migration/migrator_state.h"
#include "cooking/state/migration/version_support.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/campaign_test.h"
#include "support/engine_test.h"
#include "support/fake_campaign.h"

namespace {

using MigrationTest = EngineTest;

// The conditions sit in the XPath predicates, so one matching node is enough and a second match
// goes unnoticed. Paths are relative to the root element.
bool Has(const XmlDocument& document, const std::string& xpath) { return !document.Root().SelectNodes(xpath).empty(); }

// The document has no version attribute and counts as version 0. The expected nodes are the
// combined result of all steps, so a change in an early step can surface in a node that a later
// one writes.
TEST_F(MigrationTest, TheOldestFormatGoesThroughEveryStep) {
  FakeCampaign campaign;
  campaign.AddCity("NewYork", {10, 21});
  const auto migrated = Migrator_State::TryMigrate(XmlDocument::Parse(R"xml(<root>
    <balance gold='90'/><tutorial/>
    <progress city='NewYork' region='0' level='3' lastOpenedRoadLocker='-1'>
      <level name='((NewYork,0),2)' maxScore='55' maxSubLevel='1'/>
    </progress>
    <upgrades><region name='(NewYork,0)'><upgrade value='12'/><upgrade value='18'/></region></upgrades>
    <replay><region name='(Paris,1)'>
      <level city='Paris' region='1' level='5'/><level city='Paris' region='1' level='5'/><level city='Rome' region='1' level='6'/>
    </region></replay></root>)xml"),
                                                   false);
  ASSERT_TRUE(migrated.Success);
  // A new region 0 is put in front, so the old region 0 becomes 1: progress, upgrades and the
  // level with score 55 all move along, and the new region is filled with finished levels. In the
  // replay the repeated level 5 is kept once, and the Rome level listed under a Paris region is
  // dropped, which leaves '5,'.
  for (const char* xpath : {
           "progress[@region=1 and @lastOpenedRoadLocker=2 and not(level)]",
           "progress/city[@name='NewYork']/region[@index=1 and @progress='2,55,1|']",
           "progress/city/region[@index=0 and starts-with(@progress,'0,0,3|1,0,3|')]",
           "upgrades/region[@name='(NewYork,1)']",
           "balance/gold[@name='NewYork' and @value=90]",
           "boosters/booster[@name='Freeze' and @count=3]",
           "tutorial/tutorial[@name='ClickNPC_Freeze']",
           "achievements/achievement[@name='DreamKitchen' and count(level)=1]",
           "achievements/achievement[@name='NYsFinestChef' and level[1]/@value=11 and level[3]/@value=10]",
           "replay/city[@name='Paris']/region[@index=1 and @levels='5,']",
       }) {
    EXPECT_TRUE(Has(*migrated.Result, xpath)) << xpath;
  }
  // One backup is written for each step, and going from version 0 to 7 takes seven. With no folder
  // passed, they land in the data folder's own "Migrations".
  EXPECT_EQ(FileSystem::Current().ListFiles(DataFolder::PathOf("Migrations")).size(), 7u);
}

// A player who had finished the first town before the towns were counted keeps the world map and its road.
TEST_F(MigrationTest, AFinishedFirstTownIsMarkedAsCompleted) {
  FakeCampaign campaign;
  campaign.AddCity("NewYork", {10, 21});
  // Starting at version 1 skips the step that shifts the road locker by two, so the stored 5
  // reaches the later steps unchanged and is then replaced by -1.
  const auto migrated = Migrator_State::TryMigrate(XmlDocument::Parse(R"xml(<root version='1'><tutorial/>
    <progress city='NewYork' region='0' level='2' first_city_completed='True' lastOpenedRoadLocker='5'/></root>)xml"),
                                                   false);
  ASSERT_TRUE(migrated.Success);
  for (const char* xpath :
       {"progress[@completed_city='NewYork' and @lastOpenedRoadLocker=-1]",
        "tutorial/tutorial[@name='FirstCityComplete']", "tutorial/tutorial[@name='WorldMapButton']"})
    EXPECT_TRUE(Has(*migrated.Result, xpath)) << xpath;
}

TEST_F(MigrationTest, ADocumentRunsTheStepsFromItsOwnVersionAndKeepsWhatItStartedFrom) {
  // Backups are sorted by kind into subfolders: "Migrations" for format steps and "Upgrades" for a
  // save from an older client.
  const auto backups = [](const std::string& folder, const char* kind) {
    return FileSystem::Current().ListFiles(Path::Combine(DataFolder::PathOf(folder), kind));
  };
  // Version 7 is the current format, so 5 needs steps 6 and 7, while 7 needs none. Each case uses
  // its version as folder name, which keeps the file counts apart.
  for (const auto& [version, steps] : {std::pair("5", 2u), {"7", 0u}}) {
    const XmlDocument document =
        XmlDocument::Parse(Format("<root client='{0}' version='{1}'/>", Configs::Version().ClientUniqueVer(), version));
    ASSERT_TRUE(Migrator_State::TryMigrate(document, true, DataFolder::PathOf(version)).Success);
    EXPECT_EQ(backups(version, "Migrations").size(), steps) << version;
    EXPECT_TRUE(backups(version, "Upgrades").empty()) << version;
  }
  // The name holds the version before the step, padded to four digits, and "localSave" because the
  // second argument was true.
  EXPECT_EQ(backups("5", "Migrations").front(), "0005.localSave.xml");

  // A document that does not say who wrote it is older than any client.
  const XmlDocument old = XmlDocument::Parse("<root version='7'/>");
  EXPECT_TRUE(Migrator_State::TryMigrate(old, false, DataFolder::PathOf("old")).Success);
  // The format is already current, so the backup here comes from the client check alone. The
  // absent client counts as 0, and a save that is not local is named "save".
  EXPECT_EQ(backups("old", "Upgrades"), std::vector<std::string>{"0.save.xml"});

  // A document without a root is no error: the run succeeds and leaves nothing to back up.
  const auto nothing = Migrator_State::TryMigrate(XmlDocument(), false, DataFolder::PathOf("none"));
  EXPECT_TRUE(nothing.Success);
  EXPECT_TRUE(backups("none", "Migrations").empty());
}

// Without the campaign's cities, the fix of a finished campaign cannot run.
TEST_F(MigrationTest, AFailedStepLeavesNoDocumentAndSaysWhichOne) {
  // At version 7 no numbered step is due, so the failure arises in the common work that runs
  // whatever the version is.
  const auto failed = Migrator_State::TryMigrate(
      XmlDocument::Parse("<root version='7'><progress city='Dummy' completed_city='NewYork'/></root>"), true, {});
  EXPECT_FALSE(failed.Success);
  // `Result` is empty after a failure, so callers have to test `Success` before they dereference
  // it.
  EXPECT_FALSE(failed.Result);
  const std::vector<std::string> errors = TakeErrors();
  // This has to be an ASSERT, because the next check indexes the first error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Failed to migrate save (local? True)"), std::string::npos) << errors[0];
}

TEST_F(MigrationTest, TheNewFirstRegionMovesTheRoadAndOnlyPlayersPastItsStartGetTheFreeze) {
  // The locker moves by two, 4 to 6, and -1 is treated like 0: both end at 2, not at 1.
  for (const auto& [before, after] : {std::pair(-1, 2), {0, 2}, {4, 6}}) {
    const XmlDocument document =
        XmlDocument::Parse(Format("<root><progress lastOpenedRoadLocker='{0}'/></root>", before));
    EXPECT_TRUE(Has(Migrations::MigrateTo1(document, false), Format("progress[@lastOpenedRoadLocker={0}]", after)))
        << before;
  }
  // Region 1 is where the old first region sits once step 1 has run. Level 2 is still within its
  // start and level 3 is the first to earn the booster.
  for (const auto& [level, freezes] : {std::pair(2, false), {3, true}}) {
    const XmlDocument document =
        XmlDocument::Parse(Format("<root><progress city='NewYork' region='1' level='{0}'/></root>", level));
    EXPECT_EQ(Has(Migrations::MigrateTo3(document, false), "boosters/booster[@name='Freeze']"), freezes) << level;
  }
}

TEST_F(MigrationTest, AStateThatLostItsProgressRestartsAtItsLastCityWithItsMoney) {
  const XmlDocument lost = XmlDocument::Parse(
      "<root><balance real='8'><gold name='Atlantis' value='1'/><gold name='NewYork' value='70'/></balance></root>");
  // The second argument marks a local save, and such a save is left without progress. Only the
  // call with false rebuilds it.
  EXPECT_FALSE(Has(Migrations::MigrateTo6(lost, true), "progress"));
  const XmlDocument recovered = Migrations::MigrateTo6(lost, false);
  EXPECT_TRUE(Has(recovered, "balance[@real=8]/gold[@name='NewYork' and @value=70]"));
  // Both cities hold gold; NewYork, the later entry, becomes the city to restart in.
  EXPECT_TRUE(Has(recovered, "progress[@city='NewYork']"));
}

TEST_F(MigrationTest, OnlyStatesOfSupportedVersionsWithoutTagsAreCompatible) {
  const XmlDocument plain = XmlDocument::Parse("<root><version><tag name=''/></version></root>");
  const XmlDocument tagged = XmlDocument::Parse("<root><version><tag name='new'/></version></root>");
  // State version 0 passes even with a tag that is refused at 10'000 below.
  EXPECT_TRUE(Support_Version::IsStateCompatible(0, tagged.Root()));
  // Versions are packed into one number, two digits for each lower part: 900 is 0.0.9 and
  // 99'000'000 is 99.0.0. The upper bound is exclusive, so 98'999'900 is still accepted and 99.0.0
  // itself is not.
  EXPECT_TRUE(Support_Version::IsStateCompatible(98'999'900, plain.Root()));
  EXPECT_FALSE(Support_Version::IsStateCompatible(99'000'000, plain.Root()));
  EXPECT_FALSE(Support_Version::IsStateCompatible(900, plain.Root()));
  EXPECT_FALSE(Support_Version::IsStateCompatible(10'000, tagged.Root()));
  // One error for each of the three refusals and none for the accepted states. Taking them here
  // also empties the log for the exact comparison that follows.
  EXPECT_EQ(TakeErrors().size(), 3u);
  // Both refusals are logged, so support sees every reason at once.
  const std::string client = Configs::Version().ClientVerString();
  EXPECT_FALSE(Support_Version::IsStateCompatible(900, tagged.Root()));
  EXPECT_EQ(
      TakeErrors(),
      (std::vector<std::string>{
          Format("State: IsCompatibleState: state version is lower that minimal supported (state: '0.0.9', client: "
                 "'{0}', min: '0.1.0').",
                 client),
          "State: IsCompatibleState: state contains unsupported tag: 'new'."}));
  EXPECT_FALSE(Support_Version::IsCompatibleVersion(VersionInfo(99, 0, 0)));
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{
                Format("State: IsCompatibleState: state version is higher that maximum supported (state: '99.0.0', "
                       "client: '{0}', max: '99.0.0').",
                       client)}));
  // Nothing to judge passes; the tags come in the writer's order, blanks left out.
  EXPECT_TRUE(Support_Version::IsCompatibleVersion(std::nullopt) && Support_Version::IsCompatibleTags({}));
  // 10'000 is 0.1.0, the minimum itself, so the lower bound is inclusive. A state without a
  // version element simply has no tags.
  EXPECT_TRUE(Support_Version::IsStateCompatible(10'000, XmlDocument::Parse("<root/>").Root()));
  EXPECT_EQ(
      Support_Version::ExtractTags(
          XmlDocument::Parse("<root><version><tag name='b'/><tag name=''/><tag name='a'/></version></root>").Root()),
      (std::vector<std::string>{"b", "a"}));

  // A revision or a QA build apart is the same client.
  const int current = Configs::Version().ClientUniqueVer();
  // A difference of 10'000 is one minor version, which does count as future or past; 199 ahead
  // does not yet.
  EXPECT_FALSE(Utility_Version::IsVersionFromFuture(current + 199));
  EXPECT_TRUE(Utility_Version::IsVersionFromFuture(current + 10'000));
  EXPECT_FALSE(Utility_Version::IsVersionFromPast(current + 99));
  EXPECT_TRUE(Utility_Version::IsVersionFromPast(current - 10'000));

  // Only the chosen parts count, each in its own place.
  const VersionInfo later(1, 2, 4, 0), earlier(1, 2, 3, 7);
  // The third part decides, 4 against 3, and the lower fourth part, 0 against 7, no longer
  // matters.
  EXPECT_TRUE(Utility_Version::IsMore(later, earlier, true, true, true, true));
  // With the third part left out, 1.2 ties with 1.2 and the fourth parts decide: 0 is not more
  // than 7.
  EXPECT_FALSE(Utility_Version::IsMore(later, earlier, true, true, false, true));
  EXPECT_FALSE(Utility_Version::IsMore(later, earlier, true, true, false, false));
  EXPECT_TRUE(Utility_Version::IsMore(VersionInfo(2, 0, 0), VersionInfo(1, 99, 99), true, true, false, false));
  // Only the second parts are compared here, 0 against 99, so the higher first part has no say.
  EXPECT_FALSE(Utility_Version::IsMore(VersionInfo(2, 0, 0), VersionInfo(1, 99, 99), false, true, false, false));
}

TEST_F(MigrationTest, LevelsMoveBetweenTheTwoLayoutsOfNewYork) {
  FakeCampaign campaign;
  // In the split layout Brooklyn stands for NewYork's region 0 and Manhattan for its regions 1 and
  // 2. Brooklyn has only 5 levels against 10, so conversion has to cope with levels that do not
  // fit.
  campaign.AddCity("NewYork", {10, 21, 40});
  campaign.AddCity("Brooklyn", {5});
  campaign.AddCity("Manhattan", {21, 40});
  // Level 7 does not exist in Brooklyn's 5 levels and is clamped to the last index, 4.
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToFTUE({"NewYork", 0, 7}), LevelId("Brooklyn", 0, 4));
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToFTUE({"NewYork", 1, 3}), LevelId("Manhattan", 0, 3));
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToFTUE({"NewYork", 2, 7}), LevelId("Manhattan", 1, 7));
  // Whatever region Brooklyn is given, it maps to region 0, and level 30 is clamped to 9, the last
  // of 10.
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToNewYork({"Brooklyn", 2, 30}), LevelId("NewYork", 0, 9));
  // Region 5 would become 6 and is clamped to 2, NewYork's last region.
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToNewYork({"Manhattan", 5, 3}), LevelId("NewYork", 2, 3));
  // Other cities stay; a moved level keeps its type and leaves its branch.
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToFTUE({"Manhattan", 1, 3}), LevelId("Manhattan", 1, 3));
  EXPECT_EQ(Utils_Compatibility::ConvertLevelIdToNewYork({"NewYork", 1, 3}), LevelId("NewYork", 1, 3));
  const LevelId branched =
      Utils_Compatibility::ConvertLevelIdToFTUE(LevelId(RegionId("NewYork", 2), 3, LevelType::Grind, "Side", 4));
  // `EqualsTo` also compares the index in the branch, which == ignores off a branch, so this shows
  // that both "Side" and 4 are gone.
  EXPECT_TRUE(branched.EqualsTo(LevelId("Manhattan", 1, 3, LevelType::Grind)));
  EXPECT_FALSE(branched.IsBranchLevel());
}

// The game's own cities have NewYork whole, so the old split layout folds back into it.
using GameMigrationTest = CookingTest;

TEST_F(GameMigrationTest, OldLevelIdsFollowTheLayoutThatTheCitiesHave) {
  StartCooking();
  EXPECT_EQ(Utils_Compatibility::ConvertLevelId({"Manhattan", 1, 3}), LevelId("NewYork", 2, 3));
  EXPECT_EQ(Utils_Compatibility::ConvertLevelId({"Brooklyn", 0, 2}), LevelId("NewYork", 0, 2));
  EXPECT_EQ(Utils_Compatibility::ConvertLevelId({"Paris", 1, 2}), LevelId("Paris", 1, 2));
  // The region goes up by one while level 1 and sub-level 2 stay as they are.
  EXPECT_EQ(Utils_Compatibility::TryFixOldStyleSubLevelId({"Manhattan", 0, 1, 2}), SubLevelId("NewYork", 1, 1, 2));
}

using CampaignMigrationTest = CampaignTest;

TEST_F(CampaignMigrationTest, APlayerAtTheEndMovesOnOnlyToACityThatHasBeenAdded) {
  StartCampaign();
  // Calls the common part directly, without version steps or backups. The city 'Dummy' stands for
  // a player waiting at the end of the campaign.
  const auto after = [](const char* completed) {
    return Migrator_Common::Migrate(
        XmlDocument::Parse(Format("<root><progress city='Dummy' unlocked_max_city='Dummy' last_city_completed='true' "
                                  "completed_city='{0}'/></root>",
                                  completed)));
  };
  // Rome follows Paris in this campaign, so the player is moved there. The migration writes
  // 'False' with a capital, and XPath compares text by case.
  EXPECT_TRUE(Has(after("Paris"), "progress[@city='Rome' and @unlocked_max_city='' and @last_city_completed='False']"));
  // Nothing follows Rome, so the lower-case 'true' from the input survives: the progress was not
  // rewritten.
  EXPECT_TRUE(Has(after("Rome"), "progress[@city='Dummy' and @last_city_completed='true']"));
}

TEST_F(CampaignMigrationTest, WithoutAnyLayoutOfNewYorkAnOldLevelIdIsEmpty) {
  StartCampaign();
  // Paris is a city of this campaign, yet its id is lost too: with neither layout present, the
  // conversion gives up before it looks at the city.
  EXPECT_EQ(Utils_Compatibility::ConvertLevelId({"Paris", 0, 1}), LevelId::Empty());
}

}  // namespace
