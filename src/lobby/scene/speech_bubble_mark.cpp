/*
 * Types a text or shows it at once, waits, and then gives the bubble back to the pool, or just
 * hides it when there is no pool. Both ways in raise the shared counter, and a typing callback or
 * wait that finds it changed stops without calling onComplete.
 */
#include "lobby/scene/speech_bubble_mark.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/dialogue_controller.h"

REGISTER_COMPONENT(SpeechBubbleMark);

void SpeechBubbleMark::Describe(Fields& f) { f("Text_Speech", Text_Speech).Required(); }

void SpeechBubbleMark::SetText(const std::string& text, float leftTime, Action<> onComplete) {
  const int shown = ++_shown;
  const auto dialogues = DialogueController::Instance();
  _textWriter.StartWriter(Text_Speech, text, dialogues ? dialogues->TextSpeed : 0,
                          Action<>(this, [this, shown, leftTime, onComplete] {
                            if (shown == _shown) HandBackLater(leftTime, onComplete).Forget();
                          }));
}

void SpeechBubbleMark::SetText_Force(const std::string& text, float leftTime, Action<> onComplete) {
  // Raised before Skip, so that an earlier text's completion, should it still run, is already out
  // of date.
  ++_shown;
  _textWriter.Skip();
  Text_Speech->SetText(text);
  Text_Speech->SetMaxVisibleCharacters(-1);
  HandBackLater(leftTime, std::move(onComplete)).Forget();
}

Task<> SpeechBubbleMark::HandBackLater(float seconds, Action<> onComplete) {
  const int shown = _shown;
  co_await Wait::Seconds(seconds);
  if (shown != _shown) co_return;
  if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance()) {
    pools->Despawn(Ref<Transform>(&GetTransform()));
  } else {
    GetObject().SetActive(false);
  }
  // Called once the bubble is back, so the callback may spawn it again.
  if (onComplete) onComplete();
}
