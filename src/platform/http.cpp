/*
 * Holds what transfers share whatever the client, from header checks to progress and completion,
 * plus a client that works without a network. The offline client hands back a transfer that is
 * already complete, so callers poll it like any other. A transfer's counters and flags are atomic,
 * while its response is plain data that relies on the order in `Complete`.
 */
#include "platform/http.h"

#include <algorithm>
#include <cctype>

#include "base/strings.h"

namespace {

class OfflineHttpClient final : public HttpClient {
 public:
  std::shared_ptr<HttpTransfer> Send(HttpRequest) override {
    return HttpTransfer::Completed(HttpResponse::Failed(HttpFailure::Connection, "No network connection"));
  }
  bool IsReachable() const override { return false; }
};

bool IsTokenCharacter(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsControlCharacter(unsigned char c) { return c != '\t' && std::iscntrl(c); }

}  // namespace

// Line breaks are control characters, so a value such as "a\r\nB: c" is refused and cannot start a
// second header line; a tab passes.
bool HttpHeaders::IsValid(std::string_view name, std::string_view value) {
  return !name.empty() && std::ranges::all_of(name, IsTokenCharacter) &&
         std::ranges::none_of(value, IsControlCharacter);
}

std::string HttpHeaders::Get(std::string_view name) const {
  for (const auto& [key, value] : *this) {
    if (Strings::EqualsIgnoreCase(key, name)) return value;
  }
  return {};
}

HttpResponse HttpResponse::Failed(HttpFailure failure, std::string text) {
  return {.Failure = failure, .FailureText = std::move(text)};
}

std::string HttpResponse::Error() const {
  if (IsNetworkError()) return FailureText;
  return Status >= 400 ? "HTTP " + std::to_string(Status) : "";
}

std::shared_ptr<HttpTransfer> HttpTransfer::Completed(HttpResponse response) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->Complete(std::move(response));
  return transfer;
}

float HttpTransfer::Progress() const {
  // A finished answer with an empty body has a total of 0, so only this line brings it to 1.
  if (_isDone && !_response.IsNetworkError()) return 1;
  const uint64_t total = _total;
  return total == 0 ? 0 : std::min(1.0f, static_cast<float>(_downloaded) / static_cast<float>(total));
}

void HttpTransfer::ReportProgress(uint64_t downloaded, uint64_t total) {
  _total = total;
  _downloaded = downloaded;
}

void HttpTransfer::Complete(HttpResponse response) {
  if (!response.IsNetworkError()) ReportProgress(response.Body.size(), response.Body.size());
  _response = std::move(response);
  // Set last, because another thread that sees `IsDone` may read the response at once.
  _isDone = true;
}

std::unique_ptr<HttpClient> HttpClient::CreateDefault() { return CreateOffline(); }

std::unique_ptr<HttpClient> HttpClient::CreateOffline() { return std::make_unique<OfflineHttpClient>(); }
