/*
 * Shows friend messages as pages of reusable rows, together with the window that holds the pages
 * and the map button that opens it. A press on the map button picks a message type, an opener
 * passes it to the window's Show, and the window chooses the page of that type or else the first
 * one. A page then fills its rows from Controller_Message: incoming messages of its type, then
 * friends who can be sent something. Inbox, send-state and life-count events rebuild the rows from
 * scratch, so a row holds no state that outlives a rebuild. Row presses go back to
 * Controller_Message, and their outcome returns as a Message_Notice that a page shows in its
 * bubble.
 */
#include "cooking/ui/social/window_messages.h"

#include <algorithm>
#include <climits>

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/inbox/controller_inbox.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/animation/small_animations.h"
#include "cooking/ui/social/user_view.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/lives_events.h"
#include "events/message_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Item_Message);
REGISTER_COMPONENT(Tab_Messages_Window);
REGISTER_COMPONENT(Window_Messages);
REGISTER_COMPONENT(Button_Messages);

namespace {

Controller_Message* Messages() { return Controller_Message::Instance().Get(); }
Controller_Social* Social() { return Controller_Social::Instance().Get(); }

// True for a player who is logged in to Facebook but not in the classic way. Pages then show the
// limited login prompt in place of their header, and leave the empty inbox prompt off.
bool IsLimitedLogin() { return Social() && Social()->IsFacebookLogged() && !Social()->IsFacebookClassicLogged(); }

// Matches by substring, so an id that merely contains the chef's id counts as the chef's.
bool IsChefId(const std::string& id) { return id.find(Controller_Message::ChefFriendId) != std::string::npos; }

// Without the friend state controller nobody is usable, and a page then lists no friends but the
// chef.
bool IsFriendUsable(const std::string& userId) {
  const Ref<Controller_Friend_State>& friends = Controller_Friend_State::Instance();
  return friends && friends->IsFriendUsable(userId);
}

void OpenNoConnection() {
  if (const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance()) starter->OpenNoConnectionWindow();
}

// The chef's own record wins over whatever the social lookup found. An empty RaveId means that
// neither source knew the user, and the localized default name stands in.
std::string NameOf(const std::string& userId) {
  UserInfo user;
  if (Social()) user = Social()->FindUser(userId);
  if (Messages() && Messages()->IsChefFriend(userId)) user = Messages()->ChefFriend();
  return user.RaveId.empty() ? Controller_Locale::Trans("Common.DefaultFriendName") : user.DisplayName;
}

// Takes an empty reference quietly, for parts that a page's description may leave out.
template <class T>
void ShowPart(const Ref<T>& part, bool shown) {
  if (part) part->GetObject().SetActive(shown);
}

}  // namespace

// A row of friend messages

void Item_Message::Describe(Fields& f) {
  f("UseButton", _useButton);
  f("ButtonText", _buttonText);
  f("ContentText", _contentText);
  f("UserView", _userView);
}

// Setup uses all four parts without asking again, so a row that fails here must not be filled.
bool Item_Message::CheckDescription() const {
  if (_useButton && _buttonText && _contentText && _userView) return true;
  Log::TraceError(Tag_Cooking_Log::UI, this, "Item_Message: Wrong description!");
  return false;
}

void Item_Message::OnWake() {
  if (!CheckDescription()) return;
  // Listeners already on the button are dropped first, so one press runs OnUse once.
  _useButton->OnClick.Clear();
  _useButton->OnClick.Add(this, &Item_Message::OnUse);
}

// Empties both kinds of content. Since a row is told apart by whether _message is set, a friend's
// row must not keep the message it showed before. The _inited flag is left to Deinit and Setup.
void Item_Message::Clear() {
  _message.reset();
  _type = MessageType::Unknown;
  _userId.clear();
  _canSend = false;
  _friends.clear();
}

void Item_Message::Deinit() {
  // The row stays active and is only scaled to zero; Setup scales it back to one.
  GetTransform().SetLocalScale({0, 0, 0});
  Clear();
  _inited = false;
}

// Keeps its own copy of the message, so the pointer has to live only for this call. The fields
// _type and _userId stay empty here, which is how IsChefRow tells a friend's row from an incoming
// one.
void Item_Message::Init(const Message_Incoming* message) {
  Clear();
  if (!message) return;
  _message = *message;
  Setup(message->Type, message->Sender, true);
}

