/*
 * Exercises four things inside one engine fixture: the pool of scene components, the per-type list
 * of enabled instances, the reuse of despawned copies, and nested operations with their failures
 * and average times. Each pool test starts from a scene with one guest and three buns at rest, and
 * the expected counts follow from that. Items leave through the static Pool getters and return
 * through Pool::Save, while the pooled types answer the pool's Register, Init and Deinit calls.
 * Logged errors collect until TakeErrors empties them, so each check on the log sees just what was
 * logged since the check before it.
 */
#include "cooking/utils/pool.h"

#include <stdexcept>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "engine/render/canvas.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "events/scene_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log_tags.h"
#include "support/engine_test.h"
#include "utils/cooking/holder_instances.h"
#include "utils/cooking/operation.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// isOut mirrors what the pool last did: Init sets it when the guest is handed out and Deinit
// clears it when the guest is saved. Register is written out in each pooled type because `this`
// has the concrete type only there, which is how the pool learns which type it is given.
struct PooledGuest final : Component, IPoolHandler {
  void Register() override { Pool::Register(this); }
  void Init() override { isOut = true; }
  void Deinit() override { isOut = false; }
  bool isOut = false;
};

// Pooled by name instead of by type: all the buns answer "bun", so GetByName picks among them with
// that text.
struct PooledBun final : Component, INamedPoolHandler {
  std::string PoolName() const override { return "bun"; }
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
};

/// Pooled nowhere.
struct PooledStranger final : Component, IPoolHandler {
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
};

/// A food without a kind.
struct PooledNothing final : Component, INamedPoolHandler {
  // The empty name is what makes the pool refuse this item with "item.Name is empty!".
  std::string PoolName() const override { return ""; }
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}
};

// The type passes itself to its base, so the instance lists come back as Ref<Lamp> and need no
// cast.
struct Lamp final : Holder_Instances<Lamp> {};

// The scene texts below create these components by their class names.
REGISTER_COMPONENT(PooledGuest);
REGISTER_COMPONENT(PooledNothing);
REGISTER_COMPONENT(Lamp);
REGISTER_COMPONENT(PooledBun);
REGISTER_COMPONENT(PooledStranger);

// GoogleTest builds a new fixture for each test, so the scene is opened afresh and a test that
// takes or grows items does not change the counts of the next.
struct Pools : EngineTest {
  Pools() {
    // Ann's place at 5 6 is the home position a returned guest is checked against. The repeat
    // makes three buns, the first of them named Bun0.
    OpenScene(R"(<Scene><Object name="Counter"/><Object name="Pool"><Pool/>
      <Object name="Guests"><Object name="Ann" at="5 6"><PooledGuest/></Object></Object>
      <Object name="Buns"><Object name="Bun$i" repeat="3"><PooledBun/></Object></Object>
    </Object></Scene>)");
  }
};

TEST_F(Pools, GrowsWhenNothingIsFreeAndSendsItemsHome) {
  // The scene holds one guest, so this call takes Ann and the next has to grow the pool. The grown
  // guest is a different object that bears the same name and has been through Init.
  const auto first = Pool::Get<PooledGuest>();
  const auto second = Pool::Get<PooledGuest>();
  EXPECT_NE(first, second);
  EXPECT_TRUE(second->isOut);
  EXPECT_EQ(second->Name(), "Ann");
  EXPECT_EQ(Pool::GetAllUsed<PooledGuest>().size(), 2u);

  // Both the parent and the position are changed, so that Save has to restore both: back under
  // Guests and back to 5 6.
  first->GetTransform().SetParent(&Get("Counter")->GetTransform());
  first->GetTransform().SetLocalPosition({90, 90});
  Pool::Save(first);
  EXPECT_EQ(first->GetTransform().Parent()->Name(), "Guests");
  EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3(5, 6));
  // Two guests exist by now and one is still out, so counting only the free ones gives 1.
  EXPECT_EQ(Pool::GetItemsCount<PooledGuest>({}, true), 1);
  // The filter refuses every guest. With the last argument set the answer is then null, and no new
  // guest is grown to fill the gap.
  EXPECT_FALSE(Pool::Get<PooledGuest>([](const PooledGuest&) { return false; }, true, true));
}

