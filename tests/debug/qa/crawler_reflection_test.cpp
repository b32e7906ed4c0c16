/*
 * Feeds a sample object to Crawler_Reflection and compares the JSON tree that comes out. Types
 * list their members through Describe, and the crawler follows those references and decides for
 * each one whether it is shown, shown empty or left out. The state crawler comes with its own
 * rules about types and credentials, while a crawler built by hand follows only the filter it is
 * given.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <set>

#include "base/enum.h"
#include "base/fields.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "debug/qa/crawler_reflection.h"

namespace {

// Plain is 0 and Sweet is 3, so 1 and 2 are valid numbers without a name.
NAMED_ENUM(Flavour, Plain, Sweet = 3);

struct Shelf {
  int Count = 0;
  std::string Label;

  void Describe(Fields& f) {
    f("Count", Count);
    f("Label", Label);
  }
};

/// Of the debug menu: the state crawler shows none of its members.
struct Drawer_Pantry_Debug {
  // Not zero, so an empty Drawer in the result shows that the type was skipped, not that its value
  // was a default.
  int Open = 1;

  void Describe(Fields& f) { f("Open", Open); }
};

// One member for each rule. Zero of type int, float or bool is left out, but zero of the long,
// unsigned and double members is shown.
struct Pantry {
  int Zero = 0;
  float ZeroFloat = 0;
  bool Off = false;
  int64_t ZeroLong = 0;
  unsigned ZeroUnsigned = 0;
  double ZeroDouble = 0;
  std::string Empty;
  int Seven = 7;
  Flavour Taste = Flavour::Sweet;
  // The value 2 has no name in Flavour, and the crawler leaves the member out.
  Flavour Unnamed = static_cast<Flavour>(2);
  DateTime Opened = DateTime(2027, 1, 4, 10, 0, 0);
  std::vector<int> Numbers{0, 5, 0};
  std::vector<int> Zeros{0, 0};
  std::set<std::string> Tags{"a"};
  OrderedMap<std::string, int> Stock{{"flour", 2}, {"salt", 0}};
  std::shared_ptr<Shelf> Left = std::make_shared<Shelf>(Shelf{3, "top"});
  // The same object as Left, met a second time in one walk and therefore left out.
  std::shared_ptr<Shelf> SameAsLeft = Left;
  std::shared_ptr<Shelf> None;
  Shelf Inline{0, ""};
  std::string AccessToken = "abc";
  std::string ServerPassword = "pw";
  std::string ClientSecret = "s";
  Drawer_Pantry_Debug Drawer;

  void Describe(Fields& f) {
    f("Zero", Zero);
    f("ZeroFloat", ZeroFloat);
    f("Off", Off);
    f("ZeroLong", ZeroLong);
    f("ZeroUnsigned", ZeroUnsigned);
    f("ZeroDouble", ZeroDouble);
    f("Empty", Empty);
    f("Seven", Seven);
    f("Taste", Taste);
    f("Unnamed", Unnamed);
    f("Opened", Opened);
    f("Numbers", Numbers);
    f("Zeros", Zeros);
    f("Tags", Tags);
    f("Stock", Stock);
    f("Left", Left);
    f("SameAsLeft", SameAsLeft);
    f("None", None);
    f("Inline", Inline);
    // Credentials are known by the name given here, not by the C++ member's name.
    f("_accessToken", AccessToken);
    f("ServerPassword", ServerPassword);
    f("client_secret", ClientSecret);
    f("Drawer", Drawer);
  }
};

TEST(CrawlerReflection, LeavesOutDefaultsRepeatsAndCredentials) {
  Pantry pantry;
  const JsonValue tree = Crawler_Reflection::CreateStateCrawler().Collect(FieldRefOf(pantry));
  // Entries keep their original index: {0, 5, 0} becomes {"1": 5}. A list of zeros stays as an
  // empty map, while a null pointer disappears altogether.
  const JsonValue expected = ParseJson(R"({
    "ZeroLong": 0, "ZeroUnsigned": 0, "ZeroDouble": 0.0, "Seven": 7, "Taste": "Sweet", "Opened": "2027-01-04T10:00:00",
    "Numbers": {"1": 5}, "Zeros": {}, "Tags": {"0": "a"}, "Stock": {"flour": 2},
    "Left": {"Count": 3, "Label": "top"}, "Inline": {}, "Drawer": {}
  })");
  EXPECT_EQ(tree, expected) << DumpJson(tree, JsonStyle::Indented);
}

TEST(CrawlerReflection, ATypeToSkipShowsAsAnEmptyMap) {
  Pantry pantry;
  Crawler_Reflection crawler([](std::string_view type) { return type.find("Shelf") != std::string_view::npos; }, {});
  const JsonValue tree = crawler.Collect(FieldRefOf(pantry));
  EXPECT_EQ(tree["Left"], JsonValue::object());
  EXPECT_EQ(tree["_accessToken"], "abc") << "only the state crawler knows about credentials";
  EXPECT_EQ(crawler.Collect(FieldRefOf(pantry)), tree) << "a second run starts with nothing visited";
}

TEST(CrawlerReflection, KnowsACredentialByItsName) {
  for (const char* name :
       {"_raveToken", "RefreshToken", "password", "leaderboard_api_password", "_secretKey", "ApiKey", "Credentials"}) {
    EXPECT_TRUE(Crawler_Reflection::IsCredential(name)) << name;
  }
  // Holding the letters "key" is not enough: Keys and Monkey are ordinary names.
  for (const char* name : {"_lives", "Keys", "Monkey", "_isInitRequired"}) {
    EXPECT_FALSE(Crawler_Reflection::IsCredential(name)) << name;
  }
}

}  // namespace
