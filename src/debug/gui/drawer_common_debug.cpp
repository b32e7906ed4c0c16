/*
 * Draws groups of debug buttons, one group per call, for screen drawers that choose which group to
 * show. Controllers are looked up again in each pass, so the labels follow the game without a
 * stored copy. Only little lives between passes: the log editor's flags and scroll position, the
 * starter reference and the tap zone. Drawing a button and testing it are one call, so the order
 * of operands in a condition decides whether a button is seen at all or merely does nothing.
 */
#include "debug/gui/drawer_common_debug.h"

#include <cmath>
#include <set>

#include "base/console.h"
#include "base/format.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/kitchen/taps/tap_zone.h"
#include "cooking/map/handlers/event_map_handlers.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/controller_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "framework/cdn/cdn_settings.h"
#include "framework/context/memory_manager.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log_utility.h"
#include "framework/log/trace_handlers.h"
#include "ids/price_info.h"
#include "platform/device.h"

namespace {

constexpr const char* Cheat = "Cheat";

std::string YesNo(bool value) { return value ? "True" : "False"; }

// True in the pass in which the button is pressed. Many callers ignore the result and use the
// button as a line of text.
bool Press(const std::string& text) { return Styles_Debug_GUI::DebugGUIButton(text); }

/// Draws nothing: a place for tests of the menu itself.
class Drawer_Tests_Debug final : public IDebugDrawable {
 public:
  void Draw() override {}
};

// Dereferences the instance unchecked, so a caller has to test it first, as DebugBalanceGUI does
// on entry.
Controller_Balance& Balance() { return *Controller_Balance::Instance(); }

}  // namespace

// The test drawer is made here and never replaced, which is why Draw calls it without a null test.
Drawer_Common_Debug::Drawer_Common_Debug(Starter_Common* owner)
    : _owner(owner), _testDebugDrawer(std::make_unique<Drawer_Tests_Debug>()) {}

// Defined here because the header only forward-declares Zone_Find_Tap_Selection, and unique_ptr
// needs the complete type to delete it.
Drawer_Common_Debug::~Drawer_Common_Debug() = default;

void Drawer_Common_Debug::Draw() {
  if (const Ref<Controller_Auto_Balance>& balance = Controller_Auto_Balance::Instance()) balance->OnDebugGUI();
  _testDebugDrawer->Draw();
}

// ---- log settings ----

void Drawer_Common_Debug::DebugLogSettingsGUI() {
  const std::string type = ToText(Context_Cooking::Instance().BundleLoader().GetBundlesType());
  Styles_Debug_GUI::DebugGUILabel(Format("Bundle type: {0}, BundleVersion:{1}", type, Configs::BundleVersionCode));
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  // Press stands last, so the button is drawn only for a logged-in user. Moved to the front, it
  // would show to everyone.
  if (social && social->IsLoggedInAsUser() && Press("Logout from Rave or FB")) {
    social->TryLogout();
    Controller_Scenes::Instance()->GoToStartScene(true);
  }
  DebugResetBrokenSave();
  // Read once, before the toggle. The label and the early return below both use this value, so a
  // press shows or hides the tag editor's button from the next pass on.
  const bool fileLogging = LogUtility::OverrideFileLoggingEnabled();
  if (Styles_Debug_GUI::DebugDevGUIButton(Format("File logging enabled: {0}", YesNo(fileLogging))))
    LogUtility::SetOverrideFileLoggingEnabled(!fileLogging);
  // Both bulk buttons are withheld while the tag editor is open, since the editor writes the same
  // two sets.
  if (!_allTypesSet && !_logTagEditFlag && Press("Log all")) {
    const std::vector<int> tags = LogUtility::TagUtility().Values();
    const std::vector<LogType> types = LogUtility::GetAllTypes();
    LogUtility::SetActiveTags({tags.begin(), tags.end()});
    LogUtility::SetActiveTypes({types.begin(), types.end()});
    _allTypesSet = true;
  } else if (_allTypesSet && !_logTagEditFlag && Press("Clear log settings")) {
    LogUtility::SetActiveTags({});
    LogUtility::SetActiveTypes({});
  }
  // Tag editing is offered only while file logging is on. The edit flag is left as it is, so an
  // editor that was open comes back when logging is turned on again.
  if (!fileLogging) return;
  if (Press(_logTagEditFlag ? EditEnabledStr : EditDisabledStr)) _logTagEditFlag = !_logTagEditFlag;
  if (_logTagEditFlag) DebugLogTagEditor();
}

