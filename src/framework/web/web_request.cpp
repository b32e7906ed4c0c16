#include "framework/web/web_request.h"

#include <algorithm>
#include <cmath>

#include "base/scheduler.h"
#include "base/strings.h"
#include "framework/log/log.h"
#include "platform/bitmap.h"
#include "platform/encoding.h"

namespace {

bool IsCredential(std::string_view headerName) {
  const std::string name = Strings::ToLower(headerName);
  return std::ranges::any_of(std::array{"auth", "cookie", "token", "secret", "key", "password", "signature"},
                             [&](std::string_view word) { return Strings::Contains(name, word); });
}

HttpHeaders SendableHeaders(const HttpHeaders& wanted) {
  HttpHeaders headers;
  for (const auto& [name, value] : wanted) {
    // The transport counts the body itself.
    if (Strings::EqualsIgnoreCase(name, "Content-Length")) continue;
    if (HttpHeaders::IsValid(name, value)) {
      headers.emplace_back(name, value);
    } else {
      Log::TraceErrorFormat(LogTag::Web, "Failed to set header: '{0}' => '{1}'", name, IsCredential(name) ? "" : value);
    }
  }
  return headers;
}

}  // namespace

WebRequestSettings& WebRequestSettings::AddHeader(std::string name, std::string value) {
  if (std::ranges::count(Headers, name, &HttpHeaders::value_type::first) > 0) {
    throw ArgumentException(Format("The header '{0}' is already set.", name));
  }
  Headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

WebRequestSettings& WebRequestSettings::AddContentTypeHeader(std::string contentType) {
  return AddHeader("Content-Type", std::move(contentType));
}

WebRequestSettings& WebRequestSettings::AddContentLength() { return AddHeader("Content-Length", ToText(Body.size())); }

WebRequestSettings& WebRequestSettings::AddBasicAuthorization(const std::string& base64Credentials) {
  return AddHeader("Authorization", BasicPrefix + base64Credentials);
}

WebRequestSettings& WebRequestSettings::AddBasicAuthorization(const std::string& username,
                                                              const std::string& password) {
  return AddBasicAuthorization(Base64::Encode(username + ":" + password));
}

WebRequestSettings& WebRequestSettings::AddBearerAuthorization(const std::string& token) {
  return AddHeader("Authorization", BearerPrefix + token);
}

WebRequestSettings& WebRequestSettings::AddIfNoneMatch(std::string etag) {
  return AddHeader("If-None-Match", std::move(etag));
}

WebRequestSettings& WebRequestSettings::SetJsonBody(std::string json) {
  Body = std::move(json);
  return AddJsonContentTypeHeader().AddContentLength();
}

WebRequestSettings& WebRequestSettings::SetTextBody(std::string text) {
  Body = std::move(text);
  return AddTextContentTypeHeader().AddContentLength();
}

std::string WebRequest::ToString() const {
  return Format("IsValid: {0}, Mode: '{1}', Url: '{2}'", IsValid(), Mode(), _url);
}

std::shared_ptr<Bitmap> WebResponse::DataAsTexture() const {
  auto picture = std::make_shared<Bitmap>(Bitmap::Decode(Data()));
  return picture->IsEmpty() ? nullptr : picture;
}

std::string WebResponse::ToString() const {
  return Format("Mode: '{0}', Url: '{1}', IsSuccess: {2}, IsTimeOut: {3}, StatusCode: {4}, Error: '{5}'", Mode(), Url(),
                IsSuccess(), IsTimeOut(), StatusCode(), Error());
}

const HttpResponse& WebResponse::Http() const {
  static const HttpResponse none{.Status = -1};
  return _request.IsValid() ? _request._transfer->Response() : none;
}

WebRequest WebRequestManager::Send(std::string url, HttpMethod method, ResponseHandler handler,
                                   const Initializer& init) {
  WebRequestSettings settings;
  init(settings);
  const std::shared_ptr<HttpTransfer> transfer = HttpClient::Current().Send({
      .Method = method,
      .Url = url,
      .Headers = SendableHeaders(settings.Headers),
      .Body = std::move(settings.Body),
      .TimeoutSeconds = static_cast<float>(std::floor(settings.Timeout.value_or(TimeSpan()).TotalSeconds())),
      .PinnedPublicKey = settings.AnySslPublicKey ? "" : settings.CustomSslPublicKey,
  });
  const WebRequest request(std::move(url), transfer);
  Scheduler::Poll(FramePoint::Start, [transfer, request, handler = std::move(handler)] {
    if (!transfer->IsDone()) return false;
    try {
      handler(WebResponse(request));
    } catch (const std::exception& error) {
      Log::TraceException(error, true);
    }
    return true;
  });
  return request;
}
