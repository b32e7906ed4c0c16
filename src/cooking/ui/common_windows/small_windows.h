#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "ids/level_id.h"

class Button;
struct Window_Hide;

/// Asks for a yes or a no. Closing it in any other way is neither.
class Window_Dialog final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(const std::string& message, Action<> onYes, Action<> onNo = {});

 private:
  void OnYes() { Answer(_onYesCallback); }
  void OnNo() { Answer(_onNoCallback); }
  void Answer(Action<> callback);

  Ref<Text> _messageText;
  Action<> _onYesCallback;
  Action<> _onNoCallback;
};

/// Tells that a level is still closed, and sends the player to the one to play next.
class Window_Question final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnFindButtonPush", &Window_Question::OnFindButtonPush); }
  void Show(const LevelId& level);

  LevelId ShownLevel;

 private:
  void OnFindButtonPush();

  Ref<Text> _levelText;
};

/// Tells what a rewarded video has brought.
class Notification_Ad final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Init(const std::string& message);

 private:
  Ref<Text> _message;
};

/// Explains the system's question about tracking. The question follows whenever a window closes, so that it never
/// comes over another window.
class Notification_Tracking final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnWindowHide(const Window_Hide&);

  Ref<Button> _button;
  bool _isListening = false;
};

/// Blocks the screen while the store handles a purchase.
class Window_Loading final : public Window_Base {
  void OnEnable() override;
  void OnDisable() override;
  void OnPurchaseEnded() { Controller().Hide(); }
};
