/*
 * Tests small helpers shared by the lobby and the game: random draws, merging, validity checks,
 * parsing, pools, subscriptions, the dispatcher, observable grids and state machines. Random
 * helpers are judged by the set of outcomes of many draws or at limits where the result is fixed.
 * The fixture gathers messages in logged, so a test can tell an answer given quietly from one that
 * was reported. Where order counts, callbacks append to a trace string that is compared as a
 * whole.
 */
#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "base/fields.h"
#include "base/json.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "platform/device.h"
#include "support/async_test.h"
#include "utils/cooking/dictionary_default_value.h"
#include "utils/cooking/machine_state.h"
#include "utils/cooking/math_utils.h"
#include "utils/cooking/rand_utils.h"
#include "utils/core/class_pool_scope.h"
#include "utils/core/disposables.h"
#include "utils/core/enum_tool.h"
#include "utils/core/extensions.h"
#include "utils/core/game_validor.h"
#include "utils/core/main_thread_dispatcher.h"
#include "utils/core/reactive_2d_collections.h"
#include "utils/lobby/app_common_utils.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/timer.h"

namespace {

using HelpersTest = AsyncTest;

// The values are out of numeric order and one is negative, so a test can tell the order of
// declaration from the order of the numbers.
NAMED_ENUM(Money, Gem = 5, Debt = -1, Coin = 2);
/// A number under two names, as the expressions of the story have.
NAMED_ENUM(Mood, Calm = 3, Idle = 0, Rest = 0);

/// Every value that a few hundred draws give.
template <class Draw>
std::set<int> Outcomes(Draw draw) {
  std::set<int> seen;
  // If nine outcomes are equally likely, the most that a case below has, the chance to miss a
  // given one in 300 draws is (8/9)^300, less than 1e-15.
  for (int i = 0; i < 300; ++i) seen.insert(static_cast<int>(draw()));
  return seen;
}

TEST_F(HelpersTest, DrawsCoverExactlyTheirRange) {
  using Ints = std::vector<int>;
  // Each pair holds what was drawn and exactly what may be drawn, so a missing value fails as a
  // stray one does. RandomRange(-1, 2) leaves out its upper end while RangeI{2, 4} includes it;
  // weights that are all zero give the last index; and GetNewIndex over 7, 7, 9, 8 without 9 gives
  // the index of the first 7 or of 8, never the second 7.
  const std::pair<std::set<int>, std::set<int>> cases[] = {
      {Outcomes([] { return AppUtils::RandomRange(-1, 2); }), {-1, 0, 1}},
      {Outcomes([] { return AppUtils::RandomWeightedList(Ints{0, 5, 0, 1}); }), {1, 3}},
      {Outcomes([] { return AppUtils::RandomWeightedList(Ints{0, 0}); }), {1}},
      // Weights below one still share the draw between them.
      {Outcomes([] { return AppUtils::RandomWeightedList(std::vector<float>{0.5f, 0.25f, 0.25f}); }), {0, 1, 2}},
      {Outcomes([] { return AppUtils::GetNewIndex(Ints{7, 7, 9, 8}, Ints{9}); }), {0, 3}},
      {Outcomes([] { return AppUtils::GetNewIndex(2, 6, Ints{3, 5}); }), {2, 4}},
      {Outcomes([] { return AppUtils::GetNewIndex(2, 4, Ints{2, 3}); }), {2}},
      {Outcomes([] { return AppUtils::GetRandomList(3).back(); }), {0, 1, 2}},
      {Outcomes([] {
         Ints list{0, 1, 2};
         return AppUtils::ShuffleList(list).front();
       }),
       {0, 1, 2}},
      {Outcomes([] { return AppUtils::RandomBool(); }), {0, 1}},
      {Outcomes([] { return AppUtils::RandomBoolFromPercent(1); }), {1}},
      {Outcomes([] { return RandUtils::GetRandomInt(0, 3, {0, 2}); }), {1}},
      {Outcomes([] { return RandUtils::GetRandomIndex({1, 0, 3}); }), {0, 2}},
      {Outcomes([] { return RandUtils::GetRandomItem(Ints{4, 5, 6}, {1, 1}); }), {0}},
      {Outcomes([] { return RandUtils::GetRandomEnum(EnumValues<Money>(), {Money::Gem}); }), {-1, 2}},
      {Outcomes([] { return AppCommonUtils::RandomRange<Money>(2, 5); }), {2, 5}},
      {Outcomes([] { return RangeI{2, 4}.Random(); }), {2, 3, 4}},
      {Outcomes([] { return DefaultNameGenerator::GetName().at(12) - '0'; }), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {Outcomes([] {
         // The sum shows which two were taken: 1 + 2, 1 + 4 or 2 + 4. Taking one twice would give
         // 2, 4 or 8.
         const Ints two = ListExtensions::GetRandomElements(Ints{1, 2, 4}, 2);
         return two[0] + two[1];
       }),
       {3, 5, 6}},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
  EXPECT_TRUE(logged.empty());
  EXPECT_EQ(LinqAssistant::Random(Ints()), 0);
  EXPECT_THROW(ListExtensions::GetRandomElements(Ints{1, 2, 3}, 4), ArgumentOutOfRangeException);
  EXPECT_THROW(ListExtensions::GetRandomElement(Ints()), InvalidOperationException);
}

TEST_F(HelpersTest, ImpossibleDrawsAreLoggedAndAnswered) {
  EXPECT_EQ(AppUtils::GetNewIndex(std::vector{7, 9}, {7, 9}), 0);
  EXPECT_EQ(RandUtils::GetRandomInt(5, 5), 5);
  EXPECT_EQ(RandUtils::GetRandomInt(4, 5, {4}), 4);
  // A draw of exactly the sum, 0 here, is past every weight.
  EXPECT_EQ(RandUtils::GetRandomIndex({0, 0}), -1);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0], "GetNewIndex NotThisIndex Error 2 >= 2");

  EXPECT_EQ(RandUtils::GetRandomFloat(2, 2), 2) << "a range of one value is no error";
  EXPECT_EQ(logged.size(), 3u);
  EXPECT_EQ(RandUtils::GetRandomFloat(3, 2), 3);
  EXPECT_EQ(logged.back(), "Utils: RandUtils. GetRandom. Wrong diapason!") << "under the tag Utils";
  // With every value excluded the exclusions are dropped, so any value of the range may come and
  // only the limits are checked.
  const int unrestricted = RandUtils::GetRandomInt(0, 3, {0, 1, 2});
  EXPECT_TRUE(unrestricted >= 0 && unrestricted < 3);
  EXPECT_EQ(logged.back(), "Utils: RandUtils. GetRandom. Wrong exclusions!");
  // Nothing is left to draw, so the answer is the number 0, which no name of Money has.
  EXPECT_EQ(RandUtils::GetRandomEnum(EnumValues<Money>(), EnumValues<Money>()), Money());
  // The second argument acts as the chance of keeping the sign: at 1.1 the 4 stays, at 0 it turns
  // to -4.
  EXPECT_EQ(RandUtils::GetSameOrNegative(4, 1.1f), 4);
  EXPECT_EQ(RandUtils::GetSameOrNegative(4.f, 0), -4.f);
  EXPECT_EQ(MathUtils::BezierInterpolationComp(0, 5, 10, 1.5f), 10) << "clamped";
  // With the points evenly spaced x is 3t, so t = 1.2 gives 3.6, past the end at 3.
  EXPECT_GT(MathUtils::BezierInterpolation(Vector2{}, Vector2{1, 0}, Vector2{2, 0}, Vector2{3, 0}, 1.2f).x, 3)
      << "the cubic is not clamped";
}

TEST_F(HelpersTest, LobbyDrawsAtTheirLimitsNeedNoLog) {
  EXPECT_EQ(AppUtils::RandomWeightedList(std::vector<int>()), -1);
  EXPECT_EQ(AppUtils::RandomWeightedList(std::vector<float>{0, 0.5f, 0}), 1);
  EXPECT_EQ(AppUtils::RandomRange(3, 3), 3);
  // Here all indexes are excluded as well, but this form answers 0 without a message, unlike the
  // one that takes a list.
  EXPECT_EQ(AppUtils::GetNewIndex(4, {0, 1, 2, 3}), 0);
  EXPECT_EQ(AppUtils::GetNewIndex(1.0f, 2.0f, {1.5f}), 1.0f) << "too many excluded for the span";
  std::vector<int> order = AppUtils::GetRandomList(5);
  std::ranges::sort(order);
  EXPECT_EQ(order, (std::vector{0, 1, 2, 3, 4}));
  EXPECT_EQ(AppUtils::GetRandomString(0), "");
  const std::string text = AppUtils::GetRandomString(64), id = AppUtils::GenerateUniqueID();
  EXPECT_EQ(text.size(), 64u);
  EXPECT_EQ(text.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(id, AppUtils::GenerateUniqueID());
  EXPECT_TRUE(logged.empty());
}

TEST_F(HelpersTest, WhatWinsOnAClash) {
  using namespace AppCommonUtils;
  using Counts = OrderedMap<std::string, int>;
  Counts plain;
  ReactiveDictionary<std::string, int> reactive;
  // Three rules for a key met twice: TryAdd on the plain map replaces, so last ends at 4,
  // TryAddInt adds up to 3 + 4 = 7, and TryAdd on the reactive dictionary of ints adds up too.
  for (const int value : {3, 4}) {
    TryAdd(plain, "last", value);
    TryAddInt(plain, "sum", value);
    TryAdd(reactive, "sum", value);
  }
  EXPECT_EQ(reactive.At("sum"), 7);
  // Merge stops at the first clash and undoes nothing: new is already in, sum keeps its 7 and the
  // second map with later is never reached.
  EXPECT_FALSE(Merge(plain, Counts{{"new", 1}, {"sum", 0}}, Counts{{"later", 2}}));
  EXPECT_EQ(plain, (Counts{{"last", 4}, {"sum", 7}, {"new", 1}}));
  EXPECT_EQ(logged, std::vector<std::string>{"Dictionary Merge failed, sum already exists"});
  Counts merged;
  EXPECT_TRUE(Merge(merged, Counts{{"b", 1}}, Counts{{"c", 2}}));
  EXPECT_EQ(merged, (Counts{{"b", 1}, {"c", 2}}));
  std::vector<int> list{1};
  EXPECT_FALSE(TryAdd(list, 1));
  EXPECT_TRUE(TryAdd(list, 2));
  EXPECT_EQ(list, (std::vector{1, 2})) << "a list keeps the element it has";
  OrderedMap<std::string, std::pair<int, int>> pairs;
  TryAddInt(pairs, "day", {1, 2});
  TryAddInt(pairs, "day", {3, 4});
  EXPECT_EQ(pairs.At("day"), std::pair(4, 6));

  ReactiveCollection<int> numbers{1, 2, 3, 2};
  RemoveAll(numbers, [](int number) { return number == 2; });
  EXPECT_EQ(numbers.Items(), (std::vector{1, 3}));
  EXPECT_EQ(FindIndex(numbers, [](int number) { return number == 9; }), -1);
  EXPECT_EQ(FindAll(numbers, [](int number) { return number > 0; }), (std::vector{1, 3}));
  EXPECT_FALSE(ContainsIndex(numbers.Items(), -1) || ContainsIndex(numbers.Items(), 2));
  EXPECT_TRUE(IsEmptyOrNull(std::vector<int>()));
  EXPECT_EQ(RandomRange<Money>(3, 4), Money()) << "no value in the range";
}

TEST_F(HelpersTest, DestroyedObjectsCountAsAbsent) {
  const std::vector<Ref<MortalObject>> objects{MakeRef<MortalObject>(), MakeRef<MortalObject>()};
  EXPECT_TRUE(GameValidor::ValidCount(objects, 2));
  EXPECT_FALSE(GameValidor::ValidCount(objects, 3)) << "live, but not as many as wired";
  EXPECT_TRUE(GameValidor::Valid(std::vector<Ref<MortalObject>>{}));
  const OrderedMap<std::string, Ref<MortalObject>> byName{{"a", objects[0]}, {"b", objects[1]}};
  EXPECT_TRUE(GameValidor::Valid(byName));
  EXPECT_TRUE(GameValidor::Valid(objects[0]));
  // The list and the map still hold the destroyed object, so from here on each check has to look
  // at whether the entry lives, not at whether it is there.
  objects[0]->Destroy();
  EXPECT_FALSE(GameValidor::Valid(objects[0]));
  EXPECT_TRUE(GameValidor::Valid(objects[1]));
  EXPECT_FALSE(GameValidor::Valid(objects));
  EXPECT_FALSE(GameValidor::Valid(byName)) << "a map by its values";
  EXPECT_FALSE(AppCommonUtils::IsOnIndex(objects, 0));
  int calls = 0;
  AppCommonUtils::CheckNoEmpty(objects, [&](const auto&) { ++calls; });
  AppCommonUtils::CheckNoEmpty(objects[0], [&](const auto&) { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(LinqAssistant::SelectWhereNotNull(objects, [](const auto& object) { return object; }).size(), 1u);
}

TEST_F(HelpersTest, Parsing) {
  EXPECT_EQ(EnumTool::AllValues<Money>(), (std::vector{Money::Debt, Money::Coin, Money::Gem}));
  // Here -1 comes last, after 5, as it does when the numbers are compared as unsigned; AllValues()
  // puts it first.
  EXPECT_EQ(AppCommonUtils::ToEnumList<Money>().back(), Money::Debt);
  EXPECT_EQ(EnumTool::Parse<Money>("coin", true), Money::Coin);
  // Parse() takes names only, and in their exact case unless told otherwise, so 2 is refused.
  // ToEnumString() further down is the reverse: it reads 2 and throws for coin.
  EXPECT_FALSE(EnumTool::Parse<Money>("coin") || EnumTool::Parse<Money>("2"));
  // Held by reference while the text of Gem is asked for: a buffer shared by the values would now
  // read Gem.
  const std::string& coin = EnumTool::ToEnumString(Money::Coin);
  EXPECT_EQ(EnumTool::ToEnumString(Money::Gem), "Gem");
  EXPECT_EQ(coin, "Coin") << "each value keeps its own text";
  EXPECT_EQ(&coin, &EnumTool::GetEnumString(Money::Coin)) << "built once";
  EXPECT_EQ(EnumTool::ToEnumString(static_cast<Money>(7)), "7");
  EXPECT_EQ(&EnumTool::AllValues<Money>(), &EnumTool::AllValues<Money>());
  EXPECT_EQ(EnumTool::AllValues<Mood>(), (std::vector{Mood::Idle, Mood::Rest, Mood::Calm})) << "once per name";
  EXPECT_FALSE(EnumTool::Parse<Money>(""));
  EXPECT_EQ(AppCommonUtils::ToEnumString<Money>("2"), Money::Coin);
  EXPECT_THROW(AppCommonUtils::ToEnumString<Money>("coin"), ArgumentException);
  EXPECT_EQ(AppCommonUtils::ToVector3("(1.5, 2, 0)"), Vector3(1.5f, 2, 0));
  EXPECT_THROW(AppCommonUtils::ToVector3("(1, 2)"), FormatException);
  // The single 0 stands for no key, but it is the text that is compared and not the number, as 00
  // passes.
  EXPECT_FALSE(AppCommonUtils::IsAvailableKey("") || AppCommonUtils::IsAvailableKey("0"));
  EXPECT_TRUE(AppCommonUtils::IsAvailableKey("00"));
  EXPECT_THROW(Extensions::StringToAnyTypeArray<int>("1,,3", ','), FormatException);
  // The pairs are red, green, blue and alpha, 80 being 128; with six digits alpha is 255.
  EXPECT_EQ(Extensions::HexToColor("00FF0080"), Color::FromBytes(0, 255, 0, 128));
  EXPECT_EQ(Extensions::HexToColor("FF0000"), Color::FromBytes(255, 0, 0, 255));
  EXPECT_EQ(Extensions::StringToAnyTypeArray<int>("1,2,3", ','), (std::vector{1, 2, 3}));
  EXPECT_TRUE(Extensions::StringToAnyTypeArray<int>("", ',').empty());
  std::vector<int> one{4}, none;
  LinqAssistant::Shuffle(one);
  LinqAssistant::Shuffle(none);
  EXPECT_EQ(one, std::vector{4});
  EXPECT_TRUE(none.empty());
  std::vector<int> all = ListExtensions::GetRandomElements(std::vector{1, 2, 3}, 3);
  std::ranges::sort(all);
  EXPECT_EQ(all, (std::vector{1, 2, 3})) << "each once";
}

TEST_F(HelpersTest, NotificationsAreOffOnOneAndroidLevel) {
  struct Phone : Device {
    std::string PlatformName() const override { return "Android"; }
    std::string OperatingSystem() const override { return "Android OS 7.0 / API-24 (NRD90M)"; }
  };
  EXPECT_TRUE(AppUtils::IsLocalNotificationEnabled());
  Device::Install(std::make_unique<Phone>());
  EXPECT_FALSE(AppUtils::IsLocalNotificationEnabled());
}

// The level after it has them, read from the system's description once; the store's name follows the platform.
TEST_F(HelpersTest, NotificationsAreOnPastThatLevelAndTheAppIdFollowsThePlatform) {
  struct Phone : Device {
    std::string PlatformName() const override { return "Android"; }
    std::string OperatingSystem() const override { return "Android OS 7.1.1 / API-25 (NMF26F)"; }
  };
  struct Tablet : Device {
    std::string PlatformName() const override { return "iOS"; }
  };
  Device::Install(std::make_unique<Phone>());
  EXPECT_TRUE(AppUtils::IsLocalNotificationEnabled());
  EXPECT_EQ(AppUtils::AndroidSDKVersion(), 25);
  EXPECT_EQ(AppUtils::PlatformAppId(), AppUtils::AppID_ANDROID);
  Device::Install(std::make_unique<Tablet>());
  EXPECT_EQ(AppUtils::PlatformAppId(), AppUtils::AppID_IOS);
}

TEST_F(HelpersTest, PoolsAndDefaultsMakeEachValueOnce) {
  const int* lastReturned = nullptr;
  {
    const auto outer = ClassPoolScope<int>::Spawn();
    const auto inner = ClassPoolScope<int>::Spawn();
    EXPECT_NE(outer.Value, inner.Value);
    // The scopes close in reverse order, so the int of outer goes back last, and the next Spawn()
    // hands out that one first. The pointer is only compared, never read.
    lastReturned = outer.Value.get();
  }
  EXPECT_EQ(ClassPoolScope<int>::Spawn().Value.get(), lastReturned);

  Dictionary_Default_Value<int, int> numbered([next = 0]() mutable { return ++next; });
  // A value is made on the first read of its key: 7 gets 1, 8 gets 2, and 7 again finds its 1. The
  // numbers rely on braces being evaluated from left to right.
  EXPECT_EQ((std::vector{numbered[7], numbered[8], numbered[7]}), (std::vector{1, 2, 1}));
}

TEST_F(HelpersTest, ABagTakesSubscriptionsFromSeveralThreadsAtOnce) {
  SceneDisposable bag;
  std::atomic<int> disposed = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) bag.Add(Disposable::Create([&] { ++disposed; }));
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(bag.Count(), 8000);
  bag.Dispose();
  EXPECT_EQ(disposed, 8000);
}

// A removal ends only what the bag held, a clear leaves the bag usable, and a second disposal ends nothing again.
TEST_F(HelpersTest, ABagRemovesWhatItHoldsClearsAndEndsOnce) {
  SceneDisposable bag;
  int ended = 0;
  const Disposable kept = Disposable::Create([&] { ++ended; });
  // Adds 10 and not 1, so that a stranger ended by mistake cannot be taken for an entry of the
  // bag.
  const Disposable stranger = Disposable::Create([&] { ended += 10; });
  bag.Add(kept);
  EXPECT_TRUE(bag.Contains(kept));
  EXPECT_FALSE(bag.Remove(stranger));
  EXPECT_EQ(ended, 0) << "a stranger is left alone";
  EXPECT_TRUE(bag.Remove(kept));
  EXPECT_EQ(std::pair(ended, bag.Count()), std::pair(1, 0));
  bag.Add(Disposable::Create([&] { ++ended; }));
  bag.Clear();
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(bag.IsDisposed());
  bag.Add(Disposable::Create([&] { ++ended; }));
  bag.Dispose();
  bag.Dispose();
  EXPECT_EQ(ended, 3) << "each entry once";
  bag.Add(Disposable::Create([&] { ++ended; }));
  EXPECT_EQ(std::pair(ended, bag.Count()), std::pair(4, 0)) << "a late one ends at once";
  EXPECT_FALSE(bag.Contains(kept));
}

TEST_F(HelpersTest, DispatchedActionsSurviveAThrower) {
  std::string trace;
  // Queued first and with no delay, this still runs a frame later than the plain Dispatch() calls.
  MainThreadDispatcher::DispatchAfter(0, [&] { trace += "after"; });
  // Stands before the action that writes now, so that one runs only if the queue goes on after the
  // throw.
  MainThreadDispatcher::Dispatch([] { throw Exception("bad"); });
  MainThreadDispatcher::Dispatch([&] { trace += "now "; });
  RunFrames(1);
  EXPECT_EQ(trace, "now ");
  RunFrames(1);
  EXPECT_EQ(trace, "now after");
  EXPECT_TRUE(logged.at(0).starts_with("Exception occurred on InvokeAction: "));

  // From several threads at once, all in the next frame; one queued by a running action waits for the frame after.
  int ran = 0;
  bool nested = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      // Only the queueing happens on several threads; the actions run with the frames on the
      // test's thread, so ran can be a plain int.
      for (int i = 0; i < 100; ++i) MainThreadDispatcher::Dispatch([&] { ++ran; });
    });
  }
  for (std::thread& thread : threads) thread.join();
  // An empty action must not stop those queued behind it.
  MainThreadDispatcher::Dispatch({});
  MainThreadDispatcher::Dispatch([&] { MainThreadDispatcher::Dispatch([&] { nested = true; }); });
  RunFrames(1);
  EXPECT_EQ(ran, 400);
  EXPECT_FALSE(nested);
  RunFrames(1);
  EXPECT_TRUE(nested);
}