void Drawer_Common_Debug::DebugLogTagEditor() {
  const Vector2 screen = Screen::Size();
  // The left half of the screen, from 39% to 99% of its height. At 1920 by 1080 the box is 960
  // wide, starts at y 421.2 and is 648 high, so it ends at 1069.2.
  const Rect area{0, screen.y * 0.39f, screen.x * 0.5f, screen.y * 0.6f};
  Gui::Box(area);
  Gui::BeginArea(area);
  _logSettingsScrollPos = Gui::BeginScrollView(_logSettingsScrollPos);
  DebugLogTypeSelection();
  Styles_Debug_GUI::DebugGUILabel("Log tags:");
  const LogTagUtility& tags = LogUtility::TagUtility();
  const std::set<int> active = LogUtility::ActiveTags();
  // The set is rebuilt from the toggles in each pass, as each toggle returns its state after any
  // click. An active tag that Values does not list gets no toggle and so drops out of the set.
  std::set<int> ticked;
  for (const int tag : tags.Values()) {
    if (Styles_Debug_GUI::DebugGUIToggle(active.contains(tag), tags.GetName(tag))) ticked.insert(tag);
  }
  // Writing only on a difference keeps a pass without clicks from setting the tags again.
  if (ticked != active) LogUtility::SetActiveTags(std::move(ticked));
  Gui::EndScrollView();
  Gui::EndArea();
}

void Drawer_Common_Debug::DebugResetBrokenSave() {
  // The negated press both draws the button and leaves when it was not hit.
  if (!Press("Reset broken save. Restart game and reset save after.")) return;
  const Ref<GameState>& state = GameState::Instance();
  // The profile is reset before the reload, so that the reload works from the reset state. Without
  // a game state both are skipped, but the jump to the start scene below still happens.
  if (state) {
    state->ResetProfile();
    state->Reload();
  }
  Controller_Scenes::Instance()->GoToStartScene(true);
}

// Draws into whatever layout is open; the tag editor calls it inside its own scroll view. Types
// are gathered and compared in the same way as the tags, in a set of their own.
void Drawer_Common_Debug::DebugLogTypeSelection() {
  Styles_Debug_GUI::DebugGUILabel("Log message types:");
  const std::set<LogType> active = LogUtility::ActiveTypes();
  std::set<LogType> ticked;
  for (const LogType type : LogUtility::GetAllTypes()) {
    if (Styles_Debug_GUI::DebugGUIToggle(active.contains(type), std::string(ToText(type)))) ticked.insert(type);
  }
  if (ticked != active) LogUtility::SetActiveTypes(std::move(ticked));
}

// ---- time ----

std::string Drawer_Common_Debug::OffsetText(int offsetSeconds) {
  // Seconds are dropped and the numbers are not padded: 93825 seconds are 1 day, 2 hours, 3
  // minutes and 45 seconds, which gives "1:2:3".
  const TimeSpan offset = TimeSpan::FromSeconds(offsetSeconds);
  return Format("{0}:{1}:{2}", static_cast<int>(std::floor(offset.TotalDays())), offset.Hours(), offset.Minutes());
}

void Drawer_Common_Debug::DebugTimeGUIControls() {
  Starter_Common* owner = _owner.Get();
  // The member pointer lets one helper serve seconds, minutes, hours and days. The press comes
  // before the owner test, so the columns look the same without a starter and the buttons then do
  // nothing.
  const auto add = [owner](const std::string& text, void (Starter_Common::*add)(int), int count) {
    if (Press(text) && owner) (owner->*add)(count);
  };
  Gui::BeginHorizontal();
  Gui::BeginVertical();
  add("-30 Sec", &Starter_Common::DebugTimeGUIControls_AddSeconds, -30);
  add("-1 Min", &Starter_Common::DebugTimeGUIControls_AddMinutes, -1);
  add("-10 Min", &Starter_Common::DebugTimeGUIControls_AddMinutes, -10);
  add("-1 Hour", &Starter_Common::DebugTimeGUIControls_AddHours, -1);
  add("-1 Day", &Starter_Common::DebugTimeGUIControls_AddDays, -1);
  Gui::EndVertical();
  Gui::BeginVertical();
  add("+30 Sec", &Starter_Common::DebugTimeGUIControls_AddSeconds, 30);
  add("+1 Min", &Starter_Common::DebugTimeGUIControls_AddMinutes, 1);
  add("+10 Min", &Starter_Common::DebugTimeGUIControls_AddMinutes, 10);
  add("+1 Hour", &Starter_Common::DebugTimeGUIControls_AddHours, 1);
  add("+1 Day", &Starter_Common::DebugTimeGUIControls_AddDays, 1);
  // Weeks have no call of their own and go in as days: 7 here, 21 for three weeks.
  add("+1 Week", &Starter_Common::DebugTimeGUIControls_AddDays, 7);
  add("+3 Week", &Starter_Common::DebugTimeGUIControls_AddDays, 21);
  Gui::EndVertical();
  Gui::EndHorizontal();
}

