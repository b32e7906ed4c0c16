#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/format.h"
#include "base/object.h"

class Text;

// Translated texts. A missing term shows its key in red, and a broken pattern is logged and shown as it is.
namespace AppUtils {

using TermArguments = std::initializer_list<FormatArgument>;

/// What the templates below come down to. An empty language is the current one.
namespace Terms {
std::string Translate(std::string_view key, std::string_view language, TermArguments arguments);
void Show(const Ref<Text>& text, std::string_view key, TermArguments arguments);
void Refill(const Ref<Text>& text, TermArguments arguments);
void TypeOut(const Ref<Text>& text, std::string_view key, TermArguments arguments);
}  // namespace Terms

/// True for an empty translation too.
bool CheckTermKey(std::string_view key, std::string_view language = {});

/// Without arguments the translation is not formatted, so its braces are safe.
template <class... Args>
std::string TermFormat(std::string_view key, const Args&... args) {
  return Terms::Translate(key, {}, {FormatArgument(args)...});
}

template <class... Args>
std::string TermFormatByLanguage(std::string_view key, std::string_view overrideLanguage, const Args&... args) {
  return Terms::Translate(key, overrideLanguage, {FormatArgument(args)...});
}

/// Shows the term in the language's font.
template <class... Args>
void TermFormat(const Ref<Text>& text, std::string_view key, const Args&... args) {
  Terms::Show(text, key, {FormatArgument(args)...});
}

/// Fills the term that the text already has.
template <class... Args>
void TermFormatSetParams(const Ref<Text>& text, const Args&... args) {
  Terms::Refill(text, {FormatArgument(args)...});
}

/// Shows the term letter by letter.
template <class... Args>
void TermFormatAnimation(const Ref<Text>& text, std::string_view key, const Args&... args) {
  Terms::TypeOut(text, key, {FormatArgument(args)...});
}

/// Shows a number, name or finished text in the language's font, and keeps a change of language from replacing it.
void TermSetFont(const Ref<Text>& text, std::string_view textData);

/// The weekly price text for a subscription, the bare price for any other product.
std::string GetSubscriptionLocalization(std::string_view productID, std::string_view price);

}  // namespace AppUtils