void Item_Message::Init(MessageType type, const std::string& userId) {
  Clear();
  _type = type;
  _userId = userId;
  Setup(type, userId, false);
}

// Fills the visible parts for both kinds of row and marks the row as inited. It must run after
// Clear, and after _message or _userId is set, because sorting and OnUse read those fields later.
void Item_Message::Setup(MessageType type, const std::string& userId, bool incoming) {
  if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
  GetTransform().SetLocalScale({1, 1, 1});
  Controller_Message* messages = Messages();
  if (incoming) {
    // An incoming message can be used, except for a life offered to a player whose lives are full.
    // The lives controller is asked only for that type. A change in the life count rebuilds the
    // page, so the answer is worked out again then.
    _canSend = type != MessageType::AskLivesConfirm || !Controller_Lives::Instance()->IsMaxLives();
  } else {
    _canSend = messages && messages->CanSendToUser(type, userId);
  }
  const std::string name = NameOf(userId);
  if (!incoming) {
    _contentText->SetText(name);
  } else {
    // Other message types have no sentence, and the empty key keeps the translator from being
    // called. For example, an incoming AskLives from Ann gives the "asklives" text with Ann's name
    // put in.
    const char* key = type == MessageType::AskLives          ? "MapUI.Window_Messages.asklives"
                      : type == MessageType::AskLivesConfirm ? "MapUI.Window_Messages.asklivesconfirm"
                                                             : "";
    _contentText->SetText(*key ? Controller_Locale::TransFormat(key, name) : std::string());
  }
  const char* button = "";
  // AskLives has three labels: Give for an incoming request, Ask for a friend who can be asked
  // now, and Sent for one who cannot be asked yet.
  if (type == MessageType::AskLives) {
    button = incoming   ? "MapUI.Window_Messages.Action.Give"
             : _canSend ? "MapUI.Window_Messages.Action.Ask"
                        : "MapUI.Window_Messages.Action.Sent";
  } else if (type == MessageType::AskLivesConfirm) {
    button = "MapUI.Window_Messages.Action.Take";
  }
  _buttonText->SetText(*button ? Controller_Locale::Trans(button) : std::string());
  // An incoming row shows no one: the words name the sender.
  _userView->Init(incoming ? std::string() : userId);
  // Only the colour changes. The button still takes presses, so that OnUse can answer with a
  // notice saying why nothing is sent.
  if (const Ref<Image> image = _useButton->GetComponent<Image>())
    image->SetColor(_canSend ? Color::White() : DisabledColor);
  _inited = true;
}

bool Item_Message::IsChefRow() const { return !_userId.empty() && IsChefId(_userId); }
bool Item_Message::IsFromChef() const { return _message && IsChefId(_message->Sender); }

// Ranks the chef's friend row first, then messages from the chef. Two rows of the same standing
// give 0: a chef row against a plain friend gives -1, and a plain message against one from the
// chef gives 1.
int Item_Message::CompareChef(const Item_Message& other) const {
  if (IsChefRow() || other.IsChefRow()) return IsChefRow() == other.IsChefRow() ? 0 : IsChefRow() ? -1 : 1;
  if (IsFromChef() || other.IsFromChef()) return IsFromChef() == other.IsFromChef() ? 0 : IsFromChef() ? -1 : 1;
  return 0;
}

// Order for SortItems, where only the sign matters. Filled rows come before empty ones, incoming
// messages before friends, and friends who can be sent to before those who cannot. Among incoming
// messages the chef's come first.
int Item_Message::CompareTo(const Item_Message* other) const {
  const bool shown = _inited, otherShown = other && other->_inited;
  if (!shown || !otherShown) return shown == otherShown ? 0 : shown ? INT_MIN : 1;
  const int chef = CompareChef(*other);
  // While a tutorial runs the chef outranks everything else, so a chef's friend row stands even
  // above an incoming message from someone else.
  if (chef != 0 && Controller_Tutorial::Instance()->IsTutorialActive()) return chef;
  const bool incoming = _message.has_value(), otherIncoming = other->_message.has_value();
  if (incoming && otherIncoming) return chef;
  if (incoming != otherIncoming) return incoming ? -1 : 1;
  if (_canSend != other->_canSend) return _canSend ? -1 : 1;
  return 0;
}