void Drawer_Common_Debug::DebugTimeGUI() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  // Leaves before the first Begin call, so no layout group stays open.
  if (!time) return;
  Gui::BeginVertical();
  DebugTimeGUIControls();
  if (Press(Format("CheatOffset: {0} (click to reset)\nNowTime: {1}", OffsetText(time->TimeCheatOffsetInSeconds()),
                   Clock::Now().ToString()))) {
    time->SetTimeCheatOffsetInSeconds(0);
    // Moving by nothing tells the starter that the time changed, as every time button does.
    if (_owner) _owner->DebugTimeGUIControls_AddSeconds(0);
  }
  Press(Format("ServerTime: {0}\nInterpolatedTime: {1}", time->ServerTime().ToString(),
               time->InterpolatedTime().ToString()));
  Press(Format("TimeZone: {0}\nTimeZoneTime: {1}\nTimeZoneInterpolatedDay: {2}", Controller_Time::TimeZoneHoursOffset(),
               time->TimeZoneTime().ToString(), time->TimeZoneInterpolatedDay()));
  // The availability flags and raw timestamps are for the full debug mode only; the rows above
  // show in both modes.
  if (Controller_Debug::Instance().IsFullDebug()) {
    Press(Format("IsAvailable: {0}\nIsUnavailable: {1}", YesNo(time->IsAvailable()), YesNo(time->IsUnavailable())));
    // Built once, so that the console line starts with exactly the text on the button that was
    // pressed.
    const std::string stamps = Format("UnixTimestamp: local: {0}, UTC: {1}", time->TimeZoneTime().ToUnixSeconds(),
                                      time->InterpolatedTime().ToUnixSeconds());
    if (Press(stamps)) {
      Console::Info(stamps + Format(" (new: local: '{0}', UTC: '{1}')",
                                    time->TimeZoneTime().ToString("yyyy-MM-dd HH-mm"),
                                    time->InterpolatedTime().ToString("yyyy-MM-dd HH-mm")));
    }
  }
  Gui::EndVertical();
}

// ---- currencies ----

void Drawer_Common_Debug::DebugBalanceGUI() {
  // Everything below goes through Balance(), which needs the instance to exist.
  if (!Controller_Balance::Instance()) return;
  // One city name serves the whole pass, so the amounts shown and the amounts changed belong to
  // the same city. Real currency and extra level points take no city.
  const std::string city = CityHelper::CurCityName();
  // Takes a signed price, so the same call adds, removes and resets. A reset adds the negated
  // balance: with 250 gold it adds -250.
  const auto add = [](const PriceInfo& price) { Balance().AddBalance(price, Cheat, false); };
  Gui::BeginVertical();
  if (Press(Format("Reset Gold Balance ({0})", Balance().GetGold(city))))
    add(PriceInfo::FromGold(city, -Balance().GetGold(city)));
  for (const int step : {10, 100, 1000, 10000}) {
    Gui::BeginHorizontal();
    if (Press(Format("+{0} gold ({1})", step, Balance().GetGold(city)))) add(PriceInfo::FromGold(city, step));
    // The step is not cut to what is there: with 40 gold, "-100 gold" still asks for -100, and
    // what comes of it is up to the balance controller.
    if (Press(Format("-{0} gold ({1})", step, Balance().GetGold(city)))) add(PriceInfo::FromGold(city, -step));
    Gui::EndHorizontal();
  }
  if (Press(Format("+10 real ({0})", Balance().GetReal()))) add(PriceInfo::FromReal(10));
  if (Press(Format("+1000 real ({0})", Balance().GetReal()))) add(PriceInfo::FromReal(1000));
  if (Press("Reset real")) add(PriceInfo::FromReal(-Balance().GetReal()));
  if (Press(Format("+10 extra level points ({0})", Balance().ExtraLevelPoints()))) add(PriceInfo::FromExtra(10));
  // Build points are written as a new total rather than added as a price: 35 becomes a call with
  // 45.
  if (Press(Format("+10 build points ({0})", Balance().GetBuildPoints(city))))
    Balance().SetBuildPoints(Balance().GetBuildPoints(city) + 10, city);
  Gui::EndVertical();
}

