/*
 * Drives the settings window in a running game, together with the windows it leads to:
 * notifications, languages, credits, login, logout, the avatar picker and the download notices. A
 * shared fixture starts the game, finds the window on top and taps buttons by their path. Tests
 * then compare what is on screen with the controllers behind it. Anything that shapes the game's
 * start, such as the bundle definitions, has to be set before the fixture's Open; service
 * addresses and the connection state are set before the settings window opens.
 */
#include <gmock/gmock.h>

#include "cooking/delivery/content_loading.h"
#include "cooking/delivery/net_utils.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/avatars/window_tournament_avatar.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/settings/window_credits.h"
#include "cooking/ui/settings/window_languages.h"
#include "cooking/ui/settings/window_notifications.h"
#include "cooking/ui/settings/window_settings.h"
#include "cooking/ui/social/window_login.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_info.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

class SettingsWindowFixture : public CookingTest {
 protected:
  // Starts the game from a save whose "Story" tutorial is already done. It is a separate call, not
  // part of a constructor, so that a derived fixture or a test can change the definitions first.
  void Open() {
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(3);
  }

  static Ref<Window_Settings> Shown() {
    // The frames let an opening or waking window finish moving. What comes back is the window on
    // top, so settings that lie under another window are not returned.
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<Window_Settings>() : nullptr;
  }
  // Neither the found row nor its object is checked for null, so the row has to exist in the
  // window's layout.
  static Ref<Toggle> Switch(Window_Settings& window, std::string_view row) {
    return window.GetTransform()
        .Find(Format("Page/Panel/Body/Pages/Settings/{0}/Switch", row))
        ->GetObject()
        .GetComponent<Toggle>();
  }
  // The default argument lets a bare Current() ask for the settings; other windows are asked for
  // by their type.
  template <class T = Window_Settings>
  static Ref<T> Current() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<T>() : nullptr;
  }
  // Calls the button's handler directly, with no pointer or screen position involved. The path has
  // to exist, as it is not checked.
  static void Tap(Window_Settings& window, std::string_view path) {
    window.GetTransform().Find(path)->GetObject().GetComponent<Button>()->OnClick();
  }
  // A path that is not there counts as not shown, so a negative check holds for a missing object
  // as well as for an inactive one.
  static bool IsShown(Window_Settings& window, std::string_view path) {
    const Ref<Transform> found = window.GetTransform().Find(path);
    return found && found->GetObject().IsActiveInHierarchy();
  }
};

class WindowSettingsTest : public SettingsWindowFixture {
 protected:
  // The game is already running when a test's body begins; the tests below therefore set their
  // service addresses before they open the window, not before the game starts.
  WindowSettingsTest() { Open(); }
};

TEST_F(WindowSettingsTest, TheSwitchesWriteTheirSettingsAndTheTabsShowTheirPages) {
  Controller_Settings& settings = *Controller_Settings::Instance();
  ASSERT_TRUE(settings.SoundsOn());
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  const Ref<Toggle> sound = Switch(*window, "Sound"), music = Switch(*window, "Music");
  EXPECT_TRUE(sound->IsOn()) << "as the setting stands";
  // Each switch is set on its own and both settings are read, so two switches wired to the same
  // setting would be noticed.
  sound->SetOn(false);
  EXPECT_FALSE(settings.SoundsOn());
  EXPECT_TRUE(settings.MusicOn()) << "the other one stays";
  music->SetOn(false);
  EXPECT_FALSE(settings.MusicOn());
  sound->SetOn(true);
  EXPECT_TRUE(settings.SoundsOn());

  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Settings"));
  window->SwitchTab(SettingsTabType::Support, false);
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Settings"));
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Support/Help"));
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Support/Page")) << "no address for the maker's page";
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Support/Download")) << "every town is on the device";
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Tabs/Bundles")) << "this build offers one quality of pictures";

  // It opens on its first page again.
  window->Controller().Hide();
  // The closing has to finish before the window is opened again.
  RunFrames(60);
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> again = Shown();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->CurrentTab(), SettingsTabType::Settings);
  // The music was turned off before the window closed, so the reopened switch has to read the
  // setting and not start from a default.
  EXPECT_FALSE(Switch(*again, "Music")->IsOn());
}

