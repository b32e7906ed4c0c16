/*
 * Checks that types which list their members in Describe can be written as JSON and read back. The
 * same Describe serves both directions, with hooks that run after reading and before writing. Save
 * gathers the member kinds in one type, and most tests read it from text and look at its values,
 * its rewritten text or its error message.
 */
#include "base/json.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>

#include "base/ordered_map.h"
#include "base/reactive_property.h"

namespace {

NAMED_ENUM(Board, Main, Garden = 3);

// Describe is virtual, so a pointer to Gift reads and writes the members of the subtype it holds.
struct Gift {
  virtual ~Gift() = default;
  virtual void Describe(Fields& f) { f("Count", Count); }

  int Count = 0;
};

struct NamedGift final : Gift {
  void Describe(Fields& f) override {
    // The base members come first, which puts Count before Name in the text.
    Gift::Describe(f);
    f("Name", Name);
  }

  std::string Name;
};

// Registers the name that "$type" is looked up by. As a namespace-scope object it is set up before
// the tests run.
const RecordSubtype<Gift, NamedGift> namedGift("NamedGift");

// Contains itself, to test nesting, and notes whether its AfterRead hook has run.
struct Shelf {
  void Describe(Fields& f) {
    f("Shelves", Shelves);
    f.AfterRead([this] { WasRead = true; });
  }

  std::vector<Shelf> Shelves;
  bool WasRead = false;
};

struct Save {
  void Describe(Fields& f) {
    f("Jewel", Jewel);
    f("Speed", Speed);
    f("Note", Note);
    f("Open", Open);
    f("Boards", Boards);
    f("Gifts", Gifts);
    f("Flags", Flags);
    f("Slots", Slots);
    f("Seen", Seen);
    // An absent or null shelf becomes an empty object instead of a null pointer, so code may use
    // it without a check.
    f("Shelf", TopShelf).EmptyWhenAbsent();
    f("Extra", Extra);
    f("Saves", Saves);
    f.KeepUnknown(Unknown);
    // The hook is listed last but runs before any member is written, so the text already shows the
    // raised count.
    f.BeforeWrite([this] { ++Saves; });
  }

  int Jewel = 100;
  float Speed = 0;
  std::optional<std::string> Note;
  OrderedSet<Board> Open;
  OrderedMap<Board, DateTime> Boards;
  std::vector<std::shared_ptr<Gift>> Gifts;
  std::vector<bool> Flags;
  std::array<int, 2> Slots = {};
  std::map<int, std::set<std::string>> Seen;
  std::unique_ptr<Shelf> TopShelf;
  RawJson Extra;
  int Saves = 0;
  UnknownMembers Unknown;
};

// Returns the message of the JsonException, or an empty text if reading succeeds.
std::string ErrorOf(std::string_view text) {
  try {
    FromJson<Save>(text);
  } catch (const JsonException& error) {
    return error.what();
  }
  return "";
}

TEST(Json, EveryKindOfMemberRoundTrips) {
  const std::string text = R"({"Jewel":0,"Speed":0.1,"Note":"é","Open":[3,0],)"
                           R"("Boards":{"Garden":"2027-01-04T10:00:00","Main":"0001-01-01T00:00:00"},)"
                           R"("Gifts":[{"$type":"NamedGift","Count":1,"Name":"tea"},null,{"Count":2}],)"
                           R"("Flags":[true,false],"Slots":[4,5],"Seen":{"7":["a","b"]},)"
                           R"("Shelf":{"Shelves":[{"Shelves":[]}]},"Extra":[1,{"a":null}],"Saves":)";
  const std::string fromNewerBuild = R"(,"Pets":{"cat":[1,2.5]}})";
  // The text stops before the number of saves: 1 goes in, and the hook makes it 2 on the way out.
  // Pets is a member Save does not know, and it has to come back unchanged.
  EXPECT_EQ(ToJson(FromJson<Save>(text + "1" + fromNewerBuild)), text + "2" + fromNewerBuild);
}

TEST(Json, AbsentAndNullMembersKeepTheirDefaults) {
  const auto save = FromJson<Save>(R"({"Jewel":null,"Shelf":null})");
  EXPECT_EQ(save.Jewel, 100);
  // Even a shelf made for a null member has had its AfterRead hook run.
  EXPECT_TRUE(save.TopShelf->WasRead);
  // An optional without a value is left out, not written as null.
  EXPECT_EQ(ToJson(save).find("Note"), std::string::npos);
  EXPECT_EQ(FromJson<std::shared_ptr<Save>>("null"), nullptr);
}

struct Wallet {
  void Describe(Fields& f) {
    f("Coins", Coins);
    f("Speed", Speed);
  }

  ReactiveProperty<int> Coins{3};
  ReactiveProperty<float> Speed{0.5f};
};

TEST(Json, ReactiveNumbersAreTheirBareValuesAndReadBackWithoutNotifying) {
  EXPECT_EQ(ToJson(Wallet()), R"({"Coins":3,"Speed":0.5})");
  Wallet wallet;
  int told = 0;
  auto listening = wallet.Coins.Subscribe([&](int) { ++told; });
  // Subscribing has already delivered the current value 3, so the count starts again before the
  // read.
  told = 0;
  ReadJsonText(R"({"Coins":7,"Speed":2.25})", FieldRefOf(wallet));
  EXPECT_EQ(wallet.Coins.Value(), 7);
  EXPECT_EQ(wallet.Speed.Value(), 2.25f);
  EXPECT_EQ(told, 0);
  listening.Dispose();
}

TEST(Json, ConvertsWhereNothingIsLost) {
  // Names of members and of enum values match in any case, a number in quotes becomes an int, and
  // 2.0 passes as a whole number since it has no fraction.
  const auto save = FromJson<Save>(R"({"jewel":"12","Speed":"NaN","Note":5,"Open":["garden"],"Slots":[2.0]})");
  EXPECT_EQ(save.Jewel, 12);
  EXPECT_EQ(ToJson(save.Speed), "\"NaN\"");
  EXPECT_EQ(save.Note, "5");
  EXPECT_TRUE(save.Open.Contains(Board::Garden));
  EXPECT_EQ(save.Slots[0], 2);
}

TEST(Json, ErrorsNameThePlace) {
  // Places in a list count from 0, so the second gift is /Gifts/1.
  EXPECT_EQ(ErrorOf(R"({"Gifts":[{},{"Count":1.5}]})"), "'1.5' is not a whole number in range at /Gifts/1/Count");
  // This is 2 to the power of 32, which would turn into 0 if it were cut to 32 bits.
  EXPECT_EQ(ErrorOf(R"({"Jewel":4294967296})"), "'4294967296' is not a whole number in range at /Jewel");
  EXPECT_EQ(ErrorOf(R"({"Jewel":{}})"), "Cannot read a JSON object as int at /Jewel");
  EXPECT_EQ(ErrorOf(R"({"Gifts":[{"$type":"Save"}]})"), "Unknown type 'Save' at /Gifts/0");
  EXPECT_NE(ErrorOf(R"({"Jewel":1)"), "");
  // The depth limit has to stop the reader before nesting this deep exhausts the stack.
  EXPECT_EQ(ErrorOf("{\"Extra\":" + std::string(100'000, '[')), "JSON is nested too deeply");
}

// The byte 0xFF cannot occur in UTF-8 and is written as U+FFFD, the three bytes EF BF BD.
TEST(Json, BrokenUtf8DoesNotStopASave) { EXPECT_EQ(ToJson(std::string("a\xff")), "\"a\xEF\xBF\xBD\""); }

}  // namespace
