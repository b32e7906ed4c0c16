/*
 * Checks how region, level and sub-level ids are parsed, printed, stored in attributes, compared
 * and ordered. Text and attribute handling needs no cities, but indices and ordering are worked
 * out from the loaded campaign, so those tests create a `FakeCampaign` first, and its cities last
 * only as long as that object. Ids that cannot be read become `Empty` when parsed from text,
 * whereas loading attributes without a city throws.
 */
#include <gtest/gtest.h>

#include "ids/sub_level_id.h"
#include "support/fake_campaign.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

TEST(LevelId, ParsesTextsAndGivesEmptyForTheRest) {
  // City names are trimmed, the inner brackets are optional, and an unknown letter such as q falls
  // back to Normal. A negative index carries its own type and overrides the letter: -4 with d
  // gives level 2 of an `ExtraMap`. A number too large for the index makes the whole id empty
  // instead of wrapping.
  const std::pair<const char*, LevelId> levels[] = {
      {"((Paris,2),5)", {"Paris", 2, 5}},
      {"( Paris ,2,5.0)", {"Paris", 2, 5}},
      {"((Paris,2),5, x)", {"Paris", 2, 5, LevelType::ExtraContent}},
      {"((Paris,2),5,q)", {"Paris", 2, 5}},
      {"((Paris,2),-1)", {"Paris", 2, 0, LevelType::Grind}},
      {"((Paris,2),-4,d)", {"Paris", 2, 2, LevelType::ExtraMap}},
      {"", {}},
      {"( ,2,5)", {}},
      {"(Paris,2)", {}},
      {"((Paris,2),five)", {}},
      {"((Paris,2),99999999999)", {}},
  };
  for (const auto& [text, id] : levels) EXPECT_EQ(LevelId::FromString(text), id) << text;

  // Unlike a level's text, a region's text keeps the blanks around its city name.
  EXPECT_EQ(RegionId::FromString("( Paris ,2)"), RegionId(" Paris ", 2));
  for (const char* text : {"(Paris)", "(Paris,2,3)", "(Paris,x)"})
    EXPECT_TRUE(RegionId::FromString(text).IsEmpty()) << text;
  EXPECT_EQ(SubLevelId::FromString("(((Paris,2),5),1)"), SubLevelId("Paris", 2, 5, 1));
  // The sub-level form is read only around a level without a type letter.
  EXPECT_EQ(SubLevelId::FromString("(((Paris,2),5,g),1)"), SubLevelId::Empty());
}

TEST(LevelId, EachTypeHasItsLetterAndItsFamily) {
  using namespace LevelTypeExtensions;
  struct Row {
    LevelType type;
    const char* letter;
    bool custom, extraContent;
  };
  const Row rows[] = {
      {LevelType::Normal, "", false, false},      {LevelType::Grind, "g", false, false},
      {LevelType::ExtraMap, "e", true, false},    {LevelType::FoodCourt, "f", true, false},
      {LevelType::ExtraContent, "x", true, true}, {LevelType::LargeFT, "l", true, false},
      {LevelType::Diner, "d", true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ConvertToString(row.type), row.letter) << row.letter;
    EXPECT_EQ(ConvertFromString(row.letter), row.type) << row.letter;
    EXPECT_EQ(IsCustomType(row.type), row.custom) << row.letter;
    EXPECT_EQ(IsUsingExtraContent(row.type), row.extraContent) << row.letter;
  }
  // The seven types take up all the letters; a value outside them prints as no letter, just as
  // Normal does.
  EXPECT_EQ(ConvertToString(static_cast<LevelType>(7)), "");
  EXPECT_EQ(ConvertFromString("G"), LevelType::Normal) << "letters are told apart by case";
  EXPECT_TRUE(IsCustomType(static_cast<LevelType>(-1)));
}

TEST(LevelId, WritesTextsThatReadBack) {
  EXPECT_EQ(LevelId::Empty().ToString(), "((,0),0)");
  EXPECT_EQ(SubLevelId(LevelId("Paris", 2, 5, LevelType::Grind), 1).ToString(), "(((Paris,2),5,g),1)");
  // Going through the enum's values brings a newly added type into this round trip, which fails
  // until the type can be written and read.
  for (const LevelType type : EnumValues<LevelType>()) {
    const LevelId id("Paris", 2, 5, type);
    EXPECT_EQ(LevelId::FromString(id.ToString()), id);
  }
}