// A look without taking gives the first that fits, out or not; taking everything hands everything out; an item
// that never left home keeps where it was moved to.
TEST_F(Pools, ALookGivesItemsInUseAndTakingAllHandsAllOut) {
  const auto ann = Pool::Get<PooledGuest>();
  EXPECT_EQ(Pool::Get<PooledGuest>({}, false), ann) << "out, but the first";
  EXPECT_EQ(Pool::GetItemsCount<PooledGuest>(), 1) << "a look grows nothing";
  // With Ann out this grows a second guest. Saving Ann afterwards leaves two guests with one free,
  // so GetAll hands out Ann alone and the number in use returns to 2.
  Pool::Get<PooledGuest>();
  Pool::Save(ann);
  const auto all = Pool::GetAll<PooledGuest>();
  ASSERT_EQ(all.size(), 1u) << "only the free one";
  EXPECT_EQ(all.front(), ann);
  EXPECT_TRUE(ann->isOut);
  EXPECT_EQ(Pool::GetAllUsed<PooledGuest>().size(), 2u);

  // Unlike in the test above, Ann is moved without changing her parent, and so Save does not put
  // her back at 5 6.
  ann->GetTransform().SetLocalPosition({40, 40});
  Pool::Save(ann);
  EXPECT_EQ(ann->GetTransform().LocalPosition(), Vector3(40, 40)) << "still at home: left where it is";
  EXPECT_FALSE(ann->isOut);
  EXPECT_TRUE(ann->IsActiveSelf()) << "resting items stay active";

  // No group exists for this type, so the answer is an empty list and two errors: first the
  // missing pool, then the lack of free items.
  EXPECT_TRUE(Pool::GetAll<PooledStranger>().empty());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No pool for type"), HasSubstr("Pool: No free items for type")));
  // Spawned outside the pool's groups and never registered, so Save has no home to send it to and
  // only logs its name.
  const Ref<SceneObject> loose = Spawn(R"(<Object name="Loose"><PooledGuest/></Object>)");
  Pool::Save(loose->GetComponent<PooledGuest>());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Trying to save to pool item (Loose) which isn't registered!")));
}

// The pool's group hides what rests in it; a child that is no pooled object is named in the log; a part loaded later
// hides itself, joins the pool and says so, and a food without a kind is refused.
TEST_F(Pools, APartJoinsThePoolAndEveryMisfitIsLogged) {
  // Ann is taken first so that no guest is free. The single free guest counted below can then only
  // be Bea.
  Pool::Get<PooledGuest>();
  int added = 0;
  // Subscribed before the spawn, and no frame runs before the unsubscribe, so the part has to
  // announce itself during Spawn.
  const ListenerToken token = EventManager::Subscribe<Pool_PoolPartAdded>(this, [&](const auto&) { ++added; });
  const Ref<SceneObject> part = Spawn(R"(<Object name="Part"><CanvasGroup/><PoolPart/>
      <Object name="Guests"><Object name="Bea"><PooledGuest/></Object><Object name="Lamp"/></Object>
      <Object name="Odd"><Object name="Nameless"><PooledNothing/></Object></Object></Object>)");
  EventManager::Unsubscribe<Pool_PoolPartAdded>(token);
  EXPECT_EQ(added, 1);
  EXPECT_FLOAT_EQ(part->GetComponent<CanvasGroup>()->Alpha(), 0);
  EXPECT_FALSE(part->GetComponent<CanvasGroup>()->Interactable());
  EXPECT_EQ(Pool::GetItemsCount<PooledGuest>({}, true), 1) << "Bea joined, free";
  EXPECT_THAT(TakeErrors(),
              ElementsAre(HasSubstr("Can't find IPoolHandler on Guests/Lamp!"), HasSubstr("item.Name is empty!")));
}