// The open page's tab is lit and the others dim; a tab that the player opens gives a little bounce across.
TEST_F(WindowSettingsTest, TheOpenTabIsLitAndATappedOneBounces) {
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  const auto tab = [&](const char* name) {
    return window->GetTransform().Find(Format("Page/Panel/Body/Tabs/{0}", name));
  };
  // A tab counts as lit by the sprite its image carries, not by the window's own idea of the
  // current tab.
  const auto lit = [&](const char* name) {
    return tab(name)->GetObject().GetComponent<Image>()->GetSprite() == Sprite::Find("ui/tab_on");
  };
  EXPECT_TRUE(lit("Settings"));
  EXPECT_FALSE(lit("Support"));
  tab("Support")->GetObject().GetComponent<Button>()->Click();
  // Six frames are few enough to catch the tab in mid-bounce, when its two scales differ; the half
  // second further down lets it settle to equal scales.
  RunFrames(6);
  EXPECT_TRUE(lit("Support"));
  EXPECT_FALSE(lit("Settings"));
  EXPECT_NE(tab("Support")->LocalScale().x, tab("Support")->LocalScale().y) << "bouncing across";
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(tab("Support")->LocalScale().x, tab("Support")->LocalScale().y) << "and back";
  EXPECT_FLOAT_EQ(tab("Settings")->LocalScale().x, tab("Settings")->LocalScale().y)
      << "a tab that goes out keeps still";
}

TEST_F(WindowSettingsTest, ItsButtonsOpenTheirWindowsOverItAndItComesBackAfterwards) {
  MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Support));
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->CurrentTab(), SettingsTabType::Support) << "the asked tab, although opening turns to the first";
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Tabs/Community")) << "no network has an address";
  // The three buttons tapped below stand on the settings page, so the window turns to it first.
  window->SwitchTab(SettingsTabType::Settings, true);

  // Pairs a button's path with a check for the window it opens. Each check names its window as a
  // template argument, so the table holds a small function for each case instead of a value.
  struct Case {
    std::string_view Button;
    bool (*IsOpen)();
  };
  const Case cases[] = {
      {"Page/Panel/Body/Pages/Settings/Reminders/Open",
       [] { return static_cast<bool>(Current<Window_Notifications>()); }},
      {"Page/Panel/Body/Pages/Settings/More/Languages", [] { return static_cast<bool>(Current<Window_Languages>()); }},
      {"Page/Panel/Body/Pages/Settings/More/Credits", [] { return static_cast<bool>(Current<Window_Credits>()); }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.Button);
    Tap(*window, each.Button);
    ASSERT_TRUE(each.IsOpen());
    // The settings stay open underneath in a suspended state, which is why the same window can be
    // found again after the upper one hides.
    EXPECT_TRUE(window->Controller().IsSuspended());
    Manager_Window::Instance().CurrentWindow()->Hide();
    EXPECT_TRUE(Current()) << "the settings wake when it closes";
  }
}

