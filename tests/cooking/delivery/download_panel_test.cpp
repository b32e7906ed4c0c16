#include "cooking/delivery/button_download.h"
#include "cooking/delivery/content_loading.h"
#include "cooking/delivery/net_utils.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_info.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/campaign_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using Progressed = Loading_TagProgressChange<NetBundleTags>;
using Finished = Loading_TagFinish<NetBundleTags>;

class DownloadPanelTest : public CampaignTest {
 protected:
  static constexpr const char* Panel = R"(<Object name="Panel">
    <Content_Loading Progress="@Progress" MultiProgress="@Multi" NetworkError="@Error" ProgressImage="@Progress/Fill:Image"
                     ProgressText="@Progress/Percent:Text"/>
    <Object name="Progress" active="false"><Object name="Fill"><Image/></Object><Object name="Percent"><Text/></Object></Object>
    <Object name="Multi" active="false"/>
    <Object name="Error" active="false"/>
  </Object>)";

  void StartWithServedCafe(const std::string& defs = {}) {
    // Cafes that no build packages: the services are asked for them, and the local ones do not have them.
    SetCampaignDefs(defs, "<bundle name='served_cafe' tag='pa_cafe1'/><bundle name='served_cafe2' tag='pa_cafe2'/>");
    StartCooking();
    _panel = Spawn(Panel)->GetComponent<Content_Loading>();
    RunFrames(1);
  }

  /// The content server lists the first cafe's bundle at `megabytes`, so that a download measures the disk first.
  static void ServeCafeCatalogue(uint64_t megabytes) {
    const std::string folder = DataFolder::PathOf("served");
    BundlesInfoHolder catalogue{ProjectContextResolver::Version().ClientVerString()};
    catalogue.AssetBundles.emplace_back(AssetBundleInfo::Of("served_cafe", "cafe")).Size = megabytes << 20;
    FileSystem::Current().Write(Path::Combine(folder, NetUtils::GetBundlesLink()),
                                XmlDocument::CreateFrom(catalogue).IndentedXml());
    ServiceSettings::Current().Override(Format(R"({{"local_content_folder": "{0}"}})", folder));
  }

  Ref<Button_Download> SpawnButton(NetBundleTags tag, int* calls) {
    const Ref<Button_Download> button =
        Spawn(R"(<Object><Button/><Button_Download DownloadingProgress="@Fill:Image" Text="@Label:Text"/>
          <Object name="Fill"><Image/></Object><Object name="Label"><Text/></Object></Object>)")
            ->GetComponent<Button_Download>();
    button->Init(tag, {button.Get(), [calls] { ++*calls; }});
    return button;
  }

  std::string Percent() const { return _panel->ProgressText->GetText(); }
  bool Shown(const char* child) const { return _panel->GetTransform().Find(child)->GetObject().IsActiveSelf(); }

  Ref<Content_Loading> _panel;
};

TEST_F(DownloadPanelTest, ASequenceCountsItsFinishedTagsAndRoundsHalvesToEven) {
  StartWithServedCafe();
  Content_Loading::InitSequenceLoad(
      {NetBundleTags::pa_cafe1, NetBundleTags::pa_cafe2, NetBundleTags::ro_cafe1, NetBundleTags::ro_cafe2});
  EventManager::Fire(Finished{NetBundleTags::pa_cafe1, ""});
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe2, 0.5f});
  EXPECT_EQ(Percent(), "38%");
  EXPECT_TRUE(Shown("Progress"));
  // A failed tag still ends its part of the sequence, and the last one ends the sequence.
  for (const NetBundleTags tag : {NetBundleTags::pa_cafe2, NetBundleTags::ro_cafe1})
    EventManager::Fire(Finished{tag, ""});
  EventManager::Fire(Finished{NetBundleTags::ro_cafe2, "lost"});
  EXPECT_FALSE(Content_Loading::IsSequenceLoading());

  EventManager::Fire(Progressed{NetBundleTags::pa_cafe1, 0.125f});
  EXPECT_EQ(Percent(), "12%");
}

// Hidden and shown again, the panel still follows the loader.
TEST_F(DownloadPanelTest, APanelShownAgainFollowsTheLoader) {
  StartWithServedCafe();
  _panel->GetObject().SetActive(false);
  _panel->GetObject().SetActive(true);
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe1, 0.25f});
  EXPECT_EQ(Percent(), "25%");
  EXPECT_EQ(Content_Loading::Current(), _panel);
}