TEST(LevelId, ANegativeIndexIsPrintedAndLoggedButNeverKept) {
  const LoggedErrors errors;
  EXPECT_EQ(RegionId::Empty().ToString(), "(,0)");
  EXPECT_EQ(SubLevelId("Paris", 2, 5, 0).ToString(), "(((Paris,2),5),0)");
  EXPECT_EQ(LevelId("Paris", 2, 5).ToString(), "((Paris,2),5)");
  EXPECT_EQ(errors.Count(), 0);

  // The second pass shows that the error is logged on each call, even if the text was already
  // built once. Hence the counts of 2.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(RegionId("Paris", -1).ToString(), "(Paris,-1)");
    EXPECT_EQ(LevelId(RegionId("Paris", -1), 3).ToString(), "((Paris,-1),3)");
    EXPECT_EQ(SubLevelId("Paris", 2, 5, -2).ToString(), "(((Paris,2),5),-2)");
  }
  EXPECT_EQ(errors.Count("GetRegionIdString: cityName = 'Paris', regionIndex = -1"), 2);
  EXPECT_EQ(errors.Count("GetLevelIdString: cityName = 'Paris', regionIndex = -1, levelIndex = 3"), 2);
  EXPECT_EQ(errors.Count("GetLevelIdString: cityName = 'Paris', regionIndex = 2, levelIndex = 5, subLevelIndex = -2"),
            2);
  EXPECT_EQ(RegionId("Paris", -1).ToNonCachedStr(), "(Paris,-1)");

  const LevelId nowhere(RegionId("Paris", -1), 3);
  // Both indices fall back to 0, the same value the first level has, so only the log tells the
  // cases apart.
  EXPECT_EQ(nowhere.CityIndex(), 0);
  EXPECT_EQ(nowhere.GlobalIndex(), 0);
  EXPECT_EQ(errors.Count("GetLevelIdCityIndex: cityName = 'Paris', regionIndex = -1, levelIndex = 3"), 1);
  EXPECT_EQ(errors.Count("GetLevelIdGlobalIndex: cityName = 'Paris', regionIndex = -1, levelIndex = 3"), 1);
}

TEST(LevelId, StoresItselfInAttributes) {
  // An unknown type letter loads as Normal, and Normal is saved without a type, so both texts come
  // out equal.
  EXPECT_EQ(SavedXml(LevelId("Paris", 2, 5)),
            SavedXml(LoadedXml<LevelId>("<a city='Paris' region='2' level='5' type='?'/>")));
  // A missing region counts as 0, and the negative level is decoded as it is in text form.
  EXPECT_EQ(LoadedXml<LevelId>("<a city='Paris' level='-1'/>"), LevelId("Paris", 0, 0, LevelType::Grind));
  EXPECT_THROW(LoadedXml<LevelId>("<a city='' level='1'/>"), InvalidOperationException);
  try {
    LoadedXml<SubLevelId>("<a level='1' sublevel='2'/>");
    ADD_FAILURE() << "a sub-level without its city loads";
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "GetNotEmptyStringAttr: string attribute wrong(city)");
  }

  const XmlDocument document;
  const XmlNode node = document.CreateRoot();
  const SubLevelId saved(LevelId("Paris", 2, 5, LevelType::Diner), 1);
  // The prefix goes in front of each attribute name, which lets two ids share one node without
  // overwriting each other.
  saved.Save(node, "last_");
  LevelId("Rome", 0, 3).Save(node);
  EXPECT_EQ(node.FindAttr("last_type"), "d");
  EXPECT_FALSE(node.HasAttrValue("type"));
  SubLevelId loaded;
  loaded.Load(node, "last_");
  EXPECT_EQ(loaded, saved);

  LevelId missing("Rome", 1, 1);
  missing.TryLoad(node, "next_");
  // A failed `TryLoad` resets the id; the earlier Rome value is not kept.
  EXPECT_EQ(missing, LevelId::Empty());
}

TEST(LevelId, TheIndexInABranchCountsOnlyOnABranch) {
  const auto level = [](const char* branch, int index) {
    return LevelId({"Paris", 0}, 1, LevelType::ExtraContent, branch, index);
  };
  EXPECT_EQ(level("", 0), level("", 1));
  // Ids that compare equal have to hash alike, so the hash must leave out the index off a branch
  // as well.
  EXPECT_EQ(std::hash<LevelId>()(level("", 0)), std::hash<LevelId>()(level("", 1)));
  EXPECT_FALSE(level("", 0).EqualsTo(level("", 1)));
  EXPECT_NE(level("pond", 0), level("pond", 1));
  EXPECT_NE(level("pond", 0), level("", 0));
  // `CustomEquals` looks past both the branch and the type: `ExtraContent` here matches a Normal
  // level.
  EXPECT_TRUE(level("pond", 0).CustomEquals(LevelId("Paris", 0, 1)));
  // Arithmetic on an id returns to the main line, even when adding 0, but keeps the type.
  EXPECT_EQ(level("pond", 2) + 0, level("", 0));
  // On a branch the number comes from the place on it, 2 + 1, not from the level index 1.
  EXPECT_EQ(level("pond", 2).LevelNumber(), 3);
}

