/*
 * Turns chat message kinds into text and back, and writes the help scripts' request as JSON.
 */
#include "cooking/state/social/clans/clan_records.h"

#include <nlohmann/json.hpp>

#include "framework/log/log.h"

namespace Content_MessageTypeFactory {

bool TryParse(std::string_view text, Content_MessageType& value) {
  const auto parsed = ParseEnum<Content_MessageType>(text);
  const auto found = parsed ? parsed : ParseEnum<Content_MessageType>(text, true);
  // The output is set on failure too, to the default kind, so Parse can return it after logging.
  value = found.value_or(DefaultValue());
  return found.has_value();
}

Content_MessageType Parse(std::string_view text) {
  Content_MessageType value = DefaultValue();
  if (!TryParse(text, value)) {
    Log::TraceException(FormatException("Unknown chat message type: " + std::string(text)), true);
  }
  return value;
}

}  // namespace Content_MessageTypeFactory

namespace Content_MessageTypeFactoryExtensions {
std::string ConvertToString(Content_MessageType value) {
  // A number outside the named kinds is written as digits: 42 gives "42".
  return IsDefined(value) ? EnumName(value) : std::to_string(static_cast<int>(value));
}
}  // namespace Content_MessageTypeFactoryExtensions

JsonValue Dto_Clan_Help::ToJsonValue() const { return {{"group_id", group_id}, {"message_id", message_id}}; }
