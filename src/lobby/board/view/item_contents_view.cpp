/*
 * Shows the expansion offer on its board while it is still for sale, celebrates the purchase, and
 * can open the selling popup unasked. A change of board or a purchase message starts the work.
 * Both ways to celebrate end in PlayAnimRefresh, which waits and then lets OnRefreshState decide
 * anew whether the view stays.
 */
#include "lobby/board/view/item_contents_view.h"

#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_step.h"
#include "lobby/scene/scene_game.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/shop_messages.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(ItemContentsView);

namespace {

constexpr int LastLevelWithoutOffer = 3;
constexpr double RefreshSeconds = 1.2;
/// Long enough for the board's guide to have spoken, if it has anything to say on arrival.
constexpr double SettleSeconds = 1.5;

}  // namespace

void ItemContentsView::Describe(Fields& f) {
  f("Ident", _ident);
  f("Buy", _btnBuy).Required();
  f("Animator", _animator).Required();
}

void ItemContentsView::Inject(Container& container) {
  _boardManager = container.Resolve<MergeBoardController>();
  _btnBuy->OnClick.Add(this, &ItemContentsView::OnClickBuy);
  // Must be subscribed before the one below: after a purchase IsShow is false, so this hides the
  // view, and IsTrue then brings it back for the celebration.
  _boardManager->BoardIdent().Subscribe(this,
                                        [this](MergeBoardIdent board) { SetActive(board == _ident && IsShow()); });
  _boardManager->BoardIdent().Subscribe(this, [this](MergeBoardIdent board) {
    if (board == _ident) IsTrue();
  });
}

bool ItemContentsView::IsShow() {
  const auto& user = UserData::Instance();
  if (!user || user->Level.Value() <= LastLevelWithoutOffer) return false;
  // Either mark is enough to count the board as expanded.
  const bool expanded = user->Shop->CheckBoardExpand() || user->MainBoardForceExpand.Value() == 1;
  return !expanded;
}

void ItemContentsView::OnClickBuy() { UIViewController::ShowView(ViewDB::ExpandBoard); }

void ItemContentsView::OnEnable() {
  _disposablePurchasedMsg.Dispose();
  _disposablePurchasedMsg = MessageBroker::Receive<PurchasedMsg>().DelayFrames(1).Subscribe(
      this, [this](const PurchasedMsg& bought) { OnSetState(bought.ShopKey); });
  if (OnMainBoard() && IsShow()) StartRoutine(OpenFirstTime());
}

void ItemContentsView::OnDisable() {
  _disposablePurchasedMsg.Dispose();
  _disposablePurchasedMsg = {};
}

void ItemContentsView::OnSetState(std::string_view shopKey) {
  if (shopKey != "BoardExpand_0") return;
  _animator->SetEnabled(true);
  _refreshing = PlayAnimRefresh();
}

bool ItemContentsView::IsTrue() {
  if (_boardManager->IsShowBuyBoardAnim) {
    SetActive(true);
    OnSetComeMainToPlayAnim();
  }
  return true;
}

void ItemContentsView::OnSetComeMainToPlayAnim() {
  _animator->SetEnabled(true);
  if (const auto effects = GetEffectController::Instance()) effects->SpawnDespawnEffect("FX_Paperconfetti", nullptr);
  _refreshing = PlayAnimRefresh();
}

Task<> ItemContentsView::PlayAnimRefresh() {
  // Cleared before the wait, so coming back to the board within those 1.2 seconds does not
  // celebrate a second time.
  _boardManager->IsShowBuyBoardAnim = false;
  co_await Wait::Seconds(RefreshSeconds);
  OnRefreshState();
}

void ItemContentsView::OnRefreshState() {
  // After the expansion IsShow is false, so this is where the celebrated view goes away.
  const bool shown = OnMainBoard() && IsShow();
  SetActive(shown);
  const auto screens = ScreenController::Instance();
  if (shown && screens && screens->ScreenState().Value() == ScreenState::MissionGame) StartRoutine(OpenFirstTime());
}

bool ItemContentsView::OnMainBoard() const { return _boardManager->BoardIdent().Value() == MergeBoardIdent::Main; }

Task<> ItemContentsView::OpenFirstTime() {
  const auto& user = UserData::Instance();
  if (!user || user->Shop->IsFirstOpenExpandBoard) co_return;
  // Everything checked before these waits may have changed by their end, hence the second round of
  // checks below.
  co_await Wait::Until([] { return GuideSteps::IsBoardScreen(); });
  co_await Wait::Seconds(SettleSeconds);
  // The board's own lines and lessons come first; the offer waits for a visit with nothing else to say.
  if (user->Shop->IsFirstOpenExpandBoard || !OnMainBoard() || !IsShow()) co_return;
  if (!GuideSteps::IsBoardFree() || GuideDialog::IsShown().Value() || SceneGame::IsTakingUpLessons()) co_return;
  // Set only when the popup really opens, so a put-off offer gets another chance. OnEnable and
  // OnRefreshState can both have a routine waiting; the second one finds this set and stops.
  user->Shop->IsFirstOpenExpandBoard = true;
  OnClickBuy();
}