// Quick taps while the credits over the settings still move: whatever the order, the dim stays only under a window
// that is on screen, and a tap on it closes that window.
TEST_F(WindowSettingsTest, QuickTapsOverTheCreditsNeverLeaveTheDimWithoutAWindow) {
  constexpr std::string_view Credits = "Page/Panel/Body/Pages/Settings/More/Credits";
  // A few frames apart: a tap on the dim, the back key, or "credits" for the settings' credits button.
  const std::vector<std::vector<std::string_view>> orders = {
      {"tap 10,10", "tap 10,10"},
      {"tap 10,10", "credits"},
      {"tap 10,10", "back"},
      {"credits", "tap 10,10"},
      {"tap 10,10", "credits", "credits", "tap 10,10"},
  };
  Manager_Window& windows = Manager_Window::Instance();
  // Each order begins with the settings freshly opened and the credits over them. The checks at
  // the end of a pass make sure that no window is left for the next one.
  for (size_t order = 0; order < orders.size(); ++order) {
    SCOPED_TRACE(order);
    MapStarter::Instance()->OpenWindow_SettingsTab(0);
    const Ref<Window_Settings> settings = Shown();
    ASSERT_TRUE(settings);
    Tap(*settings, Credits);
    ASSERT_TRUE(Current<Window_Credits>());
    for (const std::string_view step : orders[order]) {
      // The cast gives both branches the type void, as the conditional operator needs when one
      // side is a call without a result.
      step == "credits" ? Tap(*settings, Credits) : static_cast<void>(RunScript(step));
      // Two frames are far fewer than the ninety a window is given to appear, so the next step
      // arrives while the last one is still moving.
      RunFrames(2);
    }
    // Whatever is left open can be closed by the dim, one window a tap, and then the dim goes.
    for (int tap = 0; tap < 3; ++tap) {
      // The wait lets moves that are still under way finish, so the checks look at a settled stack
      // of windows.
      RunSeconds(1.5);
      const Ref<Controller_Window> top = windows.CurrentWindow();
      // With no window left there is nothing to tap. The three passes are an upper bound, so a
      // window that refuses to close fails the checks after the loop instead of hanging the test.
      if (!top) break;
      EXPECT_TRUE(top->IsVisible()) << top->Name() << " is on top but not on screen";
      EXPECT_TRUE(windows.Background()->IsActiveSelf());
      RunScript("tap 10,10");
      RunFrames(2);
      // Two frames after the tap that closed the last window the dim has to be fading; only after
      // the further wait below must it be inactive.
      if (!windows.CurrentWindow()) EXPECT_TRUE(windows.Background()->IsFadingOut()) << "it goes without a fade";
    }
    RunSeconds(1.5);
    EXPECT_FALSE(windows.CurrentWindow());
    EXPECT_FALSE(windows.Background()->IsActiveSelf()) << "the dim outlived its windows";
  }
}

TEST_F(WindowSettingsTest, TheFollowTabShowsTheNetworksThatHaveAnAddress) {
  // One network gets an address: that is enough for the tab to appear, while the networks without
  // one stay hidden on its page.
  ServiceSettings::Current().Override(R"({"instagram_page_url": "https://example.com/kitchens"})");
  MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Community));
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->CurrentTab(), SettingsTabType::Community);
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Tabs/Community"));
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Community/Links/Instagram"));
  for (const std::string_view hidden : {"Facebook", "Twitter", "YouTube"})
    EXPECT_FALSE(IsShown(*window, Format("Page/Panel/Body/Pages/Community/Links/{0}", hidden))) << hidden;
}

TEST_F(WindowSettingsTest, TheHelpTabOffersTheTermsAndThePrivacyPolicyThatHaveAnAddress) {
  ServiceSettings::Current().Override(R"({"privacy_url": "https://example.com/privacy"})");
  MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Support));
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Support/Legal/Privacy"));
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Support/Legal/Terms")) << "no address for the terms";
  // Online it goes to the browser, which a headless run has not: the window stays as it was.
  Tap(*window, "Page/Panel/Body/Pages/Support/Legal/Privacy");
  EXPECT_EQ(Shown(), window);
}

