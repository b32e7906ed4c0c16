#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "base/color.h"
#include "cooking/state/social/clans/clan_records.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Button;
class CanvasGroup;
class Container_Clans_Icons;
class Data_Cooking_Group;
class Image;
class InputField;
class Item_Clans_Icon;
class Item_Clans_Player;
class ScrollView;
class Text;
class Window_Clans_Chat;
struct Clans_ClansAskHelpTimerChange;
struct Clans_FullInfoAvailable;
struct Clans_NotAvailable;
struct NewChatMessage;
struct SharedState_Data_Player_Shared_StateAdded;

/// Every row of the chat.
class Message_I_Clans_Chat : public Component {
 public:
  virtual void Setup(const Dto::ChannelMessage& message, bool playAnim, bool refreshPlayerState) = 0;
  /// The height the row needs, which the list lays it out with.
  virtual void SetupSize() {}
};

/// What a message row shows of one kind of message.
class Item_Clans_Message_Content : public Component {
 public:
  void Describe(Fields& f) override { f("ContentType", ContentType); }
  virtual void Setup(const Dto::ChannelMessage& message);
  /// Of what it shows.
  virtual float ContentHeight() const;

  Content_MessageType ContentType = Content_MessageType::Message;
};

/// A typed line, shown as plain text whatever it holds: only its sender cleans it, so nobody else's markup is drawn.
class Text_Clans_Chat_Message_Item final : public Item_Clans_Message_Content {
 public:
  void Describe(Fields& f) override;
  void Setup(const Dto::ChannelMessage& message) override;
  float ContentHeight() const override;

 private:
  Ref<Text> _text;
};

/// A sticker, by its id in the sticker set.
class Sticker_Clans_Chat_Message_Item final : public Item_Clans_Message_Content {
 public:
  void Describe(Fields& f) override;
  void Setup(const Dto::ChannelMessage& message) override;

 private:
  Ref<Image> _image;
};

/// A request for lives: how many answered, help for the others, collect for its asker.
class Lives_Clans_Chat_Message_Item final : public Item_Clans_Message_Content {
 public:
  void Describe(Fields& f) override;
  void Setup(const Dto::ChannelMessage& message) override;
  void UpdateView();

 private:
  void OnDestroy() override;
  void OnHelp();
  void OnCollect();
  void OnFullInfo(const Clans_FullInfoAvailable&) { UpdateView(); }

  Ref<Button> _helpButton, _collectButton;
  Ref<CanvasGroup> _helpButtonCanvasGroup;
  Ref<Image> _progressBar;
  Ref<Text> _textCount;
  Ref<Window_Clans_Chat> _window;
  Dto::ChannelMessage _message;
  bool _subscribed = false;
};

/// A message row: the sender, when it was sent, and the block of its kind.
class Item_Clans_Chat_Message final : public Message_I_Clans_Chat {
 public:
  void Describe(Fields& f) override;
  void Setup(const Dto::ChannelMessage& message, bool playAnim, bool refreshPlayerState) override;
  void SetupSize() override;
  const Ref<Transform>& TutorialNameTarget() const { return _tutorialNameTarget; }
  /// What a typed message says; empty for the other kinds.
  const std::string& TypedText() const { return _typedText; }

 private:
  void OnDestroy() override;
  /// A sender's record that arrives after the row was set up brings the premium mark with it.
  void OnSharedState(const SharedState_Data_Player_Shared_StateAdded& e);

  bool _subscribed = false;
  Ref<Text> _date;
  std::vector<Ref<Item_Clans_Message_Content>> _contents;
  Ref<Item_Clans_Player> _playerItem;
  Ref<Text> _senderName;
  Ref<Transform> _tutorialNameTarget;
  Ref<SceneObject> _battlePassPremiumAvatar;
  float _heightOffset = 100;
  Content_MessageType _contentType = Content_MessageType::Help;
  Ref<Item_Clans_Message_Content> _curContent;
  std::string _typedText;
};

NAMED_ENUM(ClansChatNoticeContent_MessageType, Regular, NewLeaderContent, BattlePassNotice);

/// One form of notice.
class Content_I_Clans_Chat_Notice_Message : public Component {
 public:
  void Describe(Fields& f) override { f("Type", Type); }
  /// False when the parts do not fit this form.
  virtual bool Fill(const Dto::ChannelMessage& message, const std::vector<std::string>& parts) = 0;