// The cafe's button asks for its tag; the services fail it, the panel shows the error, and its reload asks again.
TEST_F(DownloadPanelTest, AFailedTagShowsTheNetworkErrorAndTheReloadAsksAgain) {
  StartWithServedCafe();
  const Ref<Button_Download> button =
      Spawn(R"(<Object><Button/><Button_Download DownloadingProgress="@Fill:Image" Text="@Label:Text"/>
        <Object name="Fill"><Image/></Object><Object name="Label"><Text/></Object></Object>)")
          ->GetComponent<Button_Download>();
  button->Init(NetBundleTags::pa_cafe1);
  EXPECT_TRUE(button->GetObject().IsActiveSelf());
  button->Download();
  EXPECT_EQ(button->Text->GetText(), "Download");
  RunSeconds(120);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("bundles.xml")));
  EXPECT_TRUE(Shown("Error"));
  EXPECT_FALSE(Shown("Progress"));

  _panel->OnButtonReload();
  EXPECT_TRUE(Context_Cooking::Instance().BundleLoader().IsTagCurrentDownloading(NetBundleTags::pa_cafe1));
  RunSeconds(120);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("bundles.xml")));
  EXPECT_TRUE(Shown("Error"));
}

// The map's notice of a failed download tries again through the panel, and only when its button says so.
TEST_F(DownloadPanelTest, TheMapsDownloadErrorNoticeTriesAgainOnlyOnItsButton) {
  StartWithServedCafe();
  int calls = 0;
  SpawnButton(NetBundleTags::pa_cafe1, &calls)->Download();
  RunSeconds(120);
  TakeErrors();
  ASSERT_TRUE(Shown("Error"));
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  for (const auto& [command, again] : {std::pair{"tap BigVariant/Close", false}, {"tap BigVariant/Body/Ok", true}}) {
    Starter_Common::AbstractInstance()->OpenWindow_Notice(NoticeMessageTypes::download_error_map);
    RunSeconds(1.5);
    RunScript(command);
    EXPECT_EQ(loader.IsTagCurrentDownloading(NetBundleTags::pa_cafe1), again) << command;
    RunSeconds(1.5);
    EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Notice)) << command;
  }
  RunSeconds(120);
  TakeErrors();
}

// While the town's messages are told, a failure waits for their end to show its error and offer the reload.
TEST_F(DownloadPanelTest, AFailureDuringTheMapMessagesWaitsForTheirEnd) {
  StartWithServedCafe(R"(<tutorials><tutorial name="CityMapMessages"><step event="open_message_window"/></tutorial>
    </tutorials>)");
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  tutorials.ForceBeginTutorialForDebug(Content_Loading::BlockingTutorial);
  ASSERT_EQ(tutorials.CurTutorialName(), Content_Loading::BlockingTutorial);
  EventManager::Fire(Finished{NetBundleTags::pa_cafe1, "lost"});
  EXPECT_FALSE(Shown("Error"));
  _panel->OnButtonReload();
  EXPECT_FALSE(Context_Cooking::Instance().BundleLoader().IsTagCurrentDownloading(NetBundleTags::pa_cafe1));

  tutorials.FinishTutorial(Content_Loading::BlockingTutorial);
  EXPECT_TRUE(Shown("Error"));
  _panel->OnButtonReload();
  EXPECT_TRUE(Context_Cooking::Instance().BundleLoader().IsTagCurrentDownloading(NetBundleTags::pa_cafe1));
  RunSeconds(120);
  TakeErrors();
}

TEST_F(DownloadPanelTest, AButtonFollowsItsOwnTagAndTheStartUpTagsOnly) {
  StartWithServedCafe();
  int calls = 0;
  const Ref<Button_Download> button = Spawn(R"(<Object><Button/><Button_Download DownloadingProgress="@Fill:Image"/>
    <Object name="Fill"><Image/></Object></Object>)")
                                          ->GetComponent<Button_Download>();
  button->Init(NetBundleTags::pa_cafe1, {button.Get(), [&calls] { ++calls; }});
  EventManager::Fire(Progressed{NetBundleTags::ro_cafe1, 0.5f});
  EXPECT_EQ(calls, 0);
  EventManager::Fire(Progressed{NetBundleTags::startup, 0.3f});
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe1, 0.6f});
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(button->DownloadingProgress->FillAmount(), 0.6f);

  // The start-up button has no second tag: a cafe's progress passes it by.
  int startupCalls = 0;
  const Ref<Button_Download> startup = SpawnButton(NetBundleTags::startup, &startupCalls);
  startup->GetObject().SetActive(true);  // the start-up content ships, so the button hid itself
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe1, 0.7f});
  EXPECT_EQ(startupCalls, 0);
  EventManager::Fire(Progressed{NetBundleTags::startup, 0.4f});
  EXPECT_EQ(startupCalls, 1);
  EXPECT_FLOAT_EQ(startup->DownloadingProgress->FillAmount(), 0.4f);
  TakeErrors();
}