TEST_F(HelpersTest, GridChangesArePublishedInOrder) {
  using Item = std::shared_ptr<char>;
  const auto grid = std::make_shared<Grid<Item>>(2, 2);
  const Item a = grid->At(0, 0) = std::make_shared<char>('a');
  grid->At(1, 0) = std::make_shared<char>('b');
  auto cells = Reactive2DCollectionsAssistant::ToReactiveCollection(grid);
  std::string trace;
  const auto name = [](const Item& item) { return item ? *item : '_'; };
  // Declared after trace and name, so the subscriptions end before what their callbacks use.
  CompositeDisposable bag;
  bag.Add(cells.ObserveReplace().Subscribe(
      [&](auto e) { trace += Format("{0}>{1} ", name(e.OldValue), name(e.NewValue)); }));
  bag.Add(cells.ObserveRemove().Subscribe([&](auto e) { trace += Format("-{0} ", name(e.Value)); }));
  bag.Add(cells.ObserveMove().Subscribe([&](auto e) { trace += Format("{0}@{1} ", name(e.Value), e.NewX); }));

  // The swap tells both cells as replaced and then both items as moved: a>b b>a a@1 b@0.
  cells.SwapItem(0, 0, 1, 0);
  cells.RemoveItem(0, 1);
  EXPECT_THROW(cells.MoveItem(1, 0, 2, 0), ArgumentOutOfRangeException);
  // After the swap a stands at 1 0. Its move is told as three things, in this order: removed from
  // there (-a), put in place of b (b>a) and moved to column 0 (a@0). The failed move before it
  // left no mark.
  cells.MoveItem(1, 0, 0, 0);
  EXPECT_EQ(trace, "a>b b>a a@1 b@0 -a b>a a@0 ");
  EXPECT_EQ(cells.GetCoord(a), Vector2Int());

  // Once disposed the grid still changes, but tells nobody, and a late observer completes at once.
  cells.Dispose();
  bool completed = false;
  bag.Add(cells.ObserveReplace().Subscribe([&](auto) { trace += '!'; }, [&] { completed = true; }));
  cells.SetItem(1, 1, a);
  EXPECT_TRUE(completed);
  EXPECT_EQ(trace, "a>b b>a a@1 b@0 -a b>a a@0 ");
  EXPECT_EQ(cells.GetItem(1, 1), a);
}

