#pragma once

#include <string>

#include "base/task.h"
#include "views/base_popup.h"

class Button;
class ButtonCommon;
class IIndicator;
class InputField;
class ScopeLockIndicator;
class Text;

NAMED_ENUM(ButtonColorType, Green, Red, Gray);

/// Deletes the account from this device once the player has typed the code it shows. Nothing is sent anywhere.
class GameLeavePopup final : public BasePopup {
 public:
  static constexpr int CodeLength = 6;
  static constexpr std::string_view CodeCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

  static std::string NewCode();

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void Show(bool instant = false, const ViewArguments& arguments = {}) override;
  void OnInputFieldValueChanged(const std::string& text);
  void OnDeleteAccountButtonClicked();
  Task<> TryDeleteAccount();
  ScopeLockIndicator ScopeIndicator();

  const std::string& Code() const { return _code; }
  ButtonColorType Look() const { return _look; }

 private:
  void SetLook(ButtonColorType look);
  void DeleteAccount();

  Ref<Text> _textCode;
  Ref<Button> _btnDeleteAccount;
  /// The delete button's colours; none leaves the button as it is.
  Ref<ButtonCommon> _bcDeleteAccount;
  Ref<InputField> _inputUid;
  /// From the toasts' usual place: a wrong code's toast stands below the panel, not over the code to be typed.
  Vector3 _toastOffset;
  Ref<IIndicator> _indicator;
  std::string _code;
  ButtonColorType _look = ButtonColorType::Gray;
  bool _disabled = false;
};

/// A form for a transfer code. Transfers are not offered yet, so submitting only clicks.
class TransferStartPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;

 protected:
  void OnStartShow() override;

 private:
  void OnWake() override;

  Ref<InputField> _inputCode;
  Ref<Button> _btnSubmit;
};

/// The end of a transfer: one OK that closes it.
class TransferThanksPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void OnClick();

 private:
  void OnStart() override;

  Ref<Button> _buttonOK;
};
