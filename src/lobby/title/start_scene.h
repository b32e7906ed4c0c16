#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

class ApplePermissionPopup;
class AudioSource;
class BannedTitlePopup;
class GameLeaveBannedPopup;
class DownloadAssetsTitlePopup;
class LoadingProgressSliderView;
class SceneLoadOperation;
class UpdateTitlePopup;
class UserProfileSelectPopup;
class VideoPlayerPopup;
struct UserData;

/// Runs the boot: logs in, loads the tables, decides which profile to keep, and lets the lobby in unless a gate says
/// no.
class StartScene final : public Component {
 public:
  static constexpr float MinLoadDuration = 1;

  void Describe(Fields& f) override;

 private:
  using Profile = std::shared_ptr<UserData>;

  void OnStart() override;
  Task<> Process();
  /// Moves the bar, and gives it a frame.
  Task<> Advance(float progress);
  Task<> VersionCheckAndTable();
  Task<> Login();
  Task<> UserDataDiff(Profile localData, Profile serverData, bool initData);
  void Keep(const Profile& profile, bool mustStore);
  Task<Ref<SceneLoadOperation>> LoadGameScene();
  void ShowUpdate(bool isForceUpdate);
  Task<> RequireUpdate();
  Task<> CheckUserSaveVersion();
  Task<> CheckUserGameVersion();
  Task<> CheckUserIsBanned();
  Task<> DownloadAssets();
  Task<> ShowVideoIfNeed();

  Ref<UpdateTitlePopup> _update;
  Ref<UserProfileSelectPopup> _userDataDiff;
  Ref<ApplePermissionPopup> _applePermission;
  Ref<LoadingProgressSliderView> _loading;
  Ref<BannedTitlePopup> _bannedPopup;
  Ref<GameLeaveBannedPopup> _gameLeavePopup;
  Ref<VideoPlayerPopup> _videoPlayerPopup;
  Ref<DownloadAssetsTitlePopup> _downloadPopup;
  Ref<AudioSource> _music;
  /// The profile that the login decided to keep, if it decided.
  Profile _userData;
};