// Every write is told, also of what was there; the first cell row by row is the one found; nothing moves as nothing.
TEST_F(HelpersTest, AGridTellsEveryWriteFindsRowByRowAndMovesAnEmptyCellAsNothing) {
  using Item = std::shared_ptr<char>;
  auto cells = Reactive2DCollectionsAssistant::ToReactiveCollection(std::make_shared<Grid<Item>>(2, 2));
  std::string trace;
  const auto name = [](const Item& item) { return item ? *item : '_'; };
  CompositeDisposable bag;
  bag.Add(cells.ObserveReplace().Subscribe(
      [&](auto e) { trace += Format("{0}>{1} ", name(e.OldValue), name(e.NewValue)); }));
  bag.Add(cells.ObserveMove().Subscribe([&](auto e) { trace += Format("{0}@{1} ", name(e.Value), e.NewX); }));
  const Item a = std::make_shared<char>('a');
  cells.SetItem(0, 1, a);
  cells.SetItem(0, 1, a);
  cells.SetItem(1, 0, a);
  EXPECT_EQ(cells.GetCoord(a), Vector2Int(1, 0)) << "row 0 before row 1";
  // Cells 0 0 and 1 1 are empty, yet looking for nothing finds nothing instead of the first of
  // them.
  EXPECT_FALSE(cells.GetCoord(nullptr));
  // The empty cell overwrites a at its goal, told as a>_, and the move itself is told with no
  // item, _@1.
  cells.MoveItem(0, 0, 1, 0);
  EXPECT_EQ(trace, "_>a a>a _>a a>_ _@1 ");
  EXPECT_FALSE(cells.GetItem(1, 0));
}

