/*
 * Runs event delivery, per-object buses, engine ticks and cache clearing on a simulated clock.
 * Most tests hand out callbacks that append a letter to one shared string, so a single comparison
 * checks who was called, how often and in what order. Unsubscribing only marks an entry as left,
 * so several tests look at the watchers both before and after the delivery, the wait or the scene
 * load that really removes it. Failures inside callbacks don't reach the test; they are logged and
 * collected with TakeErrors.
 */
#include "base/frame_time.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "framework/context/engine_context.h"
#include "framework/context/memory_manager.h"
#include "framework/events/event_helper.h"
#include "framework/events/event_manager.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace {

struct Ping {
  int Depth = 0;
};
// Payload types of their own keep these checks apart from the three Ping listeners of the fixture.
struct Lone {};
struct Unheard {};
struct NeverUsed {};

/// Writes its letter down, then does what the test has told it to.
struct Listener {
  void OnPing(const Ping& ping) {
    // The letter goes down before the reaction runs, so a call that throws is still seen.
    Heard += Letter;
    if (Reaction) Reaction(ping);
  }
  void Listen() { EventManager::Subscribe(this, &Listener::OnPing); }
  void Leave() { EventManager::Unsubscribe(this, &Listener::OnPing); }

  // A reference, so copies of a listener write into the same string.
  std::string& Heard;
  char Letter;
  std::function<void(const Ping&)> Reaction = {};
};

/// Leaves in the middle of hearing, as a one-shot listener does.
struct Quitter {
  void OnLone(const Lone&) {
    EventManager::Unsubscribe(this, &Quitter::OnLone);
    // Asked after leaving but still inside the delivery, when the entry has yet to be removed.
    HeardWhileLeaving = EventManager::HasWatchers<Lone>();
  }
  bool HeardWhileLeaving = false;
};

// Never unsubscribes, so its entry outlives it. Heard must be set before the first event, because
// OnPing doesn't check it.
struct Forgetful final : Component {
  void OnPing() { Heard->append(Text); }
  std::string* Heard = nullptr;
  std::string Text = std::string(40, 'f');
};

class Events : public EngineTest {
 protected:
  Events() {
    // The order here, a then b then c, is the order of delivery that the expected strings rely on.
    for (Listener* listener : {&a, &b, &c}) listener->Listen();
  }
  // Returns a copy holding this delivery alone, so two results can be joined although the second
  // call clears the string.
  std::string Fire() {
    heard.clear();
    EventManager::Fire(Ping());
    return heard;
  }

  std::string heard;
  Listener a{heard, 'a'}, b{heard, 'b'}, c{heard, 'c'};
};

TEST_F(Events, SubscribingAgainKeepsOnePlaceHoweverOftenItWasLeft) {
  // b already listens, so this adds no second entry, and the single Leave further down is enough
  // to silence it.
  b.Listen();
  a.Leave();
  a.Leave();
  // Coming back before the removal is applied revives the old entry: a is heard first again, not
  // after c.
  a.Listen();
  EXPECT_EQ(Fire() + Fire(), "abcabc");
  b.Leave();
  EXPECT_EQ(Fire(), "ac");
}

TEST_F(Events, OnlyFiringOrSubscribingMakesAHandlerAndALeaverCountsUntilItsDeliveryEnds) {
  const auto handled = [](const std::type_info& type) {
    return std::ranges::any_of(EventManager::Handlers(),
                               [&](const EventHandler* h) { return h->PayloadType() == type; });
  };
  // Firing creates the handler even with nobody to hear it; unsubscribing from an unknown payload,
  // below, does not.
  EventManager::Fire(Unheard());
  EXPECT_TRUE(handled(typeid(Unheard)));
  EXPECT_FALSE(EventManager::HasWatchers<Unheard>());
  EventManager::Unsubscribe<NeverUsed>(&a, &Listener::Leave);
  EXPECT_FALSE(handled(typeid(NeverUsed)));

  Quitter quitter;
  EventManager::Subscribe(&quitter, &Quitter::OnLone);
  EventManager::Fire(Lone());
  EXPECT_TRUE(quitter.HeardWhileLeaving);
  EXPECT_FALSE(EventManager::HasWatchers<Lone>());
}

