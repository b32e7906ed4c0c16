#include "base/strings.h"
#include "engine/localization/localized_text.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "utils/lobby/term_format.h"

namespace AppUtils {
namespace {

constexpr float SecondsPerCharacter = 0.035f;

Ref<LocalizedText> LocalizerOf(const Ref<Text>& text) { return text->GetObject().GetOrAddComponent<LocalizedText>(); }

void SetTerm(const Ref<Text>& text, std::string_view key) {
  LocalizerOf(text)->SetTerms(std::string(key), "Font_Normal");
}

}  // namespace

void Terms::Show(const Ref<Text>& text, std::string_view key, TermArguments arguments) {
  if (!CheckTermKey(key)) return text->SetText("<color=red>Localization Not Found</color>");
  // Made first: the arguments may refer to what the text shows now.
  const std::string shown = Translate(key, {}, arguments);
  SetTerm(text, key);
  text->SetText(shown);
}

void Terms::Refill(const Ref<Text>& text, TermArguments arguments) {
  text->SetText(Translate(LocalizerOf(text)->Term(), {}, arguments));
}

void Terms::TypeOut(const Ref<Text>& text, std::string_view key, TermArguments arguments) {
  if (!text) return;
  const std::string shown = Translate(key, {}, arguments);
  if (!CheckTermKey(key)) return text->SetText(shown);
  Tween::KillOn(text);
  SetTerm(text, key);
  text->SetText("");
  Tween::Type(text, shown, SecondsPerCharacter * static_cast<float>(Strings::CountCodePoints(shown)));
}

void TermSetFont(const Ref<Text>& text, std::string_view textData) {
  if (!text) return;
  SetTerm(text, "");
  text->SetText(textData);
}

}  // namespace AppUtils
