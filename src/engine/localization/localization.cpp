/*
 * Collects term texts from the content into one table per language and answers lookups from it.
 * The first call to State builds the shared table from the terms files, and later sources merge
 * into it through the same Add. A lookup tries the current language, then the first one, which is
 * why English must stay at the front. Refresh raises the revision before the signal, so a listener
 * that stores the number stores the new one.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/exception.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"

namespace {

constexpr std::string_view TermsSuffix = ".terms.xml";

enum class Duplicates { Refuse, Replace };

struct Translations {
  std::string Language;
  std::string Code;
  std::map<std::string, std::string, std::less<>> Texts;

  const std::string* Find(std::string_view term) const {
    const auto found = Texts.find(term);
    return found == Texts.end() ? nullptr : &found->second;
  }
};

/// The texts of all languages, the default one first.
struct TermTable {
  std::vector<Translations> Languages{{std::string(Localization::DefaultLanguage), "en"}};

  // The pointer lasts only until Languages grows, so use it at once; the state keeps an index for
  // that reason.
  Translations* FindLanguage(std::string_view name) {
    const auto found = std::ranges::find_if(
        Languages, [name](const Translations& each) { return Strings::EqualsIgnoreCase(each.Language, name); });
    return found == Languages.end() ? nullptr : &*found;
  }

  void Add(const ContentElement& terms, Duplicates duplicates) {
    if (terms.Name != "Terms") terms.Place.Fail("the root element of a terms file is <Terms>");
    const std::string& name = terms.Require("language").Value;
    // A language not seen before goes to the end with no code, so English keeps index 0 and
    // CurrentIndex stays right.
    Translations& language = FindLanguage(name) ? *FindLanguage(name) : Languages.emplace_back(Translations{name});
    if (const ContentAttribute* code = terms.Find("code")) language.Code = code->Value;
    for (const ContentElement& term : terms.Children) {
      if (term.Name != "Term") term.Place.Fail("<Terms> holds only <Term> elements");
      if (!term.Children.empty()) term.Place.Fail("a text with tags goes inside <![CDATA[ ]]>");
      const std::string& key = term.Require("key").Value;
      // A backslash followed by n in the file becomes a line break. The text is stored before a
      // duplicate is refused.
      const bool added = language.Texts.insert_or_assign(key, Strings::Replace(term.Text, "\\n", "\n")).second;
      if (!added && duplicates == Duplicates::Refuse) term.Place.Fail("the term \"" + key + "\" has a text already");
    }
  }
};

struct LocalizationState {
  LocalizationState() {
    for (const std::string& file : ContentFiles::List("", TermsSuffix)) {
      // Where two files give the same term in one language, the file that List names later wins.
      Guarded([&] { Table.Add(ContentElement::Load(file), Duplicates::Replace); });
    }
  }

  const Translations& Current() const { return Table.Languages[CurrentIndex]; }
  /// A translation left empty is one not written yet, and reads in English too.
  const std::string* Find(std::string_view term) const {
    const std::string* text = Current().Find(term);
    // Null means that neither language has the key. A term that is empty in English too gives its
    // empty text, and Has is true for it.
    return text && !text->empty() ? text : Table.Languages.front().Find(term);
  }

  TermTable Table;
  size_t CurrentIndex = 0;
  uint32_t Revision = 1;
  Signal<> Changed;
};

LocalizationState& State() { return Global<LocalizationState>(); }

std::optional<std::string> CopyOf(const std::string* text) { return text ? std::optional(*text) : std::nullopt; }

void CheckTerms(ContentReport& report) {
  // A table of its own, so that checking leaves the texts in use alone.
  TermTable table;
  for (const std::string& file : ContentFiles::List("", TermsSuffix)) {
    report.Check(file, [&] { table.Add(ContentElement::Load(file), Duplicates::Refuse); });
  }
  for (const Translations& language : table.Languages) {
    if (language.Code.empty()) report.Fault(language.Language, 0, "one terms file of a language gives its code=\"..\"");
  }
}

const ContentCheck Terms{"terms", CheckTerms};

}  // namespace

namespace Localization {

std::optional<std::string> Find(std::string_view term) { return CopyOf(State().Find(term)); }

std::optional<std::string> Find(std::string_view term, std::string_view language) {
  // There is no fallback to English here: an unknown language and a missing term both give
  // nothing.
  const Translations* translations = State().Table.FindLanguage(language);
  return CopyOf(translations ? translations->Find(term) : nullptr);
}

bool Has(std::string_view term) { return State().Find(term) != nullptr; }

const std::string& Language() { return State().Current().Language; }

const std::string& LanguageCode() { return State().Current().Code; }

std::vector<std::string> Languages() {
  std::vector<std::string> names;
  for (const Translations& each : State().Table.Languages) names.push_back(each.Language);
  return names;
}

bool SetLanguage(std::string_view language) {
  LocalizationState& state = State();
  const Translations* found = state.Table.FindLanguage(language);
  if (!found) return false;
  const size_t index = found - state.Table.Languages.data();
  // Choosing the current language again succeeds without raising Changed.
  if (std::exchange(state.CurrentIndex, index) != index) Refresh();
  return true;
}

// Raises no signal, so texts on show keep their wording until Refresh; several sources can share
// one Refresh.
void AddSource(const ContentElement& terms) { State().Table.Add(terms, Duplicates::Replace); }

void Refresh() {
  ++State().Revision;
  State().Changed();
}

Signal<>& Changed() { return State().Changed; }

uint32_t Revision() { return State().Revision; }

}  // namespace Localization

void ReadField(TermKey& term, std::string_view text, FieldContext&) {
  // Has looks only in the current language and English. The key is assigned after this check, so a
  // refused one leaves the field as it was.
  if (!text.empty() && !Localization::Has(text)) {
    throw FormatException("there is no term \"" + std::string(text) + "\"");
  }
  term.Key = text;
}

std::string WriteField(const TermKey& term, FieldContext&) { return term.Key; }
