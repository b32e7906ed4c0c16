// The lobby is the screen that the view stack lies over: it binds the stack and answers what the stack tells it.

#include "boot/lobby_bindings.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/scene/quest_arrow.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"
#include "views/view_stack_hooks.h"

namespace {

const LobbyController<UIViewController> Bound{LobbySlot::UIViewController};

// The map pans and zooms only while no popup is open.
void StackEmptyChanged(bool isEmpty) { InteractableController::Instance()->SetInteractablePanAndZoom(isEmpty); }

void HidingAll() {
  if (const auto dialogue = DialogueController::Instance();
      dialogue && UIViewController::CheckView(ViewDB::FullDialogue)) {
    dialogue->FinishDialogue();
    dialogue->isProgress = false;
  }
}

void Hiding(std::string_view name) {
  if (const auto arrow = QuestArrow::Instance(); arrow && name == ViewDB::QuestInfoItem) arrow->SetQuestArrowHand(true);
}

void PopupShown(std::string_view name, TopUIType mask, bool pushesTop) {
  if (const auto top = TopHudController::Instance(); top && pushesTop) top->Push(name, mask);
  if (const auto bar = LobbyUIController::Instance()) bar->Push(name, LobbyBtnType::Default);
}

void PopupHidden(std::string_view name) {
  if (const auto top = TopHudController::Instance()) top->Pop(name);
  if (const auto bar = LobbyUIController::Instance()) bar->Pop(name);
}

const bool Registered = [] {
  ViewStackHooks& hooks = ViewStackHooks::Registered();
  hooks.StackEmptyChanged = &StackEmptyChanged;
  hooks.HidingAll = &HidingAll;
  hooks.Hiding = &Hiding;
  hooks.PopupShown = &PopupShown;
  hooks.PopupHidden = &PopupHidden;
  hooks.Clicked = &LobbyClicks::PlaySound;
  return true;
}();

}  // namespace