// Offline, the terms and the privacy policy say there is no connection instead of leaving for a page.
TEST_F(WindowSettingsTest, OfflineTheLegalPagesSayThereIsNoConnection) {
  ServiceSettings::Current().Override(
      R"({"terms_url": "https://example.com/terms", "privacy_url": "https://example.com/privacy"})");
  // Pins the connection to offline until the hold is lifted with an empty optional further down.
  Controller_Download::Instance()->HoldConnection(false);
  MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Support));
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  const std::string noConnection = Controller_Locale::Trans("Common.Window_Notice.MessageTypes.no_connection");
  for (const char* page : {"Terms", "Privacy"}) {
    Tap(*window, Format("Page/Panel/Body/Pages/Support/Legal/{0}", page));
    const Ref<Window_Notice> notice = Current<Window_Notice>();
    ASSERT_TRUE(notice) << page;
    EXPECT_EQ(Get<Text>("BigVariant/Body/Column/Description")->GetText(), noConnection);
    // The notice has to close before the next page is tried, because Shown looks at the top window
    // alone.
    notice->Controller().Hide();
    EXPECT_EQ(Shown(), window);
  }
  // With the hold lifted, the same button no longer brings up the notice, and the settings stay on
  // top.
  Controller_Download::Instance()->HoldConnection(std::nullopt);
  Tap(*window, "Page/Panel/Body/Pages/Support/Legal/Terms");
  EXPECT_EQ(Shown(), window) << "online it leaves for the page";
}

