/*
 * Turns the small value types of the cooking state into text or XML and back, and compares what
 * returns with what went in. Ids, navigation actions, user data and enumerations pass through
 * FromString and ToString, through SavedXml and LoadedXml, or through the enum factories; the
 * level counters are filled by calls and then queried. Where logging is part of what is checked, a
 * LoggedErrors is made before the first parse, because it counts what is logged during its own
 * life. EnumSample serves the ConfigEnums test, which reads one attribute per case through it.
 */
#include <gtest/gtest.h>

#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/model/achievement_type.h"
#include "cooking/state/model/common_notification_type.h"
#include "cooking/state/model/extra_target_type.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/state/model/user_info.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"
#include "ids/booster_name.h"
#include "ids/message_types.h"
#include "ids/task_id.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

namespace {

/// A field for each way that a config reads an enumeration: by member names, or through its factory.
struct EnumSample {
  // The start values differ from what a failed read gives (NotOvercook, Cakes, Unknown,
  // LinearProgress, Visitor), so a field that was never touched cannot pass for one that fell
  // back.
  LevelLimit::Types Limit = LevelLimit::Types::None;
  BoosterName Booster = BoosterName::Freeze;
  ExtraTargetType Target = ExtraTargetType::Combo;
  ExtraContentEventMode Mode = ExtraContentEventMode::Default;
  TaskInfo::Types Task = TaskInfo::Types::None;

  // One description serves both directions: ParsedXml fills the fields through it and
  // SerializeToNewDocument writes them. The record name must match the element that the read
  // helper below builds.
  void Describe(Fields& f) {
    f.Record("sample");
    f("limit", Limit);
    f("booster", Booster);
    f("target", Target);
    f("mode", Mode);
    f("task", Task);
  }
};

}  // namespace

TEST(AvatarId, ParsesTextsAndGivesEmptyForTheRest) {
  EXPECT_EQ(AvatarId::FromString("(Rome,3,TRUE)").ToString(), "(Rome,3,True)");
  // A third part that is no truth value does not spoil the text: the name and the number are kept,
  // and the id equals one built without a preference.
  EXPECT_EQ(AvatarId::FromString("(Rome,3,maybe)"), (AvatarId{"Rome", 3}));
  // A missing part or a number that does not parse empties the whole id, so no half-read id comes
  // back. The last text is what the empty id itself writes.
  for (const char* text : {"", "(Rome,3)", "(Rome,x,True)", "(,0,False)"})
    EXPECT_TRUE(AvatarId::FromString(text).IsEmpty()) << text;
  EXPECT_EQ(AvatarFrame::FromString("(Rome,3)"), (AvatarFrame{"Rome", 3}));
  EXPECT_EQ(AvatarFrame::FromString(AvatarFrame::Empty().ToString()), AvatarFrame::Empty());
}

TEST(AvatarId, TravelsInItsNameAttribute) {
  const std::string saved = SavedXml(AvatarId{"Rome", 3, true});
  // The id is one attribute, not one for each part, so the saved text has to be exactly what
  // FromString reads.
  EXPECT_NE(saved.find("name=\"(Rome,3,True)\""), std::string::npos) << saved;
  EXPECT_EQ(LoadedXml<AvatarId>(saved), (AvatarId{"Rome", 3, true}));
  EXPECT_TRUE(LoadedXml<AvatarId>("<a/>").IsEmpty());
}

TEST(AvatarId, ThePreferenceSeparatesIdsButNotTheirPictures) {
  const AvatarId game{"Rome", 3}, social = AvatarId::AvatarIdFacebook(game);
  EXPECT_NE(game, social);
  // Operator == compares the preference too, while IsEqualGameAvatars leaves it out. Code that
  // looks for the same picture needs the second, code that looks for the same choice the first.
  EXPECT_TRUE(game.IsEqualGameAvatars(social));
  EXPECT_EQ(social.ToString(), "(Rome,3,True)");
  EXPECT_EQ(game.URLString(), "Rome-3");
  EXPECT_EQ(AvatarId::Empty().ToString(), "(,0,False)");
}

TEST(TaskId, OnlyTheIdTellsTwoApart) {
  const TaskId first{12, 3}, second{12, 4};
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::hash<TaskId>()(first), std::hash<TaskId>()(second)) << "equal ids hash alike";
  EXPECT_NE(first.ToString(), second.ToString());
  // 12 comes before 13 although its level, 3, is above 0: the level has no say in the order, just
  // as it has none in equality.
  EXPECT_EQ(first.CompareTo(TaskId{13, 0}), -1);
  // A level without an id is still an empty task.
  EXPECT_TRUE(LoadedXml<TaskId>("<a Level='2'/>").IsEmpty());

  const auto loaded = LoadedXml<TaskId>(SavedXml(TaskId{12, 3, RewardInfo::FromPrice("Rome", 0, 5)}));
  EXPECT_EQ(loaded.Level, 3);
  EXPECT_EQ(loaded.Reward.Price.Real, 5) << "the reward comes back from its own child";
}