TEST_F(Events, ChangesDuringADeliveryCountForThatDelivery) {
  // Filled before anyone subscribes, because a subscription uses the listener's address and the
  // vector must not move its elements afterwards.
  std::vector<Listener> late(300, {heard, 'd'});
  a.Reaction = [&](const Ping&) {
    // c leaves before its turn and is skipped, while the 300 newcomers join the end of the running
    // delivery: a, b, then 300 times d.
    c.Leave();
    for (Listener& listener : late) listener.Listen();
  };
  EXPECT_EQ(Fire(), "ab" + std::string(300, 'd'));
}

TEST_F(Events, ANestedDeliveryLeavesRemovalsToTheOuterOne) {
  a.Reaction = [&](const Ping&) {
    // Leaving first is what ends the recursion; otherwise the nested event would reach a again and
    // fire without end.
    a.Leave();
    EventManager::Fire(Ping{1});
  };
  // The outer delivery writes a, the nested one skips a and writes bc, then the outer one goes on
  // with its own bc.
  EXPECT_EQ(Fire(), "abcbc");
  EXPECT_EQ(Fire(), "bc");
}

TEST_F(Events, AThrowingSubscriberDisturbsNobody) {
  b.Reaction = [](const Ping&) { throw FormatException("burnt"); };
  EXPECT_EQ(Fire(), "abc");
  auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].find("Failed to call event callback for Ping ---> FormatException: burnt") !=
              std::string::npos);

  // Not every throw is an exception object.
  b.Reaction = [](const Ping&) { throw 7; };
  EXPECT_EQ(Fire(), "abc");
  errors = TakeErrors();
  // One error again, not two, since the earlier TakeErrors emptied the log.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Failed to call event callback for Ping"), std::string::npos);

  // Nor is every callback there to call.
  b.Reaction = {};
  void (Listener::*none)(const Ping&) = nullptr;
  // This is a second entry for b beside OnPing. Calling it fails and is logged, while b's proper
  // entry is still heard.
  EventManager::Subscribe(&b, none);
  EXPECT_EQ(Fire(), "abc");
  errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Failed to call event callback for Ping ---> NullReferenceException"), std::string::npos);
  EventManager::Unsubscribe(&b, none);
}

TEST_F(Events, ADestroyedOwnerIsCalledSafelyUntilTheNextSceneLoad) {
  const auto owner = SceneObject::Create("Owner")->AddComponent<Forgetful>();
  owner->Heard = &heard;
  EventManager::Subscribe<Ping>(owner.Get(), &Forgetful::OnPing);
  // The component alone counts as a scene watcher; the fixture's plain listeners don't.
  EXPECT_EQ(EventHelper::Fill().at(0).SceneWatchers.size(), 1u);
  owner->DestroyObject();
  RunFrames(2);
  // The owner is destroyed but still called, and its text is still whole. Its memory has to last
  // until the scene load releases the entry.
  EXPECT_EQ(Fire(), "abc" + std::string(40, 'f'));
  OpenScene("<Scene/>");
  RunFrames();
  EXPECT_EQ(Fire(), "abc");
  // Once the entry is gone, the handle held here finds no object behind it.
  EXPECT_EQ(owner.Body(), nullptr);
}

TEST_F(Events, PendingRemovalsAreAppliedAfterTenSecondsOfGameTime) {
  for (Listener* listener : {&a, &b, &c}) listener->Leave();
  // A paused game holds the clock still.
  FrameTime::SetTimeScale(0);
  RunSeconds(30);
  EXPECT_TRUE(EventManager::HasWatchers<Ping>());
  FrameTime::SetTimeScale(1);
  // The 30 paused seconds count for nothing. 9.5 seconds of game time fall short of ten, and one
  // more second passes them.
  RunSeconds(9.5);
  EXPECT_TRUE(EventManager::HasWatchers<Ping>());
  RunSeconds(1);
  EXPECT_FALSE(EventManager::HasWatchers<Ping>());
}