// One button serves both kinds of row: with a message it performs that message's action, without
// one it asks the friend for lives.
void Item_Message::OnUse() {
  Controller_Message* messages = Messages();
  if (!messages || !messages->IsReadyToUse()) return OpenNoConnection();
  if (_message) {
    // Full lives stop the action before the controller is called, so the message is not spent on a
    // life that has no room.
    if (!_canSend) return EventManager::Fire(Message_Notice{NoticeMessageTypes::message_full_lives, {}});
    // The callback captures nothing from the row, because the row may be refilled with other
    // content before the answer comes.
    messages->PerformMessageAction(_message->Id, [](bool ok) {
      EventManager::Fire(
          Message_Notice{ok ? NoticeMessageTypes::message_live_sent : NoticeMessageTypes::message_error, {}});
    });
    return;
  }
  // Friend rows of other types do nothing when pressed.
  if (_type != MessageType::AskLives || _userId.empty()) return;
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::Social, "ask");
  // Reached when this friend was asked too recently; the notice carries the waiting time in hours.
  // The tutorial has already been told of the press by then.
  if (!_canSend) {
    return EventManager::Fire(Message_Notice{NoticeMessageTypes::message_wait, ToText(messages->GetWaitHours())});
  }
  _friends = {_userId};
  messages->OnFriendsSelectedForLives(_friends);
}

// A page of friend messages

void Tab_Messages_Window::Describe(Fields& f) {
  // Type and SendType come from the description, so the same class serves different pages. Type
  // picks the incoming messages to list, and SendType what a friend's row sends; while SendType is
  // Unknown no friends are listed.
  f("Group", _group);
  f("Type", _type);
  f("SendType", _sendType);
  f("Scroll", _scroll);
  f("Bubble", _bubble);
  f("BubbleText", _bubbleText);
  f("EmptyInboxPrompt", _emptyInboxPrompt);
  f("WindowHeader", _windowHeader);
  f("LimitedLoginPrompt", _limitedLoginPrompt);
  f("ToButtons", _toButtons);
  f("Items", _items);
  f("Blocks", _blocks);
  f("NewTabButtonAnimation", _newTabButtonAnimation);
  f("OldTabButtonAnimation", _oldTabButtonAnimation);
}

// A page lists the incoming messages of its own type, so one without a type lists nothing.
bool Tab_Messages_Window::CheckDescription() const {
  if (_group && _scroll && _bubble && _bubbleText && _emptyInboxPrompt && !_items.empty() && _items.front() &&
      _type != MessageType::Unknown) {
    return true;
  }
  Log::TraceErrorFormat(Tag_Cooking_Log::UI, this, "{0}.{1}: Wrong description!", "Tab_Messages_Window",
                        "CheckDescription");
  return false;
}

void Tab_Messages_Window::OnWake() { CheckDescription(); }

// Subscriptions last while the page is enabled. Hiding a page only changes its canvas group, so a
// hidden page goes on rebuilding its rows and is up to date when it is chosen.
void Tab_Messages_Window::OnEnable() {
  EventManager::Subscribe(this, &Tab_Messages_Window::OnInboxChanged);
  EventManager::Subscribe(this, &Tab_Messages_Window::OnCanSendChanged);
  EventManager::Subscribe(this, &Tab_Messages_Window::OnLivesChanged);
  EventManager::Subscribe(this, &Tab_Messages_Window::OnPolicyChange);
  EventManager::Subscribe(this, &Tab_Messages_Window::OnNotice);
  for (const Ref<Button>& button : _toButtons) {
    // Tokens are stored for existing buttons only, in button order; OnDisable depends on that to
    // pair them up again.
    if (button) _toButtonTokens.push_back(button->OnClick.Add(this, [this] { SetSelectedLook(true); }));
  }
}

