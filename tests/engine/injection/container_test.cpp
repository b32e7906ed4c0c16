/*
 * Binds small services and scene components to containers and checks what gets built, in which
 * order, and when it dies. The services append words to one global Diary, and TakeDiary empties it
 * on reading, so each expectation covers just the events since the previous read. In LobbyScene an
 * installer binds the services, and the views receive them through Inject before they wake.
 * Lifetimes are observed through Refs the tests keep, which go empty once the owning container is
 * gone.
 */
#include "engine/injection/container.h"

#include "base/singleton.h"
#include "engine/injection/context.h"
#include "engine/injection/factory.h"
#include "engine/scene/scenes.h"
#include "support/engine_test.h"

namespace {

using InjectionTest = EngineTest;

struct Diary {
  std::string text;
};

std::string TakeDiary() { return std::exchange(Global<Diary>().text, {}); }
void Note(const std::string& word) { Global<Diary>().text += word + ' '; }

struct IHandler {
  virtual std::string Label() const = 0;
};

struct Handler : Service, IHandler {
  explicit Handler(std::string label) : label(std::move(label)) {}
  std::string Label() const override { return label; }
  std::string label;
};

struct Wallet {
  int coins = 0;
};

struct Bank final : Service, IInitializable, IFixedTickable, IDisposable {
  // The parameter hides the member and has been moved from by now, so the note must read
  // this->name.
  explicit Bank(std::string name) : name(std::move(name)) { Note("make" + this->name); }
  void Initialize() override { Note("init" + name); }
  void FixedTick() override { Note("tick" + name); }
  void Dispose() override { Note("dispose" + name); }
  std::string name;
};

struct Hen;

struct Egg final : Service {
  explicit Egg(Container& container);
  Ref<Hen> hen;
};

struct Hen : Service {
  // Lazy puts off making the Egg, which itself needs the Hen that is still being built here.
  explicit Hen(Container& container) { container.Fill(egg); }
  Lazy<Egg> egg;
};

Egg::Egg(Container& container) { container.Fill(hen); }

// Asks for itself while being built, a cycle with no Lazy to break it, so resolving it throws.
struct Snake final : Service {
  explicit Snake(Container& container) { container.Resolve<Snake>(); }
};

class TestSceneInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.BindInstance(std::make_shared<Wallet>(5));
    container.Bind<Bank>("A").InterfacesOnly();
    container.Bind<Bank>("B").InterfacesOnly().Order(-1);
    // Bound without its interfaces, so C is made but never noted as initialized, ticked or
    // disposed.
    container.Bind<Bank>("C").Eager();
    container.Bind<Bank>("Unused").WithId("unused");
  }
};
REGISTER_COMPONENT(TestSceneInstaller);

class TestWalletView final : public Component, public IHandler {
 public:
  using Factory = Injection::Pool<TestWalletView, int>;

  std::string Label() const override { return Name(); }
  void Inject(Container& container) override {
    container.Fill(wallet, handlers);
    // Optional, unlike the wallet: without a Badge the field stays empty and nothing is thrown.
    badge = container.TryResolve<Transform>("Badge");
  }
  void OnSpawned(int number, const Ref<Factory>&) { shown = number; }
  void OnDespawned() { shown = 0; }

  std::shared_ptr<Wallet> wallet;
  std::vector<Ref<IHandler>> handlers;
  Ref<Transform> badge;
  int shown = 0;

 private:
  // Writes "bare" if it runs before Inject has filled the wallet.
  void OnWake() override { Note(wallet ? "wake" : "bare"); }
};
REGISTER_COMPONENT(TestWalletView);

constexpr std::string_view LobbyScene = R"(<Scene>
  <Object name="Context"><SceneContext/><TestSceneInstaller/></Object>
  <Object name="Hud"><TestWalletView/></Object>
  <Object name="Hidden" active="false"><TestWalletView/><Object name="Dot"><Injectable Id="Badge"/></Object></Object>
</Scene>)";

TEST_F(InjectionTest, BindingFormsAndNesting) {
  const auto board = Container::Create();
  board->Bind<Handler>("board").AndInterfaces();
  const auto item = board->CreateChild();
  item->Bind<Handler>("first").InterfacesOnly();
  item->Bind<Handler>("named").WithId("spare");
  item->Bind<Handler>("second").InterfacesOnly();

  // The child has a Handler only under the id "spare", as its other two are bound to interfaces
  // only, so the lookup moves on to the parent.
  EXPECT_EQ(item->Resolve<Handler>(), board->Resolve<IHandler>());
  EXPECT_EQ(item->Resolve<Handler>("spare")->label, "named");
  const auto all = item->ResolveAll<IHandler>();
  // The child's own two bindings hide the parent's "board", and with two candidates a single
  // Resolve is ambiguous and throws.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->Label() + all[1]->Label(), "firstsecond");
  EXPECT_THROW(item->Resolve<IHandler>(), InvalidOperationException);
  EXPECT_THROW(item->Resolve<Wallet>(), InvalidOperationException);
  EXPECT_FALSE(item->TryResolve<Wallet>());

  item->Dispose();
  EXPECT_FALSE(all[0]);
  EXPECT_TRUE(board->Resolve<Handler>());
  board->Dispose();
}

