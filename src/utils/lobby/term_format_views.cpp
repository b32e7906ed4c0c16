/*
 * Puts translated terms on text objects and keeps the localizer beside each text in step with
 * them. Show and TypeOut translate before they touch the localizer and write to the text after it,
 * so the filled text is what stays. Refill goes the other way and takes its key from the
 * localizer.
 */
#include <vector>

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

std::vector<std::string> TextsOf(TermArguments arguments) {
  std::vector<std::string> texts;
  for (const FormatArgument& argument : arguments) texts.push_back(argument.Text());
  return texts;
}

void SetTerm(const Ref<Text>& text, std::string_view key, TermArguments arguments = {}) {
  // Read first: the arguments may refer to what the text shows now.
  std::vector<std::string> texts = TextsOf(arguments);
  const Ref<LocalizedText> localizer = LocalizerOf(text);
  localizer->SetTerms(std::string(key), "Font_Normal");
  localizer->RememberArguments(std::move(texts));
}

}  // namespace

void Terms::Show(const Ref<Text>& text, std::string_view key, TermArguments arguments) {
  // A missing term leaves the localizer as it was and shows a fixed message, not the key.
  if (!CheckTermKey(key)) return text->SetText("<color=red>Localization Not Found</color>");
  // Made first: the arguments may refer to what the text shows now.
  const std::string shown = Translate(key, {}, arguments);
  SetTerm(text, key, arguments);
  text->SetText(shown);
}

void Terms::Refill(const Ref<Text>& text, TermArguments arguments) {
  // The text must not be null here, and its term must have been set beforehand.
  const Ref<LocalizedText> localizer = LocalizerOf(text);
  localizer->RememberArguments(TextsOf(arguments));
  text->SetText(Translate(localizer->Term(), {}, arguments));
}

void Terms::TypeOut(const Ref<Text>& text, std::string_view key, TermArguments arguments) {
  if (!text) return;
  const std::string shown = Translate(key, {}, arguments);
  if (!CheckTermKey(key)) return text->SetText(shown);
  // Ends a typing still under way, which would otherwise go on writing over the new text.
  Tween::KillOn(text);
  SetTerm(text, key, arguments);
  text->SetText("");
  // Counts code points, not bytes, so a letter of several bytes takes no longer than another: 20
  // letters take 20 * 0.035 = 0.7 seconds.
  Tween::Type(text, shown, SecondsPerCharacter * static_cast<float>(Strings::CountCodePoints(shown)));
}

void TermSetFont(const Ref<Text>& text, std::string_view textData) {
  if (!text) return;
  SetTerm(text, "");
  text->SetText(textData);
}

}  // namespace AppUtils