void Tab_Messages_Window::OnDisable() {
  EventManager::Unsubscribe(this, &Tab_Messages_Window::OnInboxChanged);
  EventManager::Unsubscribe(this, &Tab_Messages_Window::OnCanSendChanged);
  EventManager::Unsubscribe(this, &Tab_Messages_Window::OnLivesChanged);
  EventManager::Unsubscribe(this, &Tab_Messages_Window::OnPolicyChange);
  EventManager::Unsubscribe(this, &Tab_Messages_Window::OnNotice);
  // The token index moves on only at a button that exists. With buttons A, none, B there are two
  // tokens, and B takes the second one. The list of buttons must therefore not change while the
  // page is enabled.
  for (size_t i = 0, t = 0; i < _toButtons.size() && t < _toButtonTokens.size(); ++i) {
    if (_toButtons[i]) _toButtons[i]->OnClick.Remove(_toButtonTokens[t++]);
  }
  _toButtonTokens.clear();
}

void Tab_Messages_Window::SetSelectedLook(bool selected) {
  if (_newTabButtonAnimation) _newTabButtonAnimation->GetObject().SetActive(selected);
  if (_oldTabButtonAnimation) _oldTabButtonAnimation->GetObject().SetActive(!selected);
  if (selected && _newTabButtonAnimation) _newTabButtonAnimation->OnTouch();
}

// Besides turning transparent, a hidden page stops blocking raycasts; otherwise it could catch
// touches meant for the page that is shown.
void Tab_Messages_Window::SetContentState(bool on) {
  _group->SetAlpha(on ? 1 : 0);
  _group->SetInteractable(on);
  _group->SetBlocksRaycasts(on);
}

void Tab_Messages_Window::SetActive(bool active) {
  if (active) return Show();
  SetContentState(false);
}

void Tab_Messages_Window::Show() {
  SetEnabled(true);
  SetContentState(true);
  InitItems();
  SetupScroll();
  const bool limited = IsLimitedLogin();
  ShowPart(_limitedLoginPrompt, limited);
  ShowPart(_windowHeader, !limited);
}

void Tab_Messages_Window::Hide() { SetContentState(false); }

// Grows the list on demand by cloning the first row, so rows are reused and never removed here.
// With two rows, index 2 adds one copy and returns it. The list must hold at least one row, which
// CheckDescription looks for.
Ref<Item_Message> Tab_Messages_Window::ItemAt(size_t index) {
  while (_items.size() <= index) {
    const Ref<Item_Message>& first = _items.front();
    const Ref<Item_Message> copy = Instantiate(first, Ref<Transform>(first->GetTransform().Parent()));
    // The first row may already show a message when it is cloned, so the copy is emptied before
    // use.
    copy->Deinit();
    _items.push_back(copy);
  }
  return _items[index];
}

// Decides whether a friend gets a row to send to. The chef skips both the messaging id and the
// usability checks, but like the others is left out when already in _usedFriends.
bool Tab_Messages_Window::IsFriendListed(const UserInfo& user) const {
  const std::string& id = user.RaveId;
  const bool chef = IsChefId(id);
  // With BrainCloud messaging on, a friend without a BrainCloud id cannot be listed. Ids holding
  // "Fake_" are exempt from this lookup, though they must still be usable.
  if (Features::BrainCloud() && Features::BrainCloudMessaging() && !chef && id.find("Fake_") == std::string::npos) {
    const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
    if (!shared || shared->GetBrainCloudIdFromRaveId(id).empty()) return false;
  }
  if (!chef && !IsFriendUsable(id)) return false;
  return std::ranges::find(_usedFriends, id) == _usedFriends.end();
}

// Rebuilds the whole page. Every row is emptied first, so rows left over from a longer list stay
// hidden: after five entries, a list of three leaves two rows shrunk.
void Tab_Messages_Window::InitItems() {
  for (const Ref<Item_Message>& item : _items) item->Deinit();
  _usedFriends.clear();
  size_t index = 0;
  Controller_Message* messages = Messages();
  if (messages) {
    if (const auto inbox = messages->GetInbox()) {
      for (const Message_Incoming& message : *inbox) {
        if (message.Type != _type) continue;
        ItemAt(index++)->Init(&message);
        // Remembered so that a sender does not appear a second time below as a friend. The inbox
        // must therefore be walked before the friends.
        _usedFriends.push_back(message.Sender);
      }
    }
    if (_sendType != MessageType::Unknown) {
      if (const auto friends = messages->Friends()) {
        for (const UserInfo& user : *friends) {
          if (IsFriendListed(user)) ItemAt(index++)->Init(_sendType, user.RaveId);
        }
      }
    }
  }
  // Counts both kinds of row, so the prompt appears only when there are neither messages nor
  // friends to show. The limited login has its own prompt instead.
  _emptyInboxPrompt->SetActive(index == 0 && !IsLimitedLogin());
  SortItems();
}