TEST_F(HelpersTest, GridRecordsHashTheirFieldsInOrderAndWrap) {
  using Item = std::shared_ptr<char>;
  EXPECT_EQ((Collection2DReplaceEvent<Item>{3, 4, nullptr, nullptr}.GetHashCode()), 187081883);
  EXPECT_EQ((Collection2DReplaceEvent<Item>{1 << 30, 2, nullptr, nullptr}.GetHashCode()), 1074057042);
  // Small positive fields give a negative hash, so the sum leaves the range of int. It has to
  // wrap, and as signed overflow is undefined in C++, this needs unsigned arithmetic.
  EXPECT_EQ((Collection2DMoveEvent<Item>{1, 2, 3, 4, nullptr}.GetHashCode()), -804536588);
  const Item a = std::make_shared<char>('a');
  // Coordinates of 0 add nothing, so only the item's own hash remains.
  EXPECT_EQ((Collection2DRemoveEvent<Item>{0, 0, a}.GetHashCode()), static_cast<int>(std::hash<Item>()(a)));
  EXPECT_EQ((Collection2DRemoveEvent<Item>{0, 0, a}), (Collection2DRemoveEvent<Item>{0, 0, a}));
}

TEST_F(HelpersTest, AStateMayReplaceItself) {
  using Machine = Machine_State<char, int>;
  struct State : Machine::IState {
    State(char name, Machine& machine, std::string& trace) : IState(name), machine(machine), trace(trace) {}
    void Enter() override { trace += {'+', StateType()}; }
    void Exit() override { trace += {'-', StateType()}; }
    void Receive(int) override {
      // The machine holds the only pointer to this state and lets go of it here, yet the next line
      // still reads a member. EmitEvent() therefore has to keep the state alive until Receive()
      // returns.
      machine.SetCurrentState(std::make_shared<State>('B', machine, trace));
      trace += StateType();
    }
    Machine& machine;
    std::string& trace;
  };
  std::string trace;
  // The state takes a reference to a machine still under construction, which is allowed as long as
  // it only keeps it. A state given at construction is not entered: the trace has no +A.
  Machine machine(std::make_shared<State>('A', machine, trace));
  machine.EmitEvent(0);
  machine.SetCurrentState(nullptr);
  machine.Update();
  EXPECT_EQ(trace, "-A+BA-B");
}

