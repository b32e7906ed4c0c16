/*
 * Runs the cooking start-up through its starter and watches what the player would meet: the
 * download question, the update and incompatible-save windows, the order of scene events and the
 * reload after a change of quality. The tests set up definitions, files or a save, call
 * StartCooking, then ask the starter directly, tap through windows by script or fire StartUp_Open.
 * Results are read back from the controllers, the current window and the list of collected errors.
 * Those controllers and settings are global, so what has to be in place at loading is set before
 * StartCooking.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/ui/button.h"
#include "events/scene_events.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "platform/device.h"
#include "support/cooking_test.h"

namespace {

/// Keeps the addresses the game opens.
struct Browser : Device {
  // Records the address in call order instead of opening it, so a test can compare the full list
  // and notice a second or unwanted opening.
  void OpenUrl(const std::string& url) override { Opened.push_back(url); }
  std::vector<std::string> Opened;
};

// Opener dereferences the current starter without a check, so a test must have called StartCooking
// before using it.
class StarterTest : public CookingTest {
 protected:
  static Starter_Common& Opener() { return *Starter_Common::AbstractInstance(); }
  // Lets the game run for 1.5 seconds before looking, so a window asked for just before has time
  // to come up. A call therefore moves game time on and is no passive read. The null check covers
  // the case of no current window.
  static std::string TopWindow() {
    RunSeconds(1.5);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window ? window->Name() : "";
  }
};

TEST_F(StarterTest, OnlyAForcedLargeDownloadWaitsForThePlayersAnswer) {
  // 100 << 20 is 104857600, which still fits the int in which the shift is done before it widens
  // to 64 bits.
  constexpr uint64_t Large = 100 << 20;
  StartCooking();
  // An unforced request is settled at once even at this size, and so is a forced one of size 0.
  // Size and force must come together before the player is asked.
  EXPECT_TRUE(Opener().RequestDownloadPermission(Large).IsResolved());
  EXPECT_TRUE(Opener().RequestDownloadPermission(0, true).IsResolved());
  // Below the definitions' threshold even a forced download is not worth a question.
  const uint64_t threshold = Controller_Defs::Instance()->Common().DownloadThreshold;
  // The threshold is unsigned: at 0, the subtraction below would wrap to a huge size, and at 1 it
  // would only repeat the size 0 case above.
  ASSERT_GT(threshold, 1u);
  EXPECT_TRUE(Opener().RequestDownloadPermission(threshold - 1, true).IsResolved());

  // The optional tells "not answered yet" apart from an answer of no, which a plain bool could
  // not.
  std::optional<bool> answer;
  Opener().RequestDownloadPermission(Large, true).Then([&](bool isYes) { answer = isYes; });
  EXPECT_EQ(TopWindow(), "Window_Notice");
  EXPECT_FALSE(answer.has_value());
  RunScript("tap BigVariant/Body/Ok\nwait 1");
  EXPECT_EQ(answer, true);
}

TEST_F(StarterTest, ASecondStarterOfOneKindTakesNoPartAndHoldsNoSave) {
  StartCooking();
  RunFrames(2);
  const Ref<TestStarter> first = TestStarter::Instance();
  SceneObject::Create("Twin")->AddComponent<TestStarter>();
  const std::vector<std::string> errors = TakeErrors();
  // Stops the test on any other count, because the next lines index both errors.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Starter_Common already created!"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Starter_Common(TestStarter) already created!"), std::string::npos) << errors[1];
  EXPECT_EQ(TestStarter::Instance(), first);
  // A save group left open by the refused twin would hold the save back and show here as false.
  EXPECT_TRUE(State().ForceSave()) << "the twin opened no group";
}

// A scene's own listeners hear its start before its first frame, and both post-starts in that frame before anyone
// hears that it has started. Each is heard once; one that fails takes the rest of its turn with it.
TEST_F(StarterTest, AStartingSceneTellsItsStartThenItsPostStartsThenThatItHasStarted) {
  StartCooking();
  std::string heard;
  // A failing listener throws before it appends, so its name can never turn up in the heard text.
  // The text is captured by reference and collects the calls of all listeners in one sequence.
  const auto listen = [&heard](SceneEventTypes event, const char* name, bool fails = false) {
    Controller_Scenes::Instance()->Subscribe(SceneTypes::Start, event,
                                             {Controller_Scenes::Instance().Get(), [&heard, name, fails] {
                                                if (fails) throw InvalidOperationException(name);
                                                heard += std::string(name) + " ";
                                              }});
  };
  const ListenerToken started = EventManager::Subscribe<Scene_PostStarted>(
      this, [&heard](const Scene_PostStarted& e) { heard += Format("started {0} ", e.Type); });
  // Subscribed in the reverse of the expected order, so the order heard comes from the scene's own
  // steps and not from the order of subscribing. The three Start listeners are in their natural
  // order, which puts "after" behind the one that throws.
  listen(SceneEventTypes::PostStart2, "post2");
  listen(SceneEventTypes::PostStart, "post");
  listen(SceneEventTypes::Start, "start");
  listen(SceneEventTypes::Start, "fails", true);
  listen(SceneEventTypes::Start, "after");
  // The old starter has to be gone before the next is added, or the new one would be refused as a
  // second of its kind.
  TestStarter::Instance()->GetObject().DestroyNow();
  SceneObject::Create("Starter")->AddComponent<TestStarter>();
  EXPECT_EQ(heard, "");
  RunFrames(1);
  // Traced: "start" is heard, "fails" throws and takes "after" with it, then come "post" and
  // "post2", and last the event with its scene type. The throw accounts for the single error.
  EXPECT_EQ(heard, "start post post2 started Start ");
  EXPECT_EQ(TakeErrors().size(), 1u);

  heard.clear();
  TestStarter::Instance()->GetObject().DestroyNow();
  SceneObject::Create("Starter")->AddComponent<TestStarter>();
  RunFrames(2);
  EXPECT_EQ(heard, "started Start ") << "the listener after the failure is gone with its turn";
  // The listener refers to a local string, so it must not outlive the test.
  EventManager::Unsubscribe<Scene_PostStarted>(started);
}

TEST_F(StarterTest, ADeprecatedClientIsAskedToUpdate) {
  // Both halves are needed: the switch in the definitions and the deprecated mark in the version
  // file. The next test leaves out the switch and gets no window.
  SetDefs("<root><features version_can_be_outdated='true'/></root>");
  AddFile("Configs/Version/VersionConfig.xml", "<root><common deprecated='true'/></root>");
  StartCooking();
  EXPECT_FALSE(Opener().CheckActualVersion(true));
  EXPECT_EQ(TopWindow(), "Window_Force_Update");
  // The reason is for testers alone.
  const Ref<SceneObject> reason = Get<SceneObject>("Window_Force_Update/Page/Panel/Body/DebugText");
  EXPECT_FALSE(reason->IsActiveSelf());
  // The text is filled in even while its object is hidden, so only the visibility depends on who
  // is looking.
  EXPECT_EQ(reason->GetComponent<Text>()->GetText(), "[DEBUG]Reason: version is deprecated");
}

// Testers see the reason; the update button opens the store and leaves the window up, for there is no way back into
// a build that is too old; its close button quits. Without the switch that lets a build be outdated, none is.
TEST_F(StarterTest, TheUpdateWindowShowsTestersTheReasonAndOnlyOpensTheStoreOrQuits) {
  AddFile("Configs/Version/VersionConfig.xml", "<root><common deprecated='true'/></root>");
  StartCooking();
  EXPECT_TRUE(Opener().CheckActualVersion(true)) << "not without the switch";
  EXPECT_EQ(TopWindow(), "");

  // Install takes over the object, so the returned reference is the way left to read the opened
  // addresses.
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  Configs::Current().EnableDebugGUI = true;
  Opener().OpenWindow_Force_Update("save from future version");
  RunFrames(30);
  // Put back before the ASSERT, which leaves the test early on failure and would otherwise leave
  // the global switch on for later tests. The reason stays visible afterwards, so the switch
  // matters when the window opens.
  Configs::Current().EnableDebugGUI = false;
  ASSERT_EQ(TopWindow(), "Window_Force_Update");
  const Ref<SceneObject> reason = Get<SceneObject>("Window_Force_Update/Page/Panel/Body/DebugText");
  EXPECT_TRUE(reason->IsActiveSelf());
  EXPECT_EQ(reason->GetComponent<Text>()->GetText(), "[DEBUG]Reason: save from future version");

  // The shipped defs name no store page of their own, so the store page setting stands in.
  ASSERT_TRUE(Controller_Defs::Instance()->Common().Link().empty());
  ServiceSettings::Current().Override(R"({"store_url": "https://vorabell.example/store"})");
  RunScript("tap Window_Force_Update/Page/Panel/Body/Ok\nwait 1");
  EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://vorabell.example/store"});
  EXPECT_EQ(TopWindow(), "Window_Force_Update");
  EXPECT_FALSE(Application::IsQuitRequested());
  RunScript("tap Window_Force_Update/Page/Panel/Close\nwait 1");
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(StarterTest, AnIncompatibleSaveGetsAWindowOfItsOwn) {
  StartCooking();
  // The check passes first, so the refusal below can come only from the changed compatibility
  // flag.
  EXPECT_TRUE(Opener().CheckActualVersion(true));
  State().SetIsCompatible(false);
  EXPECT_FALSE(Opener().CheckActualVersion(true));
  EXPECT_EQ(TopWindow(), "Window_Incompatible_Save");
  // Nobody is logged in, so the one way out is to quit.
  EXPECT_EQ(Get<Text>("Window_Incompatible_Save/Page/Panel/Body/Logout/Label")->GetText(), "Quit");
  EXPECT_FALSE(Get<SceneObject>("Window_Incompatible_Save/Page/Panel/Body/SupportButton")->IsActiveSelf())
      << "no help page is set";
}

// Where the settings name a help page, the window leads there and stays.
TEST_F(StarterTest, TheIncompatibleSaveWindowLeadsToTheHelpPage) {
  ServiceSettings::Current().Override(R"({"support_url": "https://vorabell.example/help"})");
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  StartCooking();
  State().SetIsCompatible(false);
  EXPECT_FALSE(Opener().CheckActualVersion(true));
  ASSERT_EQ(TopWindow(), "Window_Incompatible_Save");
  RunScript("tap Window_Incompatible_Save/Page/Panel/Body/SupportButton\nwait 1");
  EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://vorabell.example/help"});
  EXPECT_EQ(TopWindow(), "Window_Incompatible_Save");
}

// Where the window offers no log-out, a logged-in player too can only quit.
TEST_F(StarterTest, AnIncompatibleSaveWindowWithoutLogOutOnlyQuits) {
  StartCooking();
  Controller_Social::Instance()->TryLogin({});
  // A small layout that binds just the support button and the label text. The button's OnClick
  // names OnButtonLogout, so the click below goes through the window's handler.
  const Ref<SceneObject> window = Spawn(R"(<Object>
    <Window_Incompatible_Save SupportButton="@Support" LogoutButtonText="@Logout/Label:Text"/>
    <Object name="Support"/>
    <Object name="Logout"><Button OnClick="OnButtonLogout"/><Object name="Label"><Text/></Object></Object>
  </Object>)");
  RunFrames(1);
  EXPECT_EQ(window->GetTransform().Find("Logout/Label")->GetComponent<Text>()->GetText(), "Quit");
  window->GetTransform().Find("Logout")->GetComponent<Button>()->Click();
  EXPECT_TRUE(Application::IsQuitRequested());
  // Still being logged in shows that the click quit without logging out on the way.
  EXPECT_TRUE(Controller_Social::Instance()->IsLoggedIn());
}

// Logging out gives the unreadable save up: the cooking progress goes, and the game starts again from the start-up.
TEST_F(StarterTest, ALoggedInPlayerMayLogOutOfAnIncompatibleSaveAndBeginAgain) {
  StartCooking();
  // Gives the progress something to lose: 30 gold now, 0 after the log-out.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 30), "");
  Controller_Social::Instance()->TryLogin({});
  State().SetIsCompatible(false);
  EXPECT_FALSE(Opener().CheckActualVersion(true));
  ASSERT_EQ(TopWindow(), "Window_Incompatible_Save");
  EXPECT_EQ(Get<Text>("Window_Incompatible_Save/Page/Panel/Body/Logout/Label")->GetText(), "Log out");

  // This tap only brings up the question; the log-out and the loss of progress are checked after
  // Yes.
  RunScript("tap Window_Incompatible_Save/Page/Panel/Body/Logout");
  ASSERT_EQ(TopWindow(), "Window_Dialog");
  EXPECT_EQ(Get<Text>("Window_Dialog/Page/Panel/Body/Message")->GetText(),
            "Logging out removes the cooking progress from this device.");
  RunScript("tap Window_Dialog/Page/Panel/Body/Yes\nwait 1");
  EXPECT_FALSE(Controller_Social::Instance()->IsLoggedIn());
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 0);
}

// A newer build's save is judged as it loads; giving it up leaves nothing of it to be judged again.
TEST_F(StarterTest, ASaveFromANewerBuildIsGivenUpForGoodOnLogOut) {
  // Single quotes inside the XML let it be set unescaped between the double quotes of the JSON
  // string below.
  const std::string newer =
      "<root client='99000000' version='7'><balance><gold name='NewYork' value='700'/></balance></root>";
  StartCooking(R"({"CookSaveData":")" + newer + R"("})");
  // Taking the load error here empties the list, so the later check for no errors covers only the
  // new start.
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(State().IsCompatible());
  Controller_Social::Instance()->TryLogin({});
  EXPECT_FALSE(Opener().CheckActualVersion(true));
  RunScript(
      "tap Window_Incompatible_Save/Page/Panel/Body/Logout\nwait 1\ntap Window_Dialog/Page/Panel/Body/Yes\nwait 3");

  EXPECT_TRUE(TakeErrors().empty());
  EXPECT_TRUE(State().IsCompatible());
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 0);
  // Reads the stored profile as well, since a reset in memory alone would bring the newer save
  // back at the next load.
  EXPECT_NE(UserProfileSaveController::Load(false)->CookSaveData, newer);
  EXPECT_TRUE(Opener().CheckActualVersion(true));
}

TEST_F(StarterTest, AChangeOfQualityReloadsTheStateAndKeepsTheChoice) {
  Controller_Settings::SetChangeBundlesAvailable(true);
  StartCooking();
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 30), "");
  const Ref<Controller_Settings> before = Controller_Settings::Instance();
  // Setting the choice is not enough to switch; the StartUp_Open fired next applies it.
  before->SetLdBundlesOn(true);
  EventManager::Fire(StartUp_Open{});
  EXPECT_EQ(Controller_Statistics::Instance()->LastEvent().Name, "switch_to_ld")
      << "the build's default is high, left for low";

  // A different instance proves the reload, while the choice and the 30 gold must come through it
  // by way of the save.
  EXPECT_NE(Controller_Settings::Instance(), before);
  EXPECT_TRUE(Controller_Settings::Instance()->LdBundlesOn());
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("NewYork"), 30);
  // The next start-up without a new choice reloads nothing.
  const Ref<Controller_Settings> after = Controller_Settings::Instance();
  EventManager::Fire(StartUp_Open{});
  EXPECT_EQ(Controller_Settings::Instance(), after);
}

// A player who never chose takes the build's default quality; choosing the one in use only records the choice.
TEST_F(StarterTest, ANewPlayerGetsTheDefaultQualityAndTheQualityInUseStaysPut) {
  constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
  // Read before the first AddFile covers this path. Each round replaces within this unchanged
  // text, so the second still finds the "true" it has to turn into "false".
  const std::string defs = ContentFiles::Read(Path);
  Controller_Settings::SetChangeBundlesAvailable(true);
  for (const auto& [defaultHd, type] : {std::pair("true", BundlesType::HD), {"false", BundlesType::LD}}) {
    AddFile(Path,
            Strings::Replace(defs, R"(default_hd_bundles="true")", Format(R"(default_hd_bundles="{0}")", defaultHd)));
    // Makes the coming StartCooking read the definitions just written, so the second round is not
    // judged by those of the first.
    Controller_Defs::ForceNextReload();
    StartCooking();
    EXPECT_EQ(Context_Cooking::Instance().BundleLoader().GetBundlesType(), type) << defaultHd;
  }
  int startUps = 0;
  const ListenerToken counted = EventManager::Subscribe<StartUp_Open>(this, [&startUps] { ++startUps; });
  const Ref<Controller_Settings> before = Controller_Settings::Instance();
  // The loop ended with the low-quality default, so low is already in use and this choice changes
  // nothing but the record.
  before->SetLdBundlesOn(true);
  RunSeconds(1);
  EXPECT_EQ(Controller_Settings::Instance(), before);
  EXPECT_EQ(startUps, 0);
  // The choice must reach the local save although nothing was reloaded, or the next start could
  // not tell this player from one who never chose.
  EXPECT_NE(UserData::Instance()->CookLocalSaveData.find(R"(ld_bundles_selected="true")"), std::string::npos);
  EventManager::Unsubscribe<StartUp_Open>(counted);
}

}  // namespace
