#include "debug/gui/drawer_start_debug_testing.h"

#include <cmath>

#include "base/format.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/drawer_auto_balance_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"

namespace {

/// The testers' group of `TestingConfig.xml` that meets none of the offers that open by themselves.
constexpr const char* QuietOffersGroup = "quiet_offers";
/// The testers' group that meets every start window as it comes.
constexpr const char* EveryStartWindowGroup = "every_start_window";

bool Press(const std::string& text) { return Styles_Debug_GUI::DebugGUIButton(text); }

template <class List, class Text>
void AddLines(std::vector<std::string>& lines, const List& list, Text text) {
  for (const auto& entry : list) lines.push_back(text(std::string(ToText(entry.Condition)), entry));
}

}  // namespace

namespace {

/// Where the segment column may start: below the start screen's A/B caption, which shares the right half.
float BelowCaption(const Ref<Starter_Start>& owner) {
  const float top = Styles_Debug_GUI::RelativeSize(1.8f);
  if (!owner || !owner->ActiveABTestName || !owner->ActiveABTestName->GetObject().IsActiveInHierarchy()) return top;
  Transform& caption = owner->ActiveABTestName->GetTransform();
  float lowest = Screen::Size().y;
  for (const Vector3& corner : caption.WorldCorners())
    lowest = std::min(lowest, Canvas::WorldToScreen(caption, corner).y);
  // The screen counts upward, the menu downward.
  return std::max(top, Screen::Size().y - lowest);
}

}  // namespace

Drawer_Start_Debug_Testing::Drawer_Start_Debug_Testing(Ref<Starter_Start> owner) : _owner(std::move(owner)) {
  // Twelve units in from the left is past the edge of a portrait screen: the column keeps to the right half.
  const float top = BelowCaption(_owner);
  _segmentInfoRect = {
      std::min(Styles_Debug_GUI::RelativeSize(12), Screen::Size().x - Styles_Debug_GUI::RelativeSize(6)), top,
      Styles_Debug_GUI::RelativeSize(6), Screen::Size().y - top};
}

std::vector<std::string> Drawer_Start_Debug_Testing::AttributeLines(const PlayerSegmentsConfig::SegmentInfo& segment) {
  const PlayerSegmentsConfig::SegmentAttributes& a = segment.SegmentAttributes;
  std::vector<std::string> lines;
  AddLines(lines, a.PlayerAge,
           [](const std::string& c, const auto& e) { return Format("Player age: {0} than {1}", c, e.Value); });
  AddLines(lines, a.PlayerMaxLevel, [](const std::string& c, const auto& e) {
    return "Player max level: " + c + " than " + e.Value.ToString();
  });
  AddLines(lines, a.PlayerBookings,
           [](const std::string& c, const auto& e) { return Format("Player booking: {0} than {1}", c, e.Value); });
  AddLines(lines, a.PlayerDaysSinceLastPurchase, [](const std::string& c, const auto& e) {
    return Format("Days since last purchase: {0} than {1}", c, e.Value);
  });
  AddLines(lines, a.PlayerDaysSinceLastVideoView, [](const std::string& c, const auto& e) {
    return Format("Days since last video view: {0} than {1}", c, e.Value);
  });
  AddLines(lines, a.PlayerDaysSinceLastPlayed, [](const std::string& c, const auto& e) {
    return Format("Days since last played: {0} than {1} ", c, e.Value);
  });
  AddLines(lines, a.PlayerLastRaveIdChar,
           [](const std::string& c, const auto& e) { return "Last RaveID char: " + c + " " + e.Value + " "; });
  AddLines(lines, a.PlayerCountryCode,
           [](const std::string& c, const auto& e) { return "Country code: " + c + " " + e.Value + " "; });
  return lines;
}

std::vector<std::string> Drawer_Start_Debug_Testing::PlacingLines(const PlayerSegmentsConfig::SegmentInfo& segment) {
  std::vector<std::string> lines;
  for (const PlayerSegmentsConfig::PlacingInfo& placing : segment.SegmentPlacings.Placings)
    lines.push_back(Format("[{0} = {1}]", placing.Name, placing.Limit));
  return lines;
}

void Drawer_Start_Debug_Testing::Draw() {
  DrawMain();
  DrawSegment();
}