// Opening the window counts as the settings placement, and opening the networks' tab as its own.
TEST_F(WindowSettingsTest, TheWindowAndItsNetworksTabEachCountAPlacement) {
  ServiceSettings::Current().Override(R"({"instagram_page_url": "https://example.com/kitchens"})");
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  // A one-shot replacement is used up by the placement it waits for, which shows that placement went out.
  statistics.ReplacePlacementNextTime("settings", "marked");
  statistics.ReplacePlacementNextTime("community_tab", "marked");
  // Opening on the first tab should use up the mark for "settings" and leave the one for
  // "community_tab" waiting.
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  // Asking for a replacement gives back the same name when none is waiting, so "settings" here
  // means that its mark has been used.
  EXPECT_EQ(statistics.TryReplacePlacement("settings"), "settings");
  EXPECT_EQ(statistics.TryReplacePlacement("community_tab"), "marked") << "not yet";
  // The check above used up the mark itself, so it is set once more before the tab is tapped.
  statistics.ReplacePlacementNextTime("community_tab", "marked");
  Tap(*window, "Page/Panel/Body/Tabs/Community");
  EXPECT_EQ(window->CurrentTab(), SettingsTabType::Community);
  EXPECT_EQ(statistics.TryReplacePlacement("community_tab"), "community_tab");
}

TEST_F(WindowSettingsTest, TheSupportButtonPreparesItsRequestFromTheRunningGame) {
  ServiceSettings::Current().Override(R"({"support_url": "https://example.com/help"})");
  // Gives the running game a most recent level before the request is prepared.
  Controller_Statistics::Instance()->SetMostRecentLevelStart(3);
  MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Support));
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  ASSERT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Support/Page"));
  // The request reads every controller it describes; a missing one would fail here, not on a player's tap.
  Tap(*window, "Page/Panel/Body/Pages/Support/Page");
  EXPECT_EQ(Shown(), window) << "online it goes to the browser, which a headless run has not";
  // The errors gathered up to here are taken as a list; an empty one means that preparing the
  // request logged none.
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(WindowSettingsTest, TheLanguagesOfferOnlyThoseWithTextsAndChoosingOneSetsTheKitchensLocale) {
  Controller_Locale& locale = *Controller_Locale::Instance();
  // A language without texts is set on purpose: it has no entry to mark, and choosing English then
  // makes a change that can be seen.
  locale.SetCurrentLocale(SystemLanguage::German);
  MapStarter::Instance()->OpenWindow_Languages();
  const Ref<Window_Languages> window = Current<Window_Languages>();
  ASSERT_TRUE(window);
  std::vector<SystemLanguage> shown;
  for (const Ref<Item_Language>& item : window->Items()) {
    // The window also keeps items for languages it does not offer; those are inactive and are left
    // out of the list.
    if (item->GetObject().IsActiveSelf()) shown.push_back(item->Language);
  }
  EXPECT_THAT(shown, testing::ElementsAre(SystemLanguage::English)) << "the game ships English texts alone";
  const Ref<Item_Language> english = window->Items()[1];
  // The index depends on the order of the items, so the language is asserted before the item is
  // used.
  ASSERT_EQ(english->Language, SystemLanguage::English);
  EXPECT_FALSE(english->Toggle->IsOn()) << "German is not offered, so nothing is marked";
  // Turning the toggle on is the choice itself; no confirming button follows before the locale is
  // read.
  english->Toggle->SetOn(true);
  EXPECT_EQ(locale.CurrentLocale(), SystemLanguage::English);
}

TEST_F(WindowSettingsTest, TheCreditsRollDownWhileShownAndStartAgainAtTheEnd) {
  MapStarter::Instance()->OpenWindow_Credits();
  const Ref<Window_Credits> window = Current<Window_Credits>();
  ASSERT_TRUE(window);
  const Ref<ScrollView> scroll =
      window->GetTransform().Find("Page/Panel/Body/List/Scroll")->GetObject().GetComponent<ScrollView>();
  const Ref<Texts_Credits> texts = scroll->GetComponent<Texts_Credits>();
  EXPECT_FALSE(texts->IsHeld());
  // The position falls as the credits roll: it is near 1 at the top and near 0 at the end.
  const float before = scroll->VerticalPosition();
  RunSeconds(2);
  EXPECT_LT(scroll->VerticalPosition(), before);
  // Bounds the roll from the other side: in two seconds it may cover less than three times Speed,
  // so a jump to the end or a runaway step would fail.
  EXPECT_GT(scroll->VerticalPosition(), before - 3 * Texts_Credits::Speed);
  // Puts the list just short of its end, so that a few frames carry it past and back to the top
  // without rolling through all of it.
  texts->SetToPosition(0.0001f);
  RunFrames(3);
  EXPECT_GT(scroll->VerticalPosition(), 0.9f) << "back at the top";
}

// The first sign-in is asked for, with its gift, before the login goes ahead.
TEST_F(WindowSettingsTest, TheLoginButtonAsksFirstAndThenLogsIn) {
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  Tap(*window, "Page/Panel/Body/Pages/Settings/Account/Login");
  const Ref<Window_Login> login = Current<Window_Login>();
  ASSERT_TRUE(login) << "asked first";
  // The tap on the account button must not log in by itself; that waits for the confirming button
  // in the login window.
  EXPECT_FALSE(Controller_Social::Instance()->IsLoggedInAsUser());
  login->GetTransform().Find("Page/Panel/Body/Confirm")->GetObject().GetComponent<Button>()->OnClick();
  RunSeconds(3);
  TakeErrors();
  EXPECT_TRUE(Controller_Social::Instance()->IsLoggedInAsUser());
}

// Logged in, the button asks before it logs out: a no changes nothing, a yes logs the player out.
TEST_F(WindowSettingsTest, TheLogoutAsksAndOnlyAYesLogsOut) {
  // Logs in directly through the controller, so the account button starts out as a logout.
  Controller_Social::Instance()->TryLogin({});
  // The order matters: "No" leaves the player logged in, which the pass for "Yes" needs in order
  // to have something to log out of.
  for (const char* answer : {"No", "Yes"}) {
    MapStarter::Instance()->OpenWindow_SettingsTab(0);
    const Ref<Window_Settings> window = Shown();
    ASSERT_TRUE(window) << answer;
    Tap(*window, "Page/Panel/Body/Pages/Settings/Account/Login");
    const Ref<Window_Dialog> dialog = Current<Window_Dialog>();
    ASSERT_TRUE(dialog) << answer;
    EXPECT_TRUE(Controller_Social::Instance()->IsLoggedInAsUser()) << "asked first";
    dialog->GetTransform().Find(Format("Page/Panel/Body/{0}", answer))->GetObject().GetComponent<Button>()->OnClick();
    RunSeconds(3);
    TakeErrors();
    EXPECT_EQ(Controller_Social::Instance()->IsLoggedInAsUser(), std::string_view(answer) == "No") << answer;
    // Closes the windows that remain one at a time, with a second for each to go, so that the next
    // pass opens the settings on an empty screen.
    while (const Ref<Controller_Window> open = Manager_Window::Instance().CurrentWindow()) {
      open->Hide();
      RunSeconds(1);
    }
  }
}

// However the login from the settings ends, declined or done, the game is saved for the upload after it.
TEST_F(WindowSettingsTest, ALoginFromTheSettingsSavesForTheUploadWhenItEndsDeclinedOrDone) {
  // Declining comes first because it leaves the player logged out. After a confirmed login the
  // same button would ask about logging out instead.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    MapStarter::Instance()->OpenWindow_SettingsTab(0);
    const Ref<Window_Settings> window = Shown();
    ASSERT_TRUE(window);
    ProfileWrites writes;
    Tap(*window, "Page/Panel/Body/Pages/Settings/Account/Login");
    const Ref<Window_Login> login = Current<Window_Login>();
    ASSERT_TRUE(login);
    // Counted once the login window is open, so saves made while opening it are not taken for the
    // one that follows its end.
    const size_t asked = writes.Texts.size();
    if (confirm) {
      login->GetTransform().Find("Page/Panel/Body/Confirm")->GetObject().GetComponent<Button>()->OnClick();
    } else {
      login->Controller().Hide();
    }
    RunSeconds(3);
    EXPECT_GT(writes.Texts.size(), asked);
    EXPECT_EQ(Controller_Social::Instance()->IsLoggedInAsUser(), confirm);
    Manager_Window::Instance().TryToHideAllWindows();
    RunSeconds(1);
  }
  TakeErrors();
}

