/*
 * Exercises coroutine tasks, the frame scheduler and promises by running frames by hand and
 * reading from a string what happened. Cook's coroutines add a letter at the points they reach,
 * ScopeMark adds one when a coroutine's locals go, and Cook's destructor adds '~', so the string
 * shows both what ran and the order of teardown. Trace turns a task's outcome into text, and
 * FailAfter supplies a task that fails. Errors that no one awaits are looked for in the fixture's
 * log.
 */
#include "base/task.h"

#include <thread>

#include "base/exception.h"
#include "base/promise.h"
#include "base/singleton.h"
#include "support/async_test.h"

namespace {

using TaskTest = AsyncTest;

/// Writes a letter when it goes out of scope.
struct ScopeMark {
  ~ScopeMark() { trace += letter; }
  std::string& trace;
  char letter;
};

// Writes to the trace even while being destroyed, so a test must declare the string before the
// cook.
class Cook final : public MortalObject {
 public:
  explicit Cook(std::string& trace) : _trace(trace) {}
  ~Cook() override { _trace += '~'; }

  Task<int> Fry(Task<> wait) {
    // The mark is a local of the coroutine: 'f' is written when the coroutine finishes or is
    // dropped at its wait, while 'F' needs it to have resumed.
    const ScopeMark mark{_trace, 'f'};
    co_await wait;
    _trace += 'F';
    co_return 7;
  }
  Task<> Serve(Task<> wait) {
    const ScopeMark mark{_trace, 's'};
    co_await Fry(std::move(wait));
    _trace += 'S';
  }
  Task<> WaitUntilReady() {
    co_await Wait::Until([this] {
      _trace += '?';
      return false;
    });
  }
  // Needs `routine` to hold this very task before the next frame. Cancel does not interrupt code
  // already running, so 'a' is still written.
  Task<> CancelItself() {
    co_await Wait::NextFrame();
    routine.Cancel();
    _trace += 'a';
    // Even an empty task is a wait at which the cancellation takes hold, so 'b' is not reached.
    co_await Task<>();
    _trace += 'b';
  }

  Task<> routine;

