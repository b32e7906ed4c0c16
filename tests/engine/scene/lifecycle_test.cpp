/*
 * Records the hooks of probe components as text and compares their exact order while objects are
 * spawned, stepped, switched off, destroyed, copied and moved between scenes. Each HookProbe
 * writes to one global Journal, and Take returns what was noted since the last call and empties
 * it. A reaction registered with When runs inside the hook that notes its entry, which lets a test
 * destroy or deactivate objects in the middle of a pass. Entries left over from setup must be
 * taken first, or they end up in the next comparison.
 */
#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

struct Journal {
  void Note(const std::string& entry) {
    Entries.push_back(entry);
    // The entry is stored before its reaction runs, so whatever the reaction causes is listed
    // after it. Extracting removes the reaction from the map first: it fires once, and it may
    // itself register others.
    if (const auto reaction = Reactions.extract(entry)) reaction.mapped()();
  }

  std::vector<std::string> Entries;
  std::map<std::string, std::function<void()>> Reactions;
};

/// Notes its hooks as "Name.hook".
class HookProbe final : public Component {
 public:
  // Gives CallLater and CancelCalls the name by which they reach Ring.
  void DescribeOperations(Operations& op) override { op("Ring", &HookProbe::Ring); }
  void Ring() { Note("ring"); }
  // The text is taken by value because the coroutine still needs it after the caller's temporary
  // is gone.
  Task<> NoteLater(std::string what) {
    co_await Wait::Frames(2);
    Note(what);
  }

  bool Ticks = false;

 private:
  void Note(const std::string& hook) { Global<Journal>().Note(Name() + "." + hook); }
  void Tick(const std::string& hook) {
    // Frame hooks are noted on request, so tests about waking and destroying needn't list every
    // update.
    if (Ticks) Note(hook);
  }
  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedUpdate() override { Tick("fixed"); }
  void OnUpdate() override { Tick("update"); }
  void OnLateUpdate() override { Tick("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { Note("quit"); }
};
REGISTER_COMPONENT(HookProbe);

class LifecycleTest : public EngineTest {
 protected:
  /// A with the children B and C.
  Ref<SceneObject> SpawnFamily() {
    return Spawn(R"(<Object name="A"><HookProbe/>
      <Object name="B"><HookProbe/></Object><Object name="C"><HookProbe/></Object></Object>)");
  }
  Ref<SceneObject> StartFamily() {
    Ref<SceneObject> root = SpawnFamily();
    RunFrames();
    // Drops the wake, enable and start entries.
    Take();
    return root;
  }
  static void MakeAllTick() {
    for (const auto& probe : FindComponents<HookProbe>(Inactive::Include)) probe->Ticks = true;
  }
  static void When(const std::string& entry, std::function<void()> reaction) {
    Global<Journal>().Reactions[entry] = std::move(reaction);
  }
  static std::string Take() { return Strings::Join(" ", std::exchange(Global<Journal>().Entries, {})); }
  // The step is too short for a fixed update to fall due, which keeps fixed entries out of the
  // expected text.
  static void StepWithoutFixed() { FrameLoop::Step(0.0001); }
};

TEST_F(LifecycleTest, HooksRunInOrderFromWakeToDestroy) {
  const auto root = Spawn(R"(<Object name="A"><HookProbe/>
    <Object name="Off" active="false"><HookProbe/></Object>
    <Object name="Idle"><HookProbe enabled="false"/></Object>
    <Object name="B"><HookProbe/></Object></Object>)");
  // The whole family wakes before the first enable. An inactive object does not wake, whereas a
  // disabled component does.
  EXPECT_EQ(Take(), "A.wake Idle.wake B.wake A.enable B.enable");
  MakeAllTick();
  FrameLoop::Step(0.025);
  EXPECT_EQ(Take(), "A.start B.start A.fixed B.fixed A.update B.update A.late B.late");

  // Coming back neither wakes nor starts again, and keeps the place in the order.
  Get<HookProbe>("A")->SetEnabled(false);
  StepWithoutFixed();
  Get<HookProbe>("A")->SetEnabled(true);
  StepWithoutFixed();
  EXPECT_EQ(Take(), "A.disable B.update B.late A.enable A.update B.update A.late B.late");

  const Ref<HookProbe> neverWoken = Get<HookProbe>("Off");
  root->Destroy();
  // Destroy waits for the end of the frame, so the reference still holds and the coming step still
  // updates the family.
  EXPECT_TRUE(root);
  StepWithoutFixed();
  // Idle was woken but not enabled, so it gets destroy without disable; Off was not woken and gets
  // neither.
  EXPECT_EQ(Take(), "A.update B.update A.late B.late A.disable B.disable A.destroy Idle.destroy B.destroy");
  EXPECT_FALSE(neverWoken);
  EXPECT_THROW(neverWoken->Ring(), NullReferenceException);
  EXPECT_EQ(SceneObject::Count(), 0);
}

TEST_F(LifecycleTest, WhatAWakeSwitchesOffOrDestroysStaysQuiet) {
  When("A.wake", [] {
    Get("B")->SetActive(false);
    Get("C")->DestroyNow();
  });
  SpawnFamily();
  // B and C are changed before their own turn to wake, so C leaves no entry at all, not even
  // destroy.
  EXPECT_EQ(Take(), "A.wake A.enable");
  When("B.wake", [] { Get("B")->DestroyNow(); });
  Get("B")->SetActive(true);
  EXPECT_EQ(Take(), "B.wake B.destroy");
}

TEST_F(LifecycleTest, AnUpdateMayDestroyOthersOrThrow) {
  StartFamily();
  MakeAllTick();
  When("A.update", [] {
    Get("B")->DestroyNow();
    throw Exception("boom");
  });
  When("C.update", [] { Get<HookProbe>("C")->DestroyComponentNow(); });
  StepWithoutFixed();
  // The exception ends A's update alone: C still updates and A still gets its late update. B is
  // gone before its turn comes.
  EXPECT_EQ(Take(), "A.update B.disable B.destroy C.update C.disable C.destroy A.late");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("boom")));
}

