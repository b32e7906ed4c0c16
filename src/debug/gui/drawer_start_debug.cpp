/*
 * Draws the debug menu of the start step: a row of tabs picks a mode, and the section for that
 * mode is drawn below it. Draw runs the header before the section, then the common drawer, and
 * keeps to a strict pairing of Begin and End calls. Mode changes go through SetEDebugGUIMode, and
 * many actions end by going back to Main, which has no section of its own. Some sections are drawn
 * here, while others are passed on to drawers that this object owns or shares. The owner can go
 * away between passes, so it is tested before use and again after the section has run.
 */
#include "debug/gui/drawer_start_debug.h"

#include <thread>

#include "base/console.h"
#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_game_request.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/common_windows/compatibility_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/drawer_brain_cloud_debug.h"
#include "debug/gui/drawer_clans_debug.h"
#include "debug/gui/drawer_clans_tournaments_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/drawer_friends_debug.h"
#include "debug/gui/drawer_start_debug_testing.h"
#include "debug/gui/helper_cooking_crash.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/crash_logger.h"
#include "framework/storage/file_utils.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/share_kit.h"

namespace {

using M = EDebugGUIModes;

// Returns true on the pass in which the button is pressed. Several sections also use it to show
// text and ignore the result.
bool Press(const std::string& text) { return Styles_Debug_GUI::DebugGUIButton(text); }

// Size is more than an amount: it is also the only argument by which DrawDisk finds and removes a
// fill file, so two entries should not share one.
struct Fill {
  const char* Label;
  int64_t Size;
};
// The units are binary: 100 MB is 100 x 1024 x 1024 = 104,857,600 bytes.
constexpr Fill Fills[] = {
    {"1 GB", 1'073'741'824}, {"100 MB", 104'857'600}, {"1 MB", 1'048'576}, {"100 KB", 102'400}, {"1 KB", 1'024}};

// Region and Level are passed to LevelId as they are. The number in Label is plain text that
// nothing computes from them, so a change to one side has to be carried over to the other by hand.
struct Unlock {
  const char* Label;
  int Region, Level;
};
constexpr Unlock Unlocks[] = {
    {"Unlock NewYork Level 13", 1, 2}, {"Unlock NewYork Level 31", 1, 20}, {"Unlock NewYork Level 70", 2, 38}};

// Does nothing when no logger is set. It is also called from a detached thread, so it must not
// touch the drawer or the GUI.
void CrashLog(std::string_view message) {
  if (const auto& logger = ProjectContextResolver::Logger()) logger->TraceMessage(LogType::Log, message);
}

}  // namespace

// Hands out a reference to a function-local static, so callers can set the flag as well as read
// it. It lasts for the whole run and is shared by every drawer made in that time.
bool& Drawer_Start_Debug::ChangeToggleBundles() {
  static bool offered = false;
  return offered;
}

Drawer_Start_Debug::Drawer_Start_Debug(Ref<Starter_Start> owner, std::shared_ptr<Drawer_Common_Debug> common,
                                       std::unique_ptr<Drawer_Brain_Cloud_Debug> brainCloud,
                                       std::unique_ptr<Drawer_Clans_Debug> clans,
                                       std::unique_ptr<Drawer_Friends_Debug> friends,
                                       std::unique_ptr<Drawer_Clans_Tournaments_Debug> clansTournaments)
    : _owner(std::move(owner)),
      _commonDebugDrawer(std::move(common)),
      _brainCloudDrawer(std::move(brainCloud)),
      _clansDrawer(std::move(clans)),
      _clansTournamentsDrawer(std::move(clansTournaments)),
      _friendsDrawer(std::move(friends)),
      _testingDrawer(std::make_unique<Drawer_Start_Debug_Testing>(_owner)) {
  // Once a drawer has found bundle changes unavailable, the toggle stays on offer for the rest of
  // the run. Without this latch, a tester who turned them ON would lose the button in the next
  // drawer, because the setting would then read as available, and could not turn them OFF again.
  // The member initialiser for the testing drawer reads _owner, not the parameter that was moved
  // from, so _owner has to be declared before it in the class.
  if (!ChangeToggleBundles() && !Controller_Settings::ChangeBundlesAvailable()) ChangeToggleBundles() = true;
}

// Defaulted here, where the headers of the section drawers are included, because unique_ptr needs
// the complete type to delete its object.
Drawer_Start_Debug::~Drawer_Start_Debug() = default;

void Drawer_Start_Debug::SetEDebugGUIMode(EDebugGUIModes mode) { SetDebugPanel(_eDebugGUIMode, mode, _owner.Get()); }

void Drawer_Start_Debug::Draw() {
  // Everything below, including the sections, uses _owner without a further check until the
  // section has returned.
  if (!Configs::Current().EnableDebugGUI || !_owner) return;
  Styles_Debug_GUI::SetDebugGUIStyle();
  DrawHeader();
  // The sections keep left of the auto-balance column.
  Gui::BeginVertical(Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth());
  DrawSection();
  Gui::EndVertical();
  // Tested again because the section may have called into the owner in the meantime, for example
  // with GoToStartUp.
  if (!_owner) return;
  _commonDebugDrawer->Draw();
  // The forced update is a notice of its own here; while it stands, a broken save can still be reset.
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  if (top && top->GetObject().GetComponent<Window_Force_Update>()) _commonDebugDrawer->DebugResetBrokenSave();
}

void Drawer_Start_Debug::DrawHeader() {
  Styles_Debug_GUI::TabRow row;
  const auto tab = [&](std::string_view text, float width, EDebugGUIModes mode) {
    if (row.Tab(text, width)) SetEDebugGUIMode(mode);
  };
  const auto devTab = [&](std::string_view text, float width, EDebugGUIModes mode) {
    if (row.DevTab(text, width)) SetEDebugGUIMode(mode);
  };
  // Changing the page also goes to Main, so the section of a tab that is no longer in the row does
  // not stay open.
  const auto turn = [&](std::string_view text, int page) {
    if (!row.Tab(text, 0.7f)) return;
    _pageNumber = page;
    SetEDebugGUIMode(M::Main);
  };
  if (_pageNumber == 0) {
    tab("Time", 1, M::Time);
    tab("Cheats", 1, M::Cheats);
    tab("Settings", 1, M::Settings);
    tab("Tutorials", 1, M::Tutorials);
    tab("Bundles", 1, M::Bundles);
    devTab("Social", 1, M::Social);
    tab("Logging", 1, M::LogSettings);
    devTab("Info", 1, M::Info);
    tab("Testing", 1, M::Testing);
    turn("->", 1);
  } else {
    // The page was tested before this call, so on a press the rest of the second page is still
    // drawn in this pass and the first page appears in the next.
    turn("<-", 0);
    tab("Sprites", 1, M::Setup_Sprite);
    tab("Crash", 1, M::Crashlytics);
    tab("Disk", 1, M::Disk);
    tab("Braincloud", 1.5f, M::Braincloud);
    // Only the tabs depend on the feature; DrawSection still handles both modes if they are set
    // some other way.
    if (Features::BrainCloudClans()) {
      tab("Clans", 1, M::Clans);
      tab("Clans Tournament", 1.8f, M::ClansTournaments);
    }
    tab("Friends", 1.2f, M::Friends);
    tab("IronSource", 1.5f, M::IronSource);
  }
}

// A mode without a case, Main among them, draws nothing. A new tab therefore needs both an entry
// in DrawHeader and a case here.
void Drawer_Start_Debug::DrawSection() {
  switch (_eDebugGUIMode) {
    case M::Time: _commonDebugDrawer->DebugTimeGUI(); break;
    case M::Cheats: DrawCheats(); break;
    case M::Settings: _commonDebugDrawer->DebugSettingsGUI(); break;
    case M::Tutorials: DrawTutorials(); break;
    case M::Bundles: DrawBundles(); break;
    case M::Social: DrawSocial(); break;
    case M::LogSettings: _commonDebugDrawer->DebugLogSettingsGUI(); break;
    case M::Info: DrawInfo(); break;
    case M::Testing: _testingDrawer->Draw(); break;
    case M::Setup_Sprite: _commonDebugDrawer->DebugSetup_SpriteGUI(); break;
    case M::Crashlytics: DrawCrash(); break;
    case M::Disk: DrawDisk(); break;
    case M::Braincloud: _brainCloudDrawer->Draw(); break;
    case M::Clans: _clansDrawer->Draw(); break;
    case M::Friends: _friendsDrawer->Draw(); break;
    case M::ClansTournaments: _clansTournamentsDrawer->Draw(); break;
    case M::IronSource:
      Gui::BeginVertical();
      Gui::EndVertical();
      break;
    default: break;
  }
}

void Drawer_Start_Debug::DrawCheats() {
  Controller_Debug& menu = Controller_Debug::Instance();
  // The two early returns in this method come before the scroll view is opened. Past that point
  // every path has to reach EndScrollView.
  if (Press(menu.IsFullDebug() ? "Debug UI: DEV (switch to QA)" : "Debug UI: QA (switch to DEV)")) {
    menu.SetFullDebug(!menu.IsFullDebug());
    SetEDebugGUIMode(M::Main);
    return;
  }
  if (Styles_Debug_GUI::DebugDevGUIButton("EnableAutoPlay")) {
    _owner->EnableAutoplay();
    return;
  }
  Styles_Debug_GUI::DebugGUILabel("Complete:");
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  // A reference to the flag inside Cheats, so flipping it takes effect there at once. The label
  // names the state that a press leads to: while the flag is set it reads Complete all tier.
  bool& untilRecommendation = Cheats::CompleteUntilRecommendation();
  if (Press(untilRecommendation ? "Complete all tier" : "Complete Until Recommendation"))
    untilRecommendation = !untilRecommendation;
  const Ref<Controller_Progress>& progress = Controller_Progress::Instance();
  for (const Unlock& unlock : Unlocks) {
    const LevelId target("NewYork", unlock.Region, unlock.Level);
    // The order of the conditions decides what is drawn: without progress, or once the last
    // finished level is no longer before the target, Press is not reached and the button is
    // missing.
    if (progress && progress->LastFinishLevelId().IsLess(target) && Press(unlock.Label)) {
      Cheats::TryCompleteNormalLevelAndOpenRoadLocker(target);
      SetEDebugGUIMode(M::Main);
    }
  }
  if (Press("ResetToStart")) {
    Cheats::ResetToStart();
    SetEDebugGUIMode(M::Main);
  }
  if (Press("CompleteAllTutorials")) {
    Cheats::CompleteAllTutorials();
    SetEDebugGUIMode(M::Main);
  }
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  // The definitions have to be loaded before Defs() is read, and progress is needed to leave out
  // the cities that are already complete.
  if (defs && defs->HasDefs() && progress) {
    for (const MetaCityInfo& city : defs->Defs().Cities) {
      if (city.Name == "Dummy" || progress->IsCityCompleted(city.Name)) continue;
      if (Styles_Debug_GUI::DebugBigGUIButton(city.Name)) {
        Cheats::OpenCity(city.Name);
        // Stays on Cheats, unlike the other actions here, so that several cities can be opened one
        // after another.
        SetEDebugGUIMode(M::Cheats);
        // Ends the walk over the city list once OpenCity has acted, yet still reaches
        // EndScrollView, which a return would skip.
        break;
      }
    }
  }
  Gui::EndScrollView();
}

void Drawer_Start_Debug::DrawTutorials() {
  const Ref<Controller_Settings>& settings = Controller_Settings::Instance();
  // Without a settings controller this is false, so the button reads Enable and a press asks for
  // tutorials to be turned on. The label names the action, not the state.
  const bool enabled = settings && settings->IsTutorialsEnabled();
  Gui::BeginVertical();
  if (Styles_Debug_GUI::DebugBigGUIButton(enabled ? "Disable" : "Enable")) Starter_Start::SetTutorialsState(!enabled);
  Gui::EndVertical();
}

// Each way out closes the vertical group first; a new return needs its own EndVertical.
void Drawer_Start_Debug::DrawBundles() {
  Gui::BeginVertical();
  if (!Configs::Current().EnableBundles) {
    Styles_Debug_GUI::DebugGUILabel("Disabled");
    Gui::EndVertical();
    return;
  }
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  const BundlesType type = loader.GetBundlesType();
  Styles_Debug_GUI::DebugGUILabel(Format("Current Type: {0}", ToText(type)));
  for (const BundlesType target : {BundlesType::LD, BundlesType::HD}) {
    // The type in use gets no button, because the comparison comes before Press. With LD active,
    // only the switch to HD is drawn.
    if (type == target || !Press(Format("Switch To {0}", ToText(target)))) continue;
    // The type is set and the cache cleared before the restart, so that start-up begins with both
    // already done. The method then returns without using the owner again.
    loader.SetBundlesType(target);
    BundleCache::Clear();
    _owner->GoToStartUp();
    Gui::EndVertical();
    return;
  }
  if (Controller_Debug::Instance().IsFullDebug() && Press("Clean Cache")) {
    BundleCache::Clear();
    SetEDebugGUIMode(M::Main);
  }
  // Depends on the latch set in the constructor, not on the current setting, so the button remains
  // after a press. The text shows the result of the next press: OFF while changes are available.
  if (ChangeToggleBundles()) {
    const bool available = Controller_Settings::ChangeBundlesAvailable();
    if (Press(Format("Toggle bundles [{0}]", available ? "OFF" : "ON")))
      Controller_Settings::SetChangeBundlesAvailable(!available);
  }
  // The result of the last check takes the place of the Check button. Pressing it clears the text,
  // and Check is offered again from the next pass.
  if (!_owner->Result_Check().empty()) {
    if (Press(_owner->Result_Check())) _owner->ClearResultCheck();
  } else if (Press("Check")) {
    _owner->CheckCdn();
  }
  Gui::EndVertical();
}

// A null user gives an empty recipient list. Otherwise the user is copied, so the request does not
// depend on the caller's list. The menu goes back to Main even when there is no request
// controller.
void Drawer_Start_Debug::SendGameRequest(const UserInfo* user) {
  std::vector<UserInfo> users;
  if (user) users.push_back(*user);
  Ref<Starter_Start> owner = _owner;
  if (const Ref<Controller_Game_Request>& requests = Controller_Game_Request::Instance()) {
    // The answer may come after this drawer is gone, so the lambda captures its own copy of the
    // owner reference instead of this, and tests it before opening the notice.
    requests->SendRequest(users, {_owner.Get(), [owner](bool sent) {
                                    if (owner)
                                      owner->OpenWindow_Notice(sent ? NoticeMessageTypes::message_sent
                                                                    : NoticeMessageTypes::message_error);
                                  }});
  }
  SetEDebugGUIMode(M::Main);
}

void Drawer_Start_Debug::DrawSocial() {
  const Ref<Controller_Game_Request>& requests = Controller_Game_Request::Instance();
  if (!requests) return;
  Styles_Debug_GUI::DebugGUILabel("SDK: " + requests->FacebookSdkVersion());
  const Ref<Starter_Start> owner = _owner;
  // One handler serves both shares below. Like the one in SendGameRequest, it holds the owner and
  // not the drawer.
  const Action<bool> onResult{
      _owner.Get(), [owner](bool shared) {
        if (owner)
          owner->OpenWindow_Notice(shared ? NoticeMessageTypes::message_sent : NoticeMessageTypes::message_error);
      }};
  if (Features::Social_Reminders()) {
    Styles_Debug_GUI::DebugGUILabel("CallBacks:");
    const Ref<Controller_Social>& social = Controller_Social::Instance();
    // A local copy, so the pointer passed to SendGameRequest stays valid for the whole call. No
    // social controller and an empty friend list look the same here: both show No friends.
    const std::vector<UserInfo> friends = social ? social->UserFriends() : std::vector<UserInfo>();
    if (friends.empty()) Styles_Debug_GUI::DebugGUILabel("No friends");
    for (const UserInfo& user : friends) {
      if (Press(user.DisplayName)) {
        SendGameRequest(&user);
        // No GUI group is open in this method, so it can return directly. The share buttons are
        // left out for the rest of this pass.
        return;
      }
    }
  }
  Styles_Debug_GUI::DebugGUILabel("Shares:");
  if (Press("Share cafe")) requests->ShareCafeComplete(RegionId("NewYork", 0), onResult);
  if (Press("Share food truck")) requests->ShareEventComplete(LevelType::ExtraMap, "event_Bangkok_2_0", onResult);
  ShareKit& kit = ShareKit::Current();
  // Only a text line. It is drawn before the buttons that change the mode, so a new choice shows
  // here from the next pass on.
  Press("Cur share mode: " + std::string(ToText(kit.ShareMode())));
  for (const ShareDialogMode mode : {ShareDialogMode::feed, ShareDialogMode::native, ShareDialogMode::web}) {
    if (Press(std::string(ToText(mode)))) kit.SetShareMode(mode);
  }
}

// The backup is looked up under the main file's name with .bac added, in the same folder. All
// three lines are for reading only; their presses are ignored.
void Drawer_Start_Debug::DrawSaveInfo(const std::string& title, const std::string& folder) {
  Press(Format("<b>{0}:</b> {1}", title, folder));
  Press("-> <b>Save (main):</b> " + Starter_Start::GetSaveInfo(IOUtils::CombinePath({folder, "save.xml"})));
  Press("-> <b>Save (backup):</b> " + Starter_Start::GetSaveInfo(IOUtils::CombinePath({folder, "save.xml.bac"})));
}

void Drawer_Start_Debug::DrawInfo() {
  // The position is shared with DrawCheats, so scrolling in one section carries over to the other.
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  Press("<b>Platform:</b> " + Device::Current().PlatformName());
  Press("<b>Identifier:</b> " + ServiceSettings::Current().GetString("app_id"));
  DrawSaveInfo("persistentDataPath", DataFolder::Root());
  Press("<b>Defines:</b>");
  // A desktop build has no platform define of its own; its build type stands for it.
  Press(std::string(Configs::BuildType));
  Press("<b>Purchases:</b>");
  if (const Ref<Controller_Purchases>& purchases = Controller_Purchases::Instance()) {
    for (const PurchasesConfig::PurchaseInfo& purchase : purchases->GetPurchases())
      Press(Format("'{0}' => '{1}')", purchase.Name, purchase.ProductId.ToString()));
  }
  Gui::EndScrollView();
}

void Drawer_Start_Debug::DrawCrash() {
  if (Press("Log")) {
    Console::Info("BugSnag: Log: 'Test log message'");
    CrashLog("Test log message");
  }
  if (Press("RecordCrashlyticsDirectException")) Starter_Start::ThrowDirectCrashlyticsException();
  if (Press("RecordCustomException")) Starter_Start::ThrowException();
  if (Press("TryRecordUnhandledException")) Starter_Start::ThrowUnhandledException();
  if (Press("LogOnAnotherThread")) {
    Console::Info("Crashlytics: Log: 'Test log message'");
    // The thread is detached and captures nothing, so it can outlast the drawer. The message is a
    // string literal, which lives as long as the program.
    std::thread([] { CrashLog("Test log message"); }).detach();
  }
  if (Press("RecordExceptionOnAnotherThread")) std::thread([] { Starter_Start::ThrowException(); }).detach();
  // An exception that leaves the function of a std::thread ends the process through
  // std::terminate. No handler around Draw could catch it, which sets this case apart from the
  // same call on the GUI thread.
  if (Press("TryRecordUnhandledExceptionOnAnotherThread"))
    std::thread([] { Starter_Start::ThrowUnhandledException(); }).detach();
  if (Press("ForceCrash")) Helper_Cooking_Crash::ForceCrash();
}

void Drawer_Start_Debug::DrawDisk() {
  // One under another: a portrait screen has no room for the three side by side.
  Gui::BeginVertical();
  Press("CheckAvailableSpace: " + FileUtils::FormatSize(DiskUtils::CheckAvailableSpace(), 2));
  Press("CheckBusySpace: " + FileUtils::FormatSize(DiskUtils::CheckBusySpace(), 2));
  Press("CheckTotalSpace: " + FileUtils::FormatSize(DiskUtils::CheckTotalSpace(), 2));
  Gui::EndVertical();
  Gui::BeginHorizontal();
  // Two separate passes over the table give two rows: first a fill button for every size, then a
  // clear button only for the sizes whose file exists.
  for (const Fill& fill : Fills) {
    if (Press(std::string("Fill ") + fill.Label)) Starter_Start::CreateFillFile(fill.Size);
  }
  Gui::EndHorizontal();
  Gui::BeginHorizontal();
  for (const Fill& fill : Fills) {
    // The file is looked for before Press, so a size that has not been filled leaves no button in
    // the row.
    if (Starter_Start::IsFillFileExist(fill.Size) && Press(std::string("Clear ") + fill.Label))
      Starter_Start::RemoveFillFile(fill.Size);
  }
  Gui::EndHorizontal();
}

namespace {

// The controllers are looked up inside the factory, when a drawer is asked for. Looking them up
// while this namespace-scope object is being constructed would run during static initialisation,
// before main.
const DebugDrawerMaker StartDrawer{
    EDebugStep::Start, []() -> std::unique_ptr<IDebugDrawable> {
      return std::make_unique<Drawer_Start_Debug>(
          Starter_Start::Instance(), Controller_Debug::Instance().MainDebug(),
          std::make_unique<Drawer_Brain_Cloud_Debug>(),
          std::make_unique<Drawer_Clans_Debug>(Controller_Clans::Instance()),
          std::make_unique<Drawer_Friends_Debug>(Controller_Social::Instance(), Controller_Shared_State::Instance(),
                                                 Controller_Friend_State::Instance()),
          std::make_unique<Drawer_Clans_Tournaments_Debug>(Controller_Clans_Tournaments::Instance()));
    }};

}  // namespace
