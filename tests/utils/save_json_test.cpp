/*
 * Checks how saved state becomes JSON and comes back, including saves in an older form. The first
 * tests take reactive fields through a round trip and count what their observers are told. The
 * rest feed the readers damaged or unusual text, where some answer with a default and others throw
 * JsonException.
 */
#include "utils/save_json.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"

namespace {

using Texts = std::vector<std::string>;

// Describe lists the fields once for reading and writing alike, and its order is the order of the
// keys in the written text.
struct Wallet {
  void Describe(Fields& f) {
    f("Gold", Gold);
    f("Codes", Codes);
    f("Bought", Bought);
  }

  ObscuredIntReactiveProperty Gold = 5;
  ReactiveCollection<std::string> Codes;
  ReactiveDictionary<std::string, int> Bought;
};

TEST(SaveJson, ReactiveMembersAreTheirBareValues) {
  const std::string text = R"({"Gold":250,"Codes":["a"],"Bought":{"tea":2}})";
  // The comparison is by character, so a changed key order or added spacing would fail it as much
  // as a lost value.
  EXPECT_EQ(ObscuredUtils::SerializeObject(ObscuredUtils::DeserializeObject<Wallet>(text)), text);
  // An empty text is no error here: the wallet keeps the defaults of its members.
  EXPECT_EQ(JsonUtil::DeserializeObject<Wallet>("").Gold.Value(), 5);
}

// A float counter compares as floats do: NaN is never equal, so each write of it tells the observers again.
TEST(SaveJson, AFloatCounterThatIsNotANumberNotifiesEveryWrite) {
  ObscuredFloatReactiveProperty share = std::numeric_limits<float>::quiet_NaN();
  int told = 0;
  const Disposable subscription = share.Subscribe([&told](float) { ++told; });
  share = std::numeric_limits<float>::quiet_NaN();
  share = 0.5f;
  share = 0.5f;
  EXPECT_EQ(told, 3) << "at once, for the second NaN and for 0.5 once";
  subscription.Dispose();
}

TEST(SaveJson, LenientReaders) {
  EXPECT_EQ(JsonUtil::ParseValue<int>(R"({"a":4})", "a"), 4);
  // A cut-off text, a missing key, a value of the wrong kind and a text that is no object all give
  // 0 without throwing.
  for (const char* text : {R"({"a":4)", R"({"b":4})", R"({"a":[]})", "[]"})
    EXPECT_EQ(JsonUtil::ParseValue<int>(text, "a"), 0);

  std::vector<int> numbers;
  // The result is CATCH_EXCEPTION and numbers is filled all the same, so that result alone does
  // not mean nothing was read.
  EXPECT_EQ(ObscuredUtils::TryDeserializeObjectToArray(JsonConvertor::ToJson(std::vector{1, 2}), numbers),
            eJsonDeserializeResult::CATCH_EXCEPTION);
  EXPECT_EQ(numbers, (std::vector{1, 2}));

  std::string old = R"({"gold":{"fakeValue":5,"x":1}})";
  // The whole inner object gives way to its bare fakeValue, and its other member goes with it.
  ObscuredUtils::ParseFakeValueToValue(old);
  EXPECT_EQ(old, R"({"gold":5})");
  for (std::string bad : {R"({"fakeValue":5})", R"({"fakeValue":,})"})
    EXPECT_THROW(ObscuredUtils::ParseFakeValueToValue(bad), JsonException);

  // Each pass repairs one kind of object; a save that needs more than a thousand passes is given up.
  const auto manyOld = [](int count) {
    // Each entry carries its own number, so one pass cannot repair two of them: 1000 entries need
    // 1000 passes and just fit, 1001 throw.
    std::string json = "{";
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      json += (i ? ",\"a" : "\"a") + n + R"(":{"fakeValue":)" + n + R"(,"x":1})";
    }
    return json + "}";
  };
  std::string thousand = manyOld(1000);
  ObscuredUtils::ParseFakeValueToValue(thousand);
  EXPECT_TRUE(thousand.starts_with(R"({"a0":0,"a1":1,)")) << thousand.substr(0, 40);
  std::string more = manyOld(1001);
  EXPECT_THROW(ObscuredUtils::ParseFakeValueToValue(more), JsonException);
}

TEST(JsonHelper, CutsObjectsOut) {
  // The first "a" holds a number and is passed over for the second. The brace after the escaped
  // quote is inside a string and must not close the object.
  EXPECT_EQ(JsonHelper::GetJsonObject(R"({"a":1,"a" : {"b":{"c":"}\""}},"d":2})", "a"), R"({"b":{"c":"}\""}})");
  // The key is taken literally; read as a pattern, the dot would match "a".
  EXPECT_FALSE(JsonHelper::GetJsonObject(R"({"a":{}})", "."));
  // A match inside a match is returned as well, the outer one first.
  EXPECT_EQ(JsonHelper::GetJsonObjects(R"({"a":{"a":{}}})", "a"), (Texts{R"({"a":{}})", "{}"}));
  EXPECT_EQ(JsonHelper::GetJsonObjectArray(R"({"a":[ {"x":[]}, {} ],"b":{}})", "a"), (Texts{R"({"x":[]})", "{}"}));
}

TEST(JsonHelper, ATruncatedTextIsAnError) {
  // The three texts end inside an open object, right after a backslash in a string, and inside an
  // open array.
  EXPECT_THROW(JsonHelper::GetJsonObject(R"({"a":{"b":{})", "a"), JsonException);
  EXPECT_THROW(JsonHelper::GetJsonObjects(R"({"a":{"b":"\)", "a"), JsonException);
  EXPECT_THROW(JsonHelper::GetJsonObjectArray(R"({"a":[{},{})", "a"), JsonException);
}

}  // namespace
