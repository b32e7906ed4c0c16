#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/localization/localization.h"
#include "engine/scene/component.h"

/// Keeps the `Text` of its object in the current language. Content adds it with `term="Key"`.
class LocalizedText final : public Component {
 public:
  void Describe(Fields& f) override;

  const std::string& Term() const { return _term.Key; }
  const std::string& FontTerm() const { return _fontTerm.Key; }
  /// Shows the term's text at once. An empty or unknown term leaves the text as it is, now and later.
  void SetTerm(std::string term);
  /// The font term's text names the font for each language.
  void SetTerms(std::string term, std::string fontTerm);
  /// What code filled the term's placeholders with, so that the next language shows the same. A new term forgets it.
  void RememberArguments(std::vector<std::string> arguments) { _arguments = std::move(arguments); }
  /// Reworks every translation just before it is shown, now and in each language to come; its owner's end ends it.
  void SetRewrite(Delegate<std::string(const std::string&)> rewrite);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Apply();
  std::string Filled(std::string translation) const;

  TermKey _term;
  TermKey _fontTerm;
  std::vector<std::string> _arguments;
  Delegate<std::string(const std::string&)> _rewrite;
  uint32_t _appliedRevision = 0;
};
