/*
 * Turns a few records into JSON or log text where a plain field listing is not enough: page
 * requests with free-form criteria, group summaries with explicit nulls, and user info without its
 * session id.
 */
#include "backend/braincloud/braincloud_records.h"

#include <nlohmann/json.hpp>

#include "base/format.h"

namespace Dto {

// The text abc comes out as abc; DumpJson() would give it quotes.
std::string JsonText(const JsonValue& value) { return value.is_string() ? value.get<std::string>() : DumpJson(value); }

RequestContext RequestContext::Create(int rowsPerPage, int pageNumber, const JsonValue& searchCriteria,
                                      const JsonValue* sortCriteria) {
  RequestContext context;
  context.pagination = {rowsPerPage, pageNumber};
  context.searchCriteria.text = DumpJson(searchCriteria);
  // No pointer leaves the text empty, which ToJsonValue() later writes as null.
  if (sortCriteria) context.sortCriteria.text = DumpJson(*sortCriteria);
  return context;
}

JsonValue RequestContext::ToJsonValue() const {
  JsonValue json = JsonValue::object();
  json["pagination"] = {{"rowsPerPage", pagination.rowsPerPage}, {"pageNumber", pagination.pageNumber}};
  // Empty text is not valid JSON, so it is replaced before parsing: by {} here and by null for the
  // sort.
  json["searchCriteria"] = searchCriteria.text.empty() ? JsonValue::object() : ParseJson(searchCriteria.text);
  json["sortCriteria"] = sortCriteria.text.empty() ? JsonValue(nullptr) : ParseJson(sortCriteria.text);
  return json;
}

namespace SearchCriteria {
// In("id", {"a", "b"}) gives {"id": {"$in": ["a", "b"]}}.
JsonValue In(const std::string& field, const std::vector<std::string>& values) { return {{field, {{"$in", values}}}}; }
}  // namespace SearchCriteria

std::string UserInfo::ToString() const {
  return Format("id: '{0}', profileId: '{1}', server_time: {2}, countryCode: '{3}', playerName: '{4}'", id, profileId,
                server_time, countryCode, playerName);
}

JsonValue CustomGroupSummary::ToJsonValue() const {
  // Keeps an absent text (null) apart from an empty one ("").
  const auto text = [](const std::optional<std::string>& value) {
    return value ? JsonValue(*value) : JsonValue(nullptr);
  };
  return {{"countryCode", text(countryCode)},
          {"minLevel", minLevel},
          {"language", text(language)},
          {"iconId", text(iconId)}};
}

}  // namespace Dto