// A second tap while the tag downloads only shakes the panel; a second tag on its way adds the multi marker.
TEST_F(DownloadPanelTest, ATapOnADownloadingTagShakesAndASecondTagShowsTheMultiMarker) {
  StartWithServedCafe();
  int calls = 0;
  const Ref<Button_Download> button = SpawnButton(NetBundleTags::pa_cafe1, &calls);
  button->Download();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Shown("Multi"));
  Tween::KillAll();
  button->Download();
  EXPECT_EQ(calls, 1) << "nothing started";
  EXPECT_TRUE(Tween::IsPlayingOn(&_panel->GetTransform()));

  int otherCalls = 0;
  SpawnButton(NetBundleTags::pa_cafe2, &otherCalls)->Download();
  RunFrames(1);
  EXPECT_EQ(Context_Cooking::Instance().BundleLoader().GetDownloadingTagCount(true), 2);
  EXPECT_TRUE(Shown("Multi"));
  RunSeconds(120);
  TakeErrors();
}

// A start that the loader has not begun yet shows the bar at nothing; the town's messages keep the panel hidden;
// any progress puts an earlier network error away. The size switch is off, so the size stays unwritten.
TEST_F(DownloadPanelTest, ThePanelShowsAStartAtNothingHidesForTheMessagesAndDropsAnErrorOnProgress) {
  StartWithServedCafe(R"(<tutorials><tutorial name="CityMapMessages"><step event="open_message_window"/></tutorial>
    </tutorials>)");
  const Ref<Text> size =
      Spawn(R"(<Object name="Size"><Text/></Object>)", &_panel->GetTransform())->GetComponent<Text>();
  _panel->SizeText = size;
  size->SetText("12 Mb");
  _panel->ProgressText->SetText("55%");
  EventManager::Fire(Loading_Started<NetBundleTags>{{NetBundleTags::pa_cafe1}});
  EXPECT_TRUE(Shown("Progress"));
  EXPECT_EQ(Percent(), "0%");
  EXPECT_EQ(size->GetText(), "");

  EventManager::Fire(Finished{NetBundleTags::pa_cafe1, "lost"});
  ASSERT_TRUE(Shown("Error"));
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe2, 0.5f});
  EXPECT_FALSE(Shown("Error"));

  EventManager::Fire(Loading_Started<NetBundleTags>{{NetBundleTags::pa_cafe2}});
  ASSERT_TRUE(Shown("Progress"));
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug(Content_Loading::BlockingTutorial);
  EventManager::Fire(Progressed{NetBundleTags::pa_cafe2, 0.6f});
  EXPECT_FALSE(Shown("Progress"));
  EXPECT_FALSE(Shown("Multi"));
  TakeErrors();
}

// On a town's map the panel stands at the top centre, at its place there; on the world map where the screen put it.
TEST_F(DownloadPanelTest, OnATownsMapThePanelMovesToTheTopCentre) {
  StartWithServedCafe();
  Transform& rect = _panel->GetTransform();
  rect.SetAnchoredPosition({10, 20});
  _panel->Setup();
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(10, 20)) << "no map";
  Controller_Map::Instance()->SumulatorEnterMap("Paris");
  ASSERT_TRUE(MapHandler::Active());
  _panel->Setup();
  EXPECT_EQ(rect.AnchorMin(), Vector2(0.5f, 1));
  EXPECT_EQ(rect.AnchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(795, -81));
  TakeErrors();
}

