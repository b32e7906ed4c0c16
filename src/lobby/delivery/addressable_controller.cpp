/*
 * Turns content keys into catalogue locations, tells what is still missing, downloads it and opens
 * the bundles. The download tasks update the catalogue in PrepareDownload, fetch in
 * DownloadTargets, and take their result from IsAssetsDownloadCompleted, which looks at the
 * content itself. Loads take another path: they never wait, but start a download for what is
 * missing and use what can be opened now. The tasks share one pair of report delegates, and the
 * list of essential keys outlives a single start.
 */
#include "lobby/delivery/addressable_controller.h"

#include "backend/environment.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/log/crash_logger.h"
#include "framework/log/debug.h"
#include "lobby/delivery/contents_download_controller.h"
#include "platform/device.h"
#include "utils/lobby/term_format.h"

namespace {

using Addressables::Location;

// Reports and does not rethrow, so the callers carry on with whatever fallback follows their catch
// block.
void Report(const std::exception& error) {
  CrashlyticsPlugin::Current().LogException(ToText(error));
  Debug::LogException(error);
}

// The separator also follows the last key: "a" and "b" give "a, b, ".
std::string Joined(const Addressables::Keys& keys) { return Strings::Join(", ", keys) + ", "; }

std::string BaseUrl() {
  return ServiceSettings::Current().GetString("cdn_url") + "/" + AddressableController::RelativePath();
}

/// What a load was after, for the log and the crash report.
struct Subject {
  std::string Describe() const { return Format("{0} : {1}", Mode, Keys); }

  std::string Keys;
  const char* Mode = "";
  const char* CrashKey = "AddressableLoadAsset key";
};

/// Opens what is there and starts downloading the rest, since waiting for it here would freeze the game.
void UseLocations(const std::vector<Location>& locations, const Subject& subject,
                  FunctionRef<void(const Bundle&)> use) {
  if (Addressables::GetDownloadSize(locations) > 0) {
    if (AddressableController::IsInternetNotReachable()) {
      // Offline, one missing location is enough to give up on the whole set, including those
      // already downloaded.
      return Debug::LogError("#RemoteContent# Cannot download from host" + subject.Describe());
    }
    Addressables::Download::Start(BaseUrl(), locations);
  }
  try {
    for (const Location& location : locations) {
      // A location that is still downloading may give no bundle and is passed over. An exception
      // ends the loop, but what earlier bundles delivered stays with the caller.
      if (const std::shared_ptr<Bundle> bundle = Addressables::Open(location)) use(*bundle);
    }
  } catch (const std::exception& error) {
    CrashlyticsPlugin::Current().SetCustomKey(subject.CrashKey, subject.Keys);
    Report(error);
  }
}

}  // namespace

AddressableController& AddressableController::Instance() { return Global<AddressableController>(); }

std::string AddressableController::RelativePath() {
  return Format("{0}/bundles/{1}", Defines::platform, ProjectContextResolver::Version().ClientVerString());
}

bool AddressableController::IsInternetNotReachable() { return !Device::Current().IsNetworkReachable(); }

// The units step by 1024, and the division keeps fractions because bytes is a float. For example,
// 1536 is not below 1024 but is below 1048576, so the KB term gets 1.5.
std::string AddressableController::DownloadSizeToString(float bytes) {
  if (bytes < 1 << 10) return AppUtils::TermFormat("DownloadSize_Bytes", bytes);
  if (bytes < 1 << 20) return AppUtils::TermFormat("DownloadSize_KB", bytes / (1 << 10));
  if (bytes < 1 << 30) return AppUtils::TermFormat("DownloadSize_MB", bytes / (1 << 20));
  return AppUtils::TermFormat("DownloadSize_GB", bytes / (1 << 30));
}

std::string AddressableController::GetDownloadKey() const {
  return Device::Current().MemoryMegabytes() >= 2048 ? "hd" : "md";
}

// On a machine with 2048 MB or more, the area "park" gives "AtlasLobby_park_hd".
std::string AddressableController::GetAtlasDownloadKey(std::string_view areaKey) const {
  return Format("AtlasLobby_{0}_{1}", areaKey, GetDownloadKey());
}