TEST_F(Pools, HandsOutTheFoodThatCameBackLast) {
  std::vector<Ref<PooledBun>> buns;
  // Four are asked for and the scene has three, so buns[3] is a grown one and has to come out
  // active like the rest.
  for (int i = 0; i < 4; ++i) buns.push_back(Pool::GetByName<PooledBun>("bun"));
  EXPECT_TRUE(buns[3]->IsActiveSelf());
  // Bun 0 goes back before bun 2 and they come out as 2, then 0: last in, first out.
  Pool::Save(buns[0]);
  Pool::Save(buns[2]);
  EXPECT_EQ(Pool::GetByName<PooledBun>("bun"), buns[2]);
  EXPECT_EQ(Pool::GetByName<PooledBun>("bun"), buns[0]);
  EXPECT_FALSE(Pool::GetByName<PooledBun>("pie"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No pool node for name = 'pie'")));
}

TEST_F(Pools, ASecondPoolAndAnUnpooledTypeAreLoggedWhileTheFirstPoolKeepsServing) {
  // The second pool logs its error and does not take over, so the guest asked for next still comes
  // from the first.
  Spawn(R"(<Object name="Another"><Pool/></Object>)");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Already registered!")));
  EXPECT_TRUE(Pool::Get<PooledGuest>());

  // With the last argument set, a type that has no pool logs one error. Without it, a second error
  // adds that no item was free.
  EXPECT_FALSE(Pool::Get<PooledStranger>({}, true, true));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No pool for type")));
  EXPECT_FALSE(Pool::Get<PooledStranger>());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No pool for type"), HasSubstr("Pool: No free item for type")));

  // A look at the first bun hands nothing out.
  const Ref<PooledBun> first = Pool::GetByName<PooledBun>("bun", true);
  EXPECT_EQ(first->Name(), "Bun0");
  EXPECT_EQ(Pool::GetByName<PooledBun>("bun"), first);
}

// Only enabled instances are listed, in the order they were enabled unless a sort is asked.
TEST_F(Pools, TheInstancesOfATypeAreTheEnabledOnes) {
  // B is spawned before A so that the order of enabling and the order of names differ and the two
  // listings can be told apart.
  const Ref<SceneObject> b = Spawn(R"(<Object name="B"><Lamp/></Object>)");
  const Ref<SceneObject> a = Spawn(R"(<Object name="A"><Lamp/></Object>)");
  // The list starts with three empty entries. A size of 2 afterwards shows that extraction
  // replaces the contents; appending would give 5.
  std::vector<Ref<Lamp>> lamps{nullptr, nullptr, nullptr};
  Lamp::ExtractInstancesToList(lamps);
  ASSERT_EQ(lamps.size(), 2u);
  EXPECT_EQ(lamps[0]->Name(), "B");
  Lamp::ExtractInstancesToSortedList(lamps,
                                     [](const Ref<Lamp>& l, const Ref<Lamp>& r) { return l->Name() < r->Name(); });
  EXPECT_EQ(lamps[0]->Name(), "A");
  b->SetActive(false);
  Lamp::ExtractInstancesToList(lamps);
  ASSERT_EQ(lamps.size(), 1u);
  EXPECT_EQ(lamps[0]->Name(), "A");
}

TEST_F(Pools, TestersCanPutThePooledItemsOfATypeInTheOrderOfTheirNames) {
  // Cy comes before Bo, so the children start out of alphabetical order and a sort has something
  // to change.
  for (const char* name : {"Cy", "Bo"}) {
    Spawn(Format(R"(<Object name="{0}"><PooledGuest/></Object>)", name), Get<Transform>("Pool/Guests"));
  }
  const auto order = [] {
    std::vector<std::string> names;
    for (const Ref<Transform>& guest : Get<Transform>("Pool/Guests")->Children()) names.push_back(guest->Name());
    return names;
  };
  Pool& pool = *Get<Pool>("Pool");
  pool.SortChildrenTypeOfT<PooledGuest>();
  // EnableDebugGUI is not on yet, so the call leaves the order of spawning as it was.
  EXPECT_THAT(order(), ElementsAre("Ann", "Cy", "Bo"));

  Configs::Current().EnableDebugGUI = true;
  pool.SortChildrenTypeOfT<PooledGuest>();
  EXPECT_THAT(order(), ElementsAre("Ann", "Bo", "Cy"));
}

TEST_F(Pools, ADespawnedCopyIsReusedOnce) {
  const auto original = Get("Counter");
  // Spawned turned by 30 degrees, so the angle of 0 checked after its reuse shows that the old
  // turn is not kept.
  const auto copy = ObjectPool::SpawnAt(*original, {7, 7}, 30);
  ObjectPool::Despawn(*copy);
  // The second Despawn must not enter the copy twice. If it did, both Spawn calls below would
  // return the same object to two owners.
  ObjectPool::Despawn(*copy);
  EXPECT_EQ(ObjectPool::Spawn(*original), copy);
  EXPECT_EQ(copy->GetTransform().LocalAngle(), 0);
  EXPECT_NE(ObjectPool::Spawn(*original), copy);
}

TEST_F(Pools, AFailedStepFailsTheStepsAroundIt) {
  const auto job = Operation::New("Load", 1034);
  // Only the child is failed by hand; the parent fails through it. The errors come in that order
  // too, "Load.Assets" before "Load".
  job->Child("Assets")->Fail("gone");
  EXPECT_TRUE(job->IsFailed());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Load.Assets: failed: 'gone'."), HasSubstr("Load: failed: 'gone'.")));
}

// Each step around a failure takes its text and exception and logs under its own tag, innermost first. A second
// failure logs again with its own text; a success after a failure leaves the step failed.
TEST_F(Pools, EachStepAroundAFailureKeepsItsTextAndLogsUnderItsOwnTag) {
  // A step gets its parent either as the last argument of New or by being made with Child. The
  // scope joins the names from the outside in, and a child given no tag logs under its parent's,
  // which is why Bundle reports as "Bundles".
  const auto scene = Operation::New("LoadCurrentScene", Tag_Cooking_Log::Loading);
  const auto assets = Operation::New("ProcessCommonAssets", LogTag::Bundles, scene);
  const auto bundle = assets->Child<int>("Bundle");
  EXPECT_EQ(bundle->Scope(), "LoadCurrentScene.ProcessCommonAssets.Bundle");
  bundle->Success(7);
  EXPECT_EQ(bundle->Result, 7);
  EXPECT_FALSE(bundle->IsFailed());

  // The step has already succeeded, and a failure after that still counts.
  bundle->Fail("download common assets failed!", std::runtime_error("no network"));
  bundle->Success(8);
  for (const auto& step : std::vector<Operation::Ptr>{bundle, assets, scene}) {
    EXPECT_TRUE(step->IsFailed()) << step->Scope();
    EXPECT_EQ(step->ErrorMessage(), "download common assets failed!") << step->Scope();
    ASSERT_TRUE(step->Exception()) << step->Scope();
    EXPECT_EQ(step->Exception().Message(), "no network") << step->Scope();
  }
  EXPECT_THAT(
      TakeErrors(),
      ElementsAre("Bundles: LoadCurrentScene.ProcessCommonAssets.Bundle: failed: 'download common assets failed!'.",
                  "Bundles: LoadCurrentScene.ProcessCommonAssets: failed: 'download common assets failed!'.",
                  "Loading: LoadCurrentScene: failed: 'download common assets failed!'."));
  // Failure travels outwards only: assets and scene log again, two errors in all, and bundle stays
  // out of it. This failure carries no exception, so the one the scene held from before is gone.
  assets->FailFormat("retry {0} failed", 2);
  EXPECT_EQ(scene->ErrorMessage(), "retry 2 failed");
  EXPECT_FALSE(scene->Exception());
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(Pools, AStepsTimesAreAveragedOverItsHistory) {
  EXPECT_EQ(Operation::GetTimesInHistory("Load"), 0);
  // Each call adds a time and returns the mean so far: 2 alone gives 2, then (2 + 4) / 2 = 3. The
  // history is kept by name, so "Load.Assets" still counts 0.
  EXPECT_EQ(Operation::ProcessAvgTime("Load", 2), 2);
  EXPECT_EQ(Operation::ProcessAvgTime("Load", 4), 3);
  EXPECT_EQ(Operation::GetTimesInHistory("Load"), 2);
  EXPECT_EQ(Operation::GetTimesInHistory("Load.Assets"), 0);
}

}  // namespace