TEST_F(InjectionTest, CyclesNeedLazyAndDoNotOutliveTheContainer) {
  const auto container = Container::Create();
  container->Bind<Egg>();
  container->Bind<Hen>();
  container->Bind<Snake>();
  const auto hen = container->Resolve<Hen>();
  EXPECT_EQ(hen->egg->hen, hen);
  EXPECT_THROW(container->Resolve<Snake>(), InvalidOperationException);
  container->Dispose();
  Object::Collect();
  // Hen and Egg refer to each other and the test still holds a Ref, yet the body must be gone.
  EXPECT_EQ(hen.Body(), nullptr);
}

TEST_F(InjectionTest, ASceneInjectsBeforeWakeAndRunsItsServicesInOrder) {
  OpenScene(LobbyScene);
  // Eager C comes first, then A and B as bound, since Order does not affect making. "Unused" is
  // never asked for, and only Hud wakes, as Hidden is inactive.
  EXPECT_EQ(TakeDiary(), "makeC makeA makeB wake ");
  EXPECT_EQ(Get<TestWalletView>("Hidden")->wallet->coins, 5);
  EXPECT_EQ(Get<TestWalletView>("Hud")->badge, Get<Transform>("Dot"));
  RunFrames(2);
  EXPECT_EQ(TakeDiary(), "initB initA tickB tickA ");

  const auto copy = Instantiate(Get<TestWalletView>("Hud"));
  EXPECT_EQ(copy->wallet, Get<TestWalletView>("Hud")->wallet);
  // Without an id this finds C, the one Bank bound under its own type with no id.
  const auto bank = Injection::ContainerOf(copy->GetObject()).Resolve<Bank>();
  Scenes::OpenEmpty("Kitchen");
  RunFrames(3);
  EXPECT_EQ(TakeDiary(), "wake disposeB disposeA ");
  EXPECT_FALSE(bank);
}

TEST_F(InjectionTest, AMissingServiceIsLoggedWithThePlace) {
  Spawn(R"(<Object name="Lonely"><TestWalletView/></Object>)");
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Lonely"), std::string::npos);
  EXPECT_NE(errors[0].find("Wallet."), std::string::npos);
}

TEST_F(InjectionTest, FactoriesMakeAChildContainerForEachProduct) {
  using Factory = Injection::Factory<Handler, std::string>;
  const auto board = Container::Create();
  board->Bind<Factory>([](Container& parent, std::string label) {
    // Each call binds the label in a fresh child container, so "a" and "b" give distinct Handlers,
    // which still die with the board.
    return parent.ResolveFromChild<Handler>([&](Container& item) {
      item.Bind<Handler>(label).OnCreated([](Container& self) { Note(self.Resolve<Handler>()->label); });
    });
  });
  const auto first = board->Resolve<Factory>()->Create("a");
  EXPECT_NE(board->Resolve<Factory>()->Create("b"), first);
  EXPECT_EQ(TakeDiary(), "a b ");
  board->Dispose();
  EXPECT_FALSE(first);
}

TEST_F(InjectionTest, PooledViewsKeepTheirOwnContext) {
  OpenScene(LobbyScene);
  const auto original = Spawn(R"(<Object name="Item"><TestWalletView/>
    <Object name="Icon"><TestWalletView/><Injectable/></Object></Object>)")
                            ->GetComponent<TestWalletView>();
  Container& scene = Injection::ContainerOf(original->GetObject());
  scene.Bind<TestWalletView::Factory>(1, [original](Container& parent) {
    return Injection::InstantiateWithContext(
        parent, original, {}, [](Container& view, SceneObject&) { view.Bind<Handler>("feature").InterfacesOnly(); });
  });
  const auto pool = scene.Resolve<TestWalletView::Factory>();
  const auto first = pool->Create(1), second = pool->Create(2);
  ASSERT_EQ(first->handlers.size(), 2u);
  // "Icon" comes from the Injectable inside the copy and "feature" from the callback; the root
  // view has no Injectable and is not listed.
  EXPECT_EQ(first->handlers[0]->Label() + first->handlers[1]->Label(), "Iconfeature");
  EXPECT_EQ(first->handlers[0].As<TestWalletView>()->wallet->coins, 5);
  EXPECT_NE(first->handlers[1], second->handlers[1]);

  // A despawned view is handed out again, so Create(3) returns the first one; giving it back twice
  // throws.
  pool->Despawn(first);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_THROW(pool->Despawn(first), InvalidOperationException);
  EXPECT_EQ(pool->Create(3), first);
  EXPECT_EQ(first->shown, 3);

  const auto feature = second->handlers[1];
  // The copy's own container goes with its object, and the feature with it.
  second->GetObject().DestroyNow();
  EXPECT_FALSE(feature);
}

}  // namespace
