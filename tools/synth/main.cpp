// Turns the descriptions in content/sounds into WAV files; docs/sound.md explains their language.

#include <cstdio>
#include <fstream>
#include <string>

#include "library.h"
#include "mastering.h"
#include "performance.h"

namespace fs = std::filesystem;
using namespace Synth;

namespace {

/// Remembers what each file was made from, so that only changed sounds are rendered again.
using Fingerprints = std::map<std::string, size_t>;

Fingerprints ReadFingerprints(const fs::path& file) {
  Fingerprints fingerprints;
  // A newer synthesiser may sound different.
  if (!fs::exists(file) || fs::last_write_time(file) < fs::last_write_time("/proc/self/exe")) return fingerprints;
  std::ifstream stream(file);
  for (std::string id; stream >> id;) stream >> fingerprints[id];
  return fingerprints;
}

void Build(const Library& library, const fs::path& output) {
  const fs::path record = output / "fingerprints.txt";
  fs::create_directories(output);
  Fingerprints known = ReadFingerprints(record);
  fs::remove(record);  // An interrupted run must not leave a record that the files no longer match.

  std::string lines;
  for (const auto& [id, sound] : library.Sounds()) {
    const fs::path file = output / (id + ".wav");
    const size_t fingerprint = library.Fingerprint(sound);
    if (known[id] != fingerprint || !fs::exists(file)) WriteWave(Perform(library, sound), file);
    lines += id + " " + std::to_string(fingerprint) + "\n";
  }
  for (const auto& [id, fingerprint] : known) {
    if (!library.Sounds().contains(id)) fs::remove(output / (id + ".wav"));
  }
  std::ofstream(record) << lines;
}

void Report(const Library& library) {
  std::printf("%-24s %8s %8s %9s\n", "sound", "seconds", "peak dB", "loudness");
  for (const auto& [id, sound] : library.Sounds()) {
    library.Fingerprint(sound);  // Rejects a sound that uses itself.
    const Stereo mix = Perform(library, sound);
    std::printf("%-24s %8.2f %8.1f %9.1f\n", id.c_str(), static_cast<double>(mix.Size()) / SampleRate,
                PeakDecibels(mix), Loudness(mix, Loops(sound)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: synth DESCRIPTIONS (OUTPUT_FOLDER | --report)\n");
    return 2;
  }
  try {
    const Library library(argv[1]);
    if (std::string_view(argv[2]) == "--report") {
      Report(library);
    } else {
      Build(library, argv[2]);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
