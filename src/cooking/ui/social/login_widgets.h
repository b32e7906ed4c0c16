#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Avatar_Player;
class Button;
class SceneObject;
class Text;
class Transform;
struct Avatar_Opened;
struct Avatar_Viewed;
struct CustomContentPack_Obtained;
struct CustomContent_Window_SettingsOpened;
struct Download_SaveUploaded;
struct Social_LoggedInChange;

/// Starts the social login; after a later logout it takes the player back to the start, once.
class Button_Login final : public Component {
 public:
  void OnClick();

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLoggedInChange(const Social_LoggedInChange& e);

  Ref<Button> _button;
  bool _watchLogout = false, _loggedOut = false;
};

/// The account's picture, whose control logs the player out, after uploading the state when asked to.
class Avatar_Login final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnLogout", &Avatar_Login::OnLogout); }

  void OnLogout() { TryLogout(true); }
  void Resetup() { _logoutClicked = false; }
  void TryLogoutAfterUploadIfNeeded();
  void SetHolder_LoadingActive(bool /*active*/) {}
  bool LogoutClicked() const { return _logoutClicked; }

  Ref<::Avatar_Player> Avatar_Player;
  bool UploadState = false;

 private:
  void OnStart() override;
  void OnEnable() override { _logoutClicked = false; }
  void TryLogout(bool firstTry);
  void Upload();
  void OnUploaded(const Download_SaveUploaded& e);

  bool _stateUploaded = false, _needLogoutAfterUpload = false, _logoutClicked = false;
};

/// The badge on the settings button: it counts new pictures and new content, and spins while there are any.
class Effect_Settings final : public Component {
 public:
  void Describe(Fields& f) override;
  void Refresh();

  std::vector<Ref<SceneObject>> ActiveItems;
  Ref<Transform> RotateTarget;
  Ref<Text> CountText;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnAvatarOpened(const Avatar_Opened&) { Refresh(); }
  void OnAvatarViewed(const Avatar_Viewed&) { Refresh(); }
  void OnPackObtained(const CustomContentPack_Obtained&) { Refresh(); }
  void OnSettingsOpened(const CustomContent_Window_SettingsOpened&) { Refresh(); }
  void Animate();
  void Stop();
  void ShowItems(bool shown);

  TweenSequence _seq;
};
