#pragma once

#include <string>
#include <string_view>

#include "base/observable.h"
#include "engine/render/image.h"
#include "views/base_popup.h"

class Button;
class Text;

/// A title, a message and an OK button. The message may be a term or a finished text; the rest are terms.
class MessagePopup : public BasePopup {
 public:
  void Describe(Fields& f) override;

 protected:
  void SetTexts(std::string_view termMsg, std::string_view termTitle, std::string_view termOK, bool buttonEnable);
  /// The first OK, which also closes the popup. It ends without a value when the popup closes in another way.
  Observable<> Confirmation(bool clearUiStack);
  void Dismiss(bool clearUiStack);

  Ref<Button> _buttonOK;

 private:
  Ref<Text> _textMsg;
  Ref<Text> _textTitle;
  Ref<Text> _textOK;
};

/// Tells the player something.
class DialogPopup final : public MessagePopup {
 public:
  /// Empty outside the lobby.
  static Ref<DialogPopup> Instance();

  void Inject(Container& container) override;

  /// Shows at once. OK works only while somebody subscribes.
  Observable<> DialogObservable(std::string_view termMsg, std::string_view termTitle,
                                std::string_view termOK = "Dialog_OK", bool buttonEnable = true,
                                bool clearUiStack = false);
  void DialogForget(std::string_view termMsg, std::string_view termTitle, std::string_view termOK = "Dialog_OK",
                    bool buttonEnable = true, bool clearUiStack = false);
  /// The picture of the next message only, in place of the usual one: a failure should not look like news.
  DialogPopup& WithPicture(std::string_view sprite);

 private:
  void Describe(Fields& f) override;

  Ref<Image> _picture;
  Sprite _usualPicture;
  std::string _nextPicture;
};

/// Asks for a yes or a no: `UIViewController::GetView<RequestPopup>(ViewDB::Request, false)`.
/// A new question takes the place of the one before.
class RequestPopup final : public MessagePopup {
 public:
  void Describe(Fields& f) override;

  /// `onOK` runs once the popup has begun to hide.
  Observable<> DialogObservable(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                                std::string_view termNO, Action<> onOK = {}, bool buttonEnable = true,
                                bool clearUiStack = false);
  void DialogForget(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                    std::string_view termNO, Action<> onOK = {}, bool buttonEnable = true, bool clearUiStack = false);
  /// Here `onOK` runs before the popup hides, and `onNo` after.
  void DialogForgetNo(std::string_view termMsg, std::string_view termTitle, std::string_view termOK,
                      std::string_view termNO, Action<> onOK, Action<> onNo, bool buttonEnable = true,
                      bool clearUiStack = false);

 private:
  void SetRefusal(std::string_view termNO, Action<> onNo, bool clearUiStack);

  Ref<Button> _buttonNO;
  Ref<Text> _textCancel;
};

/// Ends an account change: its only button leads to the title scene.
class DialogPlatformLoginSuccessPopup final : public MessagePopup {
 public:
  void DescribeOperations(Operations& op) override;

  void ShowMessage(std::string_view termMsg) { ShowMessage("Popup_title_loginsuccess", termMsg); }
  void ShowMessage(std::string_view termTitle, std::string_view termMsg);
  Task<> Click_Exit();
};