using WindowSettingsAvatarTest = SettingsWindowFixture;

constexpr std::string_view AvatarPicture = "Page/Panel/Body/Pages/Settings/Account/Avatar/Picture";

TEST_F(WindowSettingsAvatarTest, ThePlayersPictureOpensThePickerAndTheNewPicturesAreNoLongerNewsOnceShown) {
  // This suite uses the shared fixture as it is, which does not start the game; each test calls
  // Open when its own preparation is done.
  Open();
  Controller_Avatars& avatars = *Controller_Avatars::Instance();
  ASSERT_TRUE(Window_Settings::IsAvatarPanelAvailable());
  // The count is kept to show that opening the settings leaves it alone, while showing the picker
  // brings it down to zero.
  const int news = avatars.RecentlyOpenedAvatarsAvailableCount();
  EXPECT_GT(news, 0) << "a new chef's starting pictures";
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  ASSERT_TRUE(IsShown(*window, AvatarPicture));
  EXPECT_EQ(avatars.RecentlyOpenedAvatarsAvailableCount(), news) << "the settings alone show none of them";

  Tap(*window, AvatarPicture);
  const Ref<Window_Tournament_Avatar> picker = Current<Window_Tournament_Avatar>();
  ASSERT_TRUE(picker);
  EXPECT_TRUE(window->Controller().IsSuspended());
  EXPECT_EQ(avatars.RecentlyOpenedAvatarsAvailableCount(), 0);

  // Confirming a choice closes the picker, and the settings show the new picture.
  const Ref<Selectable_Tournament_Avatar> other = picker->AvatarItems()[1];
  ASSERT_FALSE(other->IsLocked());
  // The id is copied now, because the item belongs to the picker, which is gone by the time the id
  // is compared.
  const AvatarId chosen = other->ID();
  other->SetSelectState(true);
  picker->ApplyChangeAvatar();
  EXPECT_EQ(Current(), window) << "the settings wake when it closes";
  // The reference turns false once its window has been destroyed, unlike the settings, which are
  // merely suspended and come back as the same object.
  EXPECT_FALSE(picker) << "a window from a bundle goes when it closes";
  const auto picture = window->GetTransform().Find(AvatarPicture)->GetObject().GetComponent<Avatar_Player>();
  EXPECT_EQ(picture->ShownAvatar(), chosen);
  EXPECT_EQ(Controller_Tournament::Instance()->Avatar_Player(), chosen);
}

