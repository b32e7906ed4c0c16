// The map drawer's panels of the shop and its content, the segments, messages, achievements and the rest.
#include "base/format.h"
#include "base/strings.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/map/cheats.h"
#include "cooking/state/config/achievements_info.h"
#include "cooking/state/config/purchases_config.h"
#include "cooking/state/config/segment_configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_offer_segments.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/live_ops/controller_achievements.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/ui/debug/gui_deeplinking_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/config/configs_task_queue.h"
#include "framework/events/event_manager.h"

using namespace Styles_Debug_GUI;

// Lists the purchases that can still be granted and grants the pressed one without going through a
// store.
void Drawer_Map_Debug::DrawPurchases() {
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  _debugPurchasesScrollPos = Gui::BeginScrollView(_debugPurchasesScrollPos);
  for (const PurchasesConfig::PurchaseInfo& purchase : purchases.GetPurchases()) {
    // The ownership test stands before the button, so a purchase that already exists is not drawn.
    // The loop goes on after a press, which keeps the rest of the list on screen for this draw.
    if (purchases.IsExistPurchase(purchase.Name) || !DebugGUIButton(purchase.Name)) continue;
    // A disabled purchase is added directly by its name; the others are announced by product id.
    if (purchase.IsDisabled) {
      purchases.AddPurchase(purchase.Name);
    } else {
      // As a confirmed store purchase arrives, so that the controller grants it the same way.
      EventManager::Fire(Purchase_Success{purchase.ProductId});
    }
  }
  Gui::EndScrollView();
}

void Drawer_Map_Debug::DrawVanityBundles() {
  Controller_Custom_Content& content = *Controller_Custom_Content::Instance();
  _debugCustomContentScrollPos = Gui::BeginScrollView(_debugCustomContentScrollPos);
  for (const std::string& pack : content.GetCustomUIPacks()) {
    // The button comes last in the condition, so packs with an empty name or already owned never
    // get one.
    if (!pack.empty() && !content.IsPackOwned(pack) && DebugGUIButton(pack)) content.ObtainContent(pack);
  }
  Gui::EndScrollView();
}

namespace {

/// The offers panels differ only in whose segment they name.
void DrawSegmentOffers(const std::string* segment) {
  Gui::BeginVertical();
  // A null segment prints as an empty name, so the line is there even when the player has no
  // segment.
  DebugGUIButton("Current player offer segment: " + (segment ? *segment : std::string()));
  DebugGUIButton(Format("Offers available: {0}", Controller_Offer::Instance()->GetAvailableOffers().size()));
  Gui::EndVertical();
}

}  // namespace

void Drawer_Map_Debug::DrawOffers() {
  const OfferSegmentsConfig::SegmentInfo* segment = Controller_Offer_Segments::Instance()->CurrentSegment();
  // The two panels get their segments as unrelated config types, so just a pointer to the name is
  // passed on. It is used only during the call.
  DrawSegmentOffers(segment ? &segment->Name : nullptr);
}

// Only the segment comes from the advertisement controller; the number of offers is read from
// Controller_Offer, as in DrawOffers.
void Drawer_Map_Debug::DrawAdOffers() {
  const PlayerSegmentsConfig::SegmentInfo* segment = Controller_Advertisement::Instance()->GetCurSegmentInfo();
  DrawSegmentOffers(segment ? &segment->Name : nullptr);
}

void Drawer_Map_Debug::DrawMessages() {
  Controller_Message& messages = *Controller_Message::Instance();
  // The inbox is asked for only once the controller is ready. Until then the count reads 0, just
  // as for an empty inbox, and the IsReadyToUse line tells the two apart.
  const auto inbox = messages.IsReadyToUse() ? messages.GetInbox() : std::nullopt;
  Gui::BeginVertical();
  DebugGUIButton(std::string("IsAvailable: ") + Bool(messages.IsAvailable()));
  DebugGUIButton(std::string("IsReadyToUse: ") + Bool(messages.IsReadyToUse()));
  DebugGUIButton(Format("Inbox: {0}", inbox ? inbox->size() : 0));
  // The count above is already drawn, so whatever a refresh brings can show on a later draw at the
  // earliest.
  if (DebugGUIButton("Refresh")) messages.TryRefresh();
  if (DebugGUIButton("Clear timers")) messages.ForceResetAllDays();
  Gui::EndVertical();
}