 private:
  std::string& _trace;
};

Task<> Trace(AnyTask task, std::string* trace) {
  try {
    // Rebuilding a task without a result from the shared state lets a task of another result type
    // be awaited here. As a free function this coroutine has no Cook as owner, so it is still
    // there to see the cook's cancellation.
    co_await Task<>(task.State());
    *trace += "[done]";
  } catch (const Exception& error) {
    *trace += std::string("[") + error.what() + "]";
  } catch (const OperationCanceledException&) {
    *trace += "[cancelled]";
  }
}

Task<> FailAfter(Task<> wait) {
  co_await wait;
  throw InvalidOperationException("burnt");
}

TEST_F(TaskTest, WaitsEndInTheRightFrame) {
  FrameTime::SetTimeScale(0.5f);
  // At half speed a scaled second takes 120 frames and a real one 60. A wait of zero seconds still
  // takes one frame.
  const std::pair<Task<>, int> cases[] = {{Wait::EndOfFrame(), 1}, {Wait::Seconds(0), 1},      {Wait::FixedStep(), 3},
                                          {Wait::Frames(5), 5},    {Wait::RealSeconds(1), 60}, {Wait::Seconds(1), 120}};
  for (int frame = 0; frame <= 120; ++frame, RunFrames(1)) {
    for (const auto& [wait, due] : cases) ASSERT_EQ(wait.IsCompleted(), frame >= due) << due << " at " << frame;
  }
}

TEST_F(TaskTest, NextFrameBegunEarlyInAFrameDoesNotEndInIt) {
  Task<> wait;
  // The posted call runs inside the first frame, so the wait begun there must hold out until the
  // second.
  Scheduler::Post([&] { wait = Wait::NextFrame(); });
  RunFrames(1);
  EXPECT_TRUE(wait.IsRunning());
  RunFrames(1);
  EXPECT_TRUE(wait.IsCompleted());
}

TEST_F(TaskTest, ResumesInsideTheCallThatCompletesItAndTheFirstOutcomeWins) {
  std::string trace;
  const CompletionSource<> bell;
  // No variable keeps the cook, so the running coroutine alone holds it. Hence '~' comes last,
  // after the coroutine's own 'f'.
  const auto fry = MakeRef<Cook>(trace)->Fry(bell.ToTask());
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(bell.TrySetResult());
  EXPECT_FALSE(bell.TrySetException(Exception("late")));
  EXPECT_EQ(trace, "Ff~");
  EXPECT_EQ(fry.Result(), 7);
}

TEST_F(TaskTest, EndsSilentlyWithItsOwnerWhoOutlivesItsLocals) {
  std::string trace;
  const auto cook = MakeRef<Cook>(trace);
  Trace(cook->Serve(Wait::Seconds(10)), &trace).Forget();
  cook->Destroy();
  // Neither destroying nor collecting ends the coroutines on the spot; the next frame does. The
  // inner 'f' goes first, then 's', then the waiter is told, and the cook itself goes last.
  Object::Collect();
  EXPECT_EQ(trace, "");
  RunFrames(1);
  EXPECT_EQ(trace, "fs[cancelled]~");
  EXPECT_TRUE(logged.empty());
}

TEST_F(TaskTest, IsNotResumedOnADestroyedOwnerEvenWithinTheFrame) {
  std::string trace;
  const CompletionSource<> bell;
  const auto cook = MakeRef<Cook>(trace);
  cook->Fry(bell.ToTask()).Forget();
  cook->WaitUntilReady().Forget();
  cook->Destroy();
  // The bell rings after Destroy but before any frame has run. An 'F' would mean the coroutine
  // resumed on a destroyed owner, and a '?' that the condition was still polled.
  bell.TrySetResult();
  RunFrames(2);
  EXPECT_EQ(trace, "f~");
}

TEST_F(TaskTest, CancelStopsNestedCoroutinesOfTheSameOwnerOnly) {
  std::string trace, other;
  const auto cook = MakeRef<Cook>(trace);
  const auto helper = MakeRef<Cook>(other);
  // The cook's Fry waits on the helper's Serve. Cancelling ends both of the cook's coroutines, but
  // the helper's run to their end, which gives "FfSs".
  cook->Serve(helper->Serve(Wait::NextFrame())).Cancel();
  RunFrames(1);
  EXPECT_EQ(trace, "fs");
  EXPECT_EQ(other, "FfSs");
}

TEST_F(TaskTest, CancellingItselfStopsAtTheNextWait) {
  std::string trace;
  const auto cook = MakeRef<Cook>(trace);
  cook->routine = cook->CancelItself();
  RunFrames(3);
  cook->Destroy();
  RunFrames(1);
  EXPECT_EQ(trace, "a~");
}

TEST_F(TaskTest, ErrorsReachTheWaiterOrElseTheLogOnce) {
  std::string trace;
  Trace(FailAfter(Wait::NextFrame()), &trace).Forget();
  RunFrames(1);
  EXPECT_EQ(trace, "[burnt]");
  EXPECT_TRUE(logged.empty());

  FailAfter(Wait::NextFrame()).Forget();
  (void)FailAfter({});
  RunFrames(1);
  // One entry comes from the forgotten task and one from the task whose result was discarded.
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(TaskTest, TokensCancelWaitsSilently) {
  const auto owner = MakeRef<MortalObject>();
  CancellationSource source(CancellationToken::OnDestroy(owner.Get()));
  std::string trace;
  FailAfter(Wait::Seconds(1, source.Token())).Forget();
  const Task<bool> first = Wait::Seconds(1, source.Token()).SuppressCancellation();
  // Renewing cancels what the old token guarded, so `first` reports true, while the new token
  // still follows the owner.
  const CancellationToken renewed = source.Renew();
  renewed.Register([&] { trace += "kept"; });
  renewed.Register([&] { trace += "withdrawn"; }).Dispose();
  // Nothing will complete this source, so only its token can end the wait.
  const Task<> second = CompletionSource<>().ToTask().WithCancellation(renewed);
  RunFrames(1);
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.IsRunning());

  owner->Destroy();
  RunSeconds(2);
  EXPECT_EQ(second.Status(), AsyncStatus::Cancelled);
  EXPECT_EQ(trace, "kept");
  EXPECT_TRUE(logged.empty());
}

TEST_F(TaskTest, AllAnyAndTimeout) {
  const auto all = Wait::All({Wait::Frames(1), Task<int>::FromResult(1), Wait::Frames(3)});
  const auto failing = Wait::All({Wait::Seconds(9), FailAfter(Wait::Frames(2))});
  const auto any = Wait::Any({Wait::Frames(3), Wait::Frames(2)});
  // At 60 frames a second, two frames make 0.033 seconds and three make 0.05, so the timeout of
  // 0.04 falls in the third.
  const auto slow = Wait::Seconds(9).WithTimeout(0.04);
  RunFrames(2);
  EXPECT_TRUE(all.IsRunning() && slow.IsRunning());
  EXPECT_THROW(failing.Result(), InvalidOperationException);
  // The result is the index of the winner: the wait of two frames stands second in the list.
  EXPECT_EQ(any.Result(), 1);
  RunFrames(1);
  EXPECT_EQ(all.Status(), AsyncStatus::Resolved);
  EXPECT_THROW(slow.Result(), TimeoutException);
}

TEST_F(TaskTest, AFreshGameDropsPendingWorkWithoutRunningIt) {
  std::string trace;
  Trace(Wait::All({MakeRef<Cook>(trace)->Fry(Wait::NextFrame())}), &trace).Forget();
  Scheduler::Post([&] { trace += "posted"; });
  // The locals and the cook are released, yet neither the posted call nor the waiting Trace runs,
  // so no "[cancelled]" appears.
  ResetGlobals();
  RunFrames(2);
  EXPECT_EQ(trace, "f~");
}

TEST_F(TaskTest, ScheduledCallsSurviveAThrowerAndSkipTheWithdrawn) {
  std::string trace;
  const auto owner = MakeRef<MortalObject>();
  Scheduler::After(0, [] { throw Exception("first"); });
  Scheduler::After(0, {owner, [&] { trace += "orphan "; }});
  Scheduler::After(0, [&] { trace += "withdrawn "; }).Dispose();
  Scheduler::After(0, [&] { trace += "timer "; });
  std::thread([&] {
    // The outer call runs before the timers. The one posted from inside it follows the timer, so
    // it is not run in the same pass.
    Scheduler::Post([&] {
      trace += "posted ";
      Scheduler::Post([&] { trace += "reposted"; });
    });
  }).join();
  owner->Destroy();
  RunFrames(2);
  EXPECT_EQ(trace, "posted timer reposted");
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(TaskTest, PromiseChainsFlattenAndRejectionsSkipToCatch) {
  std::string trace;
  const Promise<int> order;
  const Promise<std::string> dish;
  // The handler returns a promise, so the chain waits for `dish`. After the throw the next Then is
  // skipped, Finally still adds its dot, and Catch turns the error into 5.
  order.Then([&](int) { return dish; })
      .Then([&](const std::string& name) { trace += name; })
      .Then([]() -> int { throw FormatException("!"); })
      .Then([&] { return (trace += "skipped", 1); })
      .Finally([&] { trace += '.'; })
      .Catch([](const Failure& error) { return error.As<FormatException>() ? 5 : 0; })
      .Then([&](int value) { trace += std::to_string(value); });
  order.Resolve(1);
  EXPECT_EQ(trace, "");
  dish.Resolve("soup");
  EXPECT_EQ(trace, "soup.5");
  EXPECT_THROW(order.Reject(Exception("twice")), InvalidOperationException);
  EXPECT_TRUE(logged.empty());
}

TEST_F(TaskTest, PromiseChainEndsQuietlyAtADestroyedOwner) {
  struct Shop : MortalObject {
    void OnPrice(int) { ADD_FAILURE(); }
  };
  const auto shop = MakeRef<Shop>();
  const Promise<int> price;
  bool finished = false;
  // With the shop gone both handlers are passed over, but Finally still has to run.
  price.Then(shop.Get(), &Shop::OnPrice).Catch([] { ADD_FAILURE(); }).Finally([&] { finished = true; });
  shop->Destroy();
  Object::Collect();
  price.Resolve(3);
  EXPECT_TRUE(finished);
}

TEST_F(TaskTest, PromiseAllKeepsOrderAndTheFirstFailureWins) {
  const Promise<int> a, b, c;
  const auto both = Promise<int>::All({a, b});
  const auto failing = Promise<int>::All({a, c});
  const auto race = Promise<int>::Race({a, b});
  // b settles before a, so Race gives 2, while All still lists the values in the order of its
  // promises.
  b.Resolve(2);
  c.Reject(IOException("offline"));
  EXPECT_EQ(failing.Error().Message(), "offline");
  a.Resolve(1);
  EXPECT_EQ(both.Value(), (std::vector{1, 2}));
  EXPECT_EQ(race.Value(), 2);
  EXPECT_TRUE(Promise<>::All({}).IsResolved());
}

}  // namespace
