/*
 * Runs the merge and product lessons, which share one pattern. `StartWatching` decides when a step
 * begins; the base `Register` then subscribes to the event that finishes the step and to debounced
 * hint triggers that call `Possible` and then `Run`. The bases handle the hands and the dialog,
 * while the final classes override `Run` and `Finish` to add their line, flag and reports. Setting
 * the flag gives `life` its value, which stops both subscriptions.
 */
#include "lobby/guide/steps/guide_step_merge.h"

#include "base/message_broker.h"
#include "events/board_events.h"
#include "lobby/board/items/item_content.h"
#include "lobby/guide/guide_controller.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/guide/guide_hand_merge.h"

namespace {

/// A hint looks again a second after the board settles.
constexpr double HintDebounce = 1;

/// The merge and product steps' start: they watch from now, or once the step they follow is done, and their
/// take-until flag finishes them.
template <class Register, class Finish>
void StartWatching(GuideStepObject& step, const GuideFlag& property, const GuideStepLinks& links, Register watch,
                   Finish finish) {
  // `life` also bounds the wait for the preceding step, so a step whose flag is set meanwhile
  // never starts watching.
  const Observable<bool> life = GuideSteps::FirstTrue(property);
  if (links.PreSolving) {
    GuideSteps::FirstTrue(links.PreSolving->PreSolving).TakeUntil(life).Subscribe(&step, [watch, life](bool) {
      watch(life);
    });
  } else {
    watch(life);
  }
  // Watched from the start, even while the preceding step is unfinished, so this flag can finish a
  // step that has shown no hint yet.
  if (links.TakeUntil) GuideSteps::FirstTrue(links.TakeUntil->TakeUntil).Subscribe(&step, [finish](bool) { finish(); });
}

}  // namespace

// --- merge

bool GuideStepMergeBase::Possible() const {
  // Asks for the pair now, because items may have moved or merged since the trigger that led here.
  return GuideSteps::IsBoardFree() && GuideController::Instance() &&
         GuideController::Instance()->GetMergeItems(MergeItem()).has_value();
}

void GuideStepMergeBase::Register(const Observable<bool>& observableLife) {
  MessageBroker::Receive<Msg::ItemMerge>()
      .TakeUntil(observableLife)
      .Subscribe(this, [this](const Msg::ItemMerge& merge) {
        // Both sides must be of the step's type. `Finish` is virtual, so the derived class sets
        // its flag from here.
        if (merge.From == MergeItem() && merge.To == MergeItem()) Finish();
      });
  GuideSteps::HintTriggers().Debounce(HintDebounce).TakeUntil(observableLife).Subscribe(this, [this] {
    if (Possible()) Run();
  });
}

void GuideStepMergeBase::Run() {
  const auto pair = GuideController::Instance()->GetMergeItems(MergeItem());
  if (!pair) return;
  GuideHandMerge::Spawn(GuideSteps::ItemView(pair->first), GuideSteps::ItemView(pair->second));
}

void GuideStepMergeBase::Finish() {
  GuideHandMerge::Despawn();
  GuideSteps::HideDialog();
}

GuideStepMerge::GuideStepMerge(GuideStepIdentity identity, ItemType mergeItem, std::string msgDialog,
                               GuideStepLinks links)
    : _identity(std::move(identity)), _mergeItem(mergeItem), _msgDialog(std::move(msgDialog)), _links(links) {}

void GuideStepMerge::Initialize() {
  StartWatching(
      *this, _identity.Property, _links, [this](const Observable<bool>& life) { Register(life); },
      [this] { Finish(); });
}

// The line returns with each hint, unlike the product step, which says its line once.
void GuideStepMerge::Run() {
  GuideStepMergeBase::Run();
  if (!_msgDialog.empty()) GuideSteps::ShowDialog(_msgDialog, true);
}

void GuideStepMerge::Finish() {
  GuideStepMergeBase::Finish();
  *_identity.Property = true;
  if (_links.AppEventV2) _links.AppEventV2->ReportProgress();
}

// --- product

const std::vector<ItemType> GuideStepProduct::GardenToolbox{
    ItemType::huayuan_gongjuxiang_04, ItemType::huayuan_gongjuxiang_05, ItemType::huayuan_gongjuxiang_06,
    ItemType::huayuan_gongjuxiang_07};

bool GuideStepProductBase::Possible() const {
  const auto guide = GuideController::Instance();
  if (!guide || !GuideSteps::IsBoardFree()) return false;
  const int made = guide->Local().CreateFixedProductCnt.Value();
  // The range is half-open: with a count pair of 2 and 5, hints show at 2, 3 and 4 products made,
  // and reaching 5 finishes the step.
  return ProductCntFrom() <= made && made < ProductCntEnd() && PossibleItem();
}

Ref<ItemContent> GuideStepProductBase::PossibleItem() const {
  const auto guide = GuideController::Instance();
  if (!guide) return nullptr;
  // The order of the target list decides, not the place on the board: a later type is looked for
  // only when no earlier one yields an item.
  for (const ItemType type : TargetItems()) {
    if (const auto item = guide->GetItem(type)) return item;
  }
  return nullptr;
}

void GuideStepProductBase::Register(const Observable<bool>& observableLife) {
  GuideController::Instance()
      ->Local()
      .CreateFixedProductCnt.TakeUntil(observableLife)
      .Subscribe(this, [this](int made) {
        // At or past its end: taps made before the step began watching count too.
        if (made >= ProductCntEnd()) Finish();
      });
  GuideSteps::HintTriggers().Debounce(HintDebounce).TakeUntil(observableLife).Subscribe(this, [this] {
    if (Possible()) Run();
  });
}

// Looks the item up afresh instead of taking it from `Possible`, so a caller should have checked
// `Possible` first.
void GuideStepProductBase::Run() { GuideHandClick::Spawn(GuideSteps::ItemView(PossibleItem())); }

void GuideStepProductBase::Finish() {
  GuideHandClick::Despawn();
  GuideSteps::HideDialog();
}

GuideStepProduct::GuideStepProduct(GuideStepIdentity identity, std::vector<ItemType> targetItems,
                                   std::pair<int, int> cnt, std::string msgDialog, GuideStepLinks links)
    : _identity(std::move(identity)),
      _targetItems(std::move(targetItems)),
      _cnt(cnt),
      _msgDialog(std::move(msgDialog)),
      _links(links) {}

void GuideStepProduct::Initialize() {
  StartWatching(
      *this, _identity.Property, _links, [this](const Observable<bool>& life) { Register(life); },
      [this] { Finish(); });
}

void GuideStepProduct::Run() {
  GuideStepProductBase::Run();
  // Hints repeat whenever the board settles, so the hand comes back each time but the line does
  // not. The mark lives in this object only, so a newly made step speaks again.
  if (!_msgDialog.empty() && !_dialogShown) {
    GuideSteps::ShowDialog(_msgDialog, true);
    _dialogShown = true;
  }
  if (_links.AppEventOnStart) _links.AppEventOnStart->ReportProgress();
}

// The base clears the hand and dialog first; the flag then ends the watching, and the progress
// report goes last.
void GuideStepProduct::Finish() {
  GuideStepProductBase::Finish();
  *_identity.Property = true;
  if (_links.AppEventV2) _links.AppEventV2->ReportProgress();
}
