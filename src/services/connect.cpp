#include "services/connect.h"

#include "base/format.h"
#include "engine/scene/application.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "services/local_services.h"

namespace {

/// The game's chat runs over a real socket even against the local services; tests keep the in-process poll.
constexpr std::string_view RttSocket = R"({"local_rtt_socket": true})";
/// What every install was called before each kept a name of its own.
constexpr std::string_view LegacyDevice = "local-device";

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

/// The name the local server knows this install by, made once and kept in the data folder: two installs are two
/// players, even when they share the services' store. It comes from the seed, so a seeded run stays repeatable.
std::string InstallDevice() {
  FileSystem& files = FileSystem::Current();
  const std::string path = DataFolder::PathOf("device_id");
  if (std::optional<std::string> kept = files.TryRead(path); kept && !kept->empty()) return *kept;
  // A save made before installs kept their own name goes on as the player the server already knows.
  const bool older = files.FileExists(DataFolder::PathOf("preferences.db"));
  const std::string device =
      older ? std::string(LegacyDevice)
            : "device-" + Hex::Encode(Crypto::Sha256(Format("install:{0}", Application::Seed())).substr(0, 12));
  files.WriteAtomically(path, device);
  return device;
}

/// Unless the settings name the device, a player of the local server is this install.
void NameLocalDevice() {
  ServiceSettings& settings = ServiceSettings::Current();
  if (!settings.GetString("player_udid").empty() || settings.GetString("server_host") != ServiceSettings::LocalHost) {
    return;
  }
  // Made of letters, digits and dashes alone, so it needs no escaping.
  settings.Override(Format(R"({{"player_udid": "{0}"}})", InstallDevice()));
}

}  // namespace

void ConnectServices(const std::string& option) {
  if (option == "offline") {
    HttpClient::Install(HttpClient::CreateOffline());
  } else if (option == "local") {
    ServiceSettings::Current().Override(RttSocket);
    NameLocalDevice();
    HttpClient::Install(std::make_unique<LocalHttpClient>(HttpClient::CreateOffline()));
  } else {
    ServiceSettings::Current().Override(RttSocket);
    ServiceSettings::Current().Override(FileSystem::Current().Read(option), option);
    NameLocalDevice();
    HttpClient::Install(std::make_unique<LocalHttpClient>(HttpClient::CreateOnline()));
  }
}