// ---- the other sections ----

void Drawer_Common_Debug::DebugSetup_SpriteGUI() {
  const Ref<Controller_Sprite_Setup>& sprites = Controller_Sprite_Setup::Instance();
  Gui::BeginVertical();
  // The press is tested before the controller, so the three buttons stay in place even when there
  // is nothing to act on.
  if (Press("ClearCacheSetup_Sprite") && sprites) sprites->ClearSetup_Sprite();
  if (Press("ClearAllSetup_Sprite") && sprites) sprites->ClearAllSetup_Sprite();
  if (Press("DownloadLimitsSetup_Sprite") && sprites) sprites->DownloadLimitsSetup_Sprite();
  Gui::EndVertical();
}

void Drawer_Common_Debug::DebugTapZone() {
  // Kept for the drawer's lifetime once made, so the zone's active state carries over from pass to
  // pass.
  if (!_tapZone) _tapZone = std::make_unique<Zone_Find_Tap_Selection>();
  Gui::BeginVertical();
  // An active zone offers update and hide, an inactive one only show. Update is the same
  // ShowTapZone call made again.
  if (_tapZone->IsTapZoneActive()) {
    if (Press("Update Tap Zone")) _tapZone->ShowTapZone();
    if (Press("Hide Tap Zone")) _tapZone->HideTapZone();
  } else if (Press("Show Tap Zone")) {
    _tapZone->ShowTapZone();
  }
  Gui::EndVertical();
}

void Drawer_Common_Debug::DebugDinerZone() {
  Gui::BeginVertical();
  // The cast gives null both when no map is active and when the active one is of another kind, so
  // the level buttons appear only on the diner's map.
  auto* diner = dynamic_cast<Handler_Diner_Map*>(MapHandler::Active());
  const Ref<Controller_Diner>& levels = Controller_Diner::Instance();
  if (diner && levels) {
    for (int i = 0; i < levels->LevelsCount(); ++i) {
      // The label counts from one and the controller from zero: "Set level '3'" passes 2.
      if (!Press(Format("Set level '{0}'", i + 1))) continue;
      // The level is set before the scene is loaded again, so that the new scene starts with it.
      levels->DebugSetLevel(i);
      Controller_Scenes::Instance()->GoToScene(diner->SceneType(), diner->CustomLoadingType(), true);
    }
  }
  Gui::EndVertical();
}

void Drawer_Common_Debug::DebugNavigationZone() {
  if (Press("Go Start ") && _owner) _owner->GoToStartUp();
}

void Drawer_Common_Debug::DebugMemoryGUI() {
  // Objects free themselves once let go; what is left to collect are the bus's subscriptions of destroyed owners,
  // and the freed heap goes back to the system.
  if (Styles_Debug_GUI::DebugGUIButton("GC.Collect")) {
    // Subscriptions go first, so that the memory they release can be part of what is handed back
    // to the system.
    EventManager::CleanUp();
    Device::Current().ReturnFreeMemory();
  }
  // The caches that the memory manager's listeners hold are what nothing else references.
  if (Styles_Debug_GUI::DebugGUIButton("UnloadUnusedAssets")) MemoryManager::Instance().TrySafeClearMemory(true);
}

void Drawer_Common_Debug::DebugSettingsGUI() {
  Context_Cooking& context = Context_Cooking::Instance();
  Gui::BeginVertical();
  Press(Format("CDN (current: {0})", ToText(context.CdnSettings->CurrentMode())));
  // The list is held by value, so a mode change made inside the loop cannot alter what the loop
  // walks. When it is empty the "Change to:" heading is left out as well.
  if (const std::vector<CdnMode> modes = context.CdnSettings->AvailableModes(); !modes.empty()) {
    Styles_Debug_GUI::DebugSmallGUIButton("Change to:");
    for (const CdnMode mode : modes) {
      if (Styles_Debug_GUI::DebugSmallGUIButton(std::string(ToText(mode))) && _owner) _owner->ChangeCdnMode(mode);
    }
  }
  Press(Format("API (current: {0})", context.Api.CurrentMode()));
  // API modes are plain strings, so they serve as the label and as the argument without the ToText
  // step that CDN modes need.
  if (const OrderedSet<std::string> modes = context.Api.AvailableModes(); !modes.empty()) {
    Styles_Debug_GUI::DebugSmallGUIButton("Change to:");
    for (const std::string& mode : modes) {
      if (Styles_Debug_GUI::DebugSmallGUIButton(mode) && _owner) _owner->ChangeApiMode(mode);
    }
  }
  Gui::EndVertical();
}