// A finished tag hides a button whose content is all there and fills it; focus regained checks again; a second
// Init takes the place of the first's tap.
TEST_F(DownloadPanelTest, AButtonGoesOnceItsContentIsThereAndAgainOnFocus) {
  StartWithServedCafe();
  int calls = 0;
  // The start-up content ships, so its button has nothing to fetch.
  const Ref<Button_Download> button = SpawnButton(NetBundleTags::startup, &calls);
  EXPECT_FALSE(button->GetObject().IsActiveSelf());
  button->GetObject().SetActive(true);
  button->DownloadingProgress->SetFillAmount(0.3f);
  EventManager::Fire(Finished{NetBundleTags::startup, ""});
  EXPECT_FALSE(button->GetObject().IsActiveSelf());
  EXPECT_EQ(button->DownloadingProgress->FillAmount(), 1);
  EXPECT_EQ(calls, 1);

  button->GetObject().SetActive(true);
  EventManager::Fire(State_AppFocus{false});
  EXPECT_TRUE(button->GetObject().IsActiveSelf());
  EventManager::Fire(State_AppFocus{true});
  EXPECT_FALSE(button->GetObject().IsActiveSelf());

  const Ref<Button_Download> cafe = SpawnButton(NetBundleTags::pa_cafe1, &calls);
  int earlier = 0;
  cafe->GetComponent<Button>()->OnClick.Add(cafe.Get(), [&earlier] { ++earlier; });
  cafe->Init(NetBundleTags::pa_cafe1);
  cafe->GetComponent<Button>()->Click();
  EXPECT_EQ(earlier, 0);
  EXPECT_TRUE(Context_Cooking::Instance().BundleLoader().IsTagCurrentDownloading(NetBundleTags::pa_cafe1));
  RunSeconds(120);
  TakeErrors();
}

// A panel or a button missing one of its pieces says so once it starts.
TEST_F(DownloadPanelTest, APanelOrButtonWithoutItsPiecesSaysSo) {
  StartWithServedCafe();
  TakeErrors();
  Spawn(R"(<Object><Content_Loading Progress="@."/></Object>)");
  Spawn(R"(<Object><Button/><Button_Download/></Object>)");
  RunFrames(1);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_THAT(errors, Contains(HasSubstr("Content_Loading. Wrong description!")));
  EXPECT_THAT(errors, Contains(HasSubstr("Button_Download: Wrong description!")));
}

// Only testers meet a bundle that no build packages: Prague's third cafe wants one behind the gate, unless the local
// services, which hold no bundles, stand in for the servers.
struct ServedOnlyCase {
  bool Debug;
  const char* Services;
  bool Wanted;
};

class ServedOnlyBundleTest : public DownloadPanelTest, public testing::WithParamInterface<ServedOnlyCase> {
 protected:
  ~ServedOnlyBundleTest() override {
    Configs::Current().EnableDebugGUI = false;
    Application::Settings().Services = _services;
  }

 private:
  std::string _services = Application::Settings().Services;
};

TEST_P(ServedOnlyBundleTest, BehindTheGateOneCafeWantsABundleThatOnlyAServerHolds) {
  const ServedOnlyCase& one = GetParam();
  Configs::Current().EnableDebugGUI = one.Debug;
  Application::Settings().Services = one.Services;
  SetCampaignDefs({});
  StartCooking();
  EXPECT_EQ(Controller_Defs::Instance()->GetBundlesForTag(NetBundleTags::pr_cafe2),
            one.Wanted ? std::vector<std::string>{"cafe_prague_2"} : std::vector<std::string>{});
  EXPECT_EQ(Context_Cooking::Instance().BundleLoader().IsTagDownloaded(NetBundleTags::pr_cafe2), !one.Wanted);
}

INSTANTIATE_TEST_SUITE_P(GateAndServices, ServedOnlyBundleTest,
                         testing::Values(ServedOnlyCase{false, "offline", false}, ServedOnlyCase{true, "offline", true},
                                         ServedOnlyCase{true, "servers.json", true},
                                         ServedOnlyCase{true, "local", false}));

/// A disk with `Free` bytes left.
struct SmallDisk final : FileSystem {
  uint64_t AvailableSpace(const std::string&) const override { return Free; }
  uint64_t Free = 0;
};

// Too little room for the cafe opens the lobby's download error and turns the caption to the disk's, until there is
// room for what was missing.
TEST_F(DownloadPanelTest, ADiskTooSmallForTheCafeOpensTheErrorPopupAndSaysSo) {
  StartWithServedCafe();
  ServeCafeCatalogue(50);
  auto disk = std::make_unique<SmallDisk>();
  SmallDisk& small = *disk;
  small.Free = uint64_t{30} << 20;
  FileSystem::Install(std::move(disk));
  int calls = 0;
  const Ref<Button_Download> button = SpawnButton(NetBundleTags::pa_cafe1, &calls);
  EXPECT_EQ(button->Text->GetText(), "Download");
  button->Download();
  RunSeconds(5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DownloadErrorLoading));
  EXPECT_FALSE(button->CanDownload());
  button->Setup();
  EXPECT_EQ(button->Text->GetText(), "No space");

  small.Free = uint64_t{80} << 20;
  button->Setup();
  EXPECT_EQ(button->Text->GetText(), "Download");
  FileSystem::Install(FileSystem::CreateDefault());
  TakeErrors();
}

}  // namespace
