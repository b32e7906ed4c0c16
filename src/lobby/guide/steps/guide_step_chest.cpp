/*
 * Drives two chest lessons from the chest controller's `OpeningChest` value. In the first,
 * debounced board and view events lead to a hand on an unopened chest, and selecting a guided
 * chest moves the hand to the open button; both hints show the same dialog line. The first chest
 * to start opening sets the step's flag, which ends the hint subscriptions, and a coroutine then
 * waits to point at the speed-up button. The second lesson shows nothing and sets its flag only
 * for a chest of one category.
 */
#include "lobby/guide/steps/guide_step_chest.h"

#include "base/message_broker.h"
#include "base/task.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_target.h"
#include "views/ui_view_controller.h"

namespace {

constexpr const char* DialogTerm = "TUTORIAL_Chest_open";

// Compares the chain, not the exact item, so each type in either category qualifies.
bool IsGuidedChest(ItemType type) {
  const ItemCategory chain = DataItem::GetCategory(type);
  return chain == ItemCategory::zongsede_xiongbu || chain == ItemCategory::lansede_xiongbu;
}

Ref<ItemChestController> Chests() { return GuideController::Instance()->Resolve<ItemChestController>(); }
Ref<ItemSelectController> Selection() { return GuideController::Instance()->Resolve<ItemSelectController>(); }

/// Turned down and right, sliding a tenth of the screen below the button.
void PointBelow(const Ref<Transform>& button) { GuideHandClick::Spawn(button, {}, 0, 0, -45, false, 0, -0.1f, true); }

}  // namespace

bool GuideStepOpenChest::PossibleItem(ItemType type) { return IsGuidedChest(type); }

// Stricter than the overload by type: a null item, an item without an `ItemChest`, or a chest that
// has left the `NotOpen` state gives false.
bool GuideStepOpenChest::PossibleItem(const Ref<ItemContent>& item) {
  if (!item || !IsGuidedChest(item->ItemType())) return false;
  const auto chest = item->TryResolve<ItemChest>();
  return chest && chest->ChestState().Value() == ChestState::NotOpen;
}

void GuideStepOpenChest::Initialize() {
  const auto chests = Chests();
  const auto selection = Selection();
  if (!chests || !selection) return;
  const Observable<bool> life = GuideSteps::FirstTrue(_identity.Property);
  // Takes the hand away as soon as the selection no longer fits the open hint, without waiting for
  // the debounce below.
  selection->Select().TakeUntil(life).Subscribe(this, [this](const Ref<ItemContent>& selected) {
    if (!Possible(selected)) GuideHandClick::Despawn();
  });

  using MessageBroker::Receive;
  const auto toBoard = ScreenController::Instance()->ScreenState().Where(
      [](ScreenState screen) { return screen == ScreenState::MissionGame; });
  // A burst of events restarts the one-second wait, so the board is examined once after it settles
  // rather than at each event.
  Streams::AnyOf(toBoard, Receive<ItemSpawn>(), selection->Select(), Receive<ItemMoveRestore>(), Receive<ItemMove>(),
                 Receive<UIViewPush>(), Receive<UIViewPop>())
      .Debounce(1)
      .TakeUntil(life)
      .Subscribe(this, [this] {
        if (PossibleSelectChest()) RunSelectChest();
      });

  // Not bound to `life`: chests that open later still arrive here, and the `Finished()` check in
  // `FinishTutorialAsync` turns them away.
  chests->OpeningChest().Subscribe(this, [this](const Ref<ItemChest>& chest) {
    if (chest) FinishTutorialAsync().Forget();
  });

  // Select and move events falling in one frame give a single run. The filter reads the current
  // selection, so moving the selected chest also refreshes the hint.
  Streams::AnyOf(selection->Select(), Receive<ItemMove>())
      .Where([this, selection](const auto&) { return Possible(selection->Select().Value()); })
      .BatchFrame()
      .TakeUntil(life)
      .Subscribe(this, [this] { RunOpenChest(); });
}

bool GuideStepOpenChest::Possible(const Ref<ItemContent>& selected) const {
  return !Finished() && GuideSteps::IsViewStackEmpty() && selected && !Chests()->OpeningChest().Value() &&
         IsGuidedChest(selected->ItemType());
}

bool GuideStepOpenChest::PossibleSelectChest() const {
  if (Finished() || Chests()->OpeningChest().Value()) return false;
  const auto board = MergeBoardController::Instance() ? MergeBoardController::Instance()->Content() : nullptr;
  if (!board) return false;
  const auto& items = board->ItemContentManager.ItemContents();
  if (std::none_of(items.begin(), items.end(), [](const Ref<ItemContent>& item) { return PossibleItem(item); })) {
    return false;
  }
  // With a guided chest already selected, the open-button hint takes over. A selected brown chest
  // gives false here; another item, or no selection, gives true.
  const auto selected = Selection()->Select().Value();
  return !selected || !IsGuidedChest(selected->ItemType());
}

// Call only after `PossibleSelectChest` returned true, since the board is used unchecked. Only the
// first matching chest is pointed at, and the line shows even when that chest has no view.
void GuideStepOpenChest::RunSelectChest() {
  const auto board = MergeBoardController::Instance()->Content();
  for (const auto& item : board->ItemContentManager.ItemContents()) {
    if (!PossibleItem(item)) continue;
    if (const auto view = GuideSteps::ItemView(item)) GuideHandClick::Spawn(view);
    break;
  }
  GuideSteps::ShowDialog(DialogTerm, true);
}

void GuideStepOpenChest::RunOpenChest() {
  PointBelow(GuideTarget::Find(GuideTarget::OpenChest));
  GuideSteps::ShowDialog(DialogTerm, true);
}

// The flag is set before the first suspension, so a second chest starting meanwhile returns at
// once instead of beginning another wait.
Task<> GuideStepOpenChest::FinishTutorialAsync() {
  if (Finished()) co_return;
  *_identity.Property = true;
  GuideSteps::HideDialog();
  // The hand on the chest or its Open button has done its work. The lesson's chest is hurried along for nothing, so
  // the hand shows the way once that button has come; a chest that opened meanwhile ends the wait, since a later
  // chest's speed-up costs gems.
  GuideHandClick::Despawn();
  Ref<Transform> speedUp;
  co_await Wait::Until([&speedUp] {
    speedUp = GuideTarget::Find(GuideTarget::SpeedChest);
    return (speedUp && speedUp->GetObject().IsActiveInHierarchy()) || !Chests() || !Chests()->OpeningChest().Value();
  });
  // The wait also ends when the chest is done or the controller is gone, so both the button and
  // the opening chest are checked again before pointing.
  if (speedUp && speedUp->GetObject().IsActiveInHierarchy() && Chests() && Chests()->OpeningChest().Value()) {
    PointBelow(speedUp);
  }
}

void GuideStepOpenBrownChest::Initialize() {
  const auto chests = Chests();
  if (!chests) return;
  chests->OpeningChest().Subscribe(this, [this](const Ref<ItemChest>& chest) {
    if (chest && DataItem::GetCategory(chest->Item().ItemType()) == ItemCategory::zongsede_xiongbu) FinishTutorial();
  });
}
