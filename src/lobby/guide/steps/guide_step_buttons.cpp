#include "lobby/guide/steps/guide_step_buttons.h"

#include "analytics/events/player_reports.h"
#include "base/message_broker.h"
#include "base/task.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "engine/views/ui_view.h"
#include "events/board_events.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_hand_merge.h"
#include "lobby/guide/guide_target.h"
#include "lobby/shop/shop_messages.h"
#include "lobby/ui/cooking_status.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

constexpr const char* ShopView = "Shop";

/// True the first moment `possible` is true while `screen` shows.
Observable<bool> FirstOnScreen(const Observable<bool>& possible, ScreenState screen) {
  return Streams::CombineLatest([screen](ScreenState now, bool open) { return open && now == screen; },
                                Observable<ScreenState>(ScreenController::Instance()->ScreenState()), possible)
      .Where([](bool ready) { return ready; })
      .First();
}

}  // namespace

// --- stack

void GuideStepStackItem::Initialize() {
  const auto stack = GuideController::Instance()->Resolve<ItemStackController>();
  if (!stack) return;
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  // Nothing is shown before the first view closes.
  Streams::CombineLatest([](const std::shared_ptr<MergeItemLocal>& top, ScreenState, const UIViewPop&) { return top; },
                         Observable<std::shared_ptr<MergeItemLocal>>(stack->StackItem()),
                         Observable<ScreenState>(ScreenController::Instance()->ScreenState()),
                         MessageBroker::Receive<UIViewPop>())
      .TakeUntil(life)
      .Subscribe(this, [this](const std::shared_ptr<MergeItemLocal>& top) {
        if (GuideSteps::IsBoardFree() && top && top->ItemType == _itemType) Run();
      });
  MessageBroker::Receive<ItemStackPop>().TakeUntil(life).Subscribe(this, [this](const ItemStackPop& pop) {
    if (pop.ItemType == _itemType) Finish();
  });
}

void GuideStepStackItem::Run() {
  GuideHandClick::Spawn(GuideTarget::Find(GuideTarget::Stack));
  GuideSteps::ShowDialog("TUTORIAL_Slot_tap", true);
}

void GuideStepStackItem::Finish() {
  *_identity.Property = true;
  GuideHandClick::Despawn();
}

// --- book

void GuideStepShowClickBook::Initialize() {
  FirstOnScreen(_possible, ScreenState::Lobby)
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](bool) { Finish().Forget(); });
}

Task<> GuideStepShowClickBook::Finish() {
  // The HUD's buttons fade in: the hand waits until the book's is whole.
  Ref<Transform> button;
  co_await Wait::Until([&button] {
    button = GuideTarget::Find(GuideTarget::Book);
    if (!button || !button->GetObject().IsActiveInHierarchy()) return false;
    const auto image = button->GetObject().GetComponentInChildren<Image>();
    return !image || image->Alpha() >= 1;
  });
  GuideHandClick::Spawn(button, {}, 0, 0, 180, false, -0.1f, 0.1f, true);
  *_identity.Property = true;
}

// --- backpack

void GuideStepShowClickInventory::Initialize() {
  FirstOnScreen(_possible, ScreenState::MissionGame)
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](bool) { FinishOnMainBoard().Forget(); });
}

Task<> GuideStepShowClickInventory::FinishOnMainBoard() {
  // Only the main board has the backpack. The lesson counts as given only once it can be given there, so a player
  // who leaves from an event's board meets it later, pointing from an item of the board that is shown.
  if (MergeBoardController::OpenBoard() != MergeBoardIdent::Main) {
    co_await Wait::Until([] { return MergeBoardController::OpenBoard() == MergeBoardIdent::Main; });
  }
  if (!_identity.Property->Value()) Finish();
}

void GuideStepShowClickInventory::Finish() {
  *_identity.Property = true;
  AnalyticsController::LogEvent_COMPLETE_GUIDE();
  const auto board = MergeBoardController::Instance() ? MergeBoardController::Instance()->Content() : nullptr;
  if (!board) return;
  const auto free = FreeItems();
  if (free.empty()) return;
  // Which item the hand starts from is only a look, so it leaves the game's chance alone.
  Greet(free[Jitter::Index(static_cast<int>(free.size()))]).Forget();
}

std::vector<Ref<ItemContent>> GuideStepShowClickInventory::FreeItems() {
  std::vector<Ref<ItemContent>> free;
  const auto board = MergeBoardController::Instance() ? MergeBoardController::Instance()->Content() : nullptr;
  if (!board) return free;
  for (const auto& item : board->ItemContentManager.ItemContents()) {
    const auto& r = item->ItemLocal();
    if (!r->Lock && r->Visibility == ItemVisibility::Visible && !r->IsDisable && item->Coord()) free.push_back(item);
  }
  return free;
}