TEST_F(LifecycleTest, ADestroyHookMayDestroyItsParentAndAddChildren) {
  const auto root = StartFamily();
  const auto child = Get("B");
  Ref<SceneObject> late;
  When("B.destroy", [&] {
    late = SceneObject::Create("Late", &child->GetTransform());
    late->AddComponent<HookProbe>();
    root->DestroyNow();
  });
  child->DestroyNow();
  // B is already being destroyed when its parent goes, so its hooks must not run twice. Late
  // joined a dying object and disappears without waking.
  EXPECT_EQ(Take(), "B.disable B.destroy A.disable C.disable A.destroy C.destroy");
  EXPECT_FALSE(late);
  EXPECT_EQ(SceneObject::Count(), 0);
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesButOnlyDestructionStopsTasks) {
  StartFamily();
  for (const char* name : {"B", "C"}) {
    const auto probe = Get<HookProbe>(name);
    probe->StartRoutine(probe->NoteLater("routine"));
    probe->NoteLater("task").Forget();
    probe->CallLater("Ring", 0.1f);
  }
  // Fetched while C exists, as the token has to outlive it.
  const CancellationToken token = Get("C")->DestroyToken();
  Get("B")->SetActive(false);
  Get("B")->SetActive(true);
  Get("C")->DestroyNow();
  EXPECT_TRUE(token.IsCancellationRequested());
  Take();
  RunSeconds(1);
  // Switching B off and on ended its routine for good but left the task and the delayed call. C
  // lost all three.
  EXPECT_EQ(Take(), "B.task B.ring");
}

TEST_F(LifecycleTest, RepeatedCallsGoOnUntilCancelledAndDelayedDestroysWait) {
  StartFamily();
  Get<HookProbe>("A")->CallLater("Ring", 0.1f, 0.3f);
  Get("B")->Destroy(0.5f);
  RunSeconds(0.8);
  Get<HookProbe>("A")->CancelCalls("Ring");
  RunSeconds(1);
  // A rings at 0.1, 0.4 and 0.7 seconds, and B goes at 0.5, between the last two. Cancelling at
  // 0.8 stops the ring due at 1.0.
  EXPECT_EQ(Take(), "A.ring A.ring B.disable B.destroy A.ring");
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveObjectsOnce) {
  StartFamily();
  Get("B")->SetActive(false);
  Take();
  Application::SetPaused(true);
  Application::SetPaused(true);
  Application::Shutdown();
  // The second pause changes nothing. B is inactive and misses pause and quit, and was disabled
  // earlier, but it had woken and so still gets destroy.
  EXPECT_EQ(Take(), "A.pause C.pause A.quit C.quit A.disable C.disable A.destroy B.destroy C.destroy");
}

TEST_F(LifecycleTest, ScenesSwapAtTheNextFrameAndSparePersistentRoots) {
  AddFile("t/Next.scene.xml", R"(<Scene><Object name="N"><HookProbe/></Object></Scene>)");
  AddFile("t/Extra.scene.xml", R"(<Scene><Object name="X"/></Scene>)");
  StartFamily();
  Get("C")->KeepAcrossScenes();
  // Taken before the load, because afterwards Active is a different scene.
  const CancellationToken unloaded = Scenes::Active().UnloadToken();
  Scenes::Loaded().Add([](Scene& scene, SceneMode) { Global<Journal>().Note(scene.Name()); });

  Scenes::Load("Next");
  Scenes::Load("Extra", SceneMode::Additive);
  EXPECT_EQ(Take(), "");
  RunFrames();
  // The old scene is torn down before the new one wakes, and both scenes report as loaded before N
  // starts. C is missing here because it survives, although its parent A does not.
  EXPECT_EQ(Take(), "A.disable B.disable A.destroy B.destroy N.wake N.enable Next Extra N.start");
  EXPECT_EQ(Scenes::Active().Name(), "Next");
  EXPECT_TRUE(unloaded.IsCancellationRequested());
  EXPECT_TRUE(SceneObject::Find("C") && SceneObject::Find("X"));
  EXPECT_THROW(Scenes::Load("Nowhere"), ArgumentException);
}

TEST_F(LifecycleTest, AHeldLoadStopsAtNineTenths) {
  AddFile("t/Next.scene.xml", R"(<Scene><Object name="N"><HookProbe/></Object></Scene>)");
  const auto load = Scenes::LoadAsync("Next");
  load->AllowActivation(false);
  RunFrames(5);
  // Progress stays at 0.9 however many frames pass, and nothing wakes until activation is allowed.
  EXPECT_EQ(load->Progress(), 0.9f);
  EXPECT_EQ(Take(), "");
  load->AllowActivation();
  RunFrames();
  EXPECT_TRUE(load->IsDone() && load->ToTask().IsCompleted());
  EXPECT_EQ(Take(), "N.wake N.enable N.start");
}

TEST_F(LifecycleTest, ACopyIsPreparedInPlaceBeforeAnythingWakes) {
  const auto root = StartFamily();
  InstantiateWith(Get("B"), &root->GetTransform(), [](SceneObject& copy) {
    copy.SetName("Copy");
    // Switching off and on inside the callback leaves no entries, since the copy has not woken
    // yet. The noted path shows that it already has its parent.
    copy.SetActive(false);
    copy.SetActive(true);
    Global<Journal>().Note(copy.Path());
  });
  EXPECT_EQ(Take(), "A/Copy Copy.wake Copy.enable");
}

}  // namespace
