/*
 * Pins down how XmlNode turns attribute text into typed values and back, and how nodes, lists and
 * dictionaries are found and stored. Reading tests parse a small literal document; writing tests
 * build a tree from CreateRoot and compare its text or load it again. An XmlNode is a handle into
 * its document, so a copy passed by value still changes the tree. The last test covers texts that
 * the parser refuses altogether.
 */
#include "framework/xml/xml_node.h"

#include <gtest/gtest.h>

#include "framework/time/time_delta.h"
#include "framework/xml/xml_document.h"
#include "platform/device.h"
#include "support/logged_errors.h"

namespace {

// The type of the fallback picks how the text is read: 7 reads an int, 7u an unsigned, 7.f a
// float. The text goes into the single-quoted attribute unescaped, so it must hold no single quote
// or markup character.
template <class T>
T Attr(const std::string& text, T fallback) {
  return XmlDocument::Parse("<root a='" + text + "'/>").Root().GetAttrValue("a", fallback);
}

// Load and Save are what the list and dictionary calls use for an element type of its own. Save
// leaves Index out, so after loading it shows what a factory set.
struct Crate {
  void Load(XmlNode node) { Size = node.GetAttrValue("size", -1); }
  void Save(XmlNode node) const { node.AddAttrValue("size", Size); }

