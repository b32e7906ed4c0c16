/*
 * Drives whole starts of the cooking game and checks what its state loads, when it writes, and
 * what it does with damaged, foreign or newer saves. The usual probe is the gold of NewYork: Earn
 * changes it in the running state, Gold reads it there and SavedGold reads it from the stored
 * profile, so a gap between the two shows that a save is being held back. Many tests feed the
 * global and local documents in through the profile's JSON, while some of the later ones set
 * Debug_StartCook and work on files in the data folder. A test that provokes failures collects
 * them with TakeErrors before it goes on.
 */
#include "cooking/state/core/game_state.h"

#include <gmock/gmock.h>

#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/core/cook_save_recovery.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/application.h"
#include "events/app_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

// Attributes are in single quotes because StartWith and one test paste this text into a JSON
// string, which a double quote would end.
constexpr const char* Rich = "<root><balance><gold name='NewYork' value='700'/></balance></root>";

class GameStateTest : public CookingTest {
 protected:
  // A fresh state must be one that no save has touched.
  GameStateTest() { OpeningTale = true; }
  // Both documents are pasted into the JSON without escaping, so neither may hold a double quote
  // or a backslash. The default for the local one is an empty but well-formed document, so a test
  // that passes just the global text has no second failure to explain.
  void StartWith(const std::string& global, const std::string& local = "<root/>") {
    StartCooking(R"({"CookSaveData":")" + global + R"(","CookLocalSaveData":")" + local + R"("})");
  }
  static int Gold() { return Controller_Balance::Instance()->GetGold("NewYork"); }
  static void Earn(int gold) { Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", gold), ""); }
  // Parses the stored profile again at each call, so it shows what has been written and not what
  // the controllers hold. It takes the first gold element without looking at its name, which is
  // enough while a test earns gold in one city.
  static int SavedGold() {
    const XmlDocument saved = XmlDocument::Parse(UserProfileSaveController::Load(false)->CookSaveData);
    return saved.Root().SelectFirstNode("balance", "gold").GetAttrValue("value", 0);
  }
  // A file that cannot be read comes back as an empty string, so comparing with "" checks that the
  // file is absent or empty.
  static std::string File(std::string_view name) {
    return FileSystem::Current().TryRead(DataFolder::PathOf(name)).value_or("");
  }
};

TEST_F(GameStateTest, AFreshStateSavesEveryControllerAndComesBackTheSame) {
  StartCooking();
  EXPECT_TRUE(State().IsFirstSession);
  Earn(120);
  Controller_Settings::Instance()->DisableTutorials();
  RestartCooking();
  // Taken after one restart rather than from the fresh state, so both texts compared below come
  // from a state that has been through a save and a load.
  const std::string saved = State().GetStateString();
  RestartCooking();

  EXPECT_FALSE(State().IsFirstSession);
  EXPECT_EQ(Gold(), 120);
  EXPECT_FALSE(Controller_Settings::Instance()->IsTutorialsEnabled());
  EXPECT_EQ(State().GetStateString(), saved);
  const XmlDocument document = XmlDocument::Parse(saved);
  EXPECT_EQ(document.Root().Children().Count(), 76u);
  // Stored saves are read by these names, and controllers rely on the ones before them.
  std::vector<std::string> names;
  for (const XmlNode child : document.Root().Children()) names.emplace_back(child.Name());
  // An assertion that ends the test, since the pinned places below go up to 75 and would index
  // past the end of a shorter list.
  ASSERT_EQ(names.size(), 76u);
  // Places count from zero, so 75 is the last of the 76 elements. An element added in the middle
  // moves every one after it, and the first pinned name behind the new one then fails.
  const std::vector<std::pair<size_t, std::string>> fixed = {
      {0, "avatars"},  {6, "ver"},         {7, "version"},      {8, "defs"}, {51, "ExtraContentEvent"},
      {63, "quarnet"}, {70, "braincloud"}, {75, "shared_state"}};
  for (const auto& [at, name] : fixed) EXPECT_EQ(names[at], name) << at;
  EXPECT_EQ(document.Root().FindAttr("changed_externally"), "false");
}

/// Every place of the state has its controller now; a feature still to come would keep its elements like this one.
class Controller_Kept final : public Controller_Unbuilt<Controller_Kept> {
 public:
  using Controller_Unbuilt::Controller_Unbuilt;
};

TEST_F(GameStateTest, TheElementsOfUnbuiltControllersPassThrough) {
  // The owner is empty, so the four calls below have to work without a game state behind them.
  const Ref<Controller_Kept> owned = MakeRef<Controller_Kept>(Ref<IGameState>());
  Controller_Kept& kept = *owned;
  const XmlDocument global = XmlDocument::Parse("<root><kept a='1'>text<x y='&amp;'/></kept></root>");
  const XmlDocument local = XmlDocument::Parse("<root><kept b='2'/></root>");
  kept.Load(global.Root().SelectFirstNode("kept"));
  kept.LocalLoad(local.Root().SelectFirstNode("kept"));
  // The local half is saved into an element of another name, which shows that attributes and
  // children are carried over while the name stays that of the target.
  const XmlDocument saved = XmlDocument::Parse("<root><kept/><local/></root>");
  kept.Save(saved.Root().SelectFirstNode("kept"));
  kept.LocalSave(saved.Root().SelectFirstNode("local"));
  // The source had single quotes and the output has double ones. The expected text stops after the
  // attribute, so it does not matter how the empty x element is closed.
  EXPECT_TRUE(Strings::Contains(saved.Root().OuterXml(), R"(<kept a="1">text<x y="&amp;")"));
  EXPECT_TRUE(Strings::Contains(saved.Root().OuterXml(), R"(<local b="2")"));
}

/// Does the work of the controller whose place it takes, and may fail in each pass that must not stop the others.
class Controller_Stand_In final : public Controller_Base_State {
 public:
  Controller_Stand_In(Ref<IGameState> owner, Ref<Controller_Base_State> real, bool fails)
      : Controller_Base_State(std::move(owner)), _real(std::move(real)), _fails(fails) {}
  ~Controller_Stand_In() override { _real->Destroy(); }