TEST_F(WindowSettingsAvatarTest, ThePlayersPictureWaitsForTheBundlesAfterTheStart) {
  // One of them is not on the device, and no server answers for it.
  constexpr std::string_view Table = "<bundles>";
  // The extra bundle is inserted right behind the opening tag of the table: the position found
  // plus the tag's length. This has to happen before Open, so that the game starts with the
  // changed definitions.
  std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
  SetDefs(defs.insert(defs.find(Table) + Table.size(), R"(<bundle name="later" tag="post_startup"/>)"));
  Open();
  EXPECT_FALSE(TakeErrors().empty()) << "the missing bundle is asked of the content server";
  // The avatars themselves are ready, so what keeps the panel away is the bundle that is still
  // outstanding.
  ASSERT_TRUE(Controller_Avatars::Instance()->IsAvatarsReady());
  EXPECT_FALSE(Window_Settings::IsAvatarPanelAvailable());
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_FALSE(IsShown(*window, AvatarPicture));
  // The login button beside the picture does not wait for the bundles.
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Settings/Account/Login"));
}

// A town that no build packages, listed by the content server at 50 MB: more than the size that needs asking.
class WindowSettingsDownloadTest : public SettingsWindowFixture {
 protected:
  /// A disk with `Free` bytes left.
  struct SmallDisk final : FileSystem {
    // Replaces nothing but the answer about free space; reading and writing files stay as the base
    // class does them.
    uint64_t AvailableSpace(const std::string&) const override { return Free; }
    uint64_t Free = 0;
  };
  /// The tags of the last download announced.
  struct Started : Object {
    // Listens from construction on, so it has to exist before the tap whose download it should
    // notice.
    Started() { EventManager::Subscribe(this, &Started::On); }
    void On(const Loading_Started<NetBundleTags>& e) { Tags = e.Tags; }
    std::vector<NetBundleTags> Tags;
  };

  // Prepares a content server out of a local folder. The definitions name the town's bundle, the
  // catalogue gives its size, and the settings point the game at the folder. All three are in
  // place before Open, and a first download then brings the catalogue in.
  WindowSettingsDownloadTest() {
    constexpr std::string_view Table = "<bundles>";
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    SetDefs(defs.insert(defs.find(Table) + Table.size(), R"(<bundle name="served_cafe" tag="pa_cafe1"/>)"));
    const std::string folder = DataFolder::PathOf("served");
    BundlesInfoHolder catalogue{ProjectContextResolver::Version().ClientVerString()};
    // Shifting 50 by 20 bits gives 52,428,800 bytes, which the notices below show as 50.
    catalogue.AssetBundles.emplace_back(AssetBundleInfo::Of("served_cafe", "cafe")).Size = uint64_t{50} << 20;
    // The catalogue is written under the name that NetUtils gives for the bundles' link, inside
    // the folder named in the override.
    FileSystem::Current().Write(Path::Combine(folder, NetUtils::GetBundlesLink()),
                                XmlDocument::CreateFrom(catalogue).IndentedXml());
    // The doubled braces are Format's way of writing literal ones, so the result is a JSON object
    // around the folder's path.
    ServiceSettings::Current().Override(Format(R"({{"local_content_folder": "{0}"}})", folder));
    Open();
    // Sizes are known once the catalogue has come with an earlier download; the server holds no town's file itself.
    Loader()
        .DownloadTag(NetBundleTags::pa_cafe1, DownloadingTagOpts::Default().Background(true))
        .Catch([](const Failure&) {});
    // The download fails for want of the town's file, and the empty handler above takes that
    // failure. The time lets it end, so that the tests begin with the size known and no download
    // under way.
    RunSeconds(5);
    EXPECT_FALSE(Loader().IsDownloadingAnyTags(false));
    EXPECT_EQ(Loader().GetTagSize(NetBundleTags::pa_cafe1, true), uint64_t{50} << 20);
    TakeErrors();
  }
  // One test installs a small disk for the whole process, so the default file system is put back
  // after every test of this suite.
  ~WindowSettingsDownloadTest() override { FileSystem::Install(FileSystem::CreateDefault()); }