int64_t AddressableController::GetDownloadSize(const Keys& keys) const {
  return Addressables::GetDownloadSize(Addressables::Locate(keys));
}

bool AddressableController::NeedResourceDownload(const std::string& key) const {
  const std::vector<Location> locations = Addressables::Locate({key});
  // A label may well stand for nothing.
  return locations.empty() ? !Addressables::IsLabel(key) : Addressables::GetDownloadSize(locations) > 0;
}

bool AddressableController::IsAssetsDownloadCompleted(const Keys& keys) const {
  constexpr std::string_view Prefix = "#RemoteContent# IsAssetsDownloadCompleted / ";
  Keys missing = keys;
  try {
    // What stays in the list is what still needs a download. An empty list of keys therefore
    // counts as complete.
    std::erase_if(missing, [this](const std::string& key) { return !NeedResourceDownload(key); });
  } catch (const std::exception& error) {
    Report(error);
    // If the state can't be determined, the content counts as missing.
    return false;
  }
  if (missing.empty()) {
    Debug::LogFormat("{0}Target Asset Download Complete", Prefix);
    return true;
  }
  Debug::LogErrorFormat("{0}Target Asset Download Incomplete", Prefix);
  for (const std::string& key : missing) Debug::LogErrorFormat("{0} - {1}", Prefix, key);
  return false;
}

Task<bool> AddressableController::DownloadResourcesOnStartScene(std::shared_ptr<UserData> profile, OnStart onStart,
                                                                OnProgress onProgress) {
  // Set before going online, because the check at the end needs the list even when PrepareDownload
  // fails. Offline, a start still succeeds if all essential content is already here.
  SetEssentialAssets(profile);
  if (co_await PrepareDownload(std::move(onStart), std::move(onProgress))) {
    // Asked again, as the catalogue may have changed.
    SetEssentialAssets(profile);
    if (!_essentialAssets.empty()) {
      // Fetches everything and not just the essential keys, yet only those decide the result. When
      // no key is essential, this is skipped and neither delegate is called.
      co_await DownloadTargets(Everything());
      // What no catalogue offers must not stop every start, as no download could bring it; a failed download must.
      std::erase_if(_essentialAssets, [](const std::string& key) { return Addressables::Locate({key}).empty(); });
    }
  }
  co_return IsAssetsDownloadCompleted(_essentialAssets);
}

void AddressableController::SetEssentialAssets(const std::shared_ptr<UserData>& profile) {
  try {
    // The assignment happens only after the call has returned, so an exception leaves the former
    // list whole.
    _essentialAssets = ContentsDownloadController::GetEssentialAssets(profile.get());
  } catch (const std::exception& error) {
    Report(error);
  }
}

Task<bool> AddressableController::DownloadResourcesAll(OnStart onStart, OnProgress onProgress) {
  return DownloadResources(Everything(), std::move(onStart), std::move(onProgress));
}

Task<bool> AddressableController::DownloadResources(Keys keys, OnStart onStart, OnProgress onProgress) {
  // The arguments are copied here since keys is needed again below. The check also runs when the
  // preparation failed: content that is already present gives true even offline.
  if (co_await PrepareDownload(onStart, onProgress)) co_await DownloadTargets(keys);
  co_return IsAssetsDownloadCompleted(keys);
}

Task<bool> AddressableController::PrepareDownload(OnStart onStart, OnProgress onProgress) {
  // The delegates are replaced before the first possible exit, so even an attempt that fails
  // offline takes over the reports.
  _onDownloadStart = std::move(onStart);
  _onDownloadProgress = std::move(onProgress);
  if (IsInternetNotReachable()) co_return false;
  try {
    // Must finish before any key is located, so that sizes and locations come from the updated
    // catalogue.
    co_await Addressables::UpdateCatalog(BaseUrl());
  } catch (const std::exception& error) {
    Report(error);
    co_return false;
  }
  co_return true;
}

