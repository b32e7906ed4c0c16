/*
 * Turns a term key into display text in two steps: the key is looked up, and the pattern found is
 * filled with the arguments. Neither a missing text nor a FormatException from a broken pattern
 * reaches the caller as an error; both are logged, and the caller still gets something to show.
 */
#include "utils/lobby/term_format.h"

#include <optional>
#include <vector>

#include "base/strings.h"
#include "engine/localization/localization.h"
#include "utils/lobby/app_utils.h"

namespace AppUtils {
namespace {

std::optional<std::string> FindTerm(std::string_view key, std::string_view language) {
  return language.empty() ? Localization::Find(key) : Localization::Find(key, language);
}

void LogBrokenPattern(std::string_view pattern, TermArguments arguments, const FormatException& error) {
  std::vector<std::string> texts;
  for (const FormatArgument& argument : arguments) texts.push_back(argument.Text());
  Error(Format("TermFormat Exception {0} {1}", pattern, Strings::Join(", ", texts)));
  LogException(error);
}

}  // namespace

bool CheckTermKey(std::string_view key, std::string_view language) { return FindTerm(key, language).has_value(); }

std::string Terms::Translate(std::string_view key, std::string_view language, TermArguments arguments) {
  // A missing term and an empty translation both become the empty pattern, so a key that passes
  // CheckTermKey can still come out red.
  const std::string pattern = FindTerm(key, language).value_or("");
  if (pattern.empty()) {
    // Said in the log as well, so that a run that shows a raw key fails.
    Error(Format("the term \"{0}\" has no text", key));
    return StringConcat("<color=red>", key, "</color>");
  }
  // With a language given, even a call without arguments is formatted, so braces in that
  // translation count as placeholders.
  if (arguments.size() == 0 && language.empty()) return pattern;
  try {
    return FormatList(pattern, {arguments.begin(), arguments.size()});
  } catch (const FormatException& error) {
    LogBrokenPattern(pattern, arguments, error);
    return pattern;
  }
}

std::string GetSubscriptionLocalization(std::string_view productID, std::string_view price) {
  return Strings::Contains(productID, "subscription") ? TermFormat("SubscriptionPriceInfo_Week", price)
                                                      : std::string(price);
}

}  // namespace AppUtils
