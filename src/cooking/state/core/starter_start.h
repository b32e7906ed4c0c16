#pragma once

#include <string>
#include <vector>

#include "base/singleton.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "engine/scene/event_list.h"
#include "events/app_events.h"
#include "framework/delivery/loading_events.h"

class Avatar_Player;
class Button;
class Image;
class Localized_Logo;
class Slider;
class Text;
class VectorClip;
struct Configs_Updated;
struct Social_LoggedInChange;
struct Window_Notice_Action;

/// The start screen of the cooking mode when it runs without the lobby: the logo, the login, like, reset and start
/// buttons, and the state's upload to the server before the player may go on.
class Starter_Start final : public Starter<Starter_Start> {
 public:
  /// Runs the cooking mode alone, with its state in files. The game never sets it.
  static bool& Debug_StartCook() { return Global<Switch>().IsOn; }
  /// Whether a start screen is open and takes input.
  static bool IsReadyToPlay() { return Instance() && Instance()->_isReadyToPlay; }
  /// Refreshes the A/B display of the start screen, if that is open.
  static void TryUpdateDebugAbTestInfo() {
    if (Instance()) Instance()->UpdateActiveABTestName();
  }
  /// Wipes the cooking state of the open start screen.
  static void ResetState() {
    if (Instance()) Instance()->ResetStateNow();
  }

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  SceneTypes GetSceneType() const override { return SceneTypes::Start; }

  void OnLoginBtn();
  void OnFacebookLikeBtn();
  void OnStartBtn();
  void OnResetBtn();
  void OnSelectServerState();
  void OnSelectClientState();
  void GoToStartUp() override;
  void UpdateActiveABTestName();
  void OnLogoAnimationEnd();
  void OnSaveAndUpload(const Download_SaveUploaded& result);

  // For testers
  void EnableAutoplay();
  void CheckCdn();
  static std::string GetSaveInfo(const std::string& path);
  static void SetTutorialsState(bool enable);
  static void ThrowException();
  static void ThrowDirectCrashlyticsException();
  [[noreturn]] static void ThrowUnhandledException();
  static void CreateFillFile(int64_t size);
  static void RemoveFillFile(int64_t size);
  static bool IsFillFileExist(int64_t size);
  const std::string& Result_Check() const { return _resultCheck; }
  void ClearResultCheck() { _resultCheck.clear(); }

  Ref<Button> Button_Login;
  Ref<Button> FbLikeButton;
  Ref<Button> StartButton;
  Ref<Button> ResetButton;
  Ref<Avatar_Player> Avatar_Login;
  Ref<SceneObject> Logo;
  Ref<SceneObject> Holder_Loading;
  Ref<Text> ActiveABTestName;

 private:
  struct Switch {
    bool IsOn = false;
  };

  void OnStart() override;
  void PostStart() override;
  void OnDestroy() override;

  void SetReadyToPlay(bool isReady);
  void UpdateButtons();
  void TryShowWindow_Force_Update();
  void ResetStateNow();
  void OnLogin();
  void SubscribeLogin();
  void UnsubscribeAll();
  void OnLoggedInChange(const Social_LoggedInChange&);
  void OnConfigActiveTestChanged(const Config_ActiveTestChanged&) { UpdateActiveABTestName(); }
  void OnConfigsUpdated(const Configs_Updated&);
  void OnATTChanged(const ATT_PolicyChange&) { SetReadyToPlay(true); }
  bool StartUpload();
  Task<> CheckCdnAsync();

  bool _isReadyToPlay = false;
  std::string _resultCheck;
  bool _forceUpdateNoticeShown = false;
  bool _prevLogin = false;
  bool _logoIsPlaying = false;
  bool _callOnSaveAndUpload = false;
  Download_SaveUploaded _saveResult;
  bool _startClicked = false;
  Ref<Localized_Logo> _logo;
};

/// A start scene without buttons: it keeps the state and the configs fresh, and never lets the player on.
class Starter_Start_Simple final : public Starter<Starter_Start_Simple> {
 public:
  SceneTypes GetSceneType() const override { return SceneTypes::Start; }
  bool IsReadyToPlay() const { return _isReadyToPlay; }

 private:
  void OnStart() override;
  void PostStart() override;
  void OnDestroy() override;
  void SetReadyToPlay(bool isReady);
  void OnConfigsUpdated(const Configs_Updated&);

  bool _isReadyToPlay = false;
};

/// The start-up scene: fetches the start-up bundles under a progress bar, then opens the start scene.
class Starter_Start_Up final : public Starter<Starter_Start_Up> {
 public:
  void Describe(Fields& f) override;
  SceneTypes GetSceneType() const override { return SceneTypes::StartUp; }

  /// Back to the start-up scene from wherever the player is.
  static void ForceGoToStartUp();

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

  void TryDownload();
  void OnDownloaded(const std::string& error, int neededMb);
  void OnTagProgress(const Loading_TagProgressChange<NetBundleTags>& e);
  void OnNoticeAction(const Window_Notice_Action& e);

  Ref<Transform> UICanvas;
  Ref<Text> ProgressText;
  Ref<Slider> ProgressImage;
  Ref<VectorClip> ProgressClip;
  float _prevProgress = 0;
  bool _isFinished = false;
};

/// One language's logo.
struct LogoAnim {
  void Describe(Fields& f);

  SystemLanguage Language = SystemLanguage::English;
  Ref<VectorClip> Controller;
};

/// The start scene's logo in the player's language; a change of language keeps its place in the animation.
class Localized_Logo final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The logo's animation has ended.
  EventList<> OnPlayEndEvent;
  std::vector<LogoAnim> Anims;
  bool AutoPlay = true;
  bool ToLastFrame = false;

  void ShowLogo(SystemLanguage language);
  const Ref<VectorClip>& ActiveController() const { return _controller; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnLanguageChange(const Settings_LanguageChange& e) { ShowLogo(e.Language); }
  void OnClipStopped(VectorClip& clip);

  Ref<VectorClip> _controller;
  ListenerToken _stopped = ListenerToken::None;
  bool _isStartAnim = false;
};