  int Index = 0;
  int Size = 0;
};

TEST(XmlNode, ReadsEachTextFormOrGivesTheFallback) {
  // Grouping commas, brackets for a minus and exponents are accepted if the result is a whole
  // number in range: 12.0 reads as 12, while 12.5 and 2147483648, one above the largest int, fall
  // back to 7.
  for (const auto& [text, expected] : {std::pair{" 1,000 ", 1000},
                                       {"(5)", -5},
                                       {"1e3", 1000},
                                       {"12.0", 12},
                                       {"12.5", 7},
                                       {"2147483648", 7},
                                       {"", 7}}) {
    EXPECT_EQ(Attr(text, 7), expected) << text;
  }
  EXPECT_EQ(Attr("18446744073709551615", uint64_t{0}), ~uint64_t{0});
  EXPECT_EQ(Attr(" 18,446,744,073,709,551,615 ", uint64_t{0}), ~uint64_t{0});
  EXPECT_EQ(Attr("1.8e19", uint64_t{0}), 18'000'000'000'000'000'000u);
  EXPECT_EQ(Attr("-1", 7u), 7u);
  EXPECT_EQ(Attr("1E-05", 7.f), 0.00001f);
  EXPECT_TRUE(Attr(" TRUE ", false));
  EXPECT_FALSE(Attr("1", false));
  EXPECT_EQ(Attr("", std::string("x")), "");

  // A bare number counts seconds since 1970, so 86400 is the second of January. The written form
  // has a dash between hour and minute; with a colon it is not read.
  EXPECT_EQ(Attr("86400", DateTime()), DateTime(1970, 1, 2));
  EXPECT_EQ(Attr("2019-12-19 20-05", DateTime()), DateTime(2019, 12, 19, 20, 5));
  EXPECT_EQ(Attr("2019-12-19", DateTime()), DateTime(2019, 12, 19));
  EXPECT_EQ(Attr("2019-12-19 20:05", DateTime()), DateTime());
  EXPECT_EQ(Attr("999999999999999", DateTime()), DateTime());

  // A bare number here is milliseconds; with units the parts add up, 60,000 + 5,000.
  EXPECT_EQ(Attr("2500", TimeDelta()).MsLong(), 2500);
  EXPECT_EQ(Attr("1m 5s", TimeDelta()).MsLong(), 65'000);
  EXPECT_TRUE(Attr("9223372036854775807", TimeDelta()).IsZero());

  SystemLanguage language = SystemLanguage::Dutch;
  // A failed TryGetAttrValue still overwrites the variable: Dutch does not survive it.
  EXPECT_FALSE(XmlNode().TryGetAttrValue("a", language));
  EXPECT_EQ(language, SystemLanguage::Unknown);
  const LoggedErrors errors;
  EXPECT_EQ(Attr("Klingon", SystemLanguage::Dutch), SystemLanguage::Dutch) << "an unreadable value gives the fallback";
  EXPECT_FALSE(XmlDocument::Parse("<root a='Klingon'/>").Root().TryGetAttrValue("a", language));
  EXPECT_EQ(language, EnumFactory<SystemLanguage>::DefaultValue);
  EXPECT_EQ(Attr("French", SystemLanguage::Dutch), SystemLanguage::French);
  EXPECT_EQ(errors.Count("Klingon"), 2);
}

TEST(XmlNode, ADurationReadsItsNamedAttributeOrStaysAsItWas) {
  const XmlDocument document = XmlDocument::Parse("<root time='1500' long='1d' ms='2500' odd='soon'/>");
  const XmlNode root = document.Root();
  TimeDelta delta = TimeDelta::FromSec(7);
  // In turn, so that each row starts from what the one before left.
  for (const auto& [name, ms] : {std::pair{"missing", 7000}, {"odd", 7000}, {"long", 86'400'000}, {"ms", 2500}})
    EXPECT_EQ(delta.Load(name, root).MsLong(), ms) << name;
  // Without a name Load reads "time", and a missing attribute then resets to zero instead of
  // keeping the old 1500.
  EXPECT_EQ(delta.Load(root).MsLong(), 1500);
  EXPECT_TRUE(delta.Load(XmlDocument::Parse("<root/>").Root()).IsZero());
}

TEST(XmlNode, WritesEachTextForm) {
  const XmlDocument document;
  const XmlNode root = document.CreateRoot();
  root.AddAttrValue("text", "first");
  root.AddAttrValue("flag", true);
  root.AddAttrValue("on", true);
  root.AddAttrValue("tiny", 0.00001f);
  root.AddAttrValue("big", 12345678.f);
  root.AddAttrValue("long", 1.2345678f);
  // Half a second before 1970 is rounded down to -1, not towards zero.
  root.AddAttrValue("date", DateTime(1969, 12, 31, 23, 59, 59, 500));
  root.AddAttrValue("time", TimeDelta::FromSec(1.5f));
  root.AddAttrValue("language", SystemLanguage::Dutch);
  // Adding a name again moves it to the end: text was added first and is written after language.
  root.AddAttrValue("text", "<\n");
  root.AddNonDefaultValue("same", 2.f, 2);
  root.AddNonDefaultValue("empty", std::string());
  root.AddNonDefaultValue("other", -2.f, 2);
  // Neither NaN nor the smallest positive float counts as different from the default, so both are
  // left out.
  root.AddNonDefaultValue("nan", std::numeric_limits<float>::quiet_NaN());
  root.AddNonDefaultValue("step", std::numeric_limits<float>::denorm_min());
  // Changing rewrites the value as False with a capital, where adding writes true in lower case.
  EXPECT_TRUE(root.TryChangeAttr<bool>("flag", [](bool flag) { return !flag; }));
  EXPECT_FALSE(root.TryChangeAttr<int>("text", [](int) { return 1; }));
  EXPECT_EQ(document.OuterXml(), R"(<root flag="False" on="true" tiny="1E-05" big="1.234568E+07" long="1.234568" )"
                                 R"(date="-1" time="1500" language="Dutch" text="&lt;&#10;" other="-2"/>)");
}

TEST(XmlNode, PicksDirectChildrenAndAttributesByTheirExactName) {
  const XmlDocument document = XmlDocument::Parse(
      "<root ab='9'><items a='1'/>text<Item a='2'/><box><item a='3'/></box><item a='4'/><item a='5'/></root>");
  const XmlNode root = document.Root();
  EXPECT_EQ(root.LoadNodeList("item", "a", 0), (std::vector{4, 5}));
  EXPECT_EQ(root.SelectFirstNode("item").GetAttrValue("a", 0), 4);
  EXPECT_EQ(root.SelectFirstNode("box", "item").GetAttrValue("a", 0), 3);
  EXPECT_FALSE(root.SelectFirstNode("missing", "item"));
  EXPECT_FALSE(XmlNode().SelectFirstNode("item"));
  EXPECT_FALSE(root.HasAttrValue("a"));
  EXPECT_FALSE(document.Node().HasAttrValue("ab"));
}

TEST(XmlNode, ListsAndDictionariesRoundTrip) {
  const XmlDocument document;
  const XmlNode root = document.CreateRoot();
  root.SaveNodeListWithParent("items", "item", "id", std::vector{3, 4});
  root.SaveNodeListWithParent("items", "item", "id", std::vector{5});
  root.SaveNodeList("crate", std::vector<Crate>{{.Size = 1}, {.Size = 2}, {.Size = 3}});
  root.SaveNodeDict("flag", OrderedMap<std::string, bool>{{"b", true}, {"a", false}});
  root.SaveNodeDict("flag", OrderedMap<std::string, bool>{{"b", false}});
  root.SaveNodeDictWithParent("shelf", "box", OrderedMap<std::string, Crate>{{"top", {.Size = 9}}});

  EXPECT_EQ(root.SelectFirstNode("items").LoadNodeList("item", "id", 0), (std::vector{3, 4}));
  EXPECT_TRUE(root.SelectFirstNode("nothing").LoadNodeList<Crate>("crate").empty());
  EXPECT_EQ(root.LoadNodeDict("flag", true), (OrderedMap<std::string, bool>{{"b", false}, {"a", false}}));
  EXPECT_EQ(root.SelectFirstNode("shelf").LoadNodeDict<std::shared_ptr<Crate>>("box").At("top")->Size, 9);
  EXPECT_EQ(root.LoadFromXPathStrict("shelf/box[@name='top']", Crate()).Size, 9);
  EXPECT_THROW(root.LoadNodeDict("crate", 0), InvalidOperationException);
  EXPECT_THROW(root.LoadNodeList("crate", "label"), InvalidOperationException);

  // The factory turns down the first crate, and a skipped node uses up no index: the second crate
  // is offered 0 again and then has its Size loaded as 2.
  bool skip = true;
  const std::vector<Crate> crates = root.LoadNodeList("crate", [&](int index) {
    return std::exchange(skip, false) ? std::nullopt : std::optional(Crate{.Index = index});
  });
  ASSERT_EQ(crates.size(), 2u);
  EXPECT_EQ(crates[0].Index, 0);
  EXPECT_EQ(crates[0].Size, 2);

  EXPECT_EQ(root.SetValuesAt("crate/@size", "0"), 3);
  EXPECT_EQ(root.LoadFromXPath("crate", Crate{.Size = 5}).Size, 0);
}

TEST(XmlDocument, RefusesWhatIsNotOneWellFormedTree) {
  // Every tag is closed, yet the nesting is too deep: it must be refused by an exception instead
  // of exhausting the stack.
  std::string deep;
  for (int i = 0; i < 100'000; ++i) deep += "<a>";
  for (int i = 0; i < 100'000; ++i) deep += "</a>";
  for (const std::string& text :
       std::vector<std::string>{"", "<root>", "<root/><root/>", "junk<root/>", deep,
                                "<!DOCTYPE root [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><root/>"}) {
    EXPECT_THROW(XmlDocument::Parse(text), XmlException) << text.substr(0, 40);
  }
  EXPECT_TRUE(XmlDocument::Parse("\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- note -->\n<root/>\n").Root());
}

}  // namespace
