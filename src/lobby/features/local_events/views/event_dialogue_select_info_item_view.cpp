/*
 * Fills one answer slot with a story row's words and portrait, passes taps on it to a callback,
 * and plays the look of being chosen or passed over. SetData comes first: it stores the row and
 * callback that a tap later uses, and undoes what an earlier fold left on the size and the listed
 * objects. The two FX tasks only change the look and leave the stored row in place.
 */
#include "lobby/features/local_events/views/event_dialogue_select_info_item_view.h"

#include "base/console.h"
#include "base/enum.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/local_events/views/image_profile_event_view.h"
#include "lobby/story/characters/expressions.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

namespace {

constexpr float FoldSeconds = 0.25f;
const Color Unselected = Color::TryParseHex("#A6A6A6").value_or(Color::Gray());
const Color Selected = Color::TryParseHex("#FFFFFF").value_or(Color::White());

}  // namespace

void EventDialogueSelectInfoItemView::Describe(Fields& f) {
  f("Text", _textDialogue);
  f("Select", _btnSelect).Required();
  f("Profile", _imgProfile);
  f("SelectImage", _selectImage);
  f("UnselectedHide", _goUnselectedHideList);
}

void EventDialogueSelectInfoItemView::Inject(Container& container) {
  Component::Inject(container);
  // The click sounds even when OnButtonClicked then finds no row or callback to use.
  _btnSelect->OnClick.Add(this, [this] {
    LobbyClicks::PlaySound();
    OnButtonClicked();
  });
}

// A null option still replaces the stored row, so later taps choose nothing, but the slot keeps
// its former words and look.
void EventDialogueSelectInfoItemView::SetData(const Row* option, std::function<void(const Row*)> chosen) {
  _data = option;
  _chosen = std::move(chosen);
  if (!option) return;
  if (_textDialogue)
    AppUtils::TermFormat(_textDialogue,
                         option->SelectingDescKey.empty() ? option->DescriptionKey : option->SelectingDescKey);
  if (_selectImage) _selectImage->SetColor(Selected);
  // A slot folded by the last choice comes back whole.
  Transform& rect = GetTransform();
  // A fold still running would go on shrinking the slot after its height is set back to 150.
  Tween::KillOn(&rect);
  rect.SetSizeDelta({rect.SizeDelta().x, Height});
  for (const auto& go : _goUnselectedHideList) {
    Tween::KillOn(&go->GetTransform());
    go->GetTransform().SetLocalScale(1);
    go->SetActive(true);
  }
  SetProfile(*option);
}

void EventDialogueSelectInfoItemView::SetProfile(const Row& option) {
  if (!_imgProfile) return;
  // Each part falls back by itself: with SelectingExpression set and SelectingActor empty, the
  // row's Actor appears with the selecting expression. An unknown expression is logged and shown
  // as IDLE.
  const std::string& name = option.SelectingExpression.empty() ? option.Expression : option.SelectingExpression;
  const auto expression = ParseEnum<DialogueExpressionType>(name);
  if (!expression) Console::Error(option.Key + " option expression entered incorrectly : " + name);
  _imgProfile->SetView(option.SelectingActor.empty() ? option.Actor : option.SelectingActor,
                       option.SelectingActorNameKey.empty() ? option.ActorNameKey : option.SelectingActorNameKey,
                       static_cast<int>(expression.value_or(DialogueExpressionType::IDLE)));
}

Task<> EventDialogueSelectInfoItemView::StartSelectFX() {
  if (_selectImage) _selectImage->SetColor(Selected);
  co_return;
}

Task<> EventDialogueSelectInfoItemView::StartUnselectFX() {
  if (_selectImage) _selectImage->SetColor(Unselected);
  for (const auto& go : _goUnselectedHideList) {
    Tween::KillOn(&go->GetTransform());
    Tween::ScaleY(&go->GetTransform(), 0, FoldSeconds);
  }
  Transform& rect = GetTransform();
  Tween::KillOn(&rect);
  // Only the height is awaited; the scaling started above runs alongside it for the same 0.25
  // seconds.
  co_await Tween::SizeDelta(&rect, {rect.SizeDelta().x, 0}, FoldSeconds).ToTask();
  GetObject().SetActive(false);
}

void EventDialogueSelectInfoItemView::OnButtonClicked() {
  if (_data && _chosen) _chosen(_data);
}
REGISTER_COMPONENT(EventDialogueSelectInfoItemView);