TEST(NavAction, TravelsAsText) {
  const LoggedErrors errors;
  for (const char* text : {"city:Rome", "region:(Rome,2)", "level:((Rome,2),5)"}) {
    EXPECT_EQ(NavAction::FromString(text).ToString(), text);
  }
  // The kind is read without regard to case, though ToString writes it in lower case.
  EXPECT_EQ(NavAction::FromString("Level:((Rome,2),5)").LevelId, LevelId("Rome", 2, 5));
  // Checked before the bad texts below, since the same counter runs on to the end of the test.
  EXPECT_EQ(errors.Count(), 0);

  for (const char* text : {"city:Rome:x", "shop:Rome", "9:Rome"})
    EXPECT_EQ(NavAction::FromString(text).ToString(), "") << text;
  // One error for each bad text: a part too many, a kind that does not exist, and a number in
  // place of a kind's name.
  EXPECT_EQ(errors.Count("Can't read action"), 3);
  EXPECT_EQ(NavAction::ToRegion(RegionId::Empty()).ToString(), "region:(,0)");
  EXPECT_EQ(NavAction::Empty().ToString(), "");
}

TEST(UserInfo, SavesNoAddressAndNoControlCharacters) {
  // The escape ends at the n, which is no hex digit, so the name holds the character 1 between
  // "An" and "na". XML 1.0 cannot carry that character; saving drops it and keeps the letters
  // around it.
  const auto user = LoadedXml<UserInfo>(SavedXml(UserInfo{.RaveId = "7", .DisplayName = "An\x01na", .Email = "a@b.c"}));
  EXPECT_EQ(user.RaveId, "7");
  EXPECT_EQ(user.DisplayName, "Anna");
  EXPECT_EQ(user.Email, "");

  // What the element does not hold stays as it was.
  const UserInfo known = LoadedXml<UserInfo>("<a username='ann'/>", UserInfo{.RaveId = "7", .DisplayName = "Anna"});
  EXPECT_EQ(std::tuple(known.RaveId, known.DisplayName, known.Username), std::tuple("7", "Anna", "ann"));
}

TEST(LevelStats, CountsWhatWasServed) {
  LevelStats stats;
  stats.ApplyDish("Burger", "Plain");
  stats.ApplyDish("Burger", "Cheesy");
  stats.ApplyFood("Cola");
  // Ann comes twice and is counted twice: the total below is of visits, not of different names.
  for (const char* name : {"Ann", "Ann", "Bob"}) stats.ApplyVisitor(name);
  stats.CollectBooster(BoosterName::Freeze, 2);
  stats.CollectBooster(BoosterName::Freeze, -1);
  EXPECT_EQ(stats.GetDishCount("Burger"), 2);
  EXPECT_EQ(stats.GetAliasCount("Plain"), 1);
  EXPECT_EQ(stats.GetFoodCount("Tea"), 0);
  EXPECT_EQ(stats.OrderCount, 3);
  EXPECT_EQ(stats.TotalVisitorCount(), 3);
  EXPECT_EQ(stats.CollectedBoosters.size(), 2u);
}

TEST(LegacyEnumTexts, AreCompleteAndReadBack) {
  const LoggedErrors errors;
  const auto check = []<class E>(E sample, const char* text) {
    EXPECT_EQ(ConvertToString(sample), text);
    // Each value must read back as itself, so two members that share a text fail here: the text
    // can return but one of them.
    for (const E value : EnumValues<E>()) EXPECT_EQ(EnumFactory<E>::TryParse(ConvertToString(value)), value);
  };
  check(CommonNotificationType::LunchRush, "lunch_rush");
  check(ExtraTargetType::ComboX5, "combox5");
  check(AchievementType::GrindLevelWin, "grind_level_win");
  check(WinRowParamType::DontUseTrash, "dont_use_trash");
  check(MessageType::AskLivesConfirm, "asklivesconfirm");
  check(MessageStatus::Unknown, "");
  EXPECT_EQ(errors.Count(), 0);
}

