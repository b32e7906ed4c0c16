#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/signal.h"
#include "cooking/state/messaging/controller_message.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class Animation_Touch_Feedback;
class Button;
class CanvasGroup;
class Image;
class LayoutGroup;
class ScrollView;
class Text;
class UserView;
struct ATT_PolicyChange;
struct InboxUpdated;
struct Lives_CountChange;
struct Message_AvailableChanged;
struct Message_CanSendChanged;
struct Message_InboxChanged;
struct Message_InProgress;
struct Message_Notice;

/// One friend message, or a friend who can be asked: who, what, and the button that gives, takes or asks.
class Item_Message final : public Component {
 public:
  static constexpr Color DisabledColor{0.65f, 0.65f, 0.65f, 1};

  void Describe(Fields& f) override;

  void Init(const Message_Incoming* message);
  void Init(MessageType type, const std::string& userId);
  /// Rows are kept for the next list: a cleared one only shrinks to nothing.
  void Deinit();
  /// Negative when this row stands first.
  int CompareTo(const Item_Message* other) const;
  bool Inited() const { return _inited; }
  bool CanSend() const { return _canSend; }
  const std::string& UserId() const { return _userId; }
  bool CheckDescription() const;

 private:
  void OnWake() override;
  void Clear();
  void Setup(MessageType type, const std::string& userId, bool incoming);
  bool IsChefRow() const;
  bool IsFromChef() const;
  int CompareChef(const Item_Message& other) const;
  void OnUse();

  Ref<Button> _useButton;
  Ref<Text> _buttonText, _contentText;
  Ref<UserView> _userView;
  std::optional<Message_Incoming> _message;
  MessageType _type = MessageType::Unknown;
  std::string _userId;
  std::vector<std::string> _friends;
  bool _canSend = false;
  bool _inited = false;
};

/// A page of the friend messages: the incoming ones of one type and, below them, the friends who can be sent
/// another.
class Tab_Messages_Window final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetActive(bool active);
  void Show();
  void Hide();
  void InitItems();
  void SortItems();
  void SetupScroll();

  MessageType Type() const { return _type; }
  const std::vector<Ref<Button>>& ToButtons() const { return _toButtons; }
  const std::vector<Ref<Item_Message>>& Items() const { return _items; }
  const Ref<LayoutGroup>& Blocks() const { return _blocks; }
  void SetSelectedLook(bool selected);
  bool CheckDescription() const;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnInboxChanged(const Message_InboxChanged&) { InitItems(); }
  void OnCanSendChanged(const Message_CanSendChanged&) { InitItems(); }
  void OnLivesChanged(const Lives_CountChange&) { InitItems(); }
  void OnPolicyChange(const ATT_PolicyChange&) { Show(); }
  void OnNotice(const Message_Notice& e);
  void SetContentState(bool on);
  Ref<Item_Message> ItemAt(size_t index);
  bool IsFriendListed(const UserInfo& user) const;

  Ref<CanvasGroup> _group;
  MessageType _type = MessageType::AskLives;
  MessageType _sendType = MessageType::Unknown;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _bubble;
  Ref<Text> _bubbleText;
  Ref<SceneObject> _emptyInboxPrompt, _windowHeader, _limitedLoginPrompt;
  std::vector<Ref<Button>> _toButtons;
  std::vector<Ref<Item_Message>> _items;
  Ref<LayoutGroup> _blocks;
  Ref<Animation_Touch_Feedback> _newTabButtonAnimation, _oldTabButtonAnimation;
  std::vector<std::string> _usedFriends;
  std::vector<ListenerToken> _toButtonTokens;
  TweenSequence _seq;
};

/// The town map's mailbox: the maker's messages on one page, friend messages on the other, where a player who is
/// not signed in sees the way to sign in.
class Window_Messages final : public Window_Base {
 public:
  static constexpr float MaxLoadingTime = 5.0f;
  static Ref<Window_Messages>& Instance();

  void Describe(Fields& f) override;

  void Show(MessageType type);
  void Init();
  void SelectTab(MessageType type);
  void SelectTab(const Ref<Tab_Messages_Window>& tab, bool manually);
  /// The chef's row that stands highest, on the page of lives sent to the player.
  Ref<Transform> FindChefAskLivesButton();
  void OnInboxTab();
  void OnSocialTab();

  const Ref<Tab_Messages_Window>& CurrentTab() const { return _currentTab; }
  bool IsInboxShown() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnProgress(const Message_InProgress&) { UpdateLoading(); }
  void OnPolicyChange(const ATT_PolicyChange&);
  void UpdateLoading();
  void Login();
  void SetSelectorLooks(bool inboxActive);

  Ref<SceneObject> _inboxTab, _socialTab, _socialTabContent;
  std::vector<Ref<Tab_Messages_Window>> _socialSubTabs;
  Ref<SceneObject> _askLivesButton, _loading, _facebookScreen;
  Ref<Button> _facebookButton, _inboxButton, _socialButton;
  Ref<Animation_Touch_Feedback> _inboxButtonAnimation, _socialButtonAnimation;
  Ref<Tab_Messages_Window> _currentTab;
  MessageType _socialType = MessageType::Unknown;
  std::vector<std::pair<Ref<Button>, ListenerToken>> _subTabTokens;
  TweenSequence _loadingOffByTimeoutSeq;
};

/// The map's messages button, with a badge while lives or the maker's messages wait.
class Button_Messages final : public Component {
 public:
  void Describe(Fields& f) override;
  bool CheckDescription() const;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnInboxChanged(const Message_InboxChanged&) { Setup(); }
  void OnAvailableChanged(const Message_AvailableChanged&) { Setup(); }
  void OnInboxUpdated(const InboxUpdated&) { Setup(); }
  void Setup();
  void OnPress();
  void StopBadge();

  Ref<Button> _button;
  Ref<Image> _markImage;
  Sprite _livesSprite, _inboxSprite, _multiInboxSprite;
  Ref<Text> _messagesCounter;
  TweenSequence _seq;
};