void Tab_Messages_Window::SortItems() {
  // A copy is sorted, so _items keeps its own order and its first row remains the one that ItemAt
  // clones.
  std::vector<Ref<Item_Message>> order = _items;
  // Stable, so equal rows keep the order in which InitItems filled them from the inbox and the
  // friends list.
  std::ranges::stable_sort(
      order, [](const Ref<Item_Message>& a, const Ref<Item_Message>& b) { return a->CompareTo(b.Get()) < 0; });
  int position = 0;
  for (const Ref<Item_Message>& item : order) {
    // Filled rows take sibling places from 0 up without gaps, which pushes the empty ones behind
    // them.
    if (item->Inited()) item->GetTransform().SetSiblingIndex(position++);
  }
}

void Tab_Messages_Window::SetupScroll() {
  _scroll->SetEnabled(!_items.empty());
  _scroll->SetVerticalPosition(1);
}

// Looks up the text by the name of the notice type, so a new type needs a matching locale key. A
// format value, such as the waiting hours, is put in only when it is not empty.
void Tab_Messages_Window::OnNotice(const Message_Notice& e) {
  std::string text = Controller_Locale::Trans("Common.Window_Notice.MessageTypes." + EnumName(e.Type));
  if (!e.FormatValue.empty()) text = Format(text, e.FormatValue);
  _bubbleText->SetText(text);
  _bubble->SetActive(true);
  Tween::Moved bubble(&_bubble->GetTransform());
  // A new notice takes over from one still on screen, so the old sequence cannot shrink the bubble
  // under the new text. The full run takes 6.2 seconds: 0.6 to appear, 5 to stay and 0.6 to
  // vanish.
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  _seq.Append(Tween::Scale(bubble, 1.2f, 0.4f))
      .Append(Tween::Scale(bubble, 1.f, 0.2f))
      .AppendInterval(5)
      .Append(Tween::Scale(bubble, 1.2f, 0.2f))
      .Append(Tween::Scale(bubble, 0.f, 0.4f));
}

// The window

Ref<Window_Messages>& Window_Messages::Instance() {
  static Ref<Window_Messages> instance;
  return instance;
}

void Window_Messages::Describe(Fields& f) {
  f("InboxTab", _inboxTab).Required();
  f("SocialTab", _socialTab).Required();
  f("SocialTabContent", _socialTabContent).Required();
  f("SocialSubTabs", _socialSubTabs).Required();
  // This button and the two tab animations are not required, so the code that uses them checks for
  // them first.
  f("AskLivesButton", _askLivesButton);
  f("Loading", _loading).Required();
  f("FacebookScreen", _facebookScreen).Required();
  f("FacebookButton", _facebookButton).Required();
  f("InboxButton", _inboxButton).Required();
  f("SocialButton", _socialButton).Required();
  f("InboxButtonAnimation", _inboxButtonAnimation);
  f("SocialButtonAnimation", _socialButtonAnimation);
}

void Window_Messages::OnEnable() {
  _loading->SetActive(false);
  Instance() = Ref<Window_Messages>(this);
  EventManager::Subscribe(this, &Window_Messages::OnProgress);
  EventManager::Subscribe(this, &Window_Messages::OnPolicyChange);
  _inboxButton->OnClick.Clear();
  _inboxButton->OnClick.Add(this, &Window_Messages::OnInboxTab);
  _socialButton->OnClick.Clear();
  _socialButton->OnClick.Add(this, &Window_Messages::OnSocialTab);
  Controller_Message* messages = Messages();
  // The automatic refresh is locked while the window is open, and OnDisable must unlock it again.
  if (messages) messages->SetAutoRefreshLocked(true);
  if (_askLivesButton) {
    // The ask button shows only if at least one friend can be asked right now. This is decided
    // when the window is enabled and not again while it stays open.
    bool anyone = false;
    if (messages && messages->CanAskLives()) {
      if (const auto friends = messages->Friends()) {
        anyone = std::ranges::any_of(*friends, [messages](const UserInfo& user) {
          return messages->CanSendToUser(MessageType::AskLives, user.RaveId);
        });
      }
    }
    _askLivesButton->SetActive(anyone);
  }
}

