#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "utils/cooking/audio_event.h"

/// Where one clip lies.
struct ClipInfo {
  std::string BundleName;
  /// The asset path without its prefix and extension.
  std::string ResourcesPath;
  std::string AssetPath;
  std::string AssetName;
};

/// Gives each audio event its clips.
class Config_Audio_Clips_Runtime final : public DataAsset {
 public:
  static constexpr std::string_view PrefixPath = "Assets/Vorabell/";

  struct Item {
    /// Names of events, in which `*` stands for any text. An event belongs to the first item that matches it.
    std::vector<std::string> Keys;
    std::string BundleName = "cooking_sounds";
    std::vector<std::string> AudioClips;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  // The records last as long as the catalogue, so their addresses can be keys.
  /// One of the event's clips, by chance; the error clip if it has none.
  const ClipInfo& GetInfo(AudioEvent event) const;
  const std::vector<ClipInfo>& GetAllInfos(AudioEvent event) const;

  static std::string GetResourcesPath(const std::string& assetPath);
  static std::string GetAssetName(const std::string& assetPath);

  std::string ErrorClipPath;
  std::vector<Item> Clips;

 private:
  void OnLoaded() override;
  const std::vector<ClipInfo>* Find(AudioEvent event) const;

  ClipInfo _errorClip;
  /// One list for each item.
  std::vector<std::vector<ClipInfo>> _infos;
  mutable std::map<AudioEvent, const std::vector<ClipInfo>*> _dic;
};