Task<> GuideStepShowClickInventory::Greet(Ref<ItemContent> chosen) {
  // The garden's first visit speaks its own lesson: one lesson speaks at a time, so the greeting waits for a board
  // free of lessons, popups and other lines. An event's board has no backpack, so it waits for one that shows it.
  co_await Wait::Until([] {
    const auto backpack = GuideTarget::Find(GuideTarget::Inventory);
    return !CookingStatus::IsTutorialActive() && GuideSteps::IsBoardFree() && !GuideDialog::IsShown().Value() &&
           backpack && backpack->GetObject().IsActiveInHierarchy();
  });
  if (!chosen || !chosen->Coord()) {
    const auto free = FreeItems();
    if (free.empty()) co_return;
    chosen = free.front();
  }
  GuideHandMerge::Spawn(GuideSteps::ItemView(chosen), GuideTarget::Find(GuideTarget::Inventory));
  const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, false);
  if (!dialog) co_return;
  dialog->Show({"TUTORIAL_Inventory", "TUTORIAL_Inventory2"});
  const auto closed = Streams::EveryValueChanged([dialog] {
                        return dialog && dialog->GetObject().IsActiveInHierarchy();
                      }).Where([](bool shown) { return !shown; });
  dialog->ObservableClickOK().TakeUntil(closed).Subscribe(this, [] { GuideHandMerge::Despawn(); });
}

// --- shop

void GuideStepShopSale::Initialize() {
  FirstOnScreen(_possible, ScreenState::MissionGame)
      .TakeUntil(GuideSteps::FirstTrue(_identity.Property))
      .Subscribe(this, [this](bool) { Greet().Forget(); });
}

Task<> GuideStepShopSale::Greet() {
  // Sales open with the garden's task, whose lesson then speaks on the garden; its mask would also keep the box's OK
  // out of reach. So the greeting waits for a board free of lessons, popups and other lines. Until it shows the flag
  // stays unset, so a lobby left before then greets at the next start.
  co_await Wait::Until([] {
    return !CookingStatus::IsTutorialActive() && GuideSteps::IsBoardFree() && !GuideDialog::IsShown().Value();
  });
  if (!_identity.Property->Value()) Finish();
}

void GuideStepShopSale::Finish() {
  *_identity.Property = true;
  GuideSteps::ShowDialog(std::vector<std::string>{"TUTORIAL_UnlockShopSale", "TUTORIAL_UnlockShopSale2"});
}

void GuideStepShopPurchase::Initialize() {
  using MessageBroker::Receive;
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  _possible.Where([](bool open) { return open; }).First().TakeUntil(life).Subscribe(this, [this](bool) {
    _shopAvailable = true;
  });
  Streams::AnyOf(ScreenController::Instance()->ScreenState(), _possible, Receive<UIViewPop>())
      .DelayFrames(1)
      .TakeUntil(life)
      .Subscribe(this, [this] {
        if (_shopAvailable && GuideSteps::IsBoardFree() && MergeBoardController::OpenBoard() == MergeBoardIdent::Main &&
            _process < 3) {
          Run();
        }
      });
  Streams::CombineLatest(
      [](bool shop, bool open) { return shop && open; },
      Receive<UIViewPush>()
          .Select([](const UIViewPush& push) { return push.UIView && push.UIView->ViewName() == ShopView; })
          .DelayFrames(1),
      _possible)
      .TakeUntil(life)
      .Subscribe(this, [this](bool ready) {
        if (ready && MergeBoardController::OpenBoard() == MergeBoardIdent::Main) OpenShop();
      });
  // A purchase made in the shop that the step opened is the guided one; it must be told before the shop closes.
  Receive<PurchasedMsg>()
      .First([this](const PurchasedMsg&) { return _process == 2 && UIViewController::CheckView(ShopView); })
      .TakeUntil(life)
      .Subscribe(this, [this](const PurchasedMsg&) { OnPurchased(); });
  Receive<UIViewPop>()
      .First([this](const UIViewPop& pop) {
        return pop.UIView && pop.UIView->ViewName() == ShopView && _purchased && _process > 2;
      })
      .DelayFrames(1)
      .Subscribe(this, [this](const UIViewPop&) { Slot(); });
  Receive<ItemStackPop>()
      .First([this](const ItemStackPop&) { return _process > 3; })
      .Subscribe(this, [this](const ItemStackPop&) { Finish(); });
}

void GuideStepShopPurchase::Run() {
  GuideHandClick::Spawn(GuideTarget::Find(GuideTarget::Shop), {}, 0, 0, 135, false, 0, 0.1f, true);
  GuideSteps::ShowDialog(
      std::vector<std::string>{"TUTORIAL_UnlockShopSale", "TUTORIAL_UnlockShopSale2", "TUTORIAL_ShopPurchase"});
  _process = 1;
}

void GuideStepShopPurchase::OpenShop() {
  UIViewController::GetView<UIView>(ShopView, true);
  _process = 2;
}

void GuideStepShopPurchase::OnPurchased() {
  *_identity.Property = true;
  _purchased = true;
  // Then the way out of the shop, whose close button sits in its panel's corner as on every lobby popup.
  if (const Ref<UIView> shop = UIViewController::CheckView<UIView>(ShopView)) {
    if (const Ref<Transform> close = shop->GetTransform().Find("Panel/Close")) {
      GuideHandClick::Spawn(close, {}, -45, -46, -90, true);
    }
  }
  GuideSteps::HideDialog();
  _process = 3;
}

void GuideStepShopPurchase::Slot() {
  GuideHandClick::Spawn(GuideTarget::Find(GuideTarget::Stack));
  GuideSteps::ShowDialog("TUTORIAL_ShopPurchase4", true);
  _process = 4;
}

void GuideStepShopPurchase::Finish() {
  GuideHandClick::Despawn();
  GuideSteps::HideDialog();
}