TEST(ConfigEnums, ReadMemberNamesOrNumbersUnlessTheirFactoryReadsThem) {
  using Limit = LevelLimit::Types;
  // Each call parses into a new sample, so no case sees a field that an earlier one set.
  const auto read = [](const std::string& attribute) { return ParsedXml<EnumSample>("<sample " + attribute + "/>"); };
  const struct {
    const char* attribute;
    // The lambdas capture nothing and therefore convert to a plain function pointer. Each looks at
    // the single field its attribute sets.
    bool (*holds)(const EnumSample&);
    long errors;
  } cases[] = {
      {"limit='NotOvercook'", [](const EnumSample& s) { return s.Limit == Limit::NotOvercook; }, 0},
      // A save's text is no member name; it is logged and read as the value 0.
      {"limit='not_overcook'", [](const EnumSample& s) { return s.Limit == Limit::NotOvercook; }, 1},
      {"limit='DontUseTrash'", [](const EnumSample& s) { return s.Limit == Limit::DontUseTrash; }, 0},
      {"booster='10'", [](const EnumSample& s) { return s.Booster == BoosterName::Waiter; }, 0},
      // The friend's help is no config's to give, by name or number.
      {"booster='7'", [](const EnumSample& s) { return s.Booster == BoosterName::Cakes; }, 1},
      {"booster='99'", [](const EnumSample& s) { return static_cast<int>(s.Booster) == 99; }, 0},
      {"booster=''", [](const EnumSample& s) { return s.Booster == BoosterName::Freeze; }, 0},
      {"target='combox5'", [](const EnumSample& s) { return s.Target == ExtraTargetType::ComboX5; }, 0},
      {"target='ComboX5'", [](const EnumSample& s) { return s.Target == ExtraTargetType::ComboX5; }, 0},
      {"target='soup'", [](const EnumSample& s) { return s.Target == ExtraTargetType::Unknown; }, 1},
      {"mode='Sideways'", [](const EnumSample& s) { return s.Mode == ExtraContentEventMode::LinearProgress; }, 1},
      {"mode='Branches'", [](const EnumSample& s) { return s.Mode == ExtraContentEventMode::Branches; }, 0},
      {"task='BattlePass'", [](const EnumSample& s) { return s.Task == TaskInfo::Types::BattlePass; }, 0},
      {"task='battlepass'", [](const EnumSample& s) { return s.Task == TaskInfo::Types::Visitor; }, 1},
  };
  for (const auto& c : cases) {
    // Made anew for each case and before the read, so the count holds the errors of that one
    // attribute.
    const LoggedErrors errors;
    EXPECT_TRUE(c.holds(read(c.attribute))) << c.attribute;
    EXPECT_EQ(errors.Count(), c.errors) << c.attribute;
  }

  EnumSample sample;
  sample.Task = TaskInfo::Types::BattlePass;
  sample.Target = ExtraTargetType::ComboX5;
  // Writing follows the same split as reading: the task goes out by its member name although its
  // own text is "battlepass", while the target goes out by its factory's text.
  const std::string written = CustomXmlSerializer().SerializeToNewDocument(sample).OuterXml();
  EXPECT_NE(written.find("task=\"BattlePass\""), std::string::npos) << written;
  EXPECT_NE(written.find("target=\"combox5\""), std::string::npos) << written;
  EXPECT_EQ(ConvertToString(TaskInfo::Types::BattlePass), "battlepass");
}

TEST(ExtraTargetExtensions, CombosAndFoodsCountOnlyForTheirOwnGoal) {
  using namespace ExtraTargetExtensions;
  using enum ExtraTargetType;
  EXPECT_FALSE(IsAnyComboTargetSatisified(ComboX5, 4));
  EXPECT_TRUE(IsAnyComboTargetSatisified(ComboX5, 5));
  EXPECT_FALSE(IsAnyComboTargetSatisified(ComboX5, 6)) << "a five-combo counts once, when it is reached";
  // The plain combo goal has no fixed size to reach and is met at 1 already.
  EXPECT_TRUE(IsAnyComboTargetSatisified(Combo, 1));
  EXPECT_FALSE(IsAnyComboTargetSatisified(Meat, 5));
  EXPECT_FALSE(IsAnyComboTargetSatisified(Unknown, 5));

  EXPECT_TRUE(IsEqual(Greens, FoodExtraTargetType::Green));
  EXPECT_TRUE(IsEqual(Drinks, FoodExtraTargetType::Drink));
  EXPECT_FALSE(IsEqual(Meat, FoodExtraTargetType::Fish));
  EXPECT_FALSE(IsEqual(Unknown, FoodExtraTargetType::Default));
  EXPECT_FALSE(IsEqual(Combo, FoodExtraTargetType::Default)) << "a food of no class counts for no class, not even 0";
}
