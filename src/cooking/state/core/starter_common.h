#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/promise.h"
#include "base/singleton.h"
#include "cooking/state/core/game_state_interface.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "engine/scene/component.h"
#include "framework/cdn/cdn_settings.h"
#include "ids/booster_name.h"
#include "ids/message_types.h"
#include "ids/notice_message_types.h"
#include "ids/scene_types.h"
#include "ids/shop_tabs.h"
#include "utils/cooking/audio_event.h"

struct Callback_Selection;
class LevelId;
struct NoticeOptions;
struct UserInfo;

/// Ties a scene to the cooking state: the first starter creates it, and each drives it while its scene is open. It
/// also offers what many screens need. A scene has exactly one, derived from `Starter<T>`.
class Starter_Common : public Component {
 public:
  static const Ref<Starter_Common>& AbstractInstance();
  /// Whether the scene that is open has a starter of that category.
  static bool IsIn(SceneTypes category) { return AbstractInstance() && AbstractInstance()->GetSceneType() == category; }
  /// Opening the debug menu locks the controls.
  static bool& CheatClickLock();
  static bool& IsFullDebug();

  void Describe(Fields& f) override;
  virtual SceneTypes GetSceneType() const = 0;

  // Windows
  virtual void OpenWindow_Notice(NoticeMessageTypes type);
  void OpenWindow_Notice(NoticeMessageTypes type, Action<bool> onAnswer);
  void OpenWindow_NoticeWith(NoticeMessageTypes type, const NoticeOptions& options);
  void OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description, Action<bool> onAnswer = {});
  void OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description, Promise<bool> answer);
  /// Spends through `spend` at once when the price in gems is small, and after the player says yes when it is not.
  void ConfirmGems(int gems, Action<> spend);
  /// The same question, answered: true at once when the price is small, else the player's answer.
  Promise<bool> AskGems(int gems);
  static constexpr int GemsSpentWithoutAsking = 20;
  virtual void OpenNoConnectionWindow() { OpenWindow_Notice(NoticeMessageTypes::no_connection); }
  void OpenWindow_Force_Update(const std::string& message);
  void OpenWindow_Incompatible_Save();
  void ShowDialog(const std::string& information, Action<> onYes);
  /// The friends window for that message; `onSelected` hears each row's send and the closing.
  void ShowWindow_Friends(MessageType type, Action<const Callback_Selection&> onSelected);
  void ShowWindow_Messages(MessageType type);
  virtual void OpenPlayWindow(const LevelId& level);
  void BuySpoons(int missing, bool isEnough = false, const std::string& context = {});
  virtual void OpenShopWindow(ShopTabs tab, bool inWindow, const std::string& origin);
  void ShowWindow_Booster_Lock(BoosterName booster);
  void OpenWindow_Buy_Booster(BoosterName booster);
  void ShowWindow_Booster_Sale_Pack(const std::string& packName);
  virtual void OpenWindow_Settings();
  virtual void OpenWindow_SettingsTab(int tab = 0);

  // The social account
  bool IsWindow_LoginRequired() const;
  void ProcessLogin(Action<> onDone, bool skipProvider = false);
  void ShowWindow_LoginOrNetworkError(Action<bool> onAnswer);
  void TryLoginOrShowNetworkError(Action<> onDone, bool skipProvider = false);
  void ProcessAccountInfo();
  bool TryShowAccountInfoOrNetworkError();

  // Whether the player lets a download go ahead
  Promise<bool> RequestDownloadPermission(uint64_t bytes, bool force = false);
  Promise<bool> RequestBundleDownloadPermission(const std::string& bundle);
  Promise<bool> RequestTagDownloadPermission(NetBundleTags tag);

  /// False when this client is too old to go on.
  bool CheckActualVersion(bool withNotice);
  virtual void GoToStartUp();
  void OpenAppUrl() const;
  void PerformQuit() const;
  void PerformQuitWithConfirmation() const {}

  bool IsControlsLocked() const;
  /// Its scene's first frame has run, and with it what waited for the scene.
  bool IsPostStarted() const { return _postStart; }
  void SetControlsLocked(bool isLocked);
  void LockAllControls() { SetControlsLocked(true); }
  void UnlockAllControls() { SetControlsLocked(false); }

  // For the debug menu
  void OpenDebugMenu();
  void CloseDebugMenu();
  void ChangeCdnMode(CdnMode mode);
  void ChangeApiMode(const std::string& mode);
  void DebugTimeGUIControls_AddSeconds(int count);
  void DebugTimeGUIControls_AddMinutes(int count) { DebugTimeGUIControls_AddSeconds(count * 60); }
  void DebugTimeGUIControls_AddHours(int count) { DebugTimeGUIControls_AddMinutes(count * 60); }
  void DebugTimeGUIControls_AddDays(int count) { DebugTimeGUIControls_AddHours(count * 24); }

  AudioEvent Music{};
  AudioEvent Ambience{};
  /// The zone in which a tap that just misses is helped to its target.
  Ref<SceneObject> TapZone;

 protected:
  // An override of any of these calls its base first.
  void OnWake() override;
  void OnStart() override;
  /// These two run in the first frame.
  virtual void PostStart();
  virtual void PostStart2();
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  virtual void Debug_TimeChanged() {}

 private:
  /// False when another starter of the same type is alive.
  virtual bool TryRegisterInstance() = 0;
  void OpenWindow_Login(Action<bool> onAnswer);

  /// Keeps a scene that is starting from being saved half set up.
  Group_Unsave _initGroup;
  bool _postStart = false;
};

/// `class Starter_Kitchen final : public Starter<Starter_Kitchen>`.
template <class T>
class Starter : public Starter_Common {
 public:
  /// Tests false unless a scene with this starter is open.
  static const Ref<T>& Instance() { return Global<Slot>().Instance; }

 private:
  struct Slot {
    Ref<T> Instance;
  };

  bool TryRegisterInstance() final {
    if (Instance()) return false;
    Global<Slot>().Instance = static_cast<T*>(this);
    return true;
  }
};
