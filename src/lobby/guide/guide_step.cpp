/*
 * Shared helpers through which guide steps read the screen state, learn when to look again, find
 * an item's view and drive the text box. They keep no state of their own. A trigger carries no
 * verdict: an opening view fires it too, just when the board stops being free, so a step that
 * hears one still has to test the board for itself.
 */
#include "lobby/guide/guide_step.h"

#include <algorithm>

#include "base/message_broker.h"
#include "engine/scene/transform.h"
#include "events/board_events.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/view/item_facade.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/guide/guide_dialog.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

bool GuideConditionDialogueAfter::Contains(int group) const {
  return std::find(Group.begin(), Group.end(), group) != Group.end();
}

namespace GuideSteps {

bool IsBoardScreen() { return ScreenController::Instance()->ScreenState().Value() == ScreenState::MissionGame; }
bool IsLobbyScreen() { return ScreenController::Instance()->ScreenState().Value() == ScreenState::Lobby; }

bool IsViewStackEmpty() {
  const auto views = UIViewController::Instance();
  // Without a view controller nothing can cover the screen, so the stack counts as empty.
  return !views || views->IsEmpty();
}

bool IsBoardFree() { return IsBoardScreen() && IsViewStackEmpty(); }

Observable<> HintTriggers() {
  using MessageBroker::Receive;
  const auto toBoard = ScreenController::Instance()->ScreenState().Where(
      [](ScreenState screen) { return screen == ScreenState::MissionGame; });
  return Streams::AnyOf(toBoard, Receive<ItemMoveRestore>(), Receive<ItemMove>(), Receive<ItemSpawn>(),
                        Receive<UIViewPush>(), Receive<UIViewPop>());
}

Observable<bool> FirstTrue(const GuideFlag& flag) {
  // The filter stands before First, since a flag that starts false would otherwise spend the
  // single value on that false.
  return flag->Where([](bool finished) { return finished; }).First();
}

Ref<Transform> ItemView(const Ref<ItemContent>& item) {
  if (!item) return nullptr;
  // A facade of another class gives no view, as the cast then yields null.
  const auto facade = dynamic_cast<ItemFacade*>(item->GetItemFacade().Body());
  if (!facade || !item->GetItemFacade()) return nullptr;
  return &facade->GetTransform();
}

void ShowDialog(const std::string& term, bool clear) {
  if (const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, false)) dialog->Show(term, clear);
}

void ShowDialog(const std::vector<std::string>& terms) {
  if (const auto dialog = UIViewController::GetView<GuideDialog>(ViewDB::GuideDialog, false)) dialog->Show(terms);
}

void HideDialog() {
  if (const auto dialog = UIViewController::CheckView<GuideDialog>(ViewDB::GuideDialog)) dialog->Hide();
}

}  // namespace GuideSteps
