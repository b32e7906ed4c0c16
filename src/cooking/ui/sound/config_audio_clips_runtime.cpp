/*
 * Turns a table of key patterns and clip paths into ClipInfo records once it is loaded, then
 * answers audio events from those records. OnLoaded builds one list of records for each item, in
 * the order of Clips. Find matches an event's name against the patterns and remembers the result,
 * and GetAllInfos and GetInfo hand out the whole list or one clip picked from it.
 */
#include "cooking/ui/sound/config_audio_clips_runtime.h"

#include <fnmatch.h>

#include <algorithm>

#include "base/exception.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_ASSET(Config_Audio_Clips_Runtime);

void Config_Audio_Clips_Runtime::Item::Describe(Fields& f) {
  f("Keys", Keys).Required();
  f("BundleName", BundleName);
  f("AudioClips", AudioClips).Required();
}

void Config_Audio_Clips_Runtime::Describe(Fields& f) {
  f("ErrorClipPath", ErrorClipPath);
  f("Clips", Clips);
}

void Config_Audio_Clips_Runtime::OnLoaded() {
  _errorClip = {.ResourcesPath = ErrorClipPath, .AssetPath = ErrorClipPath};
  for (const Item& item : Clips) {
    for (const std::string& key : item.Keys) {
      // A key without `*` must be the exact name of an event, so a misspelt one stops the load.
      // Keys with `*` are not checked.
      if (key.find('*') == std::string::npos && !ParseEnum<AudioEvent>(key))
        throw ArgumentException(key + " is no audio event");
    }
    // An item without clips still gets its list, since Find relies on equal positions in _infos
    // and Clips.
    std::vector<ClipInfo>& infos = _infos.emplace_back();
    for (const std::string& path : item.AudioClips)
      infos.push_back({item.BundleName, GetResourcesPath(path), path, GetAssetName(path)});
  }
}

const std::vector<ClipInfo>* Config_Audio_Clips_Runtime::Find(AudioEvent event) const {
  // A null result is remembered too, so the patterns are tried once per event.
  if (const auto known = _dic.find(event); known != _dic.end()) return known->second;
  const std::string name = EnumName(event);
  const auto item = std::ranges::find_if(Clips, [&](const Item& candidate) {
    return std::ranges::any_of(candidate.Keys,
                               [&](const std::string& key) { return fnmatch(key.c_str(), name.c_str(), 0) == 0; });
  });
  // If the third item matches, the difference is 2 and the answer is the address of _infos[2].
  return _dic[event] = item != Clips.end() ? &_infos[item - Clips.begin()] : nullptr;
}

const std::vector<ClipInfo>& Config_Audio_Clips_Runtime::GetAllInfos(AudioEvent event) const {
  static const std::vector<ClipInfo> none;
  if (event == AudioEvent::Unknown) return none;
  if (const std::vector<ClipInfo>* infos = Find(event)) return *infos;
  Log::TraceErrorFormat(Tag_Cooking_Log::Audio, "Config_Audio_Clips_Runtime error. Not found clips from {0}", event);
  return none;
}

const ClipInfo& Config_Audio_Clips_Runtime::GetInfo(AudioEvent event) const {
  const std::vector<ClipInfo>& infos = GetAllInfos(event);
  // Which take of a sound plays is a look, not a game rule: it must not move the seeded game on.
  if (!infos.empty()) return infos[Jitter::Index(static_cast<int>(infos.size()))];
  Log::TraceErrorFormat(Tag_Cooking_Log::Audio, "Config_Audio_Clips_Runtime error. Not found clip from {0}", event);
  return _errorClip;
}

std::string Config_Audio_Clips_Runtime::GetResourcesPath(const std::string& assetPath) {
  if (!assetPath.starts_with(PrefixPath)) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Audio, "Config_Audio_Clips_Runtime error. Move {0} in resource folder!",
                          assetPath);
  }
  // substr throws if it starts past the end, so the start is capped at the path's length.
  // "Assets/Vorabell/Sounds/ding.wav" loses 16 characters here and its extension below, giving
  // "Sounds/ding".
  const std::string path = assetPath.substr(std::min(PrefixPath.size(), assetPath.size()));
  return path.substr(0, path.rfind('.'));
}

std::string Config_Audio_Clips_Runtime::GetAssetName(const std::string& assetPath) {
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  return assetPath.substr(assetPath.rfind('/') + 1);
}