void Window_Messages::OnDisable() {
  // Cleared only if it still points here, so that a window enabled later is not forgotten when an
  // older one closes.
  if (Instance().Get() == this) Instance() = {};
  EventManager::Unsubscribe(this, &Window_Messages::OnProgress);
  EventManager::Unsubscribe(this, &Window_Messages::OnPolicyChange);
  _inboxButton->OnClick.Remove(this, &Window_Messages::OnInboxTab);
  _socialButton->OnClick.Remove(this, &Window_Messages::OnSocialTab);
  if (Controller_Message* messages = Messages()) messages->SetAutoRefreshLocked(false);
  // The pending timeout would otherwise still fire after the window is disabled.
  _loadingOffByTimeoutSeq = Helper_Tween::ResetSequence(_loadingOffByTimeoutSeq);
  _loading->SetActive(false);
}

void Window_Messages::OnStart() {
  if (_currentTab) _currentTab->SetupScroll();
}

// The type must be stored before OnSocialTab, which picks its page from _socialType.
void Window_Messages::Show(MessageType type) {
  Init();
  _socialType = type;
  OnSocialTab();
  Controller().Show();
}

// Hooks up the page buttons anew at each Show. The old tokens are removed first, or a window shown
// twice would select a page twice per press.
void Window_Messages::Init() {
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::OpenMessageWindow);
  for (const auto& [button, token] : _subTabTokens) {
    if (button) button->OnClick.Remove(token);
  }
  _subTabTokens.clear();
  for (const Ref<Tab_Messages_Window>& tab : _socialSubTabs) {
    for (const Ref<Button>& button : tab->ToButtons()) {
      if (button) _subTabTokens.emplace_back(button, button->OnClick.Add(this, [this, tab] { SelectTab(tab, true); }));
    }
  }
}

// A type that no page has, such as Unknown from the map button, falls back to the first page, so
// there must be at least one. A choice made this way does not count as manual and asks for no
// refresh.
void Window_Messages::SelectTab(MessageType type) {
  const auto found =
      std::ranges::find(_socialSubTabs, type, [](const Ref<Tab_Messages_Window>& tab) { return tab->Type(); });
  SelectTab(found != _socialSubTabs.end() ? *found : _socialSubTabs.front(), false);
}

// Goes through all pages, so that exactly the chosen one is shown and looks selected. A manual
// choice also asks for fresh messages, with the controller holding to its minimal interval.
void Window_Messages::SelectTab(const Ref<Tab_Messages_Window>& tab, bool manually) {
  _currentTab = tab;
  for (const Ref<Tab_Messages_Window>& each : _socialSubTabs) {
    const bool chosen = each == tab;
    each->SetActive(chosen);
    each->SetSelectedLook(chosen);
  }
  if (manually && Messages()) Messages()->TryRefreshWithMinimalInterval();
  // Until the asking tutorial is finished, opening the page of received lives is announced. The
  // layout is rebuilt before the event goes out, so listeners that need row positions do not read
  // old ones.
  if (tab->Type() == MessageType::AskLivesConfirm &&
      !Controller_Tutorial::Instance()->IsTutorialFinished(TutorialNames::MessagesAsk) && tab->Blocks()) {
    Layout::Rebuild(tab->Blocks()->GetTransform());
    EventManager::Fire(LivesTabOpen{});
  }
}

// Switches to the page of received lives if another one is open, so calling it can change what the
// player sees. The row is picked by height alone among the filled ones; sorting puts the chef on
// top while a tutorial runs. The result is empty when no page is chosen or no row is filled.
Ref<Transform> Window_Messages::FindChefAskLivesButton() {
  if (!_currentTab) return {};
  if (_currentTab->Type() != MessageType::AskLivesConfirm) SelectTab(MessageType::AskLivesConfirm);
  _currentTab->SortItems();
  Ref<Transform> best;
  float top = 0;
  for (const Ref<Item_Message>& item : _currentTab->Items()) {
    if (!item->Inited()) continue;
    const float y = item->GetTransform().Position().y;
    if (!best || y > top) best = Ref<Transform>(&item->GetTransform()), top = y;
  }
  return best;
}

