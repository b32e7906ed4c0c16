/*
 * Loads files of clips and answers what playback asks of them: the key or blended value at a
 * moment, and the clip for a name. A file is read on its first load and then kept in a shared
 * cache by path, so later loads only copy a shared pointer. Sampling needs a track with at least
 * one key and with its keys in order of time, which is what the reader produces.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <map>

#include "base/format.h"
#include "base/math.h"
#include "base/singleton.h"
#include "engine/animation/clip_reader.h"
#include "engine/content/content_check.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"
#include "engine/scene/transform.h"

namespace {

constexpr std::string_view Suffix = ".clips.xml";

struct LoadedClipFiles {
  std::map<std::string, std::shared_ptr<const ClipFile>, std::less<>> files;
};

void CheckClipFiles(ContentReport& report) {
  for (const std::string& file : ContentFiles::List("", Suffix)) {
    report.Check(file, [&] { ClipSet::Load(file.substr(0, file.size() - Suffix.size())); });
  }
}

const ContentCheck Clips{"clips", CheckClipFiles};

}  // namespace

// Of several keys at one time the last wins: times 0, 1, 1 give index 2 at time 1.
size_t ClipTrack::KeyAt(float time) const {
  size_t index = 0;
  while (index + 1 < Keys.size() && Keys[index + 1].Time <= time) ++index;
  return index;
}

ClipTrack::Numbers ClipTrack::Sample(float time) const {
  const size_t index = KeyAt(time);
  Numbers value = Keys[index].Value;
  // Before the first key and after the last, the value is held.
  if (index + 1 == Keys.size() || time <= Keys[index].Time) return value;
  const Key& next = Keys[index + 1];
  // The ease belongs to the key that is being approached. With linear keys of 0 at 1 s and 10 at 3
  // s, time 1.5 gives t = 0.25 and a value of 2.5.
  const float t = Eased(next.Arrival, Math::InverseLerp(Keys[index].Time, next.Time, time));
  for (size_t i = 0; i < value.size(); ++i) value[i] += (next.Value[i] - value[i]) * t;
  return value;
}

int AnimationClip::FrameCount() const { return std::max(1, Math::RoundToInt(Length * FrameRate)); }

ClipSet ClipSet::Load(std::string_view path) {
  auto& files = Global<LoadedClipFiles>().files;
  auto found = files.find(path);
  if (found == files.end()) {
    const std::string fileName = std::string(path).append(Suffix);
    if (!ContentFiles::Exists(fileName)) throw FormatException(Format("there is no file \"{0}\"", fileName));
    // Reading comes before the insertion, so a file that throws leaves no entry and the next load
    // tries again.
    ClipFile file = ReadClipFile(ContentElement::Load(fileName));
    file.Path = path;
    found = files.emplace(path, std::make_shared<const ClipFile>(std::move(file))).first;
  }
  ClipSet set;
  set._file = found->second;
  return set;
}

const ClipFile* ClipSet::operator->() const {
  static const ClipFile None;
  return _file ? _file.get() : &None;
}

const AnimationClip* ClipSet::Find(std::string_view name) const {
  const AnimationClip* fallback = nullptr;
  for (const AnimationClip& clip : (*this)->Clips) {
    // The search goes on after "*" is seen, so an exact name wins even when it stands later in the
    // file.
    if (name.empty() || clip.Name == name) return &clip;
    if (clip.Name == "*") fallback = &clip;
  }
  return fallback;
}

void ClipSet::CheckTargets(const Transform& root) const {
  for (const AnimationClip& clip : (*this)->Clips) {
    const auto require = [&](const std::string& path) {
      if (path.empty() || root.Find(path)) return;
      // `_file` is set here, because an empty handle has no clips to loop over.
      throw FormatException(Format("the clip \"{0}\" of {1} needs an object \"{2}\"", clip.Name, _file->Path, path));
    };
    for (const ClipTrack& track : clip.Tracks) {
      if (!track.Optional) require(track.Path);
    }
    for (const ClipEvent& event : clip.Events) require(event.Path);
  }
}

void ReadField(ClipSet& clips, std::string_view path, FieldContext&) {
  clips = path.empty() ? ClipSet() : ClipSet::Load(path);
}

std::string WriteField(const ClipSet& clips, FieldContext&) { return clips->Path; }
