#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/delegate.h"
#include "platform/http.h"

class Bitmap;

/// Headers, body and options of one request. The builders chain.
struct WebRequestSettings {
  static constexpr const char* BasicPrefix = "Basic ";
  static constexpr const char* BearerPrefix = "Bearer ";

  /// Throws `ArgumentException` for a name that is there already.
  WebRequestSettings& AddHeader(std::string name, std::string value);
  WebRequestSettings& AddContentTypeHeader(std::string contentType);
  WebRequestSettings& AddJsonContentTypeHeader() { return AddContentTypeHeader("application/json"); }
  WebRequestSettings& AddTextContentTypeHeader() { return AddContentTypeHeader("text/plain"); }
  WebRequestSettings& AddContentLength();
  WebRequestSettings& AddBasicAuthorization(const std::string& base64Credentials);
  WebRequestSettings& AddBasicAuthorization(const std::string& username, const std::string& password);
  WebRequestSettings& AddBearerAuthorization(const std::string& token);
  WebRequestSettings& AddIfNoneMatch(std::string etag);
  WebRequestSettings& SetJsonBody(std::string json);
  WebRequestSettings& SetTextBody(std::string text);
  /// Whole seconds count.
  WebRequestSettings& SetTimeout(TimeSpan timeout) { return Timeout = timeout, *this; }
  WebRequestSettings& SetCustomSslPublicKey(std::string key) { return CustomSslPublicKey = std::move(key), *this; }
  /// Any certificate that passes the standard checks, even if a key was set.
  WebRequestSettings& AllowAnySslPublicKey() { return AnySslPublicKey = true, *this; }

  HttpHeaders Headers;
  std::string Body;
  std::optional<TimeSpan> Timeout;
  std::string CustomSslPublicKey;
  bool AnySslPublicKey = false;
};

/// A request that was sent, or none.
class WebRequest {
 public:
  WebRequest() = default;
  WebRequest(std::string url, std::shared_ptr<HttpTransfer> transfer)
      : _url(std::move(url)), _transfer(std::move(transfer)) {}

  bool IsValid() const { return _transfer != nullptr; }
  std::string_view Mode() const { return IsValid() ? "Http" : ""; }
  const std::string& Url() const { return _url; }
  std::string ToString() const;

 private:
  friend class WebResponse;

  std::string _url;
  std::shared_ptr<HttpTransfer> _transfer;
};

/// The outcome of a request. Copies share the body.
class WebResponse {
 public:
  static WebResponse Invalid() { return {}; }
  WebResponse() = default;
  /// The request must be done.
  explicit WebResponse(WebRequest request) : _request(std::move(request)) {}

  std::string_view Mode() const { return _request.Mode(); }
  const std::string& Url() const { return _request.Url(); }
  /// 0 when the request failed below HTTP; -1 without a request.
  int StatusCode() const { return Http().Status; }
  bool IsSuccess() const { return Http().IsSuccess() || IsNotModified(); }
  /// Any failure below HTTP.
  bool IsTimeOut() const { return Http().IsNetworkError(); }
  bool IsOk() const { return StatusCode() == 200; }
  bool IsNotModified() const { return StatusCode() == 304; }
  bool IsUnauthorized() const { return StatusCode() == 401; }
  bool IsForbidden() const { return StatusCode() == 403; }
  bool IsNotFound() const { return StatusCode() == 404; }
  bool IsConflict() const { return StatusCode() == 409; }

  const std::string& Data() const { return Http().Body; }
  const std::string& DataAsText() const { return Http().Body; }
  /// Null unless the body is a picture.
  std::shared_ptr<Bitmap> DataAsTexture() const;
  std::string ETag() const { return Http().Headers.Get("ETag"); }
  std::string Error() const { return Http().Error(); }
  std::string ToString() const;

 private:
  const HttpResponse& Http() const;

  WebRequest _request;
};

/// Requests with a callback, which is called once, in a later frame. No queue, no retry.
class WebRequestManager {
 public:
  using ResponseHandler = Action<const WebResponse&>;
  /// Fills in the settings: `[&](WebRequestSettings& settings) { settings.SetJsonBody(json); }`.
  using Initializer = Action<WebRequestSettings&>;

  WebRequest Get(std::string url, ResponseHandler handler, const Initializer& init = {}) const {
    return Send(std::move(url), HttpMethod::Get, std::move(handler), init);
  }
  WebRequest Post(std::string url, ResponseHandler handler, const Initializer& init = {}) const {
    return Send(std::move(url), HttpMethod::Post, std::move(handler), init);
  }
  WebRequest Put(std::string url, ResponseHandler handler, const Initializer& init = {}) const {
    return Send(std::move(url), HttpMethod::Put, std::move(handler), init);
  }

 private:
  static WebRequest Send(std::string url, HttpMethod method, ResponseHandler handler, const Initializer& init);
};
