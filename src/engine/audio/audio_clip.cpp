/*
 * Builds one catalogue from the XML files under sounds and answers lookups by id from it. Sounds
 * and music are read first, each with the length of its wave file; aliases follow, built from
 * entries already there. Handles share ownership of the constant items, so copying one copies no
 * item data. Field reading and writing turn ids into handles and back.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>

#include "base/build_info.h"
#include "base/console.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/content/field_reader.h"

namespace {

// The synthesiser writes one format only, so a file's size tells its length.
constexpr int WaveHeaderBytes = 44;
// A file of 88244 bytes thus lasts (88244 - 44) / 176400 = 0.5 seconds.
constexpr float WaveBytesPerSecond = 44100 * 4;
constexpr float MusicFade = 0.6f;
constexpr float LoopFade = 0.15f;

/// The attributes that the game reads; those that shape a sound are the synthesiser's.
struct Entry {
  void Describe(Fields& f) {
    f("id", item.Id).Required();
    f("volume", item.Volume);
    f("limit", item.Limit);
    f("gap", item.Gap);
    f("fade", item.Fade);
    if (!isAlias) return;
    f("plays", plays).Required();
    f("loop", item.Loops);
  }

  AudioItem item;
  bool isAlias = false;
  std::string plays;
};

/// Every sound and piece of music under its own id, and the `Item`s that give them further ids.
class Catalogue {
 public:
  // One faulty entry must not silence the rest.
  Catalogue() {
    std::vector<ContentElement> files;
    for (const std::string& path : ContentFiles::List("sounds", ".xml")) {
      Guarded([&] { files.push_back(ContentElement::Load(path)); });
    }
    // Aliases come last over all files, so they may play sounds from any file. An alias may also
    // name another one, but only if that was added earlier.
    for (const char* kind : {"Sound", "Music", "Item"}) {
      for (const ContentElement& file : files) {
        for (const ContentElement& element : file.Children) {
          if (element.Name == kind) Guarded([&] { Add(element); });
        }
      }
    }
  }

  std::map<std::string, std::shared_ptr<const AudioItem>, std::less<>> Items;

 private:
  void Add(const ContentElement& element) {
    const auto item =
        std::make_shared<const AudioItem>(element.Name == "Item" ? ReadAlias(element) : ReadSound(element));
    // The first entry with an id stays in the map; a later duplicate is reported and left out.
    if (!Items.emplace(item->Id, item).second) element.Place.Fail(Format("there is already a sound \"{0}\"", item->Id));
  }

  static AudioItem ReadSound(const ContentElement& element) {
    const bool isMusic = element.Name == "Music";
    Entry entry;
    AudioItem& item = entry.item;
    item.Group = isMusic ? AudioGroup::Music : AudioGroup::Sound;
    item.Loops = isMusic || element.Find("loop");
    // This default is set before the record is read, so that a fade attribute can replace it.
    item.Fade = isMusic ? MusicFade : item.Loops ? LoopFade : 0;

    const Fields fields(FieldRefOf(entry));
    ContentElement settings{.Name = element.Name, .Attributes = element.Attributes, .Place = element.Place};
    // Drops attributes that Entry does not describe, so that the field reader meets only those the
    // game reads.
    std::erase_if(settings.Attributes, [&](const ContentAttribute& each) { return !fields.Find(each.Name); });
    FieldReader().ReadRecord(FieldRefOf(entry), settings);

    const std::string wave = Format("{0}/sounds/{1}.wav", BuildInfo::BuildDir(), item.Id);
    std::error_code error;
    const auto bytes = static_cast<float>(std::filesystem::file_size(wave, error));
    // Checked before the size is used, since a failed file_size returns the largest value of its
    // type, not 0.
    if (error) element.Place.Fail(Format("\"{0}\" has not been synthesised; build the game again", item.Id));
    item.Takes = {{wave, (bytes - WaveHeaderBytes) / WaveBytesPerSecond}};
    return item;
  }

  /// Its settings start as those of the first sound that it plays.
  AudioItem ReadAlias(const ContentElement& element) const {
    Entry entry{.isAlias = true};
    std::vector<AudioItem::Take>& takes = entry.item.Takes;
    for (std::string_view id : Strings::Words(element.Require("plays").Value)) {
      const auto found = Items.find(id);
      if (found == Items.end()) element.Place.Fail(Format("there is no sound \"{0}\"", id));
      // The first sound is copied whole, later ones add only their takes. If plays names one sound
      // with one take and then another with two, the alias has three takes and the volume of the
      // first.
      if (takes.empty()) {
        entry.item = *found->second;
      } else {
        takes.insert(takes.end(), found->second->Takes.begin(), found->second->Takes.end());
      }
    }
    if (takes.empty()) element.Place.Fail("plays names no sound");
    // Read last, so that the alias's own id and settings replace the copied ones.
    FieldReader().ReadRecord(FieldRefOf(entry), element);
    return entry.item;
  }
};

// The catalogue logs its faults, and the check counts what is logged.
const ContentCheck Sounds{"sounds", [](ContentReport& report) { report.Check("sounds", [] { Global<Catalogue>(); }); }};

}  // namespace

AudioClip AudioClip::Find(std::string_view id) {
  const auto& items = Global<Catalogue>().Items;
  const auto found = items.find(id);
  return found == items.end() ? AudioClip() : AudioClip(found->second);
}

std::vector<AudioClip> AudioClip::All() {
  std::vector<AudioClip> clips;
  for (const auto& [id, item] : Global<Catalogue>().Items) clips.push_back(AudioClip(item));
  return clips;
}

void ReadField(AudioClip& clip, std::string_view id, FieldContext&) {
  const AudioClip found = AudioClip::Find(id);
  // An empty id clears the handle; an unknown one throws before clip is changed.
  if (!found && !id.empty()) throw FormatException(Format("there is no sound \"{0}\"", id));
  clip = found;
}

std::string WriteField(const AudioClip& clip, FieldContext&) { return clip ? clip->Id : ""; }
