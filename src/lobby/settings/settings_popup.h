#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "views/base_popup.h"

/// "Version 0.1.0 (build 5932)", or without the build when none is known.
std::string VersionText();

class Button;
class LayoutGroup;
class SceneObject;
class Text;
struct UserData;

/// The HUD's way into the settings.
class SettingsButton final : public Component {
 public:
  void OnClick();

 private:
  void OnWake() override;
};

/// The player's switches, the way to languages, notifications and the deletion of the account, and what a player
/// quotes to support. Each switch shows element 0 of its pair while off and element 1 while on.
class SettingsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void OnBGMButtonClicked();
  void OnSEButtonClicked();
  void OnHapticButtonClicked();
  void OnLanguageButtonClicked();
  void OnNotificationButtonClicked();

  /// Closer spacing once the column holds more than four buttons, so that they fit the panel.
  static float GridSpacing(int buttons) { return buttons > 4 ? 23.f : 43.f; }

 protected:
  void OnStartShow() override;

 private:
  void SetButtons();
  void SetTexts();
  void SetLoggedIn();
  void CopyPlayerId();

  std::shared_ptr<UserData> _user;
  std::vector<Ref<SceneObject>> _objSoundEffect, _objBGM, _objHaptic;
  Ref<Text> _textVersion, _textPlayerID, _textUserName;
  Ref<Button> _btnSoundEffect, _btnBGM, _btnHaptic, _btnNotification, _btnLanguage, _copyBtn;
  Ref<SceneObject> _objLogin, _objLogout, _objFacebook, _objApple;
  Ref<class VerticalLayout> _grid;
};
