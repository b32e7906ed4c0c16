#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/function_ref.h"
#include "engine/content/bundle.h"
#include "framework/delivery/addressables.h"

struct UserData;

/// The lobby's one way to content that goes by key: map areas, their atlases and character models.
class AddressableController final : public Object {
 public:
  using Keys = Addressables::Keys;
  /// There is one pair of these: each download takes over the reports of any that still runs.
  using OnStart = Action<int64_t /*bytes*/>;
  using OnProgress = Action<float>;

  static AddressableController& Instance();
  /// Where the content server keeps this version's addressable content, relative to its base.
  static std::string RelativePath();
  static bool IsInternetNotReachable();
  static std::string DownloadSizeToString(float bytes);

  /// Each gives true when nothing of what it was after is missing in the end.
  Task<bool> DownloadResourcesOnStartScene(std::shared_ptr<UserData> profile, OnStart onStart = {},
                                           OnProgress onProgress = {});
  Task<bool> DownloadResourcesAll(OnStart onStart = {}, OnProgress onProgress = {});
  Task<bool> DownloadResources(Keys keys, OnStart onStart = {}, OnProgress onProgress = {});

  /// "hd" or "md", by the machine's memory.
  std::string GetDownloadKey() const;
  std::string GetAtlasDownloadKey(std::string_view areaKey) const;
  int64_t GetDownloadSize(const Keys& keys) const;
  /// True also for a key that no catalogue knows.
  bool NeedResourceDownload(const std::string& key) const;
  bool HasDownloadable() const { return GetDownloadSize(Everything()) > 0; }
  bool IsAssetsDownloadCompleted(const Keys& keys) const;
  /// The keys that the start cannot go without, of the stored profile when none is given. A failure keeps the last.
  void SetEssentialAssets(const std::shared_ptr<UserData>& profile);
  /// Fetches what the keys lead to; done at once when they lead nowhere.
  Ref<Addressables::Download> DownloadDependencies(const Keys& keys,
                                                   Addressables::MergeMode mode = Addressables::MergeMode::Union);

  /// Empty when the key is unknown or still has to be downloaded, which this then starts.
  template <class T = SceneObject>
  Ref<T> LoadAsset(const std::string& key, bool logInvalid = true) {
    Ref<T> asset;
    UseBundleOf(key, logInvalid, [&](const Bundle& bundle) { asset = bundle.Load<T>(key); });
    return asset;
  }
  /// Everything under any of the keys, or under all of them.
  template <class T = SceneObject>
  std::vector<Ref<T>> LoadAssets(const Keys& keys, Addressables::MergeMode mode = Addressables::MergeMode::Union) {
    std::vector<Ref<T>> assets;
    UseBundlesOf(keys, mode, [&](const Bundle& bundle) {
      for (const Ref<T>& asset : bundle.LoadAll<T>()) assets.push_back(asset);
    });
    return assets;
  }

 private:
  Keys Everything() const { return {GetDownloadKey(), "All"}; }
  /// False while offline.
  Task<bool> PrepareDownload(OnStart onStart, OnProgress onProgress);
  Task<> DownloadTargets(Keys keys);
  void UseBundleOf(const std::string& key, bool logInvalid, FunctionRef<void(const Bundle&)> use);
  void UseBundlesOf(const Keys& keys, Addressables::MergeMode mode, FunctionRef<void(const Bundle&)> use);

  Keys _essentialAssets;
  OnStart _onDownloadStart;
  OnProgress _onDownloadProgress;
};