TEST_F(Events, ABusSurvivesBeingDeletedByItsSubscriberAndIsCleanedUp) {
  auto bus = std::make_unique<EventBus<Ping>>();
  // The first subscriber deletes the bus in mid-delivery, yet a is still called, so the delivery
  // can't depend on the bus object staying alive.
  bus->Subscribe(this, [&] { bus.reset(); });
  bus->Subscribe(&a, &Listener::OnPing);
  bus->Fire();
  EXPECT_EQ(heard, "a");

  EventBus<> quiet;
  quiet.Unsubscribe(quiet.Subscribe(this, [] {}));
  EXPECT_TRUE(quiet.Handler().HasWatchers());
  // Buses have their own housekeeping, which comes round within 5.1 seconds, sooner than the ten
  // seconds the manager takes.
  RunSeconds(5.1);
  EXPECT_FALSE(quiet.Handler().HasWatchers());
}

TEST_F(Events, ABusIsWatchedOnlyWhileItHasSubscribers) {
  EventBus<Ping> unheard;
  unheard.Fire();
  EXPECT_EQ(BaseEventBus::RegisteredCount(), 0u) << "firing alone starts no housekeeping";
  EXPECT_EQ(unheard.ToString(), "Ping");
  EXPECT_EQ(EventBus<>().ToString(), "Untyped");

  auto lost = std::make_unique<EventBus<>>();
  lost->Subscribe(this, [] {});
  EventBus<> left;
  EventBus<Ping> back;
  left.Unsubscribe(left.Subscribe(this, [] {}));
  // Emptied and fired, then heard again before the housekeeping comes round: it must stay watched.
  back.Unsubscribe(back.Subscribe(this, [] {}));
  back.Fire();
  back.Subscribe(&a, &Listener::OnPing);
  lost.reset();
  // The three are lost, left and back. A deleted bus stays registered until the housekeeping, and
  // unheard never got in because it had no subscriber.
  EXPECT_EQ(BaseEventBus::RegisteredCount(), 3u);
  FrameTime::SetTimeScale(0);
  RunSeconds(20);
  EXPECT_EQ(BaseEventBus::RegisteredCount(), 3u);
  FrameTime::SetTimeScale(1);
  RunSeconds(5.1);
  // Lost is deleted and left is empty, so only back remains.
  EXPECT_EQ(BaseEventBus::RegisteredCount(), 1u);
  back.Fire();
  EXPECT_EQ(heard, "a");
}

TEST_F(Events, ABusDropsADestroyedOwnerAtTheNextSceneLoadButNotBefore) {
  EventBus<> bus;
  const auto owner = SceneObject::Create("Owner")->AddComponent<Forgetful>();
  owner->Heard = &heard;
  bus.Subscribe(owner.Get(), &Forgetful::OnPing);
  owner->DestroyObject();
  // Long enough for a housekeeping round, which leaves the destroyed owner's entry in place; it
  // takes a scene load to drop it.
  RunSeconds(5.1);
  EXPECT_TRUE(bus.Handler().HasWatchers());
  OpenScene("<Scene/>");
  RunFrames();
  EXPECT_FALSE(bus.Handler().HasWatchers());
  EXPECT_EQ(BaseEventBus::RegisteredCount(), 0u);
}

TEST_F(Events, TheEngineContextTicksPlainObjectsAcrossScenesAndComesBackEmpty) {
  const Action<> tick = [&] { heard += 't'; };
  // Removing a callback must not bring the context into being.
  EngineContext::RemoveUpdateCallbackSafe(tick);
  EXPECT_FALSE(EngineContext::HasInstance());

  // Equal callbacks pile up: three added less one removed leaves two, heard as "tt" in a single
  // frame.
  for (int i = 0; i < 3; ++i) EngineContext::AddUpdateCallbackSafe(tick);
  EngineContext::RemoveUpdateCallbackSafe(tick);
  EngineContext::AddDestroyCallbackSafe([&] { heard += 'x'; });
  EngineContext::Instance().OnPause.Subscribe(this, [&](bool paused) { heard += paused ? 'p' : 'r'; });
  OpenScene("<Scene/>");
  RunFrames();
  Application::SetPaused(true);
  Application::SetPaused(false);
  Get("[EngineContext]")->DestroyNow();
  EngineContext::ReloadIfDead();
  // The reloaded context has no callbacks, so this frame adds nothing after the x of the
  // destruction.
  RunFrames();
  EXPECT_EQ(heard, "ttprx");
}

