/*
 * Fades one button of the lobby's bar in and out, sliding it off to a side when it has one, and
 * decides whether its feature lets it come back. Show and Hide turn on the same `_isShowed` mark,
 * so a repeated call does nothing. Only Hide slides: Show puts the button straight back at `_home`
 * and fades it in. That place has to be taken while the button stands in it, first in Inject and
 * later through UpdateInitPos.
 */
#include "lobby/ui/hud/lobby_hud_button.h"

#include "boot/profile/user_data.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/guide/content_possible.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/ui/buttons/button_move_to_mission_game.h"
#include "lobby/ui/buttons/cross_promotion.h"
#include "utils/lobby/game_time.h"

REGISTER_COMPONENT(LobbyHUDButton);

namespace {

bool IsStarterPackOnOffer() {
  // The row's flag picks which of the two packs the player is offered.
  const auto* appear = GameData::Find<GameData::Shop_BaseData>("StarterPack_AppearQuest");
  // `&&` binds before `?:`, so a missing row picks "StarterPack_1", just as a cleared flag does.
  const std::string key = appear && appear->Var_4 ? "StarterPack_0" : "StarterPack_1";
  const auto& user = UserData::Instance();
  if (!user || !DataShop::GetData(key) || user->Shop->GetPurchaseCount(key) > 0) return false;
  // The last moment still counts: with an end time of 1000 the pack is on offer at 1000 and gone
  // at 1001.
  return user->Shop->GetEndTime(key) >= AppUtils::GetGameTime();
}

}  // namespace

void LobbyHUDButton::Describe(Fields& f) {
  f("HideType", _hideType);
  f("Set", _lobbyBtnType);
  f("Gate", _lobbyBtnTutorialType);
  f("Objects", _objects);
}

void LobbyHUDButton::DescribeOperations(Operations& op) { op("SetButtons", &LobbyHUDButton::SetButtons); }

void LobbyHUDButton::Inject(Container&) { UpdateInitPos(); }

void LobbyHUDButton::UpdateInitPos() {
  _initPos = GetTransform().LocalPosition().XY();
  _home = GetTransform().AnchoredPosition();
}

void LobbyHUDButton::Show(float duration) {
  // The mark is set before the gate is asked, so a gated button counts as shown while it stays
  // away. The gate is asked again only by a Show that follows a Hide.
  if (std::exchange(_isShowed, true) || IsGated()) return;
  // A slide still running from Hide would pull the button away from the place set next.
  _tweener.Kill();
  if (_hideType != LobbyHideType::None) GetTransform().SetAnchoredPosition(_home);
  Fade(true, duration);
}

void LobbyHUDButton::Hide(Vector2 pos, float duration) {
  if (!std::exchange(_isShowed, false)) return;
  _tweener.Kill();
  if (_hideType != LobbyHideType::None) _tweener = Tween::LocalMove(this, pos, duration);
  Fade(false, duration);
}

void LobbyHUDButton::Fade(bool onOff, float duration) {
  const auto group = GetObject().GetOrAddComponent<CanvasGroup>();
  // What cannot be seen must not be tapped.
  group->SetBlocksRaycasts(onOff);
  // An earlier fade on the same group would go on pulling the alpha towards its own end.
  Tween::KillOn(group);
  Tween::Fade(group, onOff ? 1 : 0, duration).SetUnscaled();
  for (const auto& effect : _objects) {
    if (effect) effect->SetActive(onOff);
  }
}

void LobbyHUDButton::SetButtons() {
  // Starts from an empty list, so that a second call does not list the same effects twice.
  _objects.clear();
  for (const auto& particles : GetComponentsInChildren<ParticleSystem>()) {
    if (particles->IsEnabled()) _objects.emplace_back(&particles->GetObject());
  }
}

// True keeps the button away. Where a gate relies on a sibling component, a missing one does not
// block: Interface and CrossPromotion then count as open, and EventBtn asks for a running local
// event instead.
bool LobbyHUDButton::IsGated() const {
  using enum LobbyBtnTutorialType;
  switch (_lobbyBtnTutorialType) {
    case None:
    case MissionGameBtn: return false;
    case Friends: return !IContentPossible::PossibleFriends();
    case MailBox: return !IContentPossible::PossibleShopSale();
    case Guild: return !IContentPossible::PossibleGuild();
    case Book: return !IContentPossible::PossibleBook();
    case StarterPack: return !IsStarterPackOnOffer();
    case EventBtn: {
      const auto board = GetComponent<ButtonMoveToMissionGame>();
      return board ? !ButtonMoveToMissionGame::IsOpened(board->GetBoardIdent())
                   : LocalEventController::Instance()->EventKey().empty();
    }
    case Interface: {
      const auto feature = GetComponent<ILobbyHUDButtonTutorial>();
      return feature && feature->CantEnable();
    }
    case CrossPromotion: {
      const auto promotion = GetComponent<CrossPromotionLobbyHUDButton>();
      return promotion && !promotion->IsOn();
    }
  }
  return false;
}
