/*
 * Tests the trees that picture config records as nodes. ObjectStateSerializer turns a record, or
 * just its type, into a tree, ObjectStateParser reads a tree back into a record, and
 * ObjectState::Override lays one tree over another. The first tests go from records to trees and
 * back, using the records of sample_config.h; the later ones mostly build small trees by hand with
 * the helpers below, to leave out, repeat or misplace chosen nodes. The tests share no state, so
 * their order does not matter.
 */
#include "framework/config/object_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/config/custom_xml_serializer.h"
#include "framework/config/object_state_parser.h"
#include "framework/config/object_state_serializer.h"
#include "sample_config.h"

namespace {

using Ptr = ObjectState::Ptr;

Ptr Simple(const std::string& id, std::optional<std::string> value) {
  return ObjectState::CreateSimple(id, "T", value, "", {});
}
Ptr Complex(const std::string& id, ObjectState::List props) { return ObjectState::CreateComplex(id, "R", {}, props); }
Ptr Array(const std::string& id, ObjectState::List items) {
  return ObjectState::CreateArray(id, "L", "T", "", "", items);
}

// Takes the text into one record and that record through a tree into a second, then compares the
// two as written XML, so T needs no operator== and a difference shows as readable text. The text
// itself is not compared, so a change made by the first parse does not fail the test.
template <class T>
void ExpectRoundTrip(std::string_view text) {
  T original;
  CustomXmlParser::ParseConfig(original, XmlDocument::Parse(text));
  T copy;
  ObjectStateParser::ParseConfig(copy, ObjectStateSerializer().SerializeToNewState(original, PropertyFilters::All));
  const CustomXmlSerializer writer;
  EXPECT_EQ(writer.SerializeToNewDocument(copy).OuterXml(), writer.SerializeToNewDocument(original).OuterXml());
}

TEST(ObjectState, RecordsSurviveTheTree) {
  ExpectRoundTrip<SampleConfig>(SampleConfig::RawText);
  ExpectRoundTrip<SampleDish>(R"(<dish cfg_ver="1" time="30" gold="4"><tip gold="6"/><garnish cfg_ver="1" scale="2"/>)"
                              R"(<parts><part name="Main" max="2"/></parts></dish>)");
}

TEST(ObjectState, TheTreeCarriesHintsAndObeysTheFilter) {
  const Ptr dish = ObjectStateSerializer().GetState(FieldTypeOf<SampleDish>(), PropertyFilters::NonTransient);
  EXPECT_FALSE(ObjectState::FindById(dish->Props, "index"));
  EXPECT_FALSE(ObjectState::FindById(dish->Props, "garnish"));
  // The absent garnish is left out, being a dish itself: its blank would hold another, and so on.
  ASSERT_EQ(dish->Props.size(), 8u);
  // Of the ten fields described, index and garnish are gone, which leaves eight. Side is fourth,
  // after time, scale and course, so nodes follow the order of Describe() and not its Position(1).
  EXPECT_EQ(dish->Props[3]->Id, "side");
  EXPECT_TRUE(std::isnan(ObjectState::FindById(dish->Props, "scale")->MinValue));
  EXPECT_EQ(ObjectState::FindById(dish->Props, "part")->DKeyCustomValueFormat, "Course");
  // The tree of a blank dish has no entry in part to look into, so one is added to compare the two
  // halves of an entry.
  SampleDish served;
  served.Parts.emplace();
  served.Parts->Set(SampleCourse::Main, {});
  const Ptr part =
      ObjectState::FindById(ObjectStateSerializer().SerializeToNewState(served, PropertyFilters::All)->Props, "part")
          ->Items.at(0);
  EXPECT_EQ(part->DKey->CustomValueFormat, "Course") << "the key's kind is the key nodes' own";
  EXPECT_EQ(part->DValue->CustomValueFormat, "");
  const Ptr time = ObjectState::FindById(dish->Props, "time");
  EXPECT_EQ(time->ToString(), "'time' = '0' [TimeDelta]");
  EXPECT_EQ(time->CustomValueFormat, "Duration");
  EXPECT_EQ(time->MaxValue, 9000);

  EXPECT_EQ(ObjectStateSerializer::GetCustomValues(FieldTypeOf<SampleDish>(), PropertyFilters::All),
            (std::set<std::string>{"Course", "Duration"}));
  EXPECT_TRUE(ObjectStateSerializer::GetMemberTypes(FieldTypeOf<SampleDish>(), PropertyFilters::All)
                  .contains(&FieldTypeOf<IntNodeRange>()));
  // A filter that refuses every field leaves the type itself and no kinds.
  const PropertyFilter none = [](std::string_view) { return false; };
  EXPECT_EQ(ObjectStateSerializer::GetMemberTypes(FieldTypeOf<SampleDish>(), none).size(), 1u);
  EXPECT_TRUE(ObjectStateSerializer::GetCustomValues(FieldTypeOf<SampleDish>(), none).empty());
  // A field limited to a role passes when that role is in the list; an empty list or the name of
  // another role does not let Developer through.
  EXPECT_FALSE(PropertyFilters::ForRole({})(AccessRules::Developer));
  EXPECT_TRUE(PropertyFilters::ForRole({"Developer"})(AccessRules::Developer));
  EXPECT_FALSE(PropertyFilters::ForRole({"Designer"})(AccessRules::Developer));
  // A rule that names no role is no role's to hide.
  EXPECT_TRUE(PropertyFilters::ForRole({})(AccessRules::Transient));
  EXPECT_TRUE(PropertyFilters::ForRole({})(""));
  EXPECT_FALSE(PropertyFilters::NonTransient(AccessRules::Transient));
  EXPECT_TRUE(PropertyFilters::NonTransient(AccessRules::Developer));
}

TEST(ObjectState, WhatHasNoPictureIsLeftOutAndRecordsThatMeetEndTheirPicture) {
  // With Load() and Save() but no Describe(), this record can be stored but lists no fields to
  // make nodes from.
  struct Seal {
    void Load(XmlNode) {}
    void Save(XmlNode) const {}
  };
  struct Lid;
  struct Jar {
    void Describe(Fields& f) {
      f.Record("jar");
      f("label", Label);
      f("seal", Closure);
      f("lid", Top);
    }
    std::string Label;
    Seal Closure;
    std::shared_ptr<Lid> Top;
  };
  struct Lid {
    void Describe(Fields& f) {
      f.Record("lid");
      f("jar", Spare);
    }
    std::shared_ptr<Jar> Spare;
  };
  const Ptr jar = ObjectStateSerializer().SerializeToNewState(Jar(), PropertyFilters::All);
  ASSERT_EQ(jar->Props.size(), 2u);
  EXPECT_EQ(jar->Props[0]->Id, "label");
  // The pointer is null, yet the lid is drawn as a blank, because its type has not been met on the
  // way down. The jar inside it has been, so the picture ends there.
  const Ptr lid = jar->Props[1];
  ASSERT_EQ(lid->Mode, ObjectMode::Complex);
  EXPECT_TRUE(lid->Props.empty()) << "a blank lid holds no blank jar";
  // The jar, its label's text, the seal and the lid, each once.
  EXPECT_EQ(ObjectStateSerializer::GetMemberTypes(FieldTypeOf<Jar>(), PropertyFilters::All).size(), 4u);
}

TEST(ObjectState, ItemsAreNumberedAndEntriesHoldAKeyAndAValue) {
  SampleConfig config;
  config.IntList = {4, 6};
  // The keys are added against the alphabet, so finding 'a' at place 1 shows that entries keep the
  // order they were added in and take that place, not their key, as their id.
  config.StringDict = {{"b", "1"}, {"a", "0"}};
  const Ptr tree = ObjectStateSerializer().SerializeToNewState(config, PropertyFilters::All);
  const Ptr list = ObjectState::FindById(tree->Props, "int");
  ASSERT_EQ(list->Items.size(), 2u);
  EXPECT_EQ(list->Items[1]->ToString(), "'1' = '6' [int]");
  const Ptr dict = ObjectState::FindById(tree->Props, "string_dict");
  ASSERT_EQ(dict->Mode, ObjectMode::Dictionary);
  ASSERT_EQ(dict->Items.size(), 2u);
  EXPECT_EQ(dict->Items[1]->Id, "1");
  EXPECT_EQ(dict->Items[1]->ToString(), "'key' = 'a' [string] => 'value' = '0' [string]");
  // An empty record of another type is shown as a blank one, so that an editor can fill it.
  EXPECT_EQ(ObjectState::FindById(tree->Props, "child_object")->Mode, ObjectMode::Complex);
}

TEST(ObjectState, OverrideKeepsMissingPropertiesButNotMissingItems) {
  // The update names c before b and leaves out a. The result follows it: c, b, then a from the
  // base. Item 1 of c is dropped because the update lists only item 0, while x inside item 0
  // survives as a missing property.
  const Ptr base = Complex(
      "", {Simple("a", "1"), Simple("b", "2"), Array("c", {Complex("0", {Simple("x", "3")}), Simple("1", "4")})});
  const Ptr result =
      ObjectState::Override(base, Complex("", {Array("c", {Complex("0", {})}), Simple("b", std::nullopt)}));

  ASSERT_EQ(result->Props.size(), 3u);
  ASSERT_EQ(result->Props[0]->Items.size(), 1u);
  EXPECT_EQ(result->Props[0]->Items[0]->Props.at(0)->Value, "3");
  // A node without a value still counts as an update and clears the 2; only a missing node leaves
  // the base's value.
  EXPECT_FALSE(result->Props[1]->Value);
  EXPECT_EQ(result->Props[2]->Id, "a");
  EXPECT_THROW(ObjectState::Override(base, std::make_shared<ObjectState>()), InvalidOperationException);
}

// Entries are laid over the base's entries of the same id, key on key and value on value; entries only in the base
// go, and every attribute of a laid node is the updated one's.
TEST(ObjectState, OverrideLaysEntriesOnEntriesAndTakesTheUpdatedAttributes) {
  const auto dict = [](std::string type, ObjectState::List entries) {
    return ObjectState::CreateDictionary("d", std::move(type), "K", "V", "", "", "", std::move(entries));
  };
  const auto entry = [](const char* id, const char* key, ObjectState::List value) {
    return ObjectState::CreateDictionaryEntry(id, Simple("key", key), Complex("value", std::move(value)));
  };
  // Traced: entry 1 goes, entry 0 takes the key c, and its value holds y = 3 first, as the update
  // does, then x = 1 from the base.
  const Ptr base = dict("Old", {entry("0", "a", {Simple("x", "1"), Simple("y", "2")}), entry("1", "b", {})});
  const Ptr result = ObjectState::Override(base, dict("New", {entry("0", "c", {Simple("y", "3")})}));
  EXPECT_EQ(result->Type, "New");
  ASSERT_EQ(result->Items.size(), 1u);
  const Ptr laid = result->Items[0];
  EXPECT_EQ(laid->DKey->Value, "c");
  ASSERT_EQ(laid->DValue->Props.size(), 2u);
  EXPECT_EQ(laid->DValue->Props[0]->Value, "3");
  EXPECT_EQ(laid->DValue->Props[1]->Id, "x");
  EXPECT_EQ(base->Items[0]->DValue->Props.size(), 2u) << "the base is left as it was";

  const Ptr complex =
      ObjectState::Override(Complex("r", {}), ObjectState::CreateComplex("r", "Newer", {.Min = 1, .Max = 2}, {}));
  EXPECT_EQ(std::tuple(complex->Type, complex->MinValue, complex->MaxValue), std::tuple("Newer", 1.f, 2.f));
  // A null update means no change and gives back the base node itself, since the two pointers
  // compare equal.
  EXPECT_EQ(ObjectState::Override(base, nullptr), base);
  try {
    ObjectState::Override(base, std::make_shared<ObjectState>());
    ADD_FAILURE() << "a blank node has no mode to lay";
  } catch (const InvalidOperationException& error) {
    EXPECT_STREQ(error.what(), "Unsupported mode: Invalid");
  }
}

// A new node offers no range or default, and a complex one takes none; an absent value prints as nothing.
TEST(ObjectState, ANodeWithoutHintsOffersNoNumbersAndAnAbsentValuePrintsAsNothing) {
  const ObjectState blank;
  // NaN marks a number that was not given. It equals nothing, not even itself, so a comparison
  // with == could not test for it.
  EXPECT_TRUE(std::isnan(blank.MinValue) && std::isnan(blank.MaxValue) && std::isnan(blank.DefaultValue));
  const Ptr simple = Simple("speed", std::nullopt);
  EXPECT_TRUE(std::isnan(simple->MinValue) && std::isnan(simple->MaxValue) && std::isnan(simple->DefaultValue));
  EXPECT_EQ(simple->ToString(), "'speed' = '' [T]");
  EXPECT_EQ(Simple("speed", "1.5")->ToString(), "'speed' = '1.5' [T]");
  EXPECT_TRUE(std::isnan(ObjectState::CreateComplex("r", "R", {.Default = 4}, {})->DefaultValue));
}

TEST(ObjectState, RecordsOfAListLearnTheirPlaceEvenFromAnAbsentNode) {
  SampleDish dish;
  // The 5 is the place handed to the outer dish. The sides get theirs from their position in the
  // array, so the null in the middle still makes a dish, with place 1.
  ObjectStateParser::ParseConfig(
      dish, Complex("", {Array("side", {Complex("0", {}), nullptr, Complex("2", {Simple("scale", "3")})})}), 5);
  EXPECT_EQ(dish.Index, 5);
  EXPECT_EQ(dish.SideCount, 3) << "the hook runs after the fields";
  ASSERT_EQ(dish.Sides.size(), 3u);
  EXPECT_EQ(dish.Sides[1].Index, 1);
  // SideCount starts at -1, so 0 shows that the hook ran for the null node too.
  EXPECT_EQ(dish.Sides[1].SideCount, 0);
  EXPECT_EQ(dish.Sides[2].Index, 2);
  EXPECT_EQ(dish.Sides[2].Scale, 3);
}

TEST(ObjectState, TheParserSkipsNodesOfTheWrongShape) {
  SampleConfig config;
  config.IntField = 7;
  // Of the four items, the one with empty text and the null one are dropped, which leaves 1 and 2.
  // The node named int fills IntList; IntField has no node here and keeps its 7.
  ObjectStateParser::ParseConfig(
      config, Complex("", {Array("int", {Simple("0", "1"), Simple("1", ""), nullptr, Simple("3", "2")}),
                           Array("string_dict", {Simple("0", "a")})}));
  EXPECT_EQ(config.IntField, 7);
  EXPECT_EQ(config.IntList, (std::vector{1, 2}));
  EXPECT_TRUE(config.StringDict.empty());

  // Items under a node that is no array are not the list's.
  ObjectStateParser::ParseConfig(
      config, Complex("", {ObjectState::CreateDictionary("int", "L", "T", "T", "", "", "", {Simple("0", "5")})}));
  EXPECT_TRUE(config.IntList.empty());

  const auto entry = [](const char* id) {
    return ObjectState::CreateDictionaryEntry(id, Simple("key", "a"), Simple("value", "1"));
  };
  // The ids differ, but both entries have the key a, and that clash is what throws.
  EXPECT_THROW(ObjectStateParser::ParseConfig(
                   config, Complex("", {ObjectState::CreateDictionary("string_dict", "D", "T", "T", "", "", "",
                                                                      {entry("0"), entry("1")})})),
               ArgumentException);
}

}  // namespace