TEST_F(Events, AFailingTickEndsItsFrameAndAllTickAgainInTheNext) {
  bool fails = true;
  EngineContext::AddUpdateCallbackSafe([&] { heard += 'a'; });
  EngineContext::AddUpdateCallbackSafe([&] {
    // The exchange returns true just once, so only the first frame fails. That frame gives a, the
    // next gives a and c.
    if (std::exchange(fails, false)) throw InvalidOperationException("broken tick");
  });
  EngineContext::AddUpdateCallbackSafe([&] { heard += 'c'; });
  RunFrames(2);
  EXPECT_EQ(heard, "aac");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken tick"), std::string::npos);
}

TEST_F(Events, MemoryIsClearedAtOnceOnlyWhenForcedOrLongAfterAWarning) {
  MemoryManager& memory = MemoryManager::Instance();
  memory.RegisterForBeforeMemoryWarning([&](bool force) { heard += force ? 'F' : 'n'; });
  // A refused clearing doesn't call the keepers, so it leaves no letter in the final string.
  EXPECT_FALSE(memory.TrySafeClearMemory(false));
  EXPECT_TRUE(memory.TrySafeClearMemory(true)) << "a forced clearing never waits";
  RunSeconds(10.1);
  // Two in a row succeed, so an unforced clearing doesn't start the wait anew.
  EXPECT_TRUE(memory.TrySafeClearMemory(false) && memory.TrySafeClearMemory(false));
  // The system's warning comes in with the input, as a phone sends it.
  Input::Post({InputEvent::Type::LowMemory});
  RunFrames();
  EXPECT_EQ(memory.SceneFreeTimes(), 1);
  // The warning cleared by force, the last F, and started the wait again.
  EXPECT_FALSE(memory.TrySafeClearMemory(false));
  EXPECT_EQ(heard, "FnnF");
}

TEST_F(Events, AFailingCacheKeeperIsReportedAndTheNextStillClears) {
  MemoryManager& memory = MemoryManager::Instance();
  memory.RegisterForBeforeMemoryWarning([](bool) { throw InvalidOperationException("cache in use"); });
  memory.RegisterForBeforeMemoryWarning([&](bool) { heard += 'n'; });
  // True means that the clearing ran, not that each keeper managed its part.
  EXPECT_TRUE(memory.TrySafeClearMemory(true));
  EXPECT_EQ(heard, "n");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cache in use"), std::string::npos);
}

TEST_F(Events, AClearingLetsTheRasterisedPicturesGoAndTheNextDrawMakesThemAgain) {
  Display::OpenHeadless({108, 192});
  AddFile("art/t/disc.svg", R"(<svg viewBox="0 0 400 400"><circle cx="200" cy="200" r="200" fill="#f00"/></svg>)");
  OpenScene("<Scene><Object name='Ui'><Canvas/><Object sprite='t/disc'/></Object></Scene>");
  // The capture draws the scene and thereby rasterises the disc, so it has to come before the
  // bytes are read. The point is the centre of the 108 by 192 display.
  const Pixel middle = Display::Capture().At(54, 96);
  const size_t held = Display::PictureBytes();
  ASSERT_GT(held, 0u);

  MemoryManager::Instance().TrySafeClearMemory(true);
  EXPECT_EQ(Display::PictureBytes(), held) << "kept until the frame is over";
  RunFrames(2);
  EXPECT_EQ(Display::PictureBytes(), 0u);
  // Running frames left the bytes at zero; this capture is what makes the picture again, so the
  // byte check must follow it.
  EXPECT_EQ(Display::Capture().At(54, 96), middle);
  EXPECT_EQ(Display::PictureBytes(), held) << "the disc was rasterised again";
}

}  // namespace