void Drawer_Start_Debug_Testing::DrawMain() {
  const Ref<Controller_Advertisement>& adverts = Controller_Advertisement::Instance();
  const PlayerSegmentsConfig::SegmentInfo* segment = adverts ? adverts->GetCurSegmentInfo() : nullptr;
  const Ref<Controller_Social>& social = Controller_Social::Instance();
  const std::string testId = Controller_Testing::GetTestId();
  // Left of the segment column while a list is open, else left of the auto-balance column.
  const bool listing = _showSegmentAttributes || _showSegmentPlacings;
  Gui::BeginVertical(listing ? _segmentInfoRect.x : Screen::Size().x - Drawer_Auto_Balance_Debug::ColumnWidth());
  _mainScrollPos = Gui::BeginScrollView(_mainScrollPos);
  Press(testId.empty() ? "ID: real" : "ID: test");
  Press("ID value: " + (testId.empty() ? (social ? social->CurrentUser().RaveId : std::string()) : testId));
  Press("Current player ad segment - " + (segment ? segment->Name : std::string()));
  if (Press(_showSegmentAttributes ? "<b>Hide segment attributes</b>" : "<b>Show segment attributes</b>"))
    _showSegmentAttributes = !_showSegmentAttributes;
  if (Press(_showSegmentPlacings ? "<b>Hide segment placings</b>" : "<b>Show segment placings</b>"))
    _showSegmentPlacings = !_showSegmentPlacings;
  // Hundredths of a millisecond are plenty, and keep each line to one row beside the segment column.
  const auto ms = [](double value) { return std::round(value * 100) / 100; };
  Press(Format("Config reload time ms:       {0}", ms(GameState::ConfigReloadTime())));
  Press(Format("Config asset load time ms:   {0}", ms(GameState::ConfigAssetLoadTime())));
  const Ref<Controller_Testing>& testing = Controller_Testing::Instance();
  if (Press("Update")) {
    Controller_Testing::UpdateTestId();
    if (testing) testing->ForceUpdateCurrentTests();
    if (adverts) adverts->TryRefreshConfig();
    if (const Ref<Controller_Offer>& offers = Controller_Offer::Instance()) offers->TryRefreshConfig();
    if (_owner) _owner->UpdateActiveABTestName();
  }
  if (Press("Remove")) {
    Controller_Testing::RemoveTestId();
    if (testing) testing->ForceUpdateCurrentTests();
    if (_owner) _owner->UpdateActiveABTestName();
  }
  // Every player is in the groups that have the offers and the visit's few start windows; testers step into the
  // others here, and out again.
  if (testing) {
    const auto toggle = [&testing](const char* group, const char* on, const char* off) {
      const bool in = testing->AllGroupNames().find(group) != std::string::npos;
      if (!Press(in ? off : on)) return;
      if (in) {
        testing->RemoveFromUserGroup(group);
      } else {
        testing->AddToUserGroup(group);
      }
      if (const Ref<Controller_Offer>& offers = Controller_Offer::Instance()) offers->TryRefreshConfig();
    };
    toggle(QuietOffersGroup, "Daily gifts and offers: on (join the quiet group)",
           "Daily gifts and offers: off (leave the quiet group)");
    toggle(EveryStartWindowGroup, "Start windows: two a visit (join the group of all)",
           "Start windows: all (leave the group of all)");
  }
  if (Press("Send Play point purchase")) {
    // Without such a purchase the event still goes, with no product: the handlers decide what that means.
    const Ref<Controller_Purchases>& purchases = Controller_Purchases::Instance();
    const PurchasesConfig::PurchaseInfo* purchase =
        purchases ? purchases->GetPurchaseByName("PlayPointsPack2", true) : nullptr;
    EventManager::Fire(Purchase_Success{purchase ? purchase->ProductId : ProductId()});
  }
  Gui::EndScrollView();
  Gui::EndVertical();
}

void Drawer_Start_Debug_Testing::DrawSegment() {
  const Ref<Controller_Advertisement>& adverts = Controller_Advertisement::Instance();
  const PlayerSegmentsConfig::SegmentInfo* segment = adverts ? adverts->GetCurSegmentInfo() : nullptr;
  Gui::BeginArea(_segmentInfoRect);
  _segmentInfoScrollPos = Gui::BeginScrollView(_segmentInfoScrollPos);
  // Header buttons as wide as the column, so that each condition shows whole.
  const float width = _segmentInfoRect.width / Styles_Debug_GUI::RelativeSize(1.5f);
  if (segment && _showSegmentAttributes) {
    Press("Segment Attributes");
    for (const std::string& line : AttributeLines(*segment)) Styles_Debug_GUI::DebugHeaderButton(line, width);
  }
  if (segment && _showSegmentPlacings) {
    Press("Segment Placings");
    for (const std::string& line : PlacingLines(*segment)) Styles_Debug_GUI::DebugHeaderButton(line, width);
  }
  Gui::EndScrollView();
  Gui::EndArea();
}
