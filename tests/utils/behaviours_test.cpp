/*
 * Drives scene singletons, held scene loads, bezier flights, transform helpers, object streams and
 * local string storage through the engine's test fixture. Objects come from inline XML or small
 * template files, frames and seconds are run by hand, and a Ref that reads false is how a test
 * sees that something was destroyed. The component types below are registered so that the XML can
 * name them. Errors logged on the way are collected with TakeErrors().
 */
#include <unistd.h>

#include "engine/scene/object_streams.h"
#include "events/window_events.h"
#include "framework/context/single.h"
#include "framework/events/event_manager.h"
#include "platform/file_system.h"
#include "support/engine_test.h"
#include "utils/cooking/bezier_flights.h"
#include "utils/cooking/rect_utils.h"
#include "utils/core/extensions.h"
#include "utils/core/mono_singleton.h"
#include "utils/core/save_load_tool.h"
#include "utils/core/scene_load.h"
#include "utils/core/singletons.h"

// The first instance keeps its object through a scene change, and a later copy goes away together
// with its object, so a search for Copy finds nothing.
struct TestNavigator final : MonoSingleton<TestNavigator> {};
REGISTER_COMPONENT(TestNavigator);
struct TestBuildInfo final : Framework::AutoCreateManager<TestBuildInfo> {};
REGISTER_COMPONENT(TestBuildInfo);
struct TestConsole final : Framework::AutoLoadManager<TestConsole> {};
REGISTER_COMPONENT(TestConsole);

struct TestBoard final : Framework::Singleton<TestBoard> {};
REGISTER_COMPONENT(TestBoard);

struct TestMonitor final : Behaviour_Single<TestMonitor> {
  void Init() override { ++inits; }
  int inits = 0;
};
REGISTER_COMPONENT(TestMonitor);

