/*
 * Supplies the records that the config tests read, write and picture. Each record lists its fields
 * in Describe() under the names used in the XML, so a renamed field has to be renamed in the
 * sample texts as well. SampleConfig covers the plain field types and carries a matching text in
 * RawText; SampleDish, with SamplePrice and SampleTip inside it, covers field options and records
 * within records.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "framework/config/config.h"
#include "framework/time/time_delta.h"

/// A record with a field of every plain kind.
struct SampleConfig final : IConfig {
  struct SampleConfigChild {
    void Describe(Fields& f) {
      f.Record("child_object");
      f("string_param", StringField);
      f("float_param", FloatField);
      f("date_time", DateField);
      f("set", SetField);
      f("bool_param", BoolField);
    }

    std::string StringField;
    float FloatField = 0;
    DateTime DateField;
    OrderedSet<std::string> SetField;
    bool BoolField = false;
  };

  // The version is 0, below the 1 and 2 that the options in Describe() name, so this text stands
  // for an older record. List items and set members are repeated elements, with no element around
  // them.
  static constexpr const char* RawText = R"(
    <root version="0" string_field="test string field" int_field="5" float_field="0.1">
      <child_object string_param="qwer" float_param="1.51" date_time="2019-12-19 20-00" bool_param="True">
        <set value="a"/><set value="b"/><set value="c"/>
      </child_object>
      <int value="0"/><int value="1"/><int value="2"/><int value="3"/><int value="4"/><int value="6"/>
      <string_dict name="a" value="0"/><string_dict name="b" value="1"/><string_dict name="c" value="2"/>
    </root>)";

  void Describe(Fields& f) {
    f.Record("root", 2);
    f("string_field", StringField).DeprecatedAfter(2);
    f("int_field", IntField);
    f("float_field", FloatField).AlwaysWritten();
    f("int", IntList);
    f("string_dict", StringDict);
    f("introduced_value", IntroducedValue).IntroducedIn(1);
    f("deprecated_value", DeprecatedValue).DeprecatedAfter(1);
    f("child_object", ChildConfig);
  }
  bool Load(XmlNode root) override { return CustomXmlParser::ParseConfig(*this, root); }

  std::string StringField;
  int IntField = 0;
  float FloatField = 0;
  std::vector<int> IntList;
  OrderedMap<std::string, std::string> StringDict;
  bool IntroducedValue = false;
  bool DeprecatedValue = false;
  std::optional<SampleConfigChild> ChildConfig;
};

NAMED_ENUM(SampleCourse, Starter, Main, Dessert);

/// Stores itself under another attribute than it describes, which shows the road that was taken.
struct SamplePrice {
  void Describe(Fields& f) { f("described", Gold); }
  void Load(XmlNode node) { Gold = node.GetAttrValue("gold", 0); }
  void Save(XmlNode node) const { node.AddAttrValue("gold", Gold); }
  bool operator==(const SamplePrice&) const = default;

  int Gold = 0;
};

// Inherits Describe(), Load() and Save() unchanged, so it differs from a price only by the flag.
struct SampleTip : SamplePrice {
  static constexpr bool ForceLegacy = true;
};

/// A record with the less common options.
struct SampleDish {
  void Describe(Fields& f) {
    f.Record("dish", 1);
    f("index", Index).SequenceIndex().Access(AccessRules::Transient);
    f("time", Time).Format("ms").Range(0, 9000, 500).CustomValue("Duration");
    f("scale", Scale).SkipDefault("1");
    f("course", Course).SkipDefault();
    f("side", Sides).In("sides").Position(1).SkipDefault();
    f("part", Parts).In("parts").IntroducedIn(1).CustomValue("Course", CustomValueMode::Key);
    f("price", Prices);
    f("tip", Tips);
    f("own", OwnPrice).StoredInParent().SkipDefault();
    f("garnish", Garnish);
    // Captures this, so the hook counts the sides of the very dish being described and must not
    // outlive it.
    f.AfterRead([this] { SideCount = static_cast<int>(Sides.size()); });
  }

  int Index = 0;
  TimeDelta Time;
  float Scale = 1;
  SampleCourse Course = SampleCourse::Starter;
  // A dish holds dishes here and in Garnish. std::vector and std::shared_ptr accept a type that is
  // still being defined; std::optional would not compile.
  std::vector<SampleDish> Sides;
  std::optional<OrderedMap<SampleCourse, IntNodeRange>> Parts;
  std::vector<SamplePrice> Prices;
  std::vector<SampleTip> Tips;
  SamplePrice OwnPrice;
  std::shared_ptr<SampleDish> Garnish;
  // Below any count the hook can set, so -1 means that it has not run.
  int SideCount = -1;
};