  /// The passes that reached a stand-in, in order, each with whether that one fails.
  static std::vector<std::string>& Passes() {
    static std::vector<std::string> passes;
    return passes;
  }

  void Reset() override { Pass("reset", &Controller_Base_State::Reset); }
  void Init() override { Pass("init", &Controller_Base_State::Init); }
  void PostInit() override { Pass("post-init", &Controller_Base_State::PostInit); }
  // From here on calls go straight to the real controller. They are neither recorded nor made to
  // fail, so Passes lists just reset, init and post-init.
  void LocalLoad(XmlNode node) override { _real->LocalLoad(node); }
  void Load(XmlNode node) override { _real->Load(node); }
  void PostLocalLoad() override { _real->PostLocalLoad(); }
  void PostLoad() override { _real->PostLoad(); }
  void Save(XmlNode node) override { _real->Save(node); }
  void LocalSave(XmlNode node) override { _real->LocalSave(node); }
  void TryRefreshConfig() override { _real->TryRefreshConfig(); }
  void Update() override { _real->Update(); }
  void OnAppFocus(bool inFocus) override { _real->OnAppFocus(inFocus); }
  void OnAppPause(bool isPaused) override { _real->OnAppPause(isPaused); }

 private:
  void Pass(const std::string& name, void (Controller_Base_State::*step)()) {
    ((*_real).*step)();
    Passes().push_back((_fails ? "failing " : "") + name);
    if (_fails) throw InvalidOperationException("The stand-in failed to " + name);
  }

