#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "base/enum.h"
#include "base/task.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Text;
class Toggle;
class MapStarter;
struct Social_LoggedInChange;
struct Settings_LanguageChange;

/// A tab of the towns' settings: lit when chosen, with a little bounce when it turns on.
class Button_Settings_Window_Tab final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetState(bool on, bool forced);
  const Ref<Button>& GetButton() const { return _button; }

 private:
  void OnWake() override;

  Ref<Button> _button;
  Ref<Text> _text;
  bool _isRequireAnimation = true;
  Sprite _enableSprite, _disableSprite;
  Color _enableColor = Color::White(), _disableColor{0.45f, 0.3f, 0.2f, 1};
  Vector3 _baseScale{1, 1, 1};
  TweenSequence _punch;
};

NAMED_ENUM(SettingsTabType, Settings, Community, Support, Bundles);

/// The towns' settings: sound and music, the account, help and the maker's support page, and the quality of the
/// pictures. The lobby keeps its own settings.
class Window_Settings final : public Window_Base {
 public:
  struct Tab {
    SettingsTabType Type = SettingsTabType::Settings;
    Ref<Button_Settings_Window_Tab> Button;
    Ref<SceneObject> Content;
    void Describe(Fields& f);
  };

  static constexpr const char* LoginLoc = "MapUI.Window_Settings.FacebookButtonConnect";
  static constexpr const char* LogoutLoc = "MapUI.Window_Settings.FacebookButtonLogout";
  static constexpr const char* LogoutMessageLoc = "MapUI.Window_Settings.LogoutMessage";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(int tab);
  void SwitchTab(SettingsTabType type, bool forced);
  /// The full download stopped for want of room.
  void HandleTagDiskSpaceError(int neededMb);
  SettingsTabType CurrentTab() const { return _current; }
  /// The player's picture, which opens the picker, waits for the pictures and for the bundles after the start.
  static bool IsAvatarPanelAvailable();

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RefreshLogin();
  void OnLoginChange(const Social_LoggedInChange&) { RefreshLogin(); }
  void OnLanguageChange(const Settings_LanguageChange&) { RefreshLogin(); }
  void Login();
  void OnHdSwitch(bool on);
  void DownloadEverything();
  Task<> ShowDiskSpaceError(int neededMb);
  void OpenAvatarWindow();
  /// Opens another window over this one, which waits below until it closes.
  void OpenOver(void (*open)(MapStarter&));

  std::vector<Tab> _tabs;
  Ref<Toggle> _soundSwitch, _musicSwitch, _hdSwitch, _ldSwitch;
  Ref<Button> _loginButton, _helpButton, _supportButton;
  Ref<Button> _notificationsButton, _languagesButton, _creditsButton, _downloadButton, _packsButton;
  /// A page of the maker's, hidden while the settings give it no address.
  struct Community {
    std::string Setting;
    Ref<Button> Button;
    void Describe(Fields& f);
  };
  /// Shows the pages that have an address and wires them; true when any has one. The terms and the privacy
  /// policy first ask for a connection, which a page on a network does not.
  bool SetupPages(const std::vector<Community>& pages, bool needsConnection);
  /// On the social networks.
  std::vector<Community> _community;
  /// The terms of use and the privacy policy.
  std::vector<Community> _legal;
  Ref<Text> _loginText;
  Ref<SceneObject> _downloadContent;
  Ref<SceneObject> _avatarPanel;
  SettingsTabType _current = SettingsTabType::Settings;
};
