/*
 * Looks a term up and writes the result into the Text of the same object, with a second term
 * naming the font. The setters and the Changed signal lead to Apply, which passes the translation
 * through the remembered arguments and then the rewrite. The stored revision tells OnEnable
 * whether a change was missed while disabled.
 */
#include "engine/localization/localized_text.h"

#include "base/console.h"
#include "base/format.h"
#include "engine/content/shorthand.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(LocalizedText);

namespace {

const ObjectShorthand TermShorthand{"term", {"LocalizedText.Term"}, ObjectShorthand::WhenAbsent::AddFirst, "Text"};

}  // namespace

void LocalizedText::Describe(Fields& f) {
  f("Term", _term);
  f("FontTerm", _fontTerm);
}

void LocalizedText::SetTerm(std::string term) {
  _term.Key = std::move(term);
  // Cleared before Apply, or the old arguments would fill the new term's placeholders.
  _arguments.clear();
  Apply();
}

void LocalizedText::SetTerms(std::string term, std::string fontTerm) {
  // Set first, so that the one Apply inside SetTerm handles both terms.
  _fontTerm.Key = std::move(fontTerm);
  SetTerm(std::move(term));
}

void LocalizedText::SetRewrite(Delegate<std::string(const std::string&)> rewrite) {
  _rewrite = std::move(rewrite);
  Apply();
}

// Revisions start at 1 and the applied one at 0, so the first enabling applies.
void LocalizedText::OnEnable() {
  Localization::Changed().Add(this, &LocalizedText::Apply);
  // Code may have filled the text's placeholders since; only another language is a reason to undo that.
  if (_appliedRevision != Localization::Revision()) Apply();
}

void LocalizedText::OnDisable() { Localization::Changed().Remove(this, &LocalizedText::Apply); }

void LocalizedText::Apply() {
  _appliedRevision = Localization::Revision();
  const Ref<Text> text = GetComponent<Text>();
  if (!text) return;
  if (const auto translation = Localization::Find(_term.Key)) {
    const std::string filled = Filled(*translation);
    text->SetText(_rewrite ? _rewrite(filled) : filled);
  }
  if (const auto name = Localization::Find(_fontTerm.Key)) {
    if (Font* font = Font::Find(*name)) text->SetFont(*font);
  }
}

std::string LocalizedText::Filled(std::string translation) const {
  const std::vector<FormatArgument> arguments(_arguments.begin(), _arguments.end());
  // Without arguments the placeholders stay in the text, for code to fill.
  if (!arguments.empty()) Guarded([&] { translation = FormatList(translation, arguments); });
  return translation;
}
