#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/injection/service.h"

class Container;
struct UserData;

/// Knows which remote content the story has unlocked, and fetches it in the background when a quest unlocks more.
class ContentsDownloadController final : public Service, public IInitializable {
 public:
  explicit ContentsDownloadController(Container& container);

  /// The keys that the lobby cannot open without and that are still missing. Null stands for the stored profile.
  static std::vector<std::string> GetEssentialAssets(const UserData* profile);

  void Initialize() override;
  /// If it fails, the player is made to download once the story pauses.
  Task<> DownloadInBackground(std::string key);
  /// The download that the player cannot turn down.
  static void ShowDownloadPopup();
  /// Whether a tag stands for the atlas of the wrecked ship's area.
  static bool IsAddressableLobby(std::string_view tag);

 private:
  std::shared_ptr<UserData> _userData;
};