  const Ref<Controller_Base_State> _real;
  const bool _fails;
};

TEST_F(GameStateTest, AControllerFailingInResetInitOrPostInitIsLoggedAndTheOthersGoOn) {
  using Factory = StateControllerRegistration::Factory;
  // The first place fails and the last one tells whether the passes got past it.
  static Factory first, last;
  // Replace hands back the factory it displaces. The lambda reads that variable when a controller
  // is created, after the assignment is done, and needs no capture because the variable is static.
  first = StateControllerRegistration::Replace("Controller_Avatars", [](Ref<IGameState> owner) {
    return Ref<Controller_Base_State>(MakeRef<Controller_Stand_In>(owner, first(owner), true));
  });
  last = StateControllerRegistration::Replace("Controller_Shared_State", [](Ref<IGameState> owner) {
    return Ref<Controller_Base_State>(MakeRef<Controller_Stand_In>(owner, last(owner), false));
  });
  struct Restore {
    ~Restore() {
      StateControllerRegistration::Replace("Controller_Avatars", first);
      StateControllerRegistration::Replace("Controller_Shared_State", last);
    }
  } restore;
  Controller_Stand_In::Passes().clear();

  StartCooking();
  // A fresh profile has nothing to load, so the state is set up three times; the first time has nothing to reset.
  const std::vector<std::string> fresh = {"failing init", "init", "failing post-init", "post-init"},
                                 again = {"failing reset",     "reset",    "failing init", "init",
                                          "failing post-init", "post-init"};
  // One round of four passes and two rounds of six make 16 entries.
  std::vector<std::string> expected = fresh;
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), again.begin(), again.end());
  EXPECT_EQ(Controller_Stand_In::Passes(), expected);
  const std::vector<std::string> errors = TakeErrors();
  // The first round fails in init and post-init, the next two in reset, init and post-init: 2 + 3
  // + 3 = 8. That makes errors[2] the first failed reset.
  ASSERT_EQ(errors.size(), 8u);
  EXPECT_TRUE(Strings::Contains(errors[0], "The stand-in failed to init")) << errors[0];
  EXPECT_TRUE(Strings::Contains(errors[2], "The stand-in failed to reset")) << errors[2];
  // Despite the failures the state must still be usable: it takes gold, saves it, and has it again
  // after the reload below.
  Earn(30);
  EXPECT_TRUE(State().ForceSave());

  Controller_Stand_In::Passes().clear();
  State().Reload();
  // A reload is a single round with a reset, hence six passes and three errors.
  EXPECT_EQ(Controller_Stand_In::Passes(), again);
  EXPECT_EQ(TakeErrors().size(), 3u);
  EXPECT_EQ(Gold(), 30);
}

TEST_F(GameStateTest, ADamagedDocumentIsPutAsideAndNoCopyIsOverwritten) {
  // Two kinds of damage: the first text is cut off and cannot be parsed, the second is well-formed
  // but its gold element names no city, so it goes wrong later, while its content is being loaded.
  const std::string cutOff = "<root><balance real='9'", nameless = "<root><balance><gold value='5'/></balance></root>";
  StartWith(cutOff, "<root><inbox/></root>");
  EXPECT_FALSE(TakeErrors().empty());
  // With no whole copy anywhere, nothing writes over the damaged text, nor uploads, until the player chooses.
  EXPECT_EQ(Cook_Save_Recovery::Current(), Cook_Save_Recovery::Outcome::Unrecovered);
  EXPECT_TRUE(NakamaStorageApi::Instance().AreUploadsHeld());
  EXPECT_FALSE(State().ForceSave());
  EXPECT_EQ(UserData::Instance()->CookSaveData, cutOff);
  // Stands for the player accepting the loss. It lifts the hold on uploads and lets the state be
  // written again, both of which were refused just above.
  Cook_Save_Recovery::StartAnew();
  EXPECT_FALSE(NakamaStorageApi::Instance().AreUploadsHeld());
  EXPECT_TRUE(State().ForceSave());
  StartWith(nameless);
  EXPECT_FALSE(TakeErrors().empty());

  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(File("save.xml.corrupted"), cutOff);
  // The local document was whole, yet it is put aside with the damaged global one, so the two
  // halves of that save stay together.
  EXPECT_EQ(File("localSave.xml.corrupted"), "<root><inbox/></root>");
  // The name without a number is still taken by the first damaged text, so the second gets its own
  // file and both survive.
  EXPECT_EQ(File("save.xml.corrupted2"), nameless);
}

TEST_F(GameStateTest, ADamagedDocumentGivesWayToTheLastWholeOneOfTheSameAccount) {
  // The account is set before the load, because the copy kept from that load counts for this
  // account alone.
  UidController::Instance().SetId("player-1");
  StartWith(Rich);
  // Moves the stored profile to 705 while the kept copy stays at 700, so the gold found after the
  // recovery tells which of the two was used.
  Earn(5);
  EXPECT_TRUE(State().ForceSave());
  StartWith("<root><balance");
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(Gold(), 700) << "the copy kept as it loaded";
  EXPECT_EQ(Cook_Save_Recovery::Current(), Cook_Save_Recovery::Outcome::FromBackup);
  EXPECT_EQ(File("save.xml.corrupted"), "<root><balance");
  EXPECT_FALSE(NakamaStorageApi::Instance().AreUploadsHeld());
  // A recovery from a copy leaves a whole state, so saving and uploading go on without the
  // player's choice that an unrecovered one waits for.
  EXPECT_TRUE(State().ForceSave());
  EXPECT_EQ(SavedGold(), 700);

  UidController::Instance().SetId("player-2");
  StartWith("<root><bal");
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(Gold(), 0) << "another account's kitchens are no copy of these";
  EXPECT_EQ(Cook_Save_Recovery::Current(), Cook_Save_Recovery::Outcome::Unrecovered);
}

