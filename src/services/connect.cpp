#include "services/connect.h"

#include "framework/context/service_settings.h"
#include "platform/file_system.h"
#include "services/local_services.h"

namespace {

/// The game's chat runs over a real socket even against the local services; tests keep the in-process poll.
constexpr std::string_view RttSocket = R"({"local_rtt_socket": true})";

bool IsLocalAddress(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return false;
  url.remove_prefix(scheme + 3);
  return url.substr(0, url.find_first_of(":/?")) == ServiceSettings::LocalHost;
}

/// Answers for the local host inside the process, and leaves every other address to another client.
class LocalHttpClient final : public HttpClient {
 public:
  explicit LocalHttpClient(std::unique_ptr<HttpClient> outside) : _outside(std::move(outside)) {}

  std::shared_ptr<HttpTransfer> Send(HttpRequest request) override {
    // Answered at once, so that an upload made while quitting is not lost.
    if (IsLocalAddress(request.Url)) return HttpTransfer::Completed(_services.Handle(request));
    return _outside->Send(std::move(request));
  }
  bool IsWaitingForNetwork() const override { return _outside->IsWaitingForNetwork(); }

 private:
  LocalServices _services;
  std::unique_ptr<HttpClient> _outside;
};

}  // namespace

void ConnectServices(const std::string& option) {
  if (option == "offline") {
    HttpClient::Install(HttpClient::CreateOffline());
  } else if (option == "local") {
    ServiceSettings::Current().Override(RttSocket);
    HttpClient::Install(std::make_unique<LocalHttpClient>(HttpClient::CreateOffline()));
  } else {
    ServiceSettings::Current().Override(RttSocket);
    ServiceSettings::Current().Override(FileSystem::Current().Read(option), option);
    HttpClient::Install(std::make_unique<LocalHttpClient>(HttpClient::CreateOnline()));
  }
}