  static IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }
  /// Taps the full download on the support page and gives back the notice it opened.
  Ref<Window_Notice> TapDownload() {
    MapStarter::Instance()->OpenWindow_SettingsTab(static_cast<int>(SettingsTabType::Support));
    const Ref<Window_Settings> window = Shown();
    EXPECT_TRUE(window && IsShown(*window, "Page/Panel/Body/Pages/Support/Download")) << "a town is still to come";
    // A function that returns a value cannot use an ASSERT, so a missing window is reported by the
    // expectation above and answered with null here.
    if (!window) return nullptr;
    Tap(*window, "Page/Panel/Body/Pages/Support/Download/Start");
    return Current<Window_Notice>();
  }
  static std::string Description() { return Get<Text>("BigVariant/Body/Column/Description")->GetText(); }
};

// The full download asks first, for all the towns still to come together; a no leaves everything as it was.
TEST_F(WindowSettingsDownloadTest, TheFullDownloadAsksForTheTotalAndANoFetchesNothing) {
  ASSERT_FALSE(Loader().IsTagDownloaded(NetBundleTags::pa_cafe1));
  const Ref<Window_Notice> notice = TapDownload();
  ASSERT_TRUE(notice) << "the first tap asks, whatever the button's click sound has to load";
  EXPECT_EQ(Description(),
            Controller_Locale::TransFormat("Common.Window_Notice.MessageTypes.download_permission_request", "50"));
  // Created after the question is on screen, so the download made during the set-up cannot appear
  // in its list; whatever it holds would come from the refusal.
  const Started started;
  notice->Controller().Hide();
  RunSeconds(2);
  EXPECT_TRUE(started.Tags.empty());
  EXPECT_FALSE(Content_Loading::IsSequenceLoading());
  EXPECT_FALSE(Loader().IsDownloadingAnyTags(false));
  EXPECT_FALSE(Loader().IsTagCurrentDownloading(NetBundleTags::pa_cafe1));
  TakeErrors();
}

// A yes starts the towns' download as one sequence; too little room ends it with a notice of what to free.
TEST_F(WindowSettingsDownloadTest, AYesFetchesTheTownsAsOneSequenceAndAFullDiskSaysHowMuchToFree) {
  auto disk = std::make_unique<SmallDisk>();
  // 30 MB are free, 31,457,280 bytes, against the town's 52,428,800, so the download cannot fit.
  disk->Free = uint64_t{30} << 20;
  FileSystem::Install(std::move(disk));
  const Ref<Window_Notice> ask = TapDownload();
  ASSERT_TRUE(ask);
  const Started started;
  Get<Button>("BigVariant/Body/Ok")->OnClick();
  // No frame has run since the click, so the sequence has to begin within the click itself.
  EXPECT_TRUE(Content_Loading::IsSequenceLoading());
  EXPECT_THAT(started.Tags, testing::Contains(NetBundleTags::pa_cafe1));
  RunSeconds(5);
  const Ref<Window_Notice> full = Current<Window_Notice>();
  ASSERT_TRUE(full) << "the disk cannot hold the town";
  // The notice names the town's whole 50 MB, not the 20 MB that the disk is short of.
  EXPECT_EQ(Description(), Controller_Locale::TransFormat("Common.Window_Notice.DiskSpaceError", 50));
  EXPECT_FALSE(Content_Loading::IsSequenceLoading()) << "a download that never came holds no sequence";
  EXPECT_FALSE(Loader().IsTagDownloaded(NetBundleTags::pa_cafe1));
  TakeErrors();
}

}  // namespace
