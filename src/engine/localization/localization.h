#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/signal.h"

class FieldContext;
struct ContentElement;

/// The game's texts by term and language. Every *.terms.xml file of the content is read on first use.
namespace Localization {

/// The language that every term has, and that stands in for a missing translation.
inline constexpr std::string_view DefaultLanguage = "English";

/// The text in the current language; nothing for an unknown term.
std::optional<std::string> Find(std::string_view term);
/// Only what that language itself has.
std::optional<std::string> Find(std::string_view term, std::string_view language);
bool Has(std::string_view term);

const std::string& Language();
/// Such as "en".
const std::string& LanguageCode();
/// The languages that have texts, the default one first.
std::vector<std::string> Languages();
/// Names match in any case. False, with nothing changed, for a language without texts.
bool SetLanguage(std::string_view language);

/// Adds a `<Terms>` element that arrived later, such as in a bundle. Its texts replace those already there.
void AddSource(const ContentElement& terms);
/// Has every localised text look its term up again.
void Refresh();
/// Raised by `Refresh` and by a change of language.
Signal<>& Changed();
/// Counts the times `Changed` was raised, for those who were not listening.
uint32_t Revision();

}  // namespace Localization

/// A field that names a term. Reading one that has no text is an error; an empty one names nothing.
struct TermKey {
  std::string Key;
};

void ReadField(TermKey& term, std::string_view text, FieldContext& context);
std::string WriteField(const TermKey& term, FieldContext& context);
