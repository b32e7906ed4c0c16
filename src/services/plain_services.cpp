// The services that keep nothing: time, country and content.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "engine/content/served_pictures.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "services/local_services.h"

namespace {

HttpResponse Time(ServiceCall&) { return {.Status = 200, .Body = std::to_string(Clock::UtcNow().ToUnixSeconds())}; }

HttpResponse Country(ServiceCall& call) {
  return JsonResponse({{"countryCode", call.Services.Settings().GetString("local_country_code")}});
}

HttpResponse Content(ServiceCall& call) {
  const std::string folder = call.Services.Settings().GetString("local_content_folder");
  const std::string& name = call.Arguments.front();
  std::optional<std::string> bytes;
  // Checked before the name is joined to the folder, because the "**" wildcard carries slashes and
  // whatever the caller escaped. A refused name is answered like a missing one.
  if (!Path::IsSafeRelative(name)) throw ServiceError::NotFound("Not Found");
  // A file in the configured folder comes before the served picture of the same name.
  if (!folder.empty()) bytes = FileSystem::Current().TryRead(Path::Combine(folder, name));
  if (!bytes) bytes = ServedPictures::Find(name);
  if (!bytes) throw ServiceError::NotFound("Not Found");

  // The tag is the quoted MD5 of the bytes, so it changes with the content. It must be made before
  // the bytes are moved into the reply. A request that sends the same tag back gets 304 and no
  // body.
  const std::string tag = '"' + Hex::Encode(Crypto::Md5(*bytes)) + '"';
  const bool isUnchanged = call.Request.Headers.Get("If-None-Match") == tag;
  return {.Status = isUnchanged ? 304 : 200, .Body = isUnchanged ? "" : std::move(*bytes), .Headers = {{"ETag", tag}}};
}

const LocalRoute Routes[] = {
    {HttpMethod::Get, "/time/", Time},
    {HttpMethod::Get, "/country/json/", Country},
    {HttpMethod::Get, "/cdn/**", Content},
};

}  // namespace
