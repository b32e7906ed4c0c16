#pragma once

#include <vector>

#include "base/delegate.h"
#include "cooking/ui/social/friends_selection.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/message_types.h"

class Button;
class Text;
class UserView;
struct Message_CanSendChanged;
struct Social_FriendsChange;
struct Social_LoggedInChange;
struct Window_Hide;

/// Picks friends to send one kind of message to: each row sends to its friend alone, OK to all of them.
class Window_Friends final : public Window_Base {
 public:
  using Callback_Selection = ::Callback_Selection;

  void Describe(Fields& f) override;
  void Show(MessageType message, Action<const Callback_Selection&> onClose);
  void Hide();
  void Confirm();
  void Cancel();
  /// The rows that show a friend, in list order.
  std::vector<Ref<UserView>> ShownRows() const;

  Ref<Text> Header, ActionText;
  Ref<Button> OkButton, CancelButton;
  /// Says why a login without friends' access lists nobody.
  Ref<SceneObject> TrackingMessage;
  std::vector<Ref<UserView>> Friends;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void InitList();
  void InitTexts();
  Ref<UserView> TakeRow();
  void SendTo(const std::string& userId);
  void OnWindowHide(const Window_Hide& e);
  void OnLoggedInChange(const Social_LoggedInChange& e);
  void OnFriendsChange(const Social_FriendsChange& e);
  void OnCanSendChanged(const Message_CanSendChanged& e);

  bool _confirm = false;
  Action<const Callback_Selection&> _onClose;
  MessageType _message = MessageType::Unknown;
};