namespace {

using BehavioursTest = EngineTest;

TEST_F(BehavioursTest, SingletonsSurviveScenesAndRefuseCopies) {
  const auto first = Spawn("<Object><TestNavigator/></Object>");
  // The navigator and the manager must exist before the scene opens; otherwise the ones in it
  // would be the first of their kind and be kept.
  const auto info = TestBuildInfo::Instance();
  const Ref<TestMonitor> monitor = &TestMonitor::Instance();
  OpenScene(
      R"(<Scene><Object name="Copy"><TestNavigator/></Object><Object name="Rival"><TestBuildInfo/></Object></Scene>)");
  EXPECT_EQ(&TestNavigator::Instance()->GetObject(), first.Get());
  EXPECT_FALSE(SceneObject::Find("Copy"));
  EXPECT_EQ(TestBuildInfo::Instance(), info);
  EXPECT_NE(TakeErrors().at(0).find("Duplicated manager"), std::string::npos);
  EXPECT_EQ(&TestMonitor::Instance(), monitor.Get());
  EXPECT_EQ(monitor->Name() + std::to_string(monitor->inits), "[TestMonitor]1");

  Application::Shutdown();
  // Before the shutdown this call made a manager on demand; afterwards it makes none and answers
  // null.
  EXPECT_FALSE(TestBuildInfo::Instance());
}

// One placed in a scene is taken as it is, without the set-up of one that makes itself; once destroyed, the next use
// makes another.
TEST_F(BehavioursTest, ASceneComponentSingletonIsFoundOrMadeAgain) {
  OpenScene(R"(<Scene><Object name="Placed"><TestMonitor/></Object></Scene>)");
  const Ref<TestMonitor> placed = &TestMonitor::Instance();
  EXPECT_EQ(placed->Name(), "Placed");
  EXPECT_EQ(placed->inits, 0);
  placed->GetObject().DestroyNow();
  EXPECT_FALSE(TestMonitor::HasInstance());
  const Ref<TestMonitor> made = &TestMonitor::Instance();
  EXPECT_NE(made.Get(), placed.Get());
  EXPECT_EQ(made->Name() + std::to_string(made->inits), "[TestMonitor]1");
}

// A found one is kept until it is gone; the next read finds another, and one made goes by its type's name.
TEST_F(BehavioursTest, ASingletonFindsAnotherOnceItsOwnIsGoneAndAMadeOneIsNamedAfterItsType) {
  OpenScene(R"(<Scene><Object name="A"><TestBoard/></Object><Object name="B"><TestBoard/></Object></Scene>)");
  EXPECT_FALSE(TestBoard::IsValid()) << "nothing searched yet";
  const Ref<TestBoard> first = TestBoard::Instance();
  ASSERT_TRUE(first);
  // Which of A and B is found first is left open, so only the name is kept and the next one must
  // differ. It is copied, because the object is gone after the next line.
  const std::string firstName = first->GetObject().Name();
  first->GetObject().DestroyNow();
  EXPECT_FALSE(TestBoard::IsValid());
  ASSERT_TRUE(TestBoard::Instance());
  EXPECT_NE(TestBoard::Instance()->GetObject().Name(), firstName);

  // The scene holds no TestBuildInfo, so this call makes one; its object gets the bare type name,
  // while a made TestMonitor puts its own in brackets.
  const Ref<TestBuildInfo> made = TestBuildInfo::Instance();
  EXPECT_EQ(made->GetObject().Name(), "TestBuildInfo");
  EXPECT_EQ(TestBuildInfo::Instance(), made);
}

TEST_F(BehavioursTest, ASingletonLoadsTheTemplateOfItsName) {
  // The file has to be in place before the first Instance(), which loads it by the type's name.
  // What comes back must be an object made from the template, not the template itself.
  AddFile("TestConsole.xml", "<Object><TestConsole/></Object>");
  ASSERT_TRUE(TestConsole::Instance());
  EXPECT_FALSE(TestConsole::Instance()->GetObject().IsTemplate());
}

TEST_F(BehavioursTest, AHeldLoadWaitsAndCarriedViewsGoOnRequest) {
  AddFile("Next.scene.xml", "<Scene/>");
  const auto view = Spawn("<Object><UIViewPopupDestroyHelper/></Object>");
  const auto other = Spawn("<Object><UIViewPopupDestroyHelper/></Object>");
  const auto load = SceneLoad::LoadSceneAsync("Next");
  RunFrames(5);
  EXPECT_NE(Scenes::Active().Name(), "Next");
  load.Result()->AllowActivation();
  RunFrames(2);
  EXPECT_EQ(Scenes::Active().Name(), "Next");
  EXPECT_TRUE(view && other);
  EventManager::Fire(DestroyViewPopup());
  EXPECT_FALSE(view || other);

  AddFile("Side.scene.xml", "<Scene/>");
  SceneLoad::LoadSceneAsync("Side", false);
  RunFrames(5);
  EXPECT_TRUE(Scenes::Find("Side") && Scenes::Find("Next")) << "added beside the open one";
}

TEST_F(BehavioursTest, ACubicFlightLandsUnderAScaledParentAndRemovesItself) {
  // The end point is given in world coordinates. Under a parent at 100 0 with scale 3, reaching
  // 400 600 means a local position of (400 - 100) / 3 = 100 and 600 / 3 = 200.
  Spawn(
      R"(<Object at="100 0" scale="3"><Object name="Coin"><Movement_Smooth_Bezier MoveTime="0.5"/></Object></Object>)");
  const auto flight = Get<Movement_Smooth_Bezier>("Coin");
  flight->SetGlobalEndPnt({400, 600});
  RunSeconds(0.6);
  EXPECT_LT(Distance(Get<Transform>("Coin")->Position(), {400, 600}), 0.01f);
  EXPECT_FALSE(flight);
}

TEST_F(BehavioursTest, AQuadraticFlightScalesAndMayBeDestroyedOnArrival) {
  const auto star = Spawn(R"xml(<Object><Controller_Bezier MiddlePnt="0 100" EndPnt="100 0" EndScale="0.5"
                                                           OnStop="Stop(false)"/></Object>)xml");
  // After 0.45 of 0.9 seconds t is 0.5: the middle point weighs 0.5 and the end 0.25, which gives
  // 0.5 * (0, 100) + 0.25 * (100, 0) = (25, 50). The scale is halfway from 1 to 0.5, thus 0.75.
  star->GetComponent<Controller_Bezier>()->Play(0.9f);
  RunSeconds(0.45);
  EXPECT_LT(Distance(star->GetTransform().Position(), {25, 50}), 0.01f);
  EXPECT_NEAR(star->GetTransform().LocalScale().x, 0.75f, 1e-4);
  RunSeconds(0.5);
  EXPECT_FALSE(star);
}

// A move in the parent's coordinates flattens z; a missing element is ignored and reads as the origin.
TEST_F(BehavioursTest, AMoveByAnOffsetFlattensDepthAndIgnoresNothing) {
  const Ref<SceneObject> parent = Spawn(R"(<Object at="100 0"><Object name="Plate" at="1 2 5"/></Object>)");
  const Ref<Transform> plate = Get<Transform>("Plate");
  RectUtils::AddToLocalPosition(plate, {3, 0});
  EXPECT_EQ(plate->LocalPosition(), Vector3(4, 2, 0));
  RectUtils::AddToLocalPosition(nullptr, {3, 0});
  EXPECT_EQ(RectUtils::GetLocalPosition(nullptr), Vector2());
}

TEST_F(BehavioursTest, FindTargetPrefersNearChildrenAndDevelopmentObjectsVanish) {
  // The first B in depth order sits inside A, the second is a direct child of the root at index 1,
  // and that nearer one must win.
  const auto root = Spawn(R"(<Object><Object name="A"><Object name="B"/></Object><Object name="B"/>
                                     <Object name="Dev"><OnlyDev/></Object></Object>)");
  Transform& tree = root->GetTransform();
  EXPECT_EQ(Extensions::FindTarget(tree, "B"), tree.GetChild(1));
  EXPECT_FALSE(Extensions::FindTarget(tree, "Dev"));
  OrderedMap<std::string, Ref<Transform>> targets;
  EXPECT_THROW(Extensions::FindTarget(tree, {"B"}, targets), ArgumentException);
}

// An object already in the asked state is left alone, so it hears no second activation.
TEST_F(BehavioursTest, SetupActiveTouchesOnlyAnObjectThatDiffers) {
  struct Lamp final : Component {
    void OnEnable() override { ++Lit; }
    int Lit = 0;
  };
  const Ref<SceneObject> object = Spawn("<Object/>");
  const Ref<Lamp> lamp = SceneObjectAssistant::GetComponentOrAdd<Lamp>(*object);
  EXPECT_EQ(SceneObjectAssistant::GetComponentOrAdd<Lamp>(*object), lamp) << "added once";
  // Adding the component to an active object may already have enabled it, so the counts are
  // compared with this start value and not with 0.
  const int lit = lamp->Lit;
  Extensions::SetupActive(object, true);
  EXPECT_EQ(lamp->Lit, lit);
  Extensions::SetupActive(object, false);
  EXPECT_FALSE(object->IsActiveSelf());
  Extensions::SetupActive(object, true);
  EXPECT_EQ(lamp->Lit, lit + 1);
  EXPECT_EQ(ObjectTool::Exist(lamp), lamp);
  object->DestroyNow();
  EXPECT_FALSE(ObjectTool::Exist(lamp));
}

TEST_F(BehavioursTest, ObjectStreamsFollowTheObjectToItsEnd) {
  const auto lamp = Spawn("<Object/>"), watcher = Spawn("<Object/>");
  std::string trace;
  const auto note = [&](const Observable<>& stream, char letter) {
    // The subscriptions belong to the watcher, which outlives the lamp, so the lamp's end can be
    // heard as a completion. The letter is captured by value, as the callbacks run after note()
    // has returned.
    stream.Subscribe(watcher.Get(), [&trace, letter] { trace += letter; }, [&trace] { trace += '|'; });
  };
  note(Streams::Enables(*lamp), 'e');
  note(Streams::Disables(*lamp), 'd');
  note(Streams::Updates(*lamp), 'u');
  for (const bool active : {false, true}) {
    lamp->SetActive(active);
    RunFrames(2);
  }
  lamp->DestroyNow();
  RunFrames(2);
  // Switching off gives d and two silent frames, switching on gives e and then u for each of two
  // frames; the destruction gives a last d, and then each of the three streams completes with its
  // bar.
  EXPECT_EQ(trace, "deuud|||");
}

TEST_F(BehavioursTest, LocalStringsRoundTripAndDamageIsLogged) {
  const std::string path = testing::TempDir() + "vorabell_local_string_" + std::to_string(getpid());
  EXPECT_FALSE(SaveLoadTool::LoadLocalString(path));
  EXPECT_TRUE(SaveLoadTool::SaveLocalString(path, "recipe"));
  EXPECT_EQ(SaveLoadTool::LoadLocalString(path), "recipe");
  EXPECT_TRUE(SaveLoadTool::SaveLocalString(path, "a much longer recipe than the next"));
  EXPECT_TRUE(SaveLoadTool::SaveLocalString(path, "tea"));
  EXPECT_EQ(SaveLoadTool::LoadLocalString(path), "tea") << "the whole file is replaced";
  EXPECT_TRUE(SaveLoadTool::ExistLocalString(path));
  FileSystem::Current().Write(path, "plain text");
  EXPECT_FALSE(SaveLoadTool::LoadLocalString(path));
  // One error in all: the damaged text is logged, while the missing file at the start and the
  // saves were silent.
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(SaveLoadTool::SaveLocalString(path + "/recipe", "tea")) << "a file stands where its folder would";
  EXPECT_EQ(TakeErrors().size(), 1u) << "a path that cannot be written is logged";
  FileSystem::Current().Delete(path);
  EXPECT_FALSE(SaveLoadTool::ExistLocalString(path));

  EXPECT_EQ(SaveLoadTool::LoadKvString("recipe", "none"), "none");
  EXPECT_TRUE(SaveLoadTool::SaveKv("recipe", std::string("tea")));
  EXPECT_EQ(SaveLoadTool::LoadKvString("recipe", "none"), "tea");
}

}  // namespace
