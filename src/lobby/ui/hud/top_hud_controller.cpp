/*
 * Turns a stack of keyed masks into the counters seen on screen. Push and Pop choose a mask, and
 * SetView at once switches the places that the row lays out. One frame later Draw sets each
 * visible element over its place. A new SetView drops a Draw still pending, so only the last of
 * several quick changes is drawn, and `_currentUIType` trails the request until then.
 */
#include "lobby/ui/hud/top_hud_controller.h"

#include "base/scheduler.h"
#include "base/singleton.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/top_hud_view.h"

REGISTER_COMPONENT(TopHudController);

namespace {

/// The row's counters from left to right as the masks name them; the scene's tables may list them in any order.
constexpr TopUIType Flags[] = {TopUIType::Level, TopUIType::Energy, TopUIType::Coin,     TopUIType::Jewel,
                               TopUIType::Lives, TopUIType::Gits,   TopUIType::Currency, TopUIType::Star};

}  // namespace

Ref<TopHudController> TopHudController::Instance() { return Global<Ref<TopHudController>>(); }

void TopHudController::Describe(Fields& f) {
  f("Elements", _topUIView);
  f("Places", _topUIPos);
  f("Row", _topRectTransform).Required();
  f("Root", _root).Required();
}

void TopHudController::Inject(Container&) { Global<Ref<TopHudController>>() = this; }

void TopHudController::Push(std::string_view key, TopUIType mask) {
  // A key already held takes the new mask in its old place, so later pops draw what its view wants now.
  _uiStack.Set(std::string(key), mask);
  // Draws this mask even if the key lies lower in the stack; the next Pop goes by the stack's
  // order again.
  SetView(mask, true);
}

void TopHudController::Pop(std::string_view key) {
  const bool wasHeld = _uiStack.Remove(key);
  // Runs even if the key was not held, so a Pop after ForcePop has emptied the stack still brings
  // the full row back.
  if (_uiStack.empty()) return SetView(TopUIType::All, true);
  if (!wasHeld) return;
  const bool isInGarden = MergeBoardController::OpenBoard() == MergeBoardIdent::FlowerGarden;
  // While the garden's board is open, its own set stands in for the mask of the newest key left.
  SetView(isInGarden ? FlowerType : std::prev(_uiStack.end())->second, false);
}

void TopHudController::SetView(TopUIType mask, bool delayed) {
  // Removed before the mask is used, so the counter gets neither a gap in the row nor an element.
  if (!CookingStatus::IsFactoryUnlocked()) mask = Without(mask, TopUIType::Gits);
  _frameObserve.Dispose();
  for (const TopUIType flag : Flags) {
    if (const Ref<TopHudView> place = _topUIPos.GetOr(flag)) place->OnOff(HasFlag(mask, flag));
  }
  _frameObserve = Scheduler::AfterFrames(1, {this, [this, mask, delayed] { Draw(mask, delayed); }});
}

void TopHudController::Draw(TopUIType mask, bool delayed) {
  // The places were switched a frame ago; their positions are read below, so the layout has to be
  // settled first.
  Layout::Flush();
  for (const TopUIType flag : Flags) {
    const Ref<TopHudView> element = _topUIView.GetOr(flag);
    if (!element) continue;
    const bool isOn = HasFlag(mask, flag);
    element->ShowY(isOn, mask != TopUIType::Empty, delayed && isOn);
    const Ref<TopHudView> place = _topUIPos.GetOr(flag);
    // An element going off is not moved, since its place has left the row; it disappears from
    // where it last stood.
    if (isOn && place) element->GetTransform().SetPosition(place->GetTransform().Position());
  }
  _currentUIType = mask;
}

// Measured from the row's present position, so the result changes when OnSetBoardStateChange moves
// the row.
float TopHudController::HidePosY() const { return _topRectTransform->Position().y + 150; }

void TopHudController::SetJewelPos(std::string_view key) {
  if (const auto jewel = _topUIView.GetOr(TopUIType::Jewel)) {
    // Moves the element but not its place, so the next Draw that shows the jewel sets it back over
    // the place, if it has one.
    jewel->GetTransform().SetAnchoredPosition({key == "FlowerGarden" ? -612.f : -464.f, -56});
  }
}

void TopHudController::OnSetBoardStateChange() {
  const bool isMain = MergeBoardController::OpenBoard() == MergeBoardIdent::Main;
  _topRectTransform->SetAnchoredPosition({_topRectTransform->AnchoredPosition().x, isMain ? -56.f : -81.f});
}

void TopHudController::EnableHubRootForTutorialStory(bool enable) { _root->SetActive(enable); }