TEST(LevelId, FollowsTheOrderOfTheCampaign) {
  FakeCampaign campaign;
  // Rome has 2 + 0 + 3 levels and Paris 4 + 1, which gives global indices 0 to 9. The empty middle
  // region checks that counting steps over it.
  campaign.AddCity("Rome", {2, 0, 3});
  campaign.AddCity("Paris", {4, 1});

  for (int i = 0; i < 10; ++i) {
    const LevelId level = LevelId::FromGlobalIndex(i);
    EXPECT_EQ(level.GlobalIndex(), i);
    for (int j = 0; j < 10; ++j)
      EXPECT_EQ(level.CompareTo(LevelId::FromGlobalIndex(j)), (i > j) - (i < j)) << i << ' ' << j;
  }
  // Indices 0 and 1 fill region 0, region 1 has no levels, so 2 is the first level of region 2.
  EXPECT_EQ(LevelId::FromGlobalIndex(2), LevelId("Rome", 2, 0));
  EXPECT_EQ(LevelId::FromGlobalIndex(10), LevelId::Empty());
  EXPECT_EQ(LevelId::FromGlobalIndex(-1).LevelType(), LevelType::Normal) << "before the first level is no grind level";
  EXPECT_EQ(LevelId::FromGlobalIndex(-1).LevelIndex(), -1);
  // Numbers start at 1 within the city: the 4 levels of region 0 come first, so this is the fifth.
  EXPECT_EQ(LevelId("Paris", 1, 0).LevelNumber(), 5);
  EXPECT_EQ(LevelId("Paris", 1, 0).MaxSublevel(), 2);
  // Regions are counted over all cities, empty ones included: Rome's 3 plus index 1 in Paris.
  EXPECT_EQ(RegionId("Paris", 1).GlobalIndex(), 4);

  const LevelId known("Rome", 0, 0), unknown("Rome", 0, 7);
  // With an id outside the campaign the result is 1 in both directions, so the sign says nothing
  // about order.
  EXPECT_EQ(known.CompareTo(unknown), 1);
  EXPECT_EQ(unknown.CompareTo(known), 1);
  EXPECT_EQ(unknown.GlobalIndex(), 0);
  EXPECT_FALSE(RegionId("Rome", -1).IsExists());

  EXPECT_TRUE(SubLevelId(known, 1).IsLess({known, 2}));
  EXPECT_TRUE(SubLevelId(known, 2).IsLess({known + 1, 0}));
  // Sub-level 3 lies beyond the maximum of 2, and nothing is less than a sub-level that does not
  // exist.
  EXPECT_FALSE(SubLevelId(known, 1).IsLess({known, 3}));
  EXPECT_TRUE(SubLevelId(known - 1, 99).IsExists());

  // An event map's level counts within its own map, a grind level has no place among the city's.
  const LevelId event("Rome", 2, 1, LevelType::ExtraMap);
  EXPECT_EQ(event.CityIndex(), 1);
  EXPECT_EQ(event.GlobalIndex(), 1);
  // Region 0 adds 2 and region 1 adds 0, so level 1 of region 2 has index 3 in the city.
  EXPECT_EQ(LevelId("Rome", 2, 1).CityIndex(), 3);
  EXPECT_EQ(LevelId("Rome", 2, 1, LevelType::Grind).CityIndex(), 0);

  // Along a branch the place on it orders two ids of one level; off a branch nothing does.
  const auto onBranch = [](const char* branch, int index) {
    return LevelId({"Rome", 2}, 1, LevelType::Normal, branch, index);
  };
  EXPECT_TRUE(onBranch("pond", 0).IsLess(onBranch("pond", 1)));
  EXPECT_FALSE(onBranch("pond", 1).IsLess(onBranch("pond", 0)));
  EXPECT_FALSE(onBranch("pond", 0).IsLess(onBranch("hill", 1)));
  EXPECT_FALSE(onBranch("", 0).IsLess(onBranch("", 1)));
}

TEST(LevelId, ANumberAskedBeforeTheCitiesLoadDoesNotStick) {
  const LevelId level("Rome", 1, 2);
  // Without cities the answer is 0. It must not be remembered, since the same object has to answer
  // 10 + 2 = 12 once Rome is loaded.
  EXPECT_EQ(level.CityIndex(), 0);
  {
    FakeCampaign campaign;
    campaign.AddCity("Rome", {10, 5});
    EXPECT_EQ(level.CityIndex(), 12);
  }
  EXPECT_FALSE(level.IsExists());
}
