#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/object.h"
#include "base/task.h"
#include "platform/http.h"

class Fields;

/// The server refused a call, or could not be reached.
struct ApiResponseException : Exception {
  static constexpr int Unknown = 2;
  static constexpr int NotFound = 5;
  static constexpr int AlreadyExists = 6;
  static constexpr int PermissionDenied = 7;
  static constexpr int Unavailable = 14;
  static constexpr int Unauthenticated = 16;

  ApiResponseException(int statusCode, int grpcStatusCode, const std::string& message)
      : Exception(message), StatusCode(statusCode), GrpcStatusCode(grpcStatusCode) {}

  /// The account is gone or its token is void: only a new login helps.
  bool NeedsNewLogin() const { return GrpcStatusCode == NotFound || GrpcStatusCode == Unauthenticated; }

  /// The HTTP status; 0 without an answer.
  int StatusCode;
  int GrpcStatusCode;
};

/// A login. Its tokens live in memory only, and are never logged.
struct NakamaSession {
  /// Reads the tokens' claims. Throws `FormatException`.
  static NakamaSession Restore(std::string authToken, std::string refreshToken);

  bool IsExpired() const;
  bool IsRefreshExpired() const;

  std::string AuthToken;
  std::string RefreshToken;
  std::string UserId;
  std::string Username;
  /// Unix seconds.
  int64_t ExpireTime = 0;
  int64_t RefreshExpireTime = 0;
};

struct ApiUser {
  void Describe(Fields& f);

  std::string Id;
  std::string Username;
  std::string DisplayName;
  std::string AvatarUrl;
  /// JSON text.
  std::string Metadata;
  std::string FacebookId;
  std::string GoogleId;
  std::string AppleId;
  std::string CreateTime;
  std::string UpdateTime;
  bool Online = false;
};

struct ApiAccount {
  struct Device {
    void Describe(Fields& f);
    std::string Id;
  };

  void Describe(Fields& f);

  ApiUser User;
  std::vector<Device> Devices;
  std::string CustomId;
  /// JSON text.
  std::string Wallet;
};

/// How often a call is repeated after a lost connection or a server error. The waits double, with full jitter.
struct RetryConfiguration {
  int BaseDelayMs = 0;
  int MaxRetries = 0;
};

/// Speaks the game server's REST protocol. Calls fail with `ApiResponseException`, or with `FormatException` for an
/// answer that cannot be read. A session that is about to expire is refreshed in place first.
class NakamaClient final : public Object {
 public:
  using SessionPtr = std::shared_ptr<NakamaSession>;
  static constexpr int Timeout = 15;

  NakamaClient(std::string scheme, std::string host, int port, std::string serverKey);

  const std::string& Scheme() const { return _scheme; }
  const std::string& Host() const { return _host; }
  int Port() const { return _port; }

  /// Creates the account when the device has none.
  Task<SessionPtr> AuthenticateDevice(std::string deviceId);
  Task<ApiAccount> GetAccount(SessionPtr session);
  /// Calls a procedure of the server, and gives its payload text.
  Task<std::string> Rpc(SessionPtr session, std::string id, std::string payload = {});
  /// Any other call of the protocol: `path` follows "/v2", with its query escaped. Gives the answer's JSON text.
  Task<std::string> Request(SessionPtr session, HttpMethod method, std::string path, std::string body = {});

  RetryConfiguration GlobalRetryConfiguration;

 private:
  Task<NakamaSession> RequestSession(std::string path, std::string body);
  Task<std::string> Send(HttpMethod method, std::string path, std::string authorization, std::string body);

  std::string _scheme;
  std::string _host;
  int _port;
  std::string _serverKey;
};