// The log names the document that failed; the whole failure is reported once this device has saved, and in the
// profile a save is only ever started, since the disk write is the profile's.
TEST_F(GameStateTest, AFailedLoadNamesItsDocumentAndIsReportedOnceTheDeviceHasSaved) {
  const std::string damaged = "<root><balance";
  StartWith(damaged);
  // ElementsAre also fixes number and order: the damaged document is tried first, then the kept
  // copy, which does not load here either, and nothing else is logged.
  EXPECT_THAT(TakeErrors(),
              testing::ElementsAre(testing::HasSubstr("Unexpected exception occurs while loading state: 'save.xml'."),
                                   testing::HasSubstr("while loading state: 'save.xml.latest'.")));
  EXPECT_EQ(Logger_Game_State::GetPreviousSaveResult("save.xml"), "unknown");

  // Needed after the unrecovered load above, since ForceSave is refused until a new start has been
  // chosen.
  Cook_Save_Recovery::StartAnew();
  StartWith(Rich);
  EXPECT_TRUE(State().ForceSave());
  for (const char* name : {"save.xml", "localSave.xml"}) {
    EXPECT_EQ(Logger_Game_State::GetPreviousSaveResult(name), "started") << name;
  }
  StartWith(damaged);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Failed to load GameState properly.")));
}

// Element names are matched exactly, so a differently written one is another controller's, or nobody's.
TEST_F(GameStateTest, AnElementLoadsOnlyUnderItsExactName) {
  StartWith("<root><Balance><gold name='NewYork' value='700'/></Balance></root>");
  EXPECT_EQ(Gold(), 0);
  // Nothing in the document was of use to the balance, yet a stored save was there, so this is no
  // first session.
  EXPECT_FALSE(State().IsFirstSession);
}

TEST_F(GameStateTest, TheGlobalDocumentLoadsWithoutAUsableLocalOne) {
  // An empty local text is accepted, while a broken one below costs exactly one error and is put
  // aside. In both cases the global gold arrives; a broken global document, by contrast, takes the
  // local one down with it.
  StartWith(Rich, "");
  EXPECT_EQ(Gold(), 700);
  StartWith(Rich, "<root");
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Gold(), 700);
  EXPECT_EQ(File("localSave.xml.corrupted"), "<root");
}

TEST_F(GameStateTest, AnotherProfileIsLoadedRatherThanOverwritten) {
  StartCooking();
  Earn(5);
  // Swaps the profile underneath a running state that still holds 5 gold. The save that follows
  // must not put those 5 over the 700 of the other profile, but take the 700 into the running
  // state.
  OpenLobby(R"({"CookSaveData":")" + std::string(Rich) + R"("})");
  State().ForceSave();
  EXPECT_EQ(SavedGold(), 700);
  EXPECT_EQ(Gold(), 700);

  StartCooking("{}");
  EXPECT_EQ(Gold(), 0);
}

TEST_F(GameStateTest, ReopeningTheLobbyOnTheSameProfileKeepsTheControllers) {
  StartCooking();
  // Holding the reference keeps the old controller alive, so a newly built one could not land at
  // the same address and pass for it.
  const Ref<Controller_Balance> before = Controller_Balance::Instance();
  StartCooking("");
  EXPECT_EQ(Controller_Balance::Instance(), before);
}

TEST_F(GameStateTest, SavesWaitForTheIntervalExceptOnLeaving) {
  SetDefs("<root><common save_interval='10'/><features sparse_saving='true'/></root>");
  StartCooking();
  // A save right at the start begins the interval at a known moment: 9 seconds later it is still
  // running, and after 10.5 seconds it is over.
  ASSERT_TRUE(State().ForceSave());
  Earn(1);
  RunSeconds(9);
  EXPECT_EQ(SavedGold(), 0);
  RunSeconds(1.5);
  EXPECT_EQ(SavedGold(), 1);

  Earn(1);
  // Whoever hears of the lost focus may be the last code to run, so the state is written before it is told.
  int savedWhenTold = -1;
  // The value starts at -1, which no saved gold equals here, so a handler that is not called fails
  // the check below instead of passing by chance.
  EventManager::Subscribe<State_AppFocus>(this, [&savedWhenTold] { savedWhenTold = SavedGold(); });
  Application::SetFocused(false);
  EXPECT_EQ(SavedGold(), 2);
  EXPECT_EQ(savedWhenTold, 2);
  Earn(1);
  Application::SetFocused(true);
  EXPECT_EQ(SavedGold(), 2) << "a focus regained writes nothing";
  // The third coin was earned less than an interval ago, so it is the shutdown that writes it.
  Application::Shutdown();
  EXPECT_EQ(SavedGold(), 3);
}

