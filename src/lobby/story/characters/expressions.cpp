/*
 * Reads an expression by name first, then by number, so SHY and 8 both give SHY.
 */
#include "lobby/story/characters/expressions.h"

#include "base/strings.h"

std::optional<DialogueExpressionType> ParseDialogueExpression(std::string_view text) {
  if (const auto named = ParseEnum<DialogueExpressionType>(text)) return named;
  if (const auto number = Strings::TryParseInt(text)) return static_cast<DialogueExpressionType>(*number);
  return std::nullopt;
}
