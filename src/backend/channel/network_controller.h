#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "base/fields.h"
#include "base/observable.h"
#include "base/task.h"

struct LoginPlatformId;

/// What every request to the services carries. A packet describes its own members first, then calls this `Describe`.
class IRequest {
 public:
  /// With the ids of the provider account that is linked now.
  explicit IRequest(std::string url);
  IRequest(std::string url, const LoginPlatformId& platformIds);
  IRequest(const IRequest&) = default;
  virtual ~IRequest() = default;

  virtual void Describe(Fields& f);
  const std::string& Url() const { return _url; }
  std::string ToJson() const;

  int64_t RequestTimestamp;
  std::optional<std::string> Header;
  std::string AppID;
  std::string AppVersion;
  std::string UserID;
  std::string Platform;
  std::optional<std::string> Segments;
  std::string SDKVersion = "0.0.1";
  std::string DeviceId;
  int Version;
  std::optional<std::string> FacebookUid;
  std::optional<std::string> GoogleUid;
  std::string AppleUid;

 private:
  std::string _url;
};

/// What every reply carries. A blank one stands for any failure.
struct Recv {
  void Describe(Fields& f);
  bool Result() const { return Status == "ok"; }

  int64_t ResponseTimestamp = 0;
  std::string Header;
  std::string Status;
  std::optional<int> ResponseCode;
};

/// A failure as the services describe it.
struct ErrorData {
  void Describe(Fields& f);

  int Code = 0;
  std::string Message;
};

/// The channel to the services: JSON, enciphered, in a POST. It never throws and never retries: a failure is
/// logged and gives a blank reply, so callers only test `Result()`.
namespace NetWorkController {

/// The untyped halves. They fill `reply`, which must outlive them, and answer false after a failure.
Task<bool> PostInto(std::string url, std::string json, FieldRef reply);
Task<bool> GetInto(std::string url, FieldRef reply);

template <std::derived_from<Recv> T>
T CreateError() {
  return T();
}

template <std::derived_from<Recv> T = Recv>
Task<T> AsyncPost(std::string url, std::string json) {
  T reply;
  co_return co_await PostInto(url, json, FieldRefOf(reply)) ? reply : CreateError<T>();
}
template <std::derived_from<Recv> T = Recv>
Task<T> AsyncPost(const IRequest& request) {
  return AsyncPost<T>(request.Url(), request.ToJson());
}
/// Sends at once. Every subscriber gets the one reply, however late it subscribes.
template <std::derived_from<Recv> T = Recv>
Observable<T> Post(const IRequest& request) {
  return Observable<T>(Stream::Create([sending = AsyncPost<T>(request)](const StreamSinkPtr& out) {
    sending.State()->OnSettled([out](AsyncState& state) {
      if (const T* reply = std::any_cast<T>(&state.Value())) out->Next(reply);
      out->Complete();
    });
  }));
}
Task<bool> AsyncPostSuccess(const IRequest& request);
inline void PostForget(const IRequest& request) { AsyncPost(request).Forget(); }
inline void PostForget(std::string url, std::string json) { AsyncPost(std::move(url), std::move(json)).Forget(); }

/// Plain JSON, without the cipher.
template <std::derived_from<Recv> T = Recv>
Task<T> AsyncGet(std::string url) {
  T reply;
  co_return co_await GetInto(url, FieldRefOf(reply)) ? reply : CreateError<T>();
}

/// The platform has a network, and some interface that is up, real, not a loopback or tunnel, and that fast
/// (bits per second).
bool IsNetworkAvailable(int64_t minimumSpeed);

}  // namespace NetWorkController