TEST_F(GameStateTest, ASaveAskedForDuringALevelIsWrittenWhenTheLevelIsLeft) {
  StartCooking();
  Controller_Level::Instance()->SetDebugCurSubLevelId({"NewYork", 0, 0, 0});
  Earn(7);
  // Runs one second past the interval, so the level alone can be what still holds the save back.
  RunSeconds(Controller_Defs::Instance()->Common().SaveInterval + 1);
  EXPECT_EQ(SavedGold(), 0);

  Controller_Level::Instance()->ClearLevelInfo();
  // The interval ran out during the level, so one frame after leaving is enough for the waiting
  // save.
  RunFrames(1);
  EXPECT_EQ(SavedGold(), 7);
}

TEST_F(GameStateTest, WithoutSparseSavingEveryRequestIsWrittenAtOnceEvenInALevel) {
  // Takes the shipped definitions and changes one attribute, so every other setting stays as it is
  // in the game.
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("features").AddAttrValue("sparse_saving", false);
  SetDefs(defs.Root().OuterXml());
  StartCooking();
  Controller_Level::Instance()->SetDebugCurSubLevelId({"NewYork", 0, 0, 0});
  // Without an active level the checks below would pass and prove nothing about levels.
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  // Earning is itself the request to save. No ForceSave and no frame comes between it and the
  // check, so the write has to happen inside the call.
  Earn(7);
  EXPECT_EQ(SavedGold(), 7);
  Earn(1);
  EXPECT_EQ(SavedGold(), 8);
}

TEST_F(GameStateTest, NothingIsWrittenInsideAGroupOrOverANewerState) {
  StartCooking();
  {
    const Group_Unsave outer = State().BeginGroup_Unsave();
    // An inner group that is opened and closed at once must not release the outer one: the checks
    // below still find saving refused.
    State().BeginGroup_Unsave().Dispose();
    Earn(3);
    EXPECT_FALSE(State().ForceSave());
    EXPECT_EQ(SavedGold(), 0);
  }
  // The outer group ended with the block, and the 3 gold held back were written without a new
  // request.
  EXPECT_EQ(SavedGold(), 3);

  State().IsStateFromFuture = true;
  Earn(3);
  EXPECT_EQ(SavedGold(), 3);
  EXPECT_FALSE(Starter_Common::AbstractInstance()->CheckActualVersion(false));
}

