#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/signal.h"
#include "engine/injection/service.h"

struct UserData;

/// Keeps the profile on this device. The static operations serve the title screen too; the lobby's instance adds the
/// saves on leaving and every ten minutes.
class UserProfileSaveController final : public Service, public IInitializable {
 public:
  explicit UserProfileSaveController(Container& container);

  /// That of the latest lobby. It stays usable after its lobby has closed, since the kitchens save through it.
  /// Null before the first lobby.
  static UserProfileSaveController* Instance();

  /// Each profile text as it reaches the disk, so that a check can see what a kill after any write would leave.
  static Signal<const std::string&>& Written();

  void Initialize() override;
  /// Call it, forced, after every lasting change. False if the profile could not be written, or is no longer the
  /// device's: once another is stored or the account is deleted, this controller saves nothing.
  bool Save(bool forced);

  /// Unless forced, the text reaches the disk with the next flush.
  static bool Save(UserData& data, bool forced);
  static bool Save(std::string json, bool forced);
  /// The stored profile, or a new one if there is none. `init` makes it current.
  static std::shared_ptr<UserData> Load(bool init);
  /// Logs a text that is no profile, and gives none.
  static std::shared_ptr<UserData> Load(const std::string& json);
  static std::shared_ptr<UserData> Load(const char* json) { return Load(std::string(json)); }
  static std::shared_ptr<UserData> InitUserData();
  /// An unreadable profile counts as none, once a copy of it has been put aside.
  static bool ExistSaveData();
  static DateTime GetSaveDateTime(std::string_view json);
  /// Of the profile in the older save file; 0 without one.
  static int GetSaveUserDataVersion();
  static void DeleteAll();

  /// Gates only the ten-minute save.
  bool EnableAutoSave = true;

  /// The lobby's camera calls it once it stands where the player left it. Until then the saves keep the stored camera
  /// place: a loading lobby's camera stands at the scene's own, and a kill then would lose the player's.
  void CameraPlaceTaken() { _isCameraPlaceTaken = true; }

  /// While one lives, the saves of the latest controller wait, so that a change made in several steps, each of
  /// which saves, reaches the disk whole: in the one save of `Commit`, or not at all.
  class OneWrite {
   public:
    OneWrite();
    OneWrite(const OneWrite&) = delete;
    OneWrite& operator=(const OneWrite&) = delete;
    ~OneWrite();
    /// Ends the wait and saves `data`, forced. True once it is written, or when an enclosing `OneWrite` will write
    /// it and answer for it. False if it could not be written, or if it waits for a claim's outer group
    /// (`IsWaiting`): it is then written with that group, and `AfterWait` tells when.
    bool Commit(UserData& data);
    /// Keeps the saves waiting after its maker has gone, until it is destroyed: a claim made inside an outer group
    /// is written whole with that group.
    void Wait();

   private:
    bool _isOpen = true;
    bool _isWaiting = false;
  };

  /// A claim's write waits for its outer group, and the profile's saves with it.
  static bool IsWaiting();
  /// Runs `then` once what the profile holds now is on the disk: at once unless a write waits, else after the first
  /// write of this profile once none waits. Dropped if the stored profile is replaced first.
  static void AfterWait(std::function<void()> then);
  /// How many forced writes of the profile held in memory have reached the disk in this run: a change made before
  /// the count moved is on the disk.
  static int64_t WriteCount();

 private:
  void OnSave();

  std::shared_ptr<UserData> _userData;
  int _generation;
  bool _isCameraPlaceTaken = false;
};
