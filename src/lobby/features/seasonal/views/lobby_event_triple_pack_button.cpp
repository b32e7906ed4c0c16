#include <optional>
#include <string_view>

#include "base/date_time.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/remain_text.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/views/triple_pack_button.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

// The winter event's triple pack in the event column: while the event takes points and the pack's quests are done,
// counting down to the event's shop end.
namespace {

constexpr LobbyEvent Event = LobbyEvent::Christmas_0;
constexpr std::string_view ShopKey = "ChristmasTriplePack_0";

bool IsLive() {
  const auto events = LobbyEventController::Instance();
  return events && events->CanEarnEventPoint(Event) && !TriplePackButton::CantEnable(ShopKey);
}

std::optional<DateTime> EndsAt() {
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(Event));
  if (!row) return std::nullopt;
  return row->GetShopEndDate();
}

void Open() {
  if (!DataShop::GetData(ShopKey)) return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  UIViewController::ShowView(ViewDB::ChristmasTriplePack, ShopKey);
}

const EventColumnEntry TriplePackEntry{
    "LobbyEventTriplePack", {.IsLive = &IsLive, .EndsAt = &EndsAt, .TimerText = &LobbyEventRemainText, .Open = &Open}};

}  // namespace