// Setting the current state again runs it through its exit and entry; updates and events go to whichever is current.
TEST_F(HelpersTest, AStateSetAgainIsReenteredAndTheCurrentOneGetsUpdatesAndEvents) {
  using Machine = Machine_State<char, int>;
  struct State : Machine::IState {
    State(char name, std::string& trace) : IState(name), trace(trace) {}
    void Enter() override { trace += {'+', StateType()}; }
    void Exit() override { trace += {'-', StateType()}; }
    void Update() override { trace += {'u', StateType()}; }
    void Receive(int event) override { trace += {'e', static_cast<char>('0' + event)}; }
    std::string& trace;
  };
  std::string trace;
  Machine machine;
  // Without a state both calls do nothing and leave the trace empty.
  machine.Update();
  machine.EmitEvent(1);
  const auto a = std::make_shared<State>('A', trace);
  machine.SetCurrentState(a);
  machine.SetCurrentState(a);
  machine.Update();
  machine.EmitEvent(2);
  EXPECT_EQ(trace, "+A-A+AuAe2");
  EXPECT_EQ(machine.CurrentState(), a);
}

TEST_F(HelpersTest, ReactiveValuesAreSavedBare) {
  struct Purse {
    // One list of fields serves reading and writing; its order is the order in the text, which the
    // test compares whole.
    void Describe(Fields& f) {
      f("Gold", Gold);
      f("Done", Done);
      f("Stock", Stock);
    }
    ReactiveProperty<int> Gold;
    ReactiveCollection<int> Done;
    ReactiveDictionary<std::string, int> Stock;
  };
  constexpr std::string_view Saved = R"({"Gold":250,"Done":[1,2],"Stock":{"tea":3}})";
  const Purse purse = FromJson<Purse>(Saved);
  EXPECT_EQ(purse.Gold.Value(), 250);
  EXPECT_EQ(ToJson(purse), Saved);
}

}  // namespace
