/*
 * Looks up the player's country code and keeps it in one `Global<Country>` that all three
 * functions share. A code already there, whether fetched or set by `SetCode`, spares the request;
 * while it is empty, each lookup asks again.
 */
#include "backend/country_code_utils.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "base/singleton.h"
#include "framework/context/service_settings.h"
#include "platform/encoding.h"
#include "platform/fetch.h"

namespace {

constexpr int FieldMask = 49155;
constexpr float TimeoutSeconds = 7;

struct Country {
  std::string Code;
};

}  // namespace

Task<std::string> CountryCodeUtils::AsyncCountryCodeUtils() {
  if (!GetCode().empty()) co_return GetCode();
  const ServiceSettings& settings = ServiceSettings::Current();
  // The key is escaped so that a character such as "&" in it cannot end the parameter early.
  const std::string url = Format("{0}/json/?fields={1}&key={2}", settings.GetString("country_url"), FieldMask,
                                 UrlText::Escape(settings.GetString("country_key")));
  const HttpResponse response = co_await Fetch({.Url = url, .TimeoutSeconds = TimeoutSeconds});
  try {
    if (response.IsSuccess()) {
      // Only a text counts: a number or null in its place says no more than a missing member.
      const JsonValue reply = ParseJson(response.Body);
      const auto code = reply.is_object() ? reply.find("countryCode") : reply.end();
      Global<Country>().Code = code != reply.end() && code->is_string() ? code->get<std::string>() : "";
    }
  } catch (const Exception&) {
    // An unknown country is no error.
  }
  co_return GetCode();
}

// The reference points into the shared record, so a later `SetCode` changes what it shows; copy it
// to keep a value.
const std::string& CountryCodeUtils::GetCode() { return Global<Country>().Code; }

void CountryCodeUtils::SetCode(std::string code) { Global<Country>().Code = std::move(code); }
