/*
 * Tests the reactive streams: properties, subjects, operators, timers, the message broker and the
 * observable containers. Record writes what a stream delivers into one shared trace, so a single
 * string shows values, order and completion. Its subscriptions belong to the fixture's owner and
 * end when that is destroyed. Time moves only when a test runs frames, which makes the timed
 * results exact.
 */
#include "base/observable.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/reactive_collection.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/subject.h"
#include "support/async_test.h"

namespace {

class ObservableTest : public AsyncTest {
 protected:
  /// Writes each value and a space into `trace`, and "|" on completion.
  template <class T>
  Disposable Record(const Observable<T>& stream) {
    // The subscription hangs on the owner, so a caller may drop the returned Disposable without
    // ending it.
    return stream.Subscribe(
        owner.Get(), [this](const T& value) { trace += ToText(value) + ' '; }, [this] { trace += '|'; });
  }
  // Empties the trace as it hands it over, so that the next case starts afresh.
  std::string TakeTrace() { return std::exchange(trace, {}); }

  std::string trace;
  Ref<MortalObject> owner = MakeRef<MortalObject>();
};

TEST_F(ObservableTest, PropertyEmitsOnSubscribeThenOnChange) {
  ReactiveProperty<int> gold = 7;
  Record(gold);
  // An equal value is not announced; SetValueAndForceNotify below is the way to repeat one.
  gold = 7;
  gold = 8;
  gold.SetValueAndForceNotify(8);
  gold.SetSilently(9);
  gold.Dispose();
  gold = 10;
  // After Dispose a new subscriber gets the completion alone, which is the second bar, although
  // the value can still be set and read.
  Record(gold);
  EXPECT_EQ(trace, "7 8 8 ||");
  EXPECT_EQ(gold.Value(), 10);
}

TEST_F(ObservableTest, PropertyCopiesAreSeparateButMovesKeepSubscribers) {
  std::vector<ReactiveProperty<int>> counters(1);
  Record(counters[0]);
  const ReadOnlyReactiveProperty<int> view = counters[0];
  // Growing the vector moves the property to new memory, and both the recorder and the view must
  // follow it.
  counters.resize(100);
  ReactiveProperty<int> copy = counters[0];
  copy = 5;
  counters[0] = 1;
  // Destroying the property sends no completion, so the trace has no bar, and the view keeps the
  // last value.
  counters.clear();
  EXPECT_EQ(trace, "0 1 ");
  EXPECT_EQ(view.Value(), 1);
}

TEST_F(ObservableTest, SubscribersMayComeAndGoDuringDelivery) {
  auto subject = std::make_unique<Subject<int>>();
  Disposable first, second;
  // The captured text is too long to be stored inside the string object. It is used after the
  // subscription has disposed itself, so the callback has to stay alive until it returns.
  first = subject->Subscribe([&, word = std::string("a long text on the heap ")] {
    first.Dispose();
    second.Dispose();
    // Twenty new subscribers make the list grow while it is being walked. They join too late for
    // value 1, so the first they see is 2.
    for (int i = 0; i < 20; ++i) subject->Subscribe(owner.Get(), [&](int value) { EXPECT_EQ(value, 2); });
    trace += word;
  });
  second = Record(*subject);
  Record(*subject);
  subject->OnNext(1);
  EXPECT_EQ(TakeTrace(), "a long text on the heap 1 ");

  // Deletes the subject during delivery: the recorder that came before still gets 2, the one added
  // after does not.
  subject->Subscribe(owner.Get(), [&] { subject.reset(); });
  Record(*subject);
  subject->OnNext(2);
  EXPECT_EQ(trace, "2 ");
}

TEST_F(ObservableTest, NothingOfAChainRunsForADestroyedOwnerAndItIsReleased) {
  const Subject<int> subject;
  auto captured = std::make_shared<int>();
  const std::weak_ptr watch = captured;
  // The move leaves the chain as the sole owner of the captured pointer, so watch shows when the
  // chain lets go of it.
  Record(subject.Do([this, captured = std::move(captured)] { trace += "do "; }).Delay(1));
  subject.OnNext(1);
  // Value 1 is still waiting in Delay at this point and must never arrive.
  owner->Destroy();
  subject.OnNext(2);
  RunSeconds(2);
  EXPECT_EQ(trace, "do ");
  EXPECT_TRUE(watch.expired());
}

TEST_F(ObservableTest, AThrowingSubscriberStopsTheDeliveryAndReachesTheWriter) {
  const Subject<int> subject;
  subject.First().Subscribe(owner.Get(), [] { throw Exception("bad"); });
  Record(subject);
  EXPECT_THROW(subject.OnNext(1), Exception);
  // First ended its subscription before it passed the value on, so the second write no longer
  // throws. The recorder missed 1 because it stood behind the throwing subscriber.
  subject.OnNext(2);
  EXPECT_EQ(trace, "2 ");
}

TEST_F(ObservableTest, ImmediateOperators) {
  using Ints = Observable<int>;
  // Each stream receives 1 2 2 3 1 and then completes. In the last case Skip yields 2 3 1 and Take
  // yields 1 2, so the pairs are 22, 32 and 12. TakeUntil hears its trigger first, and so the 3
  // that ends it is not passed on.
  const std::pair<Ints (*)(Ints), const char*> cases[] = {
      {[](Ints s) { return s.Where([](int v) { return v > 1; }).Select([](int v) { return v * 2; }); }, "4 4 6 |"},
      {[](Ints s) { return s.DistinctUntilChanged(); }, "1 2 3 1 |"},
      {[](Ints s) { return s.Skip(2).Take(2); }, "2 3 |"},
      {[](Ints s) { return s.First([](int v) { return v == 3; }).StartWith(0); }, "0 3 |"},
      {[](Ints s) { return s.TakeWhile([](int v) { return v < 3; }); }, "1 2 2 |"},
      {[](Ints s) { return s.TakeUntil(s.Skip(3)); }, "1 2 2 |"},
      {[](Ints s) { return s.Take(1).Merge(s.Skip(3)); }, "1 3 1 |"},
      {[](Ints s) { return s.Skip(2).CombineLatest(s.Take(2), [](int a, int b) { return a * 10 + b; }); },
       "22 32 12 |"},
  };
  for (const auto& [build, expected] : cases) {
    const Subject<int> subject;
    Record(build(subject));
    for (const int value : {1, 2, 2, 3, 1}) subject.OnNext(value);
    // Streams that have ended by themselves must not complete a second time, so each trace has one
    // bar.
    subject.OnCompleted();
    EXPECT_EQ(TakeTrace(), expected);
  }
}

TEST_F(ObservableTest, TimedOperators) {
  using Ints = Observable<int>;
  // Values 1 and 2 come in frame 1, 3 in frame 2 and 4 in frame 6, of 0.1 s each; a dot ends each frame.
  const std::pair<Ints (*)(Ints), const char*> cases[] = {
      {[](Ints s) { return s.Delay(0.2); }, "..1 2 .3 ....4 ."},
      {[](Ints s) { return s.DelayFrames(1); }, ".1 2 .3 ....4 .."},
      {[](Ints s) { return s.Debounce(0.2); }, "...3 ....4 ."},
      {[](Ints s) { return s.DebounceFrames(1); }, "..3 ....4 .."},
      {[](Ints s) { return s.ThrottleFirst(0.3); }, "1 .....4 ..."},
      {[](Ints s) { return s.ThrottleFirstFrames(1); }, "1 .3 ....4 ..."},
      {[](Ints s) { return s.BatchFrame(); }, "2 .3 ....4 ..."},
  };
  // The array has eight entries, and the last two stay empty to let pending values come out. With
  // Debounce(0.2) the 3 of frame 2 replaces 1 and 2 and comes out after the third dot. BatchFrame
  // passes on the last value of a frame.
  const std::vector<int> values[8] = {{1, 2}, {3}, {}, {}, {}, {4}};
  for (const auto& [build, expected] : cases) {
    const Subject<int> subject;
    Record(build(subject));
    for (const auto& frame : values) {
      // The values are sent from inside the frame. The callback may refer to the loop's locals
      // because RunFrames runs it before the turn ends.
      Scheduler::Post([&] {
        for (const int value : frame) subject.OnNext(value);
      });
      RunFrames(1, 0.1);
      trace += '.';
    }
    EXPECT_EQ(TakeTrace(), expected);
  }
}

TEST_F(ObservableTest, TimersKeepTheirRhythmAndFollowTheTimeScale) {
  int ticks = 0, realTicks = 0;
  FrameTime::SetTimeScale(0.5f);
  Streams::Interval(1).Subscribe(owner.Get(), [&] { ++ticks; });
  Streams::Ticks(0, 1, TimeMode::Unscaled).Subscribe(owner.Get(), [&] { ++realTicks; });
  EXPECT_EQ(realTicks, 1);
  // These are 70 s of real time and 35 s at half speed; the unscaled timer has one tick more for
  // its immediate start. A timer that counted anew from the frame it fired in would need 15
  // frames, or 1.05 s, per real second and fall behind.
  RunFrames(1000, 0.07);
  EXPECT_EQ(ticks, 35);
  EXPECT_EQ(realTicks, 71);
}

TEST_F(ObservableTest, ShareConnectsWithTheFirstSubscriberAndEndsWithTheLast) {
  const Subject<int> subject;
  const auto shared = subject.StartWith(0).Do([&] { trace += '*'; }).Share();
  // The first subscriber connects and takes the 0, so the second, which comes later, misses it.
  // The star stands once per value, as both share one source.
  const Disposable first = Record(shared), second = Record(shared);
  subject.OnNext(1);
  first.Dispose();
  subject.OnNext(2);
  second.Dispose();
  EXPECT_FALSE(subject.HasObservers());
  // The source was released with the last subscriber, so this one connects anew and gets the
  // starting 0 again.
  Record(shared);
  EXPECT_EQ(trace, "*0 *1 1 *2 *0 ");
}

TEST_F(ObservableTest, DerivedPropertyFollowsUntilNobodyCanReadIt) {
  const Subject<int> points;
  const auto level = [&] {
    return points.Select([](int p) { return p / 10; }).ToReadOnlyReactiveProperty(owner.Get());
  };
  // The property is a temporary, so the subscription is what keeps it following. It starts at 0,
  // the inputs 1 and 5 also divide to 0, and 12 gives the 1.
  const Disposable subscription = Record(level());
  for (const int value : {1, 5, 12}) points.OnNext(value);
  EXPECT_EQ(trace, "0 1 ");
  subscription.Dispose();
  points.OnNext(30);
  EXPECT_FALSE(points.HasObservers());
}

TEST_F(ObservableTest, AwaitingTakesTheFirstValueAndUnsubscribesWhenAbandoned) {
  struct Waiter : MortalObject {
    Task<int> Next() { co_return co_await MessageBroker::Receive<int>(); }
  };
  const auto waiter = MakeRef<Waiter>();
  // Nobody is waiting yet, so this value is lost and the task gets the 2.
  MessageBroker::Publish(1);
  const auto next = waiter->Next();
  MessageBroker::Publish(2);
  EXPECT_EQ(next.Result(), 2);

  // The task is left waiting with no one to take its result. Destroying the waiter must still
  // remove its subscription from the channel.
  waiter->Next().Forget();
  waiter->Destroy();
  RunFrames(1);
  EXPECT_FALSE(Global<MessageBroker::Channel<int>>().subject.HasObservers());
}

TEST_F(ObservableTest, BagsAndTokensEndSubscriptionsAlsoWhenLate) {
  const Subject<int> subject;
  CompositeDisposable bag;
  CancellationSource source;
  const auto other = MakeRef<MortalObject>();
  Record(subject).AddTo(bag);
  Record(subject).AddTo(source.Token());
  Record(subject).AddTo(other.Get());
  subject.OnNext(1);
  bag.Dispose();
  source.Cancel();
  other->Destroy();
  RunFrames(1);
  // The bag is disposed and the token cancelled by now, so a subscription added to them ends at
  // once and 2 is not recorded.
  Record(subject).AddTo(bag);
  Record(subject).AddTo(source.Token());
  subject.OnNext(2);
  EXPECT_EQ(trace, "1 1 1 ");
  EXPECT_EQ(bag.Count(), 0);
}

TEST_F(ObservableTest, PolledValuesAndEvents) {
  int polled = 1;
  Signal<int> signal;
  // Polling delivers the starting value first and then one value for each change, however many
  // frames pass.
  Record(Streams::EveryValueChanged([&] { return polled; }));
  const Disposable calls = Record(Streams::FromEvent<int>(*owner, signal));
  RunFrames(2);
  polled = 2;
  RunFrames(2);
  signal(3);
  calls.Dispose();
  EXPECT_EQ(trace, "1 2 3 ");
  EXPECT_TRUE(signal.IsEmpty());
  // The polling reads a local variable by reference, so it has to end before the test returns.
  owner->Destroy();
}

TEST_F(ObservableTest, ContainersPublishTheChangeAndThenTheCount) {
  ReactiveCollection<std::string> list{"a"};
  // The argument true delivers the present count at once, which is the leading 1; the dictionary
  // below is watched without it and starts silent.
  Record(list.ObserveCountChanged(true));
  Record(list.ObserveAdd().Select([](const auto& e) { return Format("+{0}{1}", e.Index, e.Value); }));
  Record(list.ObserveRemove().Select([](const auto& e) { return Format("-{0}{1}", e.Index, e.Value); }));
  Record(list.ObserveReplace().Select([](const auto& e) { return e.OldValue + '>' + e.NewValue; }));
  list.Add("b");
  // The list becomes b, a. A move is neither an add nor a remove, so the trace shows nothing for
  // it.
  list.Move(1, 0);
  list.Set(1, "c");
  // The argument refers to the element being removed, and the event must still carry its value b.
  list.Remove(list[0]);
  list.Clear();
  // The first Clear announced the count 0 but no single removals; clearing an empty list announces
  // nothing.
  list.Clear();
  EXPECT_EQ(TakeTrace(), "1 +1b 2 a>c -0b 1 0 ");
  EXPECT_THROW(list.RemoveAt(0), ArgumentOutOfRangeException);

  ReactiveDictionary<std::string, int> map;
  Record(map.ObserveCountChanged());
  Record(
      map.ObserveReplace().Select([](const auto& e) { return Format("{0}{1}>{2}", e.Key, e.OldValue, e.NewValue); }));
  map.Set("x", 1);
  // Replacing a value leaves the count as it was, so the replacement alone is published.
  map.Set("x", 2);
  map.Remove("x");
  map.Dispose();
  EXPECT_EQ(trace, "1 x1>2 0 ||");
}

}  // namespace