// Has two views: the choice of a test count, and the achievements that a press advances by that
// count. _achievementCountSelected is true while the choice is open.
void Drawer_Map_Debug::DrawAchievements() {
  Gui::BeginVertical();
  if (_achievementCountSelected) {
    for (const int count : _achievementTestCounts) {
      if (!DebugGUIButton(std::to_string(count))) continue;
      _achievementTestCount = count;
      _achievementCountSelected = false;
    }
    // The early return has to close the vertical group itself.
    Gui::EndVertical();
    return;
  }
  Controller_Achievements& achievements = *Controller_Achievements::Instance();
  if (DebugGUIButton("Clear")) achievements.Clear();
  if (DebugGUIButton("Set Test Count")) _achievementCountSelected = true;
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  const auto& defs = Controller_Defs::Instance();
  // Without loaded definitions the grid is left out, but the buttons above still work.
  if (const AchievementsInfo* table = defs ? defs->AchievementsInfo() : nullptr) {
    int column = 0;
    Gui::BeginHorizontal();
    for (const auto& [name, achievement] : table->Achievements) {
      // Hidden entries still take their place in a row of three.
      if (column++ == 3) {
        Gui::EndHorizontal();
        Gui::BeginHorizontal();
        // Set to 1 and not 0 because the current entry already takes the first place of the new
        // row. The fourth entry finds 3, opens row two and leaves 1; the seventh opens row three.
        // With 0 the later rows would hold four.
        column = 1;
      }
      if (achievement.Type.empty() || achievements.IsFullCompleted(name)) continue;
      if (DebugGUIButton(
              Format("{0} ({1}/{2})", name, achievements.FindProgress(name), achievements.FindMaxProgress(name))))
        achievements.Progress(name, _achievementTestCount);
    }
    // Closes the last row, which is open even if the table has no entries.
    Gui::EndHorizontal();
  }
  Gui::EndScrollView();
  Gui::EndVertical();
}

// The deeplinking tool, once opened, takes the place of the whole panel until its callback sets
// the mode back to Main.
void Drawer_Map_Debug::DrawOther() {
  if (_eDebugGuiOtherMode == EDebugGUIOtherModes::Deeplinking) {
    // The tool has lines of text as well as buttons, which want a backing to be read over the map.
    const Rect area{20, RelativeSize(1.2f), static_cast<float>(Screen::Width()) - 40, Screen::Height() * 0.6f};
    // The box and the area share one rectangle, and the box is drawn first so that it lies behind
    // the content. On a screen 1080 wide it is 1040 wide, with 20 left free on either side.
    Gui::Box(area);
    Gui::BeginArea(area);
    GUI_Deeplinking_Debug::OnGUI([this] { _eDebugGuiOtherMode = EDebugGUIOtherModes::Main; });
    Gui::EndArea();
    return;
  }
  // The position is shared with DrawAchievements, so scrolling in one panel carries over to the
  // other.
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  // The accessor returns a reference, so assigning to the call's result changes the setting
  // itself.
  if (DebugGUIButton(Format("Allow play completed levels: {0}", Bool(Cheats::AllowOpenCompletedLevels()))))
    Cheats::AllowOpenCompletedLevels() = !Cheats::AllowOpenCompletedLevels();
  Drawer_Common_Debug::DebugMemoryGUI();
  Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
  if (truck.IsEventActive()) {
    DebugGUIButton("FT: Event: " + truck.CurEventName());
    if (DebugGUIButton("FT: LoseEvent")) truck.EndEvent();
    if (DebugGUIButton("FT: WinEvent")) truck.ForceWinEvent();
  } else if (DebugGUIButton("FT: ResetEvents")) {
    truck.ResetEventHistory();
  }
  // The loop only notes the pressed name. The purchase starts after all the buttons are drawn, and
  // only if the name is found.
  std::string bought;
  for (const char* name : {"Pack1", "Pack1_sale", "Pack4", "Pack4_sale", "Bundle1", "Bundle2", "Bundle3", "Bundle4"}) {
    if (DebugGUIButton(Format("Buy {0}", name))) bought = name;
  }
  if (!bought.empty()) {
    Controller_Purchases& purchases = *Controller_Purchases::Instance();
    if (const PurchasesConfig::PurchaseInfo* purchase = purchases.GetPurchaseByName(bought, true))
      purchases.StartPurchase(purchase->ProductId);
  }
  if (DebugGUIButton("Deeplinking menu")) _eDebugGuiOtherMode = EDebugGUIOtherModes::Deeplinking;
  // Kept as a reference so that the toggle below writes to the distributor's own flag. The label
  // names what a press will do, not the present state.
  bool& isForceDisabled = Distributor_Auto_Balance_Data::IsForceDisableAdaptiveBalance();
  if (DebugGUIButton(isForceDisabled ? "Force enable Adaptive Balance" : "Force disable Adaptive Balance"))
    isForceDisabled = !isForceDisabled;
  Gui::EndScrollView();
}

// Shows the outcome of the latest config load, pack by pack, or "unknown" while no summary exists.
void Drawer_Map_Debug::DrawConfigs() {
  Gui::BeginVertical();
  if (const std::optional<ConfigsLoadingSummary>& summary = ConfigsLoadingSummary::Latest()) {
    DebugGUIButton(std::string("Success: ") + Bool(summary->Success));
    for (const auto& [pack, node] : summary->Statuses) {
      // A pack whose enum name is Abc is listed as "abc.zip". For an embedded pack the word
      // "Embedded" replaces the load status.
      DebugGUIButton(Format("{0}.zip = {1}", Strings::ToLower(EnumName(pack)),
                            node.IsEmbedded ? std::string("Embedded") : EnumName(node.Status)));
    }
  } else {
    DebugGUIButton("Success: unknown");
  }
  if (DebugGUIButton("Reload events config")) {
    // Both clearing steps come before the refresh, so it starts without the last sub-level and the
    // embedded configs.
    Controller_Auto_Balance::Instance()->ClearLastSubLevel();
    Context_Cooking::Instance().ConfigsLoader->ClearEmbeddedConfigs();
    GameState::Instance()->TryRefreshConfigs();
  }
  Gui::EndVertical();
}
