/*
 * Checks how XML text becomes a record and how a record becomes XML again. A record lists its
 * fields in Describe, and the same list drives both the parser and the serializer, so many tests
 * read a text, write the result and compare whole strings. Versions decide which fields take part:
 * the document's cfg_ver when reading, the optional context when writing. Values that can't be
 * used mostly fall back and are logged, so the tests count logged errors beside the results.
 */
#include <gtest/gtest.h>

#include "framework/config/config_values.h"
#include "framework/config/custom_xml_serializer.h"
#include "framework/config/forbidden_values.h"
#include "framework/config/reflection_cache.h"
#include "framework/config/serialization_context.h"
#include "sample_config.h"
#include "support/logged_errors.h"

namespace {

// The parser's result is ignored, so a document with a refused root comes back as a default
// record.
template <class T>
T Parse(std::string_view text) {
  T record;
  CustomXmlParser::ParseConfig(record, XmlDocument::Parse(text));
  return record;
}

// Without a context the record is written at its own current version; with one, the context's
// versions decide.
template <class T>
std::string Write(const T& record, const ConfigSerializer::VersionInfo* context = nullptr) {
  return CustomXmlSerializer(context).SerializeToNewDocument(record).OuterXml();
}

// Reads with one format and writes with another, or with the same one if writeFormat is empty.
// "none" means that the value could not be written at all.
template <class T>
std::string Reread(std::string_view text, std::string_view format = {}, std::string_view writeFormat = {}) {
  T value = T();
  ConfigValues::Parse(FieldRefOf(value), text, format);
  return ConfigValues::Serialize(FieldRefOf(value), writeFormat.empty() ? format : writeFormat).value_or("none");
}

TEST(ConfigValues, RoundAndFallBack) {
  EXPECT_EQ(Reread<int>("1,000"), "1000");
  EXPECT_EQ(Reread<int>("1.0"), "1");
  EXPECT_EQ(Reread<int>("(5)"), "-5");
  // A fraction is not cut off: 1.5 gives 0 rather than 1, while 1.0 above is accepted as whole. A
  // number beyond the range of int gives 0 too.
  EXPECT_EQ(Reread<int>("1.5"), "0");
  EXPECT_EQ(Reread<int>("3000000000"), "0");
  EXPECT_EQ(Reread<float>("1.505"), "1.5");
  EXPECT_EQ(Reread<float>("1.505", "3"), "1.505");
  // Floats are written with at most two decimals unless the format asks for more, and an exact
  // half goes to the even digit: 0.125 becomes 0.12.
  EXPECT_EQ(Reread<float>("0.125"), "0.12");
  EXPECT_EQ(Reread<float>("0.135"), "0.14");
  EXPECT_EQ(Reread<float>("2.0"), "2");
  EXPECT_EQ(Reread<float>("0.1"), "0.1");
  EXPECT_EQ(Reread<DateTime>("2019-12-19"), "2019-12-19 00-00");
  // The time part needs a dash, as in 20-00; with a colon the date doesn't read, and the blank
  // value that results has no text.
  EXPECT_EQ(Reread<DateTime>("2019-12-19 20:00"), "none");
  EXPECT_EQ(Reread<DateTime>("1899-12-31 23-59"), "none") << "too early to write";
  EXPECT_EQ(Reread<bool>(" True "), "true");
  // The first unit applies to reading and the second to writing: 2.5 minutes are 150 seconds.
  EXPECT_EQ(Reread<TimeDelta>("2.5", "min", "sec"), "150");
  EXPECT_EQ(Reread<TimeDelta>("2.5", "ms"), "2");
  EXPECT_EQ(Reread<TimeDelta>("2.5", "hr", "sec"), "9000");
  // Small fractions don't survive the trip: 1.005 seconds come back as 1000 ms, not 1005.
  EXPECT_EQ(Reread<TimeDelta>("1.005", "sec", "ms"), "1000");
  EXPECT_EQ(Reread<TimeDelta>("3000", "ms", "sec"), "3");
  EXPECT_EQ(Reread<TimeDelta>("1h 30m", "cmplx", "hr"), "1.5");
  // A span too large to hold falls back to zero, as an overflowing int does.
  EXPECT_EQ(Reread<TimeDelta>("1e30", "hr"), "0");
  EXPECT_EQ(Reread<TimeDelta>("90"), "90");

  const LoggedErrors errors;
  // A number without a matching name is kept and written back as a number. An unknown name gives
  // the first value instead, and names are matched by case, so "dessert" is not Dessert.
  EXPECT_EQ(Reread<SampleCourse>("7"), "7");
  EXPECT_EQ(Reread<SampleCourse>(" 7 "), "7");
  EXPECT_EQ(Reread<SampleCourse>("dessert"), "Starter");
  EXPECT_EQ(errors.Count("'dessert'"), 1);
}

NAMED_ENUM(SampleSeat, Window, Aisle, Kitchen);
// The variable exists only so that Forbid runs during static initialisation, before any test body;
// nothing reads it.
[[maybe_unused]] const bool KitchenIsForbidden = ForbiddenValues::Forbid(SampleSeat::Kitchen);

TEST(ConfigValues, AForbiddenValueIsRefusedAsAnUnknownOneIs) {
  const LoggedErrors errors;
  EXPECT_EQ(Reread<SampleSeat>("Aisle"), "Aisle");
  EXPECT_EQ(Reread<SampleSeat>("Kitchen"), "Window");
  EXPECT_EQ(Reread<SampleSeat>("2"), "Window") << "nor by its number";
  EXPECT_EQ(errors.Count("'Kitchen' of SampleSeat may not be chosen"), 1);
  // The name and the number 2 are each refused and logged, which makes two.
  EXPECT_EQ(errors.Count("may not be chosen"), 2);
}

// The result has no deprecated_value, because that field ends at version 1 and the sample is
// written at version 2.
TEST(CustomXml, TheSampleIsWrittenBackInSchemaOrder) {
  EXPECT_EQ(
      Write(Parse<SampleConfig>(SampleConfig::RawText)),
      R"(<root cfg_ver="2" string_field="test string field" int_field="5" float_field="0.1" introduced_value="false">)"
      R"(<child_object string_param="qwer" float_param="1.51" date_time="2019-12-19 20-00" bool_param="true">)"
      R"(<set value="a"/><set value="b"/><set value="c"/></child_object>)"
      R"(<int value="0"/><int value="1"/><int value="2"/><int value="3"/><int value="4"/><int value="6"/>)"
      R"(<string_dict name="a" value="0"/><string_dict name="b" value="1"/><string_dict name="c" value="2"/></root>)");
}

// introduced_value starts at version 1 and deprecated_value ends there, so version 1 is the only
// one that reads both. An empty version counts as 0.
TEST(CustomXml, TheDocumentsVersionChoosesTheFields) {
  const auto read = [](const std::string& version) {
    const auto config =
        Parse<SampleConfig>("<root cfg_ver='" + version + "' introduced_value='true' deprecated_value='true'/>");
    return std::pair(config.IntroducedValue, config.DeprecatedValue);
  };
  const LoggedErrors errors;
  EXPECT_EQ(read(""), std::pair(false, true));
  EXPECT_EQ(read("1"), std::pair(true, true));
  EXPECT_EQ(read("2"), std::pair(true, false));
  EXPECT_EQ(errors.Count(), 0);
  // A version above the supported 2 refuses the whole record, so both fields keep their defaults.
  EXPECT_EQ(read("3"), std::pair(false, false));
  EXPECT_EQ(errors.Count("Version of 'SampleConfig' is 3, which, max supported is 2"), 1);
  SampleConfig misnamed;
  // A record that names its element "root" does not accept "error", and the refusal leaves its
  // fields untouched.
  EXPECT_FALSE(CustomXmlParser::ParseConfig(misnamed, XmlDocument::Parse("<error int_field='5'/>")));
  EXPECT_EQ(misnamed.IntField, 0);
  EXPECT_EQ(errors.Count("ReflectingParser: Cannot parse config.'"), 1);
  // A record that names no element of its own is a root only as "error".
  struct Unnamed {
    void Describe(Fields& f) { f("n", N); }
    int N = 0;
  };
  EXPECT_EQ(Parse<Unnamed>("<error n='3'/>").N, 3);
  EXPECT_EQ(Parse<Unnamed>("<unnamed n='3'/>").N, 0);
  EXPECT_EQ(errors.Count("ReflectingParser: Cannot parse config.'"), 2);

  SampleConfig config;
  const ParseableConfigInfo schema(FieldRefOf(config));
  // The schema lists the fields of all versions, so this one is found although the current version
  // is past its last.
  const auto deprecated = std::ranges::find_if(schema.Properties(), [](const ParseablePropertyInfo& property) {
    return property.Field->name == std::string_view("deprecated_value");
  });
  ASSERT_NE(deprecated, schema.Properties().end());
  EXPECT_EQ(deprecated->ToString(schema.Described().Version()),
            "ParseablePropertyInfo. ConfigName: deprecated_value, PropertyType: SimpleValue, MinVersion: 0, "
            "MaxVersion: 1, Implementation: 2");
}

TEST(CustomXml, CollectionsSkipEmptyItemsKeepRefusedRecordsAndRejectRepeatedKeys) {
  // An item without a value is skipped, but one whose text doesn't read is kept as 0, so the list
  // is 0, 2 and not just 2.
  EXPECT_EQ(Parse<SampleConfig>("<root><int/><int value='x'/><int value='2'/></root>").IntList, (std::vector{0, 2}));
  // A repeated key is an error and not an overwrite, unlike a repeated set item, which is simply
  // folded into one.
  EXPECT_THROW(Parse<SampleConfig>("<root><string_dict name='a' value='1'/><string_dict name='a' value='2'/></root>"),
               ArgumentException);

  // A set's items are always direct children, whatever wrapper it names.
  struct Basket {
    void Describe(Fields& f) {
      f.Record("basket");
      f("fruit", Fruit).In("fruits");
    }
    OrderedSet<std::string> Fruit;
  };
  EXPECT_EQ(
      Parse<Basket>("<basket><fruits><fruit value='a'/></fruits><fruit value='b'/><fruit value='b'/></basket>").Fruit,
      (OrderedSet<std::string>{"b"}));

  // An empty attribute counts as absent, so Scale keeps its default of 1. The first side lies
  // outside the sides wrapper and is ignored, which leaves two.
  const auto dish =
      Parse<SampleDish>("<dish scale=''><side/><sides><side cfg_ver='9' scale='2'/><side/></sides></dish>");
  EXPECT_EQ(dish.Scale, 1);
  EXPECT_FALSE(dish.Parts);
  // Text that does not read gives the blank value, not the default; a collection of the version is there, if empty.
  const auto unread = Parse<SampleDish>("<dish cfg_ver='1' scale='x'/>");
  EXPECT_EQ(unread.Scale, 0);
  ASSERT_TRUE(unread.Parts);
  EXPECT_TRUE(unread.Parts->empty());
  ASSERT_EQ(dish.SideCount, 2);
  // Version 9 is refused, so scale='2' is never read, yet the record keeps its place in the list
  // with its defaults.
  EXPECT_EQ(dish.Sides[0].Scale, 1);
  EXPECT_EQ(dish.Sides[0].SideCount, -1);
  // Index is the position in the list, and the refused record before it still counts.
  EXPECT_EQ(dish.Sides[1].Index, 1);
}

TEST(CustomXml, AFieldThatXmlCannotHoldIsLeftOutAndNamedWithItsRecord) {
  struct Grid {
    void Describe(Fields& f) {
      f.Record("grid");
      f("size", Size);
      f("row", Rows);
    }
    int Size = 0;
    // A list of lists has no XML form here. Only this field is dropped, in reading and in writing,
    // and Size still works.
    std::vector<std::vector<int>> Rows;
  };
  const LoggedErrors errors;
  const auto grid = Parse<Grid>("<grid size='3'><row value='1'/></grid>");
  EXPECT_EQ(grid.Size, 3);
  EXPECT_TRUE(grid.Rows.empty());
  EXPECT_EQ(Write(grid), R"(<grid size="3"/>)");
  EXPECT_NE(errors.Count("Grid' is not supported."), 0);
}

TEST(CustomXml, OptionsShapeWhatIsWritten) {
  // The text must come back unchanged, so a loss on either side shows. The scale of 0 is written
  // because it differs from the default of 1, while the inner side, left at 1, has no scale
  // attribute.
  const std::string text =
      R"(<dish cfg_ver="1" time="3000" scale="0" course="Main" gold="4">)"
      R"(<price described="5"/><tip gold="6"/><parts><part name="Dessert" min="1" max="2"/></parts>)"
      R"(<sides><side cfg_ver="1"><parts/></side></sides></dish>)";
  EXPECT_EQ(Write(Parse<SampleDish>(text)), text);
}

TEST(CustomXml, ARecordsPlaceAmongTheChildrenOutranksACollectionOfTheSameName) {
  struct Shelf {
    void Describe(Fields& f) {
      f.Record("shelf");
      f("box", Box).Position(1);
      // The wrapper shares its name with the record above, whose position 1 wins over this 3.
      f("jar", Jars).In("box").Position(3);
      f("tin", Tins).In("rack").Position(2);
      f("can", Cans).In("rack").Position(4);
    }
    std::optional<SampleConfig::SampleConfigChild> Box;
    std::vector<int> Jars, Tins, Cans;
  };
  Shelf shelf;
  const ParseableConfigInfo schema(FieldRefOf(shelf));
  EXPECT_EQ(schema.NodePosition("box"), 1);
  EXPECT_EQ(schema.NodePosition("rack"), 4) << "the later of two collections";
  // Jars are children of their wrapper and not of the shelf, so the name has no place of its own
  // and gives 0.
  EXPECT_EQ(schema.NodePosition("jar"), 0);
}

TEST(CustomXml, CollectionsKeepTheShapeTheReaderExpects) {
  struct Pantry {
    void Describe(Fields& f) {
      f.Record("pantry");
      f("jar", Jars).In("jars");
      f("tin", Tins).In("tins").SkipDefault();
      f("spice", Spices).In("spices");
    }
    std::vector<int> Jars, Tins;
    OrderedSet<std::string> Spices;
  };
  EXPECT_EQ(Write(Pantry()), R"(<pantry><jars/></pantry>)") << "only a list that skips its default drops the wrapper";
  // The set is written in the order of insertion, salt before dill, and not sorted.
  const Pantry stocked{.Jars = {1}, .Tins = {2}, .Spices = {"salt", "dill"}};
  EXPECT_EQ(Write(stocked), R"(<pantry><jars><jar value="1"/></jars><tins><tin value="2"/></tins>)"
                            R"(<spice value="salt"/><spice value="dill"/></pantry>)")
      << "a set's items are never wrapped";

  // A key is written in its own format, not the value's.
  struct Scale {
    void Describe(Fields& f) {
      f.Record("scale");
      f("step", Steps).KeyFormat("3");
    }
    OrderedMap<float, float> Steps;
  };
  const Scale scale{.Steps = {{1.505f, 1.505f}}};
  EXPECT_EQ(Write(scale), R"(<scale><step name="1.505" value="1.5"/></scale>)");
}

// A record that cannot save itself stops the writer, so a half-written document is never taken for a whole one.
TEST(CustomXml, AFailingSaveIsNamedAndStopsTheWriter) {
  // Has Load and Save instead of Describe, so it writes its own node and can fail midway.
  struct Cask {
    void Load(XmlNode) {}
    void Save(XmlNode) const { throw Exception("the cask leaks"); }
  };
  struct Cellar {
    void Describe(Fields& f) {
      f.Record("cellar");
      f("label", Label);
      f("cask", Casks);
    }
    std::string Label = "Oak";
    // One default cask, since a Cask can't be made from 1; with an empty list Save would never
    // run.
    std::vector<Cask> Casks{1};
  };
  const LoggedErrors errors;
  // The document belongs to the test, so what was written before the exception can still be
  // examined.
  XmlDocument document;
  EXPECT_THROW(CustomXmlSerializer().SerializeToNewNode(Cellar(), document.Node()), Exception);
  EXPECT_EQ(errors.Count("ReflectingSerializer: failed to save object of type 'Cask' in 'cask': "), 1);
  EXPECT_EQ(errors.Count("the cask leaks"), 1);
  EXPECT_NE(document.OuterXml().find(R"(label="Oak")"), std::string::npos) << "what came before stays";
}

TEST(CustomXml, AContextWritesForAnOlderClient) {
  ReflectionCache cache;
  // Adding the outer type also brings in the record types nested in its fields, which is why the
  // child appears in the output below.
  cache.Add(FieldTypeOf<SampleConfig>());
  SerializationContext context;
  context.AppendVersion("1.0", cache);
  EXPECT_EQ(Write(context.Versions.At("1.0")),
            R"(<version_info version_code="1.0"><element_versions><element name="SampleConfig" value="2"/>)"
            R"(<element name="SampleConfig::SampleConfigChild" value="0"/></element_versions></version_info>)");

  EXPECT_EQ(cache.GetImplementationInfo("SampleConfig::SampleConfigChild")->NodeName, "child_object");
  EXPECT_FALSE(cache.GetImplementationInfo("Retired"));

  // A type the cache doesn't know is dropped from the usable versions, leaving one of the two. At
  // version 0 the root carries no cfg_ver and leaves out introduced_value.
  ConfigSerializer::VersionInfo older{.RawElementVersions = {{"SampleConfig", 0}, {"Retired", 4}}};
  EXPECT_EQ(older.GetElementVersions(cache).size(), 1u);
  EXPECT_EQ(Write(SampleConfig(), &older), R"(<root float_field="0" deprecated_value="false"/>)");

  // The context's version goes on the element and picks the fields, for each record type on its own.
  ConfigSerializer::VersionInfo first{
      .RawElementVersions = {{"SampleConfig", 1}, {"SampleConfig::SampleConfigChild", 3}}};
  SampleConfig config;
  config.StringField = "s";
  config.IntroducedValue = config.DeprecatedValue = true;
  config.ChildConfig = SampleConfig::SampleConfigChild{};
  EXPECT_EQ(Write(config, &first), R"(<root cfg_ver="1" string_field="s" float_field="0" deprecated_value="true" )"
                                   R"(introduced_value="true"><child_object cfg_ver="3" bool_param="false"/></root>)");
}

}  // namespace