bool Window_Messages::IsInboxShown() const { return _inboxTab->IsActiveSelf(); }

// Needs both animations; if either is missing, neither button changes its look.
void Window_Messages::SetSelectorLooks(bool inboxActive) {
  if (!_inboxButtonAnimation || !_socialButtonAnimation) return;
  Animation_Touch_Feedback& on = inboxActive ? *_inboxButtonAnimation : *_socialButtonAnimation;
  Animation_Touch_Feedback& off = inboxActive ? *_socialButtonAnimation : *_inboxButtonAnimation;
  on.SetActiveSprite(true);
  on.OnTouch();
  off.SetActiveSprite(false);
}

void Window_Messages::OnInboxTab() {
  _inboxTab->SetActive(true);
  _socialTab->SetActive(false);
  SetSelectorLooks(true);
}

// Returns to the page of _socialType, the type given to Show, and not to the page last chosen by
// hand.
void Window_Messages::OnSocialTab() {
  _socialTab->SetActive(true);
  _inboxTab->SetActive(false);
  if (Social() && Social()->IsFacebookLogged()) {
    _socialTabContent->SetActive(true);
    SelectTab(_socialType);
    UpdateLoading();
    Social()->TryUpdateFriends();
    _facebookScreen->SetActive(false);
    _facebookButton->OnClick.Remove(this, &Window_Messages::Login);
  } else {
    _socialTabContent->SetActive(false);
    _facebookScreen->SetActive(true);
    // Removed before it is added, so that opening this tab repeatedly leaves a single Login
    // listener.
    _facebookButton->OnClick.Remove(this, &Window_Messages::Login);
    _facebookButton->OnClick.Add(this, &Window_Messages::Login);
  }
  SetSelectorLooks(false);
}

void Window_Messages::Login() {
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  // A player who already has a user login but no Facebook login is shown the account information
  // instead of a new login.
  if (Social() && Social()->IsLoggedInAsUser()) {
    if (starter) starter->TryShowAccountInfoOrNetworkError();
    return;
  }
  if (!starter) return;
  // The game is saved and uploaded only from the login's callback.
  starter->ProcessLogin({this, [] {
                           if (const Ref<GameState>& game = GameState::Instance()) game->SaveAndUpload();
                         }});
}

// Runs when the social tab opens and at each progress event. Every busy report starts the wait of
// MaxLoadingTime over, so the sign goes off five seconds after the latest one, or as soon as
// nothing is in progress.
void Window_Messages::UpdateLoading() {
  Controller_Message* messages = Messages();
  const bool busy = messages && messages->InAnyProgress();
  _loading->SetActive(busy);
  if (!busy) return;
  // A request that hangs stops showing as busy after a while.
  _loadingOffByTimeoutSeq = Helper_Tween::ReplaceSequence(this, _loadingOffByTimeoutSeq);
  _loadingOffByTimeoutSeq.AppendInterval(MaxLoadingTime).AppendCallback({this, [this] { _loading->SetActive(false); }});
}

// The policy may change which friends are available, so friends are requested again and the open
// page is selected as if by hand, which also asks for a message refresh.
void Window_Messages::OnPolicyChange(const ATT_PolicyChange&) {
  if (Social()) Social()->TryUpdateFriends();
  if (!_currentTab) return;
  _currentTab->SetupScroll();
  SelectTab(_currentTab, true);
}

// The map's button

void Button_Messages::Describe(Fields& f) {
  f("MarkImage", _markImage);
  f("LivesSprite", _livesSprite);
  f("InboxSprite", _inboxSprite);
  f("MultiInboxSprite", _multiInboxSprite);
  f("MessagesCounter", _messagesCounter);
}

bool Button_Messages::CheckDescription() const {
  if (_markImage && _livesSprite && _inboxSprite && _multiInboxSprite && _messagesCounter) return true;
  Log::TraceError(Tag_Cooking_Log::UI, this, "Button_Messages. Wrong description!");
  return false;
}

void Button_Messages::OnWake() { CheckDescription(); }