TEST_F(GameStateTest, AStateWrittenByANewerBuildLoadsButIsNeverSavedOver) {
  // The root field is an opening tag that is left open; the loop adds the balance and closes it.
  // That lets the last case put a whole version element in front of the balance.
  struct Case {
    std::string root;
    bool clientFromFuture, stateFromFuture, compatible;
  };
  // The running build is 0.1.0 and writes format 7; a newer revision of the same minor is still this build's own.
  const Case cases[] = {
      {"<root client='10000' version='7'>", false, false, true},
      {"<root client='10099' version='7'>", false, false, true},
      {"<root>", false, false, true},
      {"<root client='20000' version='7'>", true, false, true},
      {"<root client='10000' version='8'>", false, true, true},
      {"<root client='99000000' version='7'>", true, false, false},
      {"<root client='10000' version='7'><version><tag name='pets'/></version>", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    const std::string global = c.root + "<balance><gold name='NewYork' value='700'/></balance></root>";
    StartWith(global);
    TakeErrors();
    EXPECT_EQ(Gold(), 700);
    EXPECT_EQ(State().IsClientFromFuture, c.clientFromFuture);
    EXPECT_EQ(State().IsStateFromFuture, c.stateFromFuture);
    EXPECT_EQ(State().IsCompatible(), c.compatible);
    // All three conditions must hold before the state may be written. With client 20000 the values
    // are true, false and true, so the save loads and is compatible, but is not this build's own.
    const bool own = !c.clientFromFuture && !c.stateFromFuture && c.compatible;
    // Makes the running state differ from the stored text. Without this change, an unchanged
    // profile would not prove that the save was refused.
    Earn(1);
    // The lobby's own half is flushed whether or not the state may be written.
    const ProfileWrites writes;
    EXPECT_EQ(State().ForceSave(), own);
    EXPECT_FALSE(writes.Texts.empty());
    // The stored text must be untouched exactly when the state is not this build's own, so
    // equality is compared with the negation.
    EXPECT_EQ(UserProfileSaveController::Load(false)->CookSaveData == global, !own);
  }
}

TEST_F(GameStateTest, AWakingSceneHoldsSavesUntilItsSecondFrameOrItsEnd) {
  StartCooking();
  // Replaces the starter object without running a frame, which leaves the new scene still waking
  // when the next line earns gold.
  const auto openScene = [] {
    TestStarter::Instance()->GetObject().DestroyNow();
    SceneObject::Create("Starter")->AddComponent<TestStarter>();
  };
  openScene();
  Earn(4);
  EXPECT_EQ(SavedGold(), 0);
  RunFrames(1);
  EXPECT_EQ(SavedGold(), 0);
  RunFrames(1);
  EXPECT_EQ(SavedGold(), 4);

  openScene();
  Earn(1);
  EXPECT_EQ(SavedGold(), 4);
  // Ends the scene before any of its frames has run. The waiting coin is written at that moment
  // instead of being lost with the scene.
  TestStarter::Instance()->GetObject().DestroyNow();
  EXPECT_EQ(SavedGold(), 5);
}

TEST_F(GameStateTest, FilesFallBackToTheLastStateThatLoaded) {
  // Set before the starter is added, since it decides that this start works on the files in the
  // data folder.
  Starter_Start::Debug_StartCook() = true;
  AddStarter();
  Earn(40);
  State().Reload();
  // In the file form the outcome of the write is known, so the record says more than the "started"
  // of the profile form.
  EXPECT_EQ(Logger_Game_State::GetPreviousSaveResult("save.xml"), "success");

  // Both the file and its .bac are broken, because a good .bac would be used first and the copy
  // from the last load would not be reached.
  for (const char* name : {"save.xml", "save.xml.bac"}) FileSystem::Current().Write(DataFolder::PathOf(name), "<ro");
  State().Reload();
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(File("save.xml.corrupted"), "<ro");

  State().ResetProfile();
  for (const char* name :
       {"save.xml", "save.xml.latest", "save.xml.corrupted", "localSave.xml", "localSave.xml.latest"})
    EXPECT_EQ(File(name), "") << name;
  EXPECT_TRUE(Serializer_Game_State::IsFreshInstall()) << "a new start reports no failed load";
  State().Reload();
  EXPECT_EQ(Gold(), 0);
}

// The testers read the slowest preload of the run beside the time the last one spent reading files.
TEST_F(GameStateTest, TheSlowestConfigPreloadIsKeptAndTheLastReadingTimeShown) {
  StartCooking();
  // Kept for comparison with the later reload. Reading files is a part of the preload, so its time
  // cannot exceed the whole.
  const double slowest = GameState::ConfigReloadTime();
  EXPECT_GT(slowest, 0);
  EXPECT_LE(GameState::ConfigAssetLoadTime(), slowest);
  // The second finds every record parsed already, so it is the quicker one.
  State().Reload();
  // The whole time is a maximum over the run, the reading time belongs to the last preload. If the
  // first preload took 80 and the second 20, the first value stays at 80 and the second falls to
  // 20 or less.
  EXPECT_GE(GameState::ConfigReloadTime(), slowest);
  EXPECT_LT(GameState::ConfigAssetLoadTime(), slowest);
}

// The replacement comes from the server's copy, which the player chose over this device's.
TEST_F(GameStateTest, AReplacedSaveLoadsAndOneThatCannotBeWrittenLeavesTheStateAsItWas) {
  // Refuses just the write whose bytes are the replacement text and lets the others through, so
  // the state can still write its own save while the replacement fails.
  struct Refusing final : FileSystem {
    explicit Refusing(std::string text) : Text(std::move(text)) {}
    void Write(const std::string& path, std::string_view bytes) override {
      if (bytes == Text) throw FileException("write", path, ENOSPC);
      FileSystem::Write(path, bytes);
    }
    std::string Text;
  };
  const bool isEncoded = Configs::Current().EnableEncryptState;
  // The built-in cities, since a state without a city to be in does not load.
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  // A long interval with sparse saving keeps the later single coin unsaved, and that coin is what
  // the end of the test is about.
  defs.Root().SelectFirstNode("common").AddAttrValue("save_interval", 10);
  defs.Root().SelectFirstNode("features").AddAttrValue("sparse_saving", true);
  SetDefs(defs.Root().OuterXml());
  Starter_Start::Debug_StartCook() = true;
  AddStarter();
  Earn(40);
  ASSERT_TRUE(State().ForceSave());
  ASSERT_NE(File("localSave.xml"), "");
  // This device's own save with other gold stands in for the server's copy.
  const auto withGold = [&](int gold) {
    // The file may hold Base64 text, so the gold is changed in the decoded document and the result
    // is encoded again in the form ReplaceSave finds on disk.
    XmlDocument document = XmlDocument::Parse(isEncoded ? Base64::Decode(File("save.xml")) : File("save.xml"));
    document.Root().SelectFirstNode("balance", "gold").AddAttrValue("value", gold);
    return isEncoded ? Base64::Encode(document.OuterXml()) : document.OuterXml();
  };
  EXPECT_TRUE(State().ReplaceSave(withGold(700)));
  EXPECT_EQ(Gold(), 700);

  Earn(1);
  // Built before the refusing file system goes in, as that one needs the exact text it has to
  // refuse.
  const std::string refused = withGold(3);
  FileSystem::Install(std::make_unique<Refusing>(refused));
  EXPECT_FALSE(State().ReplaceSave(refused));
  FileSystem::Install(FileSystem::CreateDefault());
  EXPECT_FALSE(TakeErrors().empty());
  // 700 from the accepted replacement plus the coin earned since; neither the refused 3 nor a
  // fallback to the 700 on disk.
  EXPECT_EQ(Gold(), 701);
  State().Reload();
  EXPECT_EQ(Gold(), 701) << "the change held back by the interval is written at once";
}

TEST_F(GameStateTest, TheFileFormKeepsCopiesAndRecordsEachSave) {
  struct FullDisk final : FileSystem {
    void Write(const std::string& path, std::string_view) override { throw FileException("write", path, ENOSPC); }
  };
  const auto put = [](const char* name, const std::string& text) {
    FileSystem::Current().Write(DataFolder::PathOf(name), text);
  };
  // Deletes the .bac as well, since it would otherwise stand in for the missing file.
  const auto remove = [](const char* name) {
    for (const std::string suffix : {"", ".bac"}) FileSystem::Current().Delete(DataFolder::PathOf(name + suffix));
  };
  Starter_Start::Debug_StartCook() = true;
  AddStarter();
  Earn(40);
  State().Reload();
  const std::string good = File("save.xml");
  EXPECT_EQ(File("save.xml.latest"), good);

  remove("localSave.xml");
  State().Reload();
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(File("save.xml.corrupted"), "") << "a missing local document is no failure";

  // A whole .bac behind a broken file is enough: the gold returns and the file gets its good text
  // back.
  put("save.xml.bac", good);
  put("save.xml", "<ro");
  State().Reload();
  EXPECT_EQ(Gold(), 40);
  EXPECT_EQ(File("save.xml"), good);

  FileSystem::Install(std::make_unique<FullDisk>());
  // Brings the running state to 41 while the disk stays at 40, because the write that follows
  // fails.
  Earn(1);
  EXPECT_FALSE(State().ForceSave());
  FileSystem::Install(FileSystem::CreateDefault());
  EXPECT_FALSE(TakeErrors().empty());
  EXPECT_EQ(File("save.xml"), good);
  EXPECT_EQ(Logger_Game_State::GetPreviousSaveResult("save.xml"), "NotEnoughDiskSpaceException");

  // Without its global document the state is not whole: the last copy that loaded stands in.
  remove("save.xml");
  State().Reload();
  TakeErrors();
  // 40 and not 41, as the copy dates from before the coin earned on the full disk.
  EXPECT_EQ(Gold(), 40);
  // A missing file leaves no damaged text to put aside, so no such copy appears.
  EXPECT_EQ(File("save.xml.corrupted"), "");
}

}  // namespace