  ClansChatNoticeContent_MessageType Type = ClansChatNoticeContent_MessageType::Regular;
};

/// "Anna joined the clan", "... left", "... leads the clan now".
class Regular_Clans_Chat_Notice_Message final : public Content_I_Clans_Chat_Notice_Message {
 public:
  void Describe(Fields& f) override;
  bool Fill(const Dto::ChannelMessage& message, const std::vector<std::string>& parts) override;

 private:
  Ref<Text> _textName, _textContent;
};

/// The leader handed the clan to another member.
class Leader_Clans_Chat_Notice_Message_New final : public Content_I_Clans_Chat_Notice_Message {
 public:
  void Describe(Fields& f) override;
  bool Fill(const Dto::ChannelMessage& message, const std::vector<std::string>& parts) override;

 private:
  Ref<Text> _oldOwnerName, _textContent, _newOwnerName;
};

/// The card of a member's premium pass, with its gift for the others.
class Content_Clans_Chat_Notice_Battle_Pass final : public Component {
 public:
  void Describe(Fields& f) override;
  void Hide();
  void UpdateButtonRootView();

  Ref<Transform> Root;
  Ref<class Text> TextView;
  Ref<Button> CollectRewardButton;
  Ref<Transform> ButtonRoot;
  Vector2 NoButtonPos{0, 0.78f};
  float NoButtonHeight = 168.3f;
};

class Pass_Clans_Chat_Notice_Battle final : public Content_I_Clans_Chat_Notice_Message {
 public:
  /// A card of the pass's own look, named after its decorations, in the windows' bundle.
  static constexpr const char* OverrideAssetPrefix = "ClansBattlePassNotice_";

  void Describe(Fields& f) override;
  bool Fill(const Dto::ChannelMessage& message, const std::vector<std::string>& parts) override;
  void Setup(const Dto::ChannelMessage& message, const std::vector<std::string>& parameters);
  float Height() const;
  const Ref<Content_Clans_Chat_Notice_Battle_Pass>& Card() const { return _content; }

 private:
  void OnCollect();
  void TryOverrideContent(const std::string& decorations);
  void ReplaceWithOverrideContent(const Ref<Content_Clans_Chat_Notice_Battle_Pass>& card);

  Ref<Content_Clans_Chat_Notice_Battle_Pass> _content;
  Dto::ChannelMessage _message;
  std::string _noticeText;
  std::string _overriddenBy;
};

/// A notice row: a member came, went or took the lead, or bought the premium pass.
class Item_Clans_Chat_Notice_Message final : public Message_I_Clans_Chat {
 public:
  void Describe(Fields& f) override;
  void Setup(const Dto::ChannelMessage& message, bool playAnim, bool refreshPlayerState) override;
  void SetupSize() override;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSharedState(const SharedState_Data_Player_Shared_StateAdded& e);

  std::vector<Ref<Content_I_Clans_Chat_Notice_Message>> _contentTypes;
  float _heightOffset = 100;
  std::string _brainCloudId;
  ClansChatNoticeContent_MessageType _curContentType = ClansChatNoticeContent_MessageType::Regular;
  Ref<Content_I_Clans_Chat_Notice_Message> _curContent;
  Dto::ChannelMessage _curMessage;
  bool _subscribed = false;
};

/// Where a line is typed: it counts the characters and refuses more than the clans allow.
class Panel_Clans_Chat_Message final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(Window_Clans_Chat& window);
  void OnInputChanged(const std::string& text);
  void Send();
  void Hide();
  /// Every tag of a text dropped.
  static std::string StripHtml(const std::string& text);

 private:
  Ref<Button> _sendMessageButton, _closeButton;
  Ref<InputField> _inputField;
  Ref<CanvasGroup> _canvasGroup;
  Ref<Text> _charsCountText;
  Color _regularCounterColor = Color::White();
  Color _overCounterColor{0.9f, 0.2f, 0.15f, 1};
  Ref<Window_Clans_Chat> _chatWindow;
};

class Item_Clans_Stickers_UI final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const std::string& id, const Sprite& sprite, Window_Clans_Chat& window);

 private:
  std::string _name;
  Ref<Image> _icon;
  Ref<Button> _button;
  Ref<Window_Clans_Chat> _window;
};