// Subscribes here and not on enable, because Setup may switch off this very object and must still
// hear the events that could bring it back.
void Button_Messages::OnStart() {
  _button = GetComponent<Button>();
  if (_button) _button->OnClick.Add(this, &Button_Messages::OnPress);
  EventManager::Subscribe(this, &Button_Messages::OnInboxChanged);
  EventManager::Subscribe(this, &Button_Messages::OnAvailableChanged);
  EventManager::Subscribe(this, &Button_Messages::OnInboxUpdated);
  Setup();
}

void Button_Messages::OnDestroy() {
  EventManager::Unsubscribe(this, &Button_Messages::OnInboxChanged);
  EventManager::Unsubscribe(this, &Button_Messages::OnAvailableChanged);
  EventManager::Unsubscribe(this, &Button_Messages::OnInboxUpdated);
  StopBadge();
}

// Works out the badge from scratch after each event. Waiting lives take the picture before the
// maker's messages do.
void Button_Messages::Setup() {
  GetObject().SetActive(Features::Controller_Message() && Features::Quarnet());
  if (!_markImage || !_messagesCounter) return;  // said when it woke
  Controller_Message* messages = Messages();
  Controller_Inbox* inbox = Controller_Inbox::Instance().Get();
  const bool lives = messages && messages->IsReadyToUse() &&
                     (messages->HasVisibleMessages(MessageType::AskLivesConfirm) ||
                      messages->HasVisibleMessages(MessageType::AskLives));
  const bool waiting = inbox && inbox->AnyActualMessagesReady();
  const int count = inbox ? inbox->MessagesCount() : 0;
  const bool shown = lives || waiting || count > 0;
  _markImage->GetObject().SetActive(shown);
  // The counter counts the maker's messages; the lives' picture leaves it as it was.
  if (lives) {
    _markImage->SetSprite(_livesSprite);
  } else if (waiting) {
    // One message shows the single picture without a number; three show the multiple picture with
    // "3".
    _messagesCounter->GetObject().SetActive(count > 1);
    if (count > 1) _messagesCounter->SetText(ToText(count));
    _markImage->SetSprite(count < 2 ? _inboxSprite : _multiInboxSprite);
  }
  if (!shown) return StopBadge();
  // A running badge is left alone, so frequent events do not restart its two-second loop.
  if (_seq) return;
  Tween::Moved badge(&_markImage->GetTransform());
  _seq = TweenSequence(this)
             .Append(Tween::Scale(badge, 1.2f, 0.3f))
             .Append(Tween::ShakeScale(badge, 0.2f, 0.4f, {.Vibrato = 4, .Randomness = 45, .FadeOut = true}))
             .Append(Tween::Scale(badge, 1.f, 0.3f))
             .AppendInterval(1)
             .SetLoops(-1);
}

void Button_Messages::StopBadge() {
  if (!_seq) return;
  // Rewound before it is killed, so the picture does not stay at a size from the middle of a
  // pulse. The handle is then emptied, which lets Setup start a new loop.
  _seq.Rewind();
  _seq.Kill();
  _seq = {};
}

void Button_Messages::OnPress() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  const Ref<Controller_Download>& download = Controller_Download::Instance();
  if (!Features::Controller_Message() || !time || !time->IsAvailable() || !download || !download->IsConnected()) {
    return OpenNoConnection();
  }
  Controller_Message* messages = Messages();
  // Opens the page of requests only when a logged-in player has some to see. Otherwise Unknown is
  // passed, which ends at the first page.
  const bool asked =
      Social() && Social()->IsFacebookLogged() && messages && messages->HasVisibleMessages(MessageType::AskLives);
  if (const Ref<MapStarter>& starter = MapStarter::Instance()) {
    starter->ShowOnMapWindow_Messages(asked ? MessageType::AskLives : MessageType::Unknown);
  }
}

// The openers

void MapStarter::ShowOnMapWindow_Messages(MessageType type) {
  // The type is captured by value, so it remains valid whenever the opener runs the callback.
  SafeOpenOptionalWindow<Window_Messages>([type](Window_Messages& window) { window.Show(type); });
}

void Starter_Common::ShowWindow_Messages(MessageType type) {
  Manager_Window::Instance().ShowWindow<Window_Messages>([type](Window_Messages& window) { window.Show(type); });
}
