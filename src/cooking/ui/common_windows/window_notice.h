#pragma once

#include <optional>
#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "ids/notice_message_types.h"

class Image;
struct Window_Hide;

NAMED_ENUM(NoticeWindowType, BigWindow, SmallWindow);
NAMED_ENUM(NoticeIconType, None, BrokenLive);

/// What a notice may do differently from the default for its message.
struct NoticeOptions {
  NoticeWindowType Layout = NoticeWindowType::BigWindow;
  std::optional<NoticeIconType> Icon;
  Color DescriptionColor{0xa5 / 255.f, 0x58 / 255.f, 0x2e / 255.f, 1};
  /// For the placeholder of the message.
  std::string FormatValue;
};

/// One of the notice's two layouts.
class Variant_Notice_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Text> Title;
  Ref<Text> Description;
  Ref<Text> ButtonText;
  Ref<SceneObject> BrokenLiveIcon;
  /// The confirming button, and its look when confirming is what the notice warns about.
  Ref<Image> ButtonImage;
  Sprite WarningSprite;

  void ShowAsWarning(bool warning);

 private:
  void OnWake() override;

  Sprite _defaultSprite;
};

/// Shows one message of a fixed list, and acts on the answer. Closing it in any way answers no.
class Window_Notice final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(NoticeMessageTypes type, const NoticeOptions& options = {});
  // `Show` undoes these two, so call them after it.
  void AddCallback(Action<bool> onAnswer) { _callback = std::move(onAnswer); }
  void ChangeDescription(const std::string& text) const;
  /// The window manager asks this before the back key closes a notice.
  bool IsClosableByBackButton() const { return Controller().BackgroundHide; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void OnButtonOk() { MakeAction(true); }
  void OnButtonClose() { MakeAction(false); }
  void OnClickSupport();

  void Fill(Variant_Notice_Window& variant, const NoticeOptions& options) const;
  void MakeAction(bool confirm);
  void Act(bool confirm);

  Ref<Variant_Notice_Window> _bigVariant;
  Ref<Variant_Notice_Window> _smallVariant;
  Ref<SceneObject> _bigSupportButton;
  Ref<SceneObject> _smallSupportButton;
  Ref<SceneObject> _topUI;
  NoticeMessageTypes _curType{};
  bool _actionPerformed = false;
  Action<bool> _callback;
};