/// The stickers the player owns, to send one.
class Panel_Clans_Stickers_UI final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const Ref<Container_Clans_Icons>& stickers, Window_Clans_Chat& window);
  void Show();
  void Hide();

 private:
  Ref<SceneObject> _stickerUITemplate;
  Ref<Transform> _root;
  float _maxY = -200;
  float _minY = 0;
  Ref<CanvasGroup> _canvasGroup;
  bool _init = false;
};

/// Asks the clan for lives: a request, the answers so far, the time until the next, or collect.
class Button_Clans_Chat_Help_Request final : public Component {
 public:
  NAMED_MEMBER_ENUM(ProgressType, Request, DrawLivesProgress, DrawNextRequestTimer, Collect);

  void Describe(Fields& f) override;
  void Setup();
  void UpdateView();
  ProgressType GetHelpProgress() const;
  static int GetCurrentHelpCount();
  void OnLiveRequestButton();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnClaimLiveButton();
  void UpdateProgressView(int count);
  void OnHelpTimerChange(const Clans_ClansAskHelpTimerChange& e);

  Ref<SceneObject> _requestState, _nextRequestTimerState, _progressState, _collectState;
  Ref<Button> _requestButton, _collectButton;
  Ref<Window_Clans_Chat> _window;
  Ref<Text> _helpButtonTimerText, _progressText;
  Ref<Image> _progressBar;
  int _lastSecond = -1;
};

/// The clan's home: its name and icon, its chat, and the ways to write, send a sticker, ask for lives, and open
/// the clan's card.
class Window_Clans_Chat final : public Window_Base {
 public:
  static constexpr int MaxRowsPerFrame = 100;

  void Describe(Fields& f) override;
  void Show(bool justJoined);
  void Hide() { Controller().Hide(); }
  Promise<> SendChatMessage(Content_MessageType type, const std::string& text,
                            const std::optional<std::vector<std::string>>& parameters = std::nullopt);
  /// Takes messages in, once each by their id, and turns `count` of them into rows when asked.
  void SetupReceivedMessages(int count, bool areOld, bool createRows, const std::vector<Dto::ChannelMessage>& messages);
  Ref<Transform> GetPlayerNameTargetForTutorial() const;
  const std::vector<Ref<Message_I_Clans_Chat>>& Rows() const { return _messageItems; }
  /// The page that explains help with lives; empty hides its button.
  static std::string LivesHelpPage();
  /// The typed messages as the list shows them, from the top.
  std::vector<std::string> TypedTexts() const;
  void HideStickers();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Init();
  void RequestHistory();
  void CreateItems(int count, bool areOld, bool refresh);
  void RefreshView();
  void OnSyncComplete();
  void OnNewMessage(const NewChatMessage& e);
  void OnNotAvailable(const Clans_NotAvailable&) { Hide(); }
  void OnFullInfo(const Clans_FullInfoAvailable&) { RefreshView(); }

  Ref<Panel_Clans_Chat_Message> _messagePanel;
  Ref<Panel_Clans_Stickers_UI> _stickersPanel;
  Ref<Button_Clans_Chat_Help_Request> _helpButton;
  Ref<Text> _clanName;
  Ref<Item_Clans_Icon> _clanIcon;
  Ref<Button> _sendButton, _stickerButton, _stickerHideButton, _ratingButton, _infoButton, _livesHelpButton;
  Ref<SceneObject> _itemTemplate, _myItemTemplate, _noticeItemTemplate;
  Ref<Transform> _listRoot;
  Ref<ScrollView> _scroll;
  Ref<SceneObject> _loadingEffect;
  Ref<CanvasGroup> _listCanvasGroup;

  Ref<Container_Clans_Icons> _stickersContainer;
  std::vector<Action<>> _onInitAction;
  std::vector<Ref<Message_I_Clans_Chat>> _messageItems;
  std::vector<Dto::ChannelMessage> _newMessages;
  std::set<std::string> _allMessages;
  std::shared_ptr<Data_Cooking_Group> _currentPlayerClan;
  Ref<Item_Clans_Chat_Message> _lastPlayerItem_Message;
  bool _init = false, _getMessageRequest = false, _forceScrollToBottomCommited = false, _synced = false;
};
