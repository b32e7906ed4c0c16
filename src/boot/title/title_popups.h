#pragma once

// The popups that can stand between the title screen and the lobby.

#include <string>
#include <string_view>
#include <vector>

#include "base/reactive_property.h"
#include "engine/scene/component.h"

class Button;
class InputField;
class Text;
class UIView;

/// A component on the same object as the view that it shows and hides.
class TitlePopup : public Component {
 public:
  /// Writes the profile's store to disk first. The title's popups and the lobby's settings leave the game this way.
  static void QuitGame();

 protected:
  UIView& View() const;
};

/// Asks the player to update the game. The forced form cannot be closed.
class UpdateTitlePopup final : public TitlePopup {
 public:
  void Describe(Fields& f) override;

  void Show(bool isForceUpdate);
  /// Whether the player has closed it since it was last shown.
  ReadOnlyReactiveProperty<bool> IsHiden() const { return _isHidden; }
  bool IsOnScreen() const;

 private:
  void OnWake() override;
  void Close();

  Ref<Button> _buttonUpdate;
  std::vector<Ref<Button>> _hideButtons;
  /// What only the forced form shows.
  std::vector<Ref<SceneObject>> _forcedOnly;
  ReactiveProperty<bool> _isHidden;
};

/// Tells the player that the server has banned the account.
class BannedTitlePopup final : public TitlePopup {
 public:
  void Describe(Fields& f) override;

  /// What to do when the player asks for the deletion.
  void SetAction(Action<> callBack) { _deleteCallBack = std::move(callBack); }
  void Show();

 private:
  void OnWake() override;
  void RefreshInfo();
  void DeleteArchive();

  Ref<Button> _buttonSupport;
  Ref<Button> _buttonCopy;
  Ref<Button> _deleteButton;
  Ref<Text> _textUID;
  std::string _id;
  Action<> _deleteCallBack;
};

/// Deletes the player's data on this device, once they have typed a random code, and quits.
class GameLeaveBannedPopup final : public TitlePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("HidePopup", &GameLeaveBannedPopup::HidePopup); }

  /// What to do when the popup is closed.
  void SetAction(Action<> callBack) { _callBack = std::move(callBack); }
  void Show();
  void HidePopup();

 private:
  void OnWake() override;
  void OnInputFieldValueChanged(const std::string& value);
  void TryDeleteAccount();

  Ref<Text> _textCode;
  Ref<Button> _deleteButton;
  Ref<SceneObject> _deleteGray;
  Ref<InputField> _input;
  std::string _code;
  Action<> _callBack;
};

/// The note before a phone's own tracking prompt. No platform of this build has that prompt.
class ApplePermissionPopup final : public TitlePopup {
 public:
  static constexpr std::string_view KeyNotification = "ApplePermission_Notification";
  static constexpr std::string_view KeyATT = "ApplePermission_ATT";

  void Describe(Fields& f) override;

  /// Completes at once and shows nothing: the prompt it leads to does not exist here.
  Task<> CheckAndShow() { co_return; }
  /// The player has confirmed the note and it has gone.
  bool IsFinished() const { return _isFinished; }

 private:
  void OnWake() override;
  void OnClickOK();
  Task<> OnClickRun();

  Ref<Button> _buttonOK;
  bool _isFinished = false;
};