// Reports the size first, then the progress once a frame, and 1 at the end. With nothing to fetch,
// the reports are a size of 0 and then 1. The final 1 says only that the waiting is over; whether
// the content arrived is for the caller to check.
Task<> AddressableController::DownloadTargets(Keys keys) {
  const int64_t size = keys.empty() ? 0 : GetDownloadSize(keys);
  _onDownloadStart(size);
  if (size > 0) {
    const Ref<Addressables::Download> download = DownloadDependencies(keys);
    while (!download->IsDone()) {
      co_await Wait::NextFrame();
      _onDownloadProgress(download->Percent());
    }
  }
  _onDownloadProgress(1);
}

// Unknown keys and a failed lookup both end in a download of no locations, so the caller gets a
// handle to wait on in these cases too. The mode also picks the wording of the log and the crash
// key.
Ref<Addressables::Download> AddressableController::DownloadDependencies(const Keys& keys,
                                                                        Addressables::MergeMode mode) {
  const bool isUnion = mode == Addressables::MergeMode::Union;
  std::vector<Location> locations;
  try {
    locations = Addressables::Locate(keys, mode);
    if (locations.empty()) {
      Debug::LogAll((isUnion ? "#RemoteContent# DownloadDependenciesAll / InvalidKey (Union) : "
                             : "#RemoteContent# DownloadDependenciesOverlapped / InvalidKey (Intersection) : ") +
                    Joined(keys));
    }
  } catch (const std::exception& error) {
    CrashlyticsPlugin::Current().SetCustomKey(
        isUnion ? "DownloadDependenciesAll key" : "DownloadDependenciesOverlapped key", Joined(keys));
    Report(error);
    locations.clear();
  }
  return Addressables::Download::Start(BaseUrl(), std::move(locations));
}

void AddressableController::UseBundleOf(const std::string& key, bool logInvalid, FunctionRef<void(const Bundle&)> use) {
  // The steps reached go with a crash report, to tell where a load broke.
  std::string trail = "a";
  try {
    const std::vector<Location> locations = Addressables::Locate({key});
    trail += "bc";
    if (locations.empty()) {
      trail += "m";
      if (logInvalid) Debug::LogError("#RemoteContent# InvalidKey : " + key);
      return;
    }
    trail += "def";
    // Only the first location of the key is measured, fetched and opened, even if the key leads to
    // several.
    if (Addressables::GetDownloadSize({locations.front()}) > 0) {
      trail += "g";
      if (IsInternetNotReachable()) return Debug::LogError("#RemoteContent# Cannot download from host : " + key);
      trail += "i";
      // Waiting for it here would freeze the game: the load answers none until it has arrived.
      Addressables::Download::Start(BaseUrl(), {locations.front()});
    }
    trail += "jk";
    // The callback runs inside the try block, so an exception from loading the asset is reported
    // here as well.
    if (const std::shared_ptr<Bundle> bundle = Addressables::Open(locations.front())) use(*bundle);
  } catch (const std::exception& error) {
    CrashlyticsPlugin::Current().SetCustomKey("AddressableLoadAsset key", key);
    // An ending of "jko" means that opening or using the bundle failed: "abcdefjko" with nothing
    // left to download, "abcdefgijko" after a download was started. A failed lookup leaves just
    // "ao".
    CrashlyticsPlugin::Current().SetCustomKey("AddressableLoadAsset debug", trail + "o");
    Report(error);
  }
}

void AddressableController::UseBundlesOf(const Keys& keys, Addressables::MergeMode mode,
                                         FunctionRef<void(const Bundle&)> use) {
  const std::string joined = Joined(keys);
  // The mode sets both the log text and the crash key, so reports of the two kinds of load stay
  // apart.
  const Subject subject = mode == Addressables::MergeMode::Union
                              ? Subject{joined, " (Union)", "AddressableLoadAssetsAll key"}
                              : Subject{joined, " (Intersection)", "AddressableLoadAssetsOverlapOnly key"};
  const std::vector<Location> locations = Addressables::Locate(keys, mode);
  if (locations.empty()) return Debug::LogError("#RemoteContent# InvalidKey" + subject.Describe());
  UseLocations(locations, subject, use);
}
