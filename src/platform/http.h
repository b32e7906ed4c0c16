#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "platform/replaceable.h"

NAMED_ENUM(HttpMethod, Get, Post, Put, Delete, Head);

/// Why a transfer ended without a whole answer.
enum class HttpFailure { None, Connection, Timeout, Cancelled };

/// Header lines in their order.
struct HttpHeaders : std::vector<std::pair<std::string, std::string>> {
  using vector::vector;

  /// Whether the pair makes exactly one header line; others are never sent.
  static bool IsValid(std::string_view name, std::string_view value);
  /// The first value of that name in any letter case, or the empty text.
  std::string Get(std::string_view name) const;
};

struct HttpRequest {
  HttpMethod Method = HttpMethod::Get;
  std::string Url = {};
  HttpHeaders Headers = {};
  std::string Body = {};
  /// For the whole transfer; 0 gives up only on a connection that has stalled.
  float TimeoutSeconds = 0;
  /// Upper-case hex of the server's public key, trusted in place of the certificate authorities.
  std::string PinnedPublicKey = {};
};

struct HttpResponse {
  /// 0 when the transfer failed.
  int Status = 0;
  std::string Body = {};
  HttpHeaders Headers = {};
  HttpFailure Failure = HttpFailure::None;
  std::string FailureText = {};

  static HttpResponse Failed(HttpFailure failure, std::string text);

  bool IsNetworkError() const { return Failure != HttpFailure::None; }
  bool IsSuccess() const { return Status >= 200 && Status < 300; }
  /// What went wrong, below HTTP or in it; empty when nothing did.
  std::string Error() const;
};

/// One request on its way. The client may fill it from another thread.
class HttpTransfer {
 public:
  static std::shared_ptr<HttpTransfer> Completed(HttpResponse response);

  bool IsDone() const { return _isDone; }
  /// Only once `IsDone`.
  HttpResponse& Response() { return _response; }
  uint64_t DownloadedBytes() const { return _downloaded; }
  /// 0 to 1; stays 0 until the end when the server does not announce a length.
  float Progress() const;
  /// The transfer then ends soon, with `HttpFailure::Cancelled` unless its answer came first.
  void Cancel() { _isCancelled = true; }
  bool IsCancelled() const { return _isCancelled; }

  void ReportProgress(uint64_t downloaded, uint64_t total);
  void Complete(HttpResponse response);

 private:
  HttpResponse _response;
  std::atomic<uint64_t> _downloaded = 0;
  std::atomic<uint64_t> _total = 0;
  std::atomic<bool> _isCancelled = false;
  std::atomic<bool> _isDone = false;
};

/// The one way out to any server. Game code awaits `Fetch` (platform/fetch.h).
class HttpClient : public Replaceable<HttpClient> {
 public:
  /// Offline, so that nothing leaves the machine unless start-up asks for it.
  static std::unique_ptr<HttpClient> CreateDefault();
  /// Fails every request.
  static std::unique_ptr<HttpClient> CreateOffline();
  /// Real HTTP and HTTPS, with certificate checks.
  static std::unique_ptr<HttpClient> CreateOnline();
  virtual ~HttpClient() = default;

  /// Returns at once, and never throws: every failure is the transfer's outcome.
  virtual std::shared_ptr<HttpTransfer> Send(HttpRequest request) = 0;
  virtual bool IsReachable() const { return true; }
  /// Whether an answer is under way that takes real time, however fast the frames run.
  virtual bool IsWaitingForNetwork() const { return false; }
};
