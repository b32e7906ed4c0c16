/*
 * Shows a clan's chat: message rows, notices, the typing and sticker panels, and the button that
 * asks clan mates for lives. Window_Clans_Chat waits in OnUpdate until the icon bundle and the
 * player's clan are there, then connects to the channel. History and pushed messages both pass
 * through SetupReceivedMessages, which filters them into _newMessages, and CreateItems turns that
 * queue into rows from three templates. A row picks the block that matches its message, lets it
 * fill itself and takes its height from the result. The panels and the request button post through
 * the window's SendChatMessage, while clan state is read from Controller_Clans.
 */
#include "cooking/ui/clans/clan_chat.h"

#include <algorithm>
#include <regex>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/clans_info.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/text_utils.h"
#include "cooking/utils/utils_platform.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/backend_events.h"
#include "events/clan_events.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/time/time_delta.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Text_Clans_Chat_Message_Item);
REGISTER_COMPONENT(Sticker_Clans_Chat_Message_Item);
REGISTER_COMPONENT(Lives_Clans_Chat_Message_Item);
REGISTER_COMPONENT(Item_Clans_Chat_Message);
REGISTER_COMPONENT(Regular_Clans_Chat_Notice_Message);
REGISTER_COMPONENT(Leader_Clans_Chat_Notice_Message_New);
REGISTER_COMPONENT(Content_Clans_Chat_Notice_Battle_Pass);
REGISTER_COMPONENT(Pass_Clans_Chat_Notice_Battle);
REGISTER_COMPONENT(Item_Clans_Chat_Notice_Message);
REGISTER_COMPONENT(Panel_Clans_Chat_Message);
REGISTER_COMPONENT(Item_Clans_Stickers_UI);
REGISTER_COMPONENT(Panel_Clans_Stickers_UI);
REGISTER_COMPONENT(Button_Clans_Chat_Help_Request);
REGISTER_COMPONENT(Window_Clans_Chat);

using namespace ClanViews;
using ViewParts::Quietly;
using ViewParts::Rebind;
using ViewParts::SetShown;

namespace {

// Writes the height in two places: as the preferred height for the layout, and on the transform
// itself, so that the row has its new size before the next layout pass. The width stays as it was.
void SetHeight(Component& row, float height) {
  row.GetObject().GetOrAddComponent<LayoutElement>()->PreferredHeight = height;
  row.GetTransform().SetSize({row.GetTransform().Size().x, height});
}

// Server time while the time controller exists and reports itself available, otherwise the
// device's UTC clock. The two may differ, so a message can seem to come from the future;
// Item_Clans_Chat_Message::Setup allows for that when it works out the age.
DateTime Now() {
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return time && time->IsAvailable() ? time->ServerTime() : Clock::UtcNow();
}

// An empty result means that the kind is unknown. The regular and leader notices test for it
// before they show anything, so a new kind needs its line here or its notices are refused.
std::string NoticeKey(const std::string& kind) {
  if (kind == Controller_Clans::PlayerJoinMessageKey) return "MapUI.Clans.ChatWindow.PlayerJoinedClan";
  if (kind == Controller_Clans::PlayerLeaveMessageKey) return "MapUI.Clans.ChatWindow.PlayerLeftClan";
  if (kind == Controller_Clans::BecameLeaderMessageKey) return "MapUI.Clans.ChatWindow.PlayerBecameLeader";
  return {};
}

/// A name for a notice; the shared record's arrival fills it in later. Meanwhile a notice that names its own sender
/// has the sender's name in the record.
std::string NameOf(const std::string& id, const Dto::ChannelMessage& message) {
  if (id.empty()) return {};
  const Ref<Controller_Shared_State>& shared = Controller_Shared_State::Instance();
  // A record that isn't held yet is asked for here. When the sender's record arrives,
  // Item_Clans_Chat_Notice_Message::OnSharedState runs Setup again and the name is looked up anew.
  if (shared && !shared->TryGetSharedStateForBrainCloudId(id)) shared->RequireExternalState(id);
  // The message carries only its sender's name. For any other id an empty fallback is passed, so
  // that the sender's name is never shown as somebody else's.
  const bool sender = id == message.from.id;
  return ClanViews::PlayerName(id, sender ? Utils_Locale::GetStandardNameLocalized(message.from.name) : std::string());
}

}  // namespace

// Blocks of a message row

void Item_Clans_Message_Content::Setup(const Dto::ChannelMessage& /*message*/) { GetObject().SetActive(true); }

// The default is the size the block already has. Text blocks override it, since their height
// depends on how the text wraps.
float Item_Clans_Message_Content::ContentHeight() const { return GetTransform().Size().y; }

void Text_Clans_Chat_Message_Item::Describe(Fields& f) {
  Item_Clans_Message_Content::Describe(f);
  f("Text", _text).Required();
}

void Text_Clans_Chat_Message_Item::Setup(const Dto::ChannelMessage& message) {
  Item_Clans_Message_Content::Setup(message);
  // Rich text goes off before the text is set, so markup inside a member's message appears as
  // plain characters and can't restyle the row.
  _text->SetRichText(false);
  _text->SetText(message.content ? message.content->text : std::string());
}

// The height the text needs when wrapped at its present width. The answer changes with the width,
// which is why rows are measured again after they are placed in the list.
float Text_Clans_Chat_Message_Item::ContentHeight() const {
  return _text->PreferredSize(_text->GetTransform().Size().x).y;
}

void Sticker_Clans_Chat_Message_Item::Describe(Fields& f) {
  Item_Clans_Message_Content::Describe(f);
  f("Image", _image).Required();
}

// A sticker message carries the sticker's id as its text. With no container, no content or an
// unknown id the block stays inactive, and the row's SetupSize then counts no height for it.
void Sticker_Clans_Chat_Message_Item::Setup(const Dto::ChannelMessage& message) {
  const Ref<Container_Clans_Icons> stickers = Container_Clans_Icons::Load(Container_Clans_Icons::StickersName);
  const auto* sticker = stickers && message.content ? stickers->TryGetSticker(message.content->text) : nullptr;
  if (!sticker) return GetObject().SetActive(false);
  _image->SetSprite(sticker->Sprite);
  GetObject().SetActive(true);
}

void Lives_Clans_Chat_Message_Item::Describe(Fields& f) {
  Item_Clans_Message_Content::Describe(f);
  f("HelpButton", _helpButton).Required();
  f("HelpButtonCanvasGroup", _helpButtonCanvasGroup);
  f("CollectButton", _collectButton).Required();
  f("ProgressBar", _progressBar);
  f("TextCount", _textCount);
}

void Lives_Clans_Chat_Message_Item::Setup(const Dto::ChannelMessage& message) {
  // Kept because the button handlers and later UpdateView calls need the message id long after
  // Setup has returned.
  _message = message;
  GetObject().SetActive(true);
  _window = GetComponentInParent<Window_Clans_Chat>();
  Rebind(_helpButton, {this, [this] { OnHelp(); }});
  Rebind(_collectButton, {this, [this] { OnCollect(); }});
  UpdateView();
  // std::exchange returns the flag's former value, so only the first Setup subscribes. OnDestroy
  // reads the same flag and unsubscribes only if that happened.
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Lives_Clans_Chat_Message_Item::OnFullInfo);
}

// On another member's request the help button shows, and works while there is room and the player
// hasn't helped yet. On the player's own request it is hidden, and the collect button appears once
// the count reaches the maximum. With a maximum of 5, a count of 3 fills 0.6 of the bar and reads
// "3/5"; a count of 6 fills it completely and reads "5/5".
void Lives_Clans_Chat_Message_Item::UpdateView() {
  Controller_Clans* clans = Clans();
  if (!clans) return;
  // At least 1, since the bar's fill divides by it. It also keeps a request with no help at all
  // from counting as complete.
  const int max = std::max(1, clans->GetMaxHelpLivesCount());
  const int count = clans->GetHelpCountForMessage(_message.msgId);
  const bool own = Controller_Clans::IsPlayerMessage(_message);
  const bool possible = !own && count < max && !clans->IsPlayerAlreadySentHelp(_message.msgId);
  if (_helpButtonCanvasGroup) {
    _helpButtonCanvasGroup->SetAlpha(possible ? 1 : 0.5f);
    _helpButtonCanvasGroup->SetInteractable(possible);
  }
  _helpButton->SetInteractable(possible);
  _helpButton->GetObject().SetActive(!own);
  _collectButton->GetObject().SetActive(own && count >= max);
  // OnCollect switches the button off when pressed; a refresh makes it usable again if it is still
  // shown.
  _collectButton->SetInteractable(true);
  if (_progressBar) _progressBar->SetFillAmount(std::min(1.f, static_cast<float>(count) / max));
  if (_textCount) _textCount->SetText(Format("{0}/{1}", std::min(count, max), max));
}

void Lives_Clans_Chat_Message_Item::OnHelp() {
  const auto clan = Clans()->GetCurrentPlayerClan();
  if (!clan) return;
  Click();
  // Switched off at once so that a second tap can't send help again while the first is on its way.
  // The next UpdateView decides anew from the controller's state.
  _helpButton->SetInteractable(false);
  Quietly(Clans()->SendClanHelp(clan->GroupId, _message.msgId));
}

void Lives_Clans_Chat_Message_Item::OnCollect() {
  const auto clan = Clans()->GetCurrentPlayerClan();
  if (!clan) return;
  Click();
  _collectButton->SetInteractable(false);
  Quietly(Clans()->ClaimClanHelp(clan->GroupId, _message.msgId));
  // The window closes as soon as the claim has been started; it doesn't wait for the result.
  if (_window) _window->Hide();
}

void Lives_Clans_Chat_Message_Item::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Lives_Clans_Chat_Message_Item::OnFullInfo);
}

// Message rows

void Item_Clans_Chat_Message::Describe(Fields& f) {
  f("HeightOffset", _heightOffset);
  f("Date", _date);
  f("Content_Item_Messages", _contents);
  f("PlayerItem", _playerItem).Required();
  f("TutorialNameTarget", _tutorialNameTarget);
  f("BattlePassPremiumAvatar", _battlePassPremiumAvatar);
}

void Item_Clans_Chat_Message::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Item_Clans_Chat_Message::OnSharedState);
}

// Covers a sender whose shared record arrives after the row was built. The event reports records
// of any player, so the id is compared with the one this row shows.
void Item_Clans_Chat_Message::OnSharedState(const SharedState_Data_Player_Shared_StateAdded& e) {
  if (_battlePassPremiumAvatar && e.BrainCloudId == _playerItem->BrainCloudId())
    SetShown(_battlePassPremiumAvatar, e.Data_Player_Shared_State && e.Data_Player_Shared_State->BattlePassPremium);
}

void Item_Clans_Chat_Message::Setup(const Dto::ChannelMessage& message, bool playAnim, bool refreshPlayerState) {
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Item_Clans_Chat_Message::OnSharedState);
  // The record's own name stands in while the sender's shared record is unknown.
  _playerItem->FallbackName = Utils_Locale::GetStandardNameLocalized(message.from.name);
  // Setup may run again on the same row, so the old handler goes before a new one is added. The
  // handler has to be in place before _playerItem->Setup, or a state reported during that call
  // would be missed.
  _playerItem->OnData_Player_Shared_StateSetup.Clear();
  _playerItem->OnData_Player_Shared_StateSetup.Add(
      {this, [this](const std::shared_ptr<Data_Player_Shared_State>& state) {
         SetShown(_battlePassPremiumAvatar, state && state->BattlePassPremium);
       }});
  _playerItem->Setup(message.from.id, playAnim, refreshPlayerState);
  // Every block is switched off first and the chosen one wakes itself in its own Setup. Without
  // this, a row set up again for another kind of message could show two blocks at once.
  for (const auto& content : _contents) content->GetObject().SetActive(false);
  _contentType = Controller_Clans::GetContent_MessageType(message);
  // Filled for typed messages only. Stickers also carry text, but that is an id, so they leave
  // this empty and Window_Clans_Chat::TypedTexts passes over them.
  _typedText = _contentType == Content_MessageType::Message && message.content ? message.content->text : std::string();
  // The date counts milliseconds since the Unix epoch. If the clock in use runs behind it, the
  // difference is negative and is raised to zero: a message dated two seconds ahead shows an age
  // of zero.
  const DateTime sent = DateTime::FromUnixMilliseconds(static_cast<int64_t>(message.date));
  const TimeSpan age = std::max(TimeSpan(), Now() - sent);
  if (_date)
    _date->SetText(TimeDelta::FromSpan(age).PrettyShortWithDays() + " " + Trans("MapUI.Clans.ChatWindow.TimeAgo"));
  _curContent = nullptr;
  // The first block of the matching type is used and the search stops there. If no block matches,
  // _curContent stays null and SetupSize finds no content height.
  for (const auto& content : _contents) {
    if (content->ContentType != _contentType) continue;
    _curContent = content;
    content->Setup(message);
    break;
  }
  SetupSize();
}

// Runs at the end of Setup and again from the window's RefreshView, so it must depend only on what
// Setup stored. With an offset of 40, a block 80 high gives a row of 120. The two notice types
// ignore the block and count the offset twice, which gives 80.
void Item_Clans_Chat_Message::SetupSize() {
  float content = 0;
  if (_curContent && _curContent->GetObject().IsActiveSelf()) content = _curContent->ContentHeight();
  if (_contentType == Content_MessageType::Notice || _contentType == Content_MessageType::BattlePassNotice) {
    content = _heightOffset;
  }
  const float h = content + _heightOffset;
  SetHeight(*this, h < 0 ? 1.5f * _heightOffset : h);
}

// Notices

void Regular_Clans_Chat_Notice_Message::Describe(Fields& f) {
  Content_I_Clans_Chat_Notice_Message::Describe(f);
  f("TextName", _textName).Required();
  f("TextContent", _textContent).Required();
}

// Takes exactly two parts, the player's id and the kind of notice. Anything else is refused before
// the block is activated, so it stays hidden as the row's Setup left it and the row learns of the
// refusal from the return value.
bool Regular_Clans_Chat_Notice_Message::Fill(const Dto::ChannelMessage& message,
                                             const std::vector<std::string>& parts) {
  if (parts.size() != 2 || NoticeKey(parts[1]).empty()) return false;
  GetObject().SetActive(true);
  _textName->SetText(NameOf(parts[0], message));
  _textContent->SetText(Trans(NoticeKey(parts[1])));
  return true;
}

void Leader_Clans_Chat_Notice_Message_New::Describe(Fields& f) {
  Content_I_Clans_Chat_Notice_Message::Describe(f);
  f("OldOwnerName", _oldOwnerName).Required();
  f("TextContent", _textContent).Required();
  f("NewOwnerName", _newOwnerName).Required();
}

// Takes exactly three parts. For example {"B", kind, "A"} shows B as the new owner and A as the
// old one. Any kind known to NoticeKey is accepted, and the middle text follows from it.
bool Leader_Clans_Chat_Notice_Message_New::Fill(const Dto::ChannelMessage& message,
                                                const std::vector<std::string>& parts) {
  if (parts.size() != 3 || NoticeKey(parts[1]).empty()) return false;
  GetObject().SetActive(true);
  // The new leader comes first, as in the short form; the one who went is appended.
  _newOwnerName->SetText(NameOf(parts[0], message));
  _oldOwnerName->SetText(NameOf(parts[2], message));
  _textContent->SetText(Trans(NoticeKey(parts[1])));
  return true;
}

void Content_Clans_Chat_Notice_Battle_Pass::Describe(Fields& f) {
  f("Root", Root);
  f("Text", TextView).Required();
  f("CollectRewardButton", CollectRewardButton);
  f("ButtonRoot", ButtonRoot);
  f("NoButtonPos", NoButtonPos);
  f("NoButtonHeight", NoButtonHeight);
}

void Content_Clans_Chat_Notice_Battle_Pass::Hide() { GetObject().SetActive(false); }

// Moves ButtonRoot to the place and height meant for a card without its button. It works one way,
// as nothing here brings the former layout back, so call it only when the card has no reward left
// to offer. A card without a ButtonRoot is left as it is.
void Content_Clans_Chat_Notice_Battle_Pass::UpdateButtonRootView() {
  if (!ButtonRoot) return;
  ButtonRoot->SetAnchoredPosition(NoButtonPos);
  ButtonRoot->SetSizeDelta({0, NoButtonHeight});
}

void Pass_Clans_Chat_Notice_Battle::Describe(Fields& f) {
  Content_I_Clans_Chat_Notice_Message::Describe(f);
  f("Content", _content);
}

// The three parts are the battle pass key, the name of the decorations and the buyer's id. The
// buyer's name goes into the translated sentence, and Setup receives that sentence first and the
// decorations second.
bool Pass_Clans_Chat_Notice_Battle::Fill(const Dto::ChannelMessage& message, const std::vector<std::string>& parts) {
  if (parts.size() != 3) return false;
  GetObject().SetActive(true);
  const std::string text = Controller_Locale::TransFormat("MapUI.Clans.ChatWindow.PlayerPurchaseBattlePassPremium",
                                                          NameOf(parts[2], message));
  Setup(message, {text, parts[1]});
  return true;
}

void Pass_Clans_Chat_Notice_Battle::Setup(const Dto::ChannelMessage& message,
                                          const std::vector<std::string>& parameters) {
  if (!_content) {
    Log::TraceError(ClansLogTag, "Pass_Clans_Chat_Notice_Battle.Content is empty");
    return;
  }
  _message = message;
  // A parameter that is left out keeps its earlier value, so the text from a former Setup remains
  // when the list is empty.
  if (!parameters.empty()) _noticeText = parameters[0];
  // This may replace _content with another card, so it has to come before the button and the text
  // are filled. Done later, they would have been written to the card that is now hidden.
  if (parameters.size() >= 2 && !parameters[1].empty()) TryOverrideContent(parameters[1]);
  const bool canClaim = Clans() && Clans()->CanClaimBattlePassNoticeReward(message);
  if (_content->CollectRewardButton) {
    _content->CollectRewardButton->GetObject().SetActive(canClaim);
    Rebind(_content->CollectRewardButton, {this, [this] { OnCollect(); }});
  }
  _content->TextView->SetText(_noticeText);
  if (!canClaim) _content->UpdateButtonRootView();
}

// Looks in the icons' bundle for a card named by the prefix plus the decorations and puts it in
// place of the present one. Whatever goes wrong, the present card stays. _overriddenBy is written
// only after a swap has succeeded, so the same name doesn't create a second copy, while a failed
// attempt is repeated on the next Setup.
void Pass_Clans_Chat_Notice_Battle::TryOverrideContent(const std::string& decorations) {
  if (_overriddenBy == decorations) return;
  const auto& bundle = Clans() ? Clans()->IconsContainerBundleWrapper() : nullptr;
  if (!bundle) return Log::TraceError(ClansLogTag, "The windows bundle is not loaded");
  const Ref<SceneObject> asset = bundle->LoadAsset<SceneObject>(OverrideAssetPrefix + decorations);
  // A look without a card of its own keeps the default one.
  if (!asset) return;
  const Ref<SceneObject> copy = Instantiate(asset, _content->GetTransform().Parent());
  const auto card = copy->GetComponent<Content_Clans_Chat_Notice_Battle_Pass>();
  if (!card) {
    // The copy already hangs under the card's parent, so it has to be removed before leaving;
    // otherwise it would stay in the notice beside the default card.
    copy->Destroy();
    return Log::TraceError(ClansLogTag, "ClansChatNoticeMessageBattlePassPremium component is missing");
  }
  _overriddenBy = decorations;
  ReplaceWithOverrideContent(card);
}

// The former card is hidden, not destroyed. From here on the button, the text and the height are
// all reached through _content, so it must point to the new card before Setup goes on.
void Pass_Clans_Chat_Notice_Battle::ReplaceWithOverrideContent(const Ref<Content_Clans_Chat_Notice_Battle_Pass>& card) {
  _content->Hide();
  _content = card;
  card->GetObject().SetActive(true);
}

void Pass_Clans_Chat_Notice_Battle::OnCollect() {
  Controller_Clans* clans = Clans();
  if (!clans) return;
  // Paid and saved before the window shows it: a second tap finds it claimed, and a game ended while the window is
  // up has lost nothing.
  const std::optional<RewardInfo> paid = clans->ClaimBattlePassNoticeReward(_message);
  if (!paid) return;
  if (_content->CollectRewardButton) _content->CollectRewardButton->GetObject().SetActive(false);
  _content->UpdateButtonRootView();
  // The reward is already paid at this point, so leaving here only skips the window that shows it.
  if (!clans->ClansSettings()) return;
  // The reward is copied into the callback because the local value ends with this method, and the
  // callback must not depend on being run before that.
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [paid = *paid](Window_Small_Reward& window) { window.Show(paid, {}); });
}

// Measures the card in use, which may be an override of another size. Without a card or its Root
// the notice's own size serves instead.
float Pass_Clans_Chat_Notice_Battle::Height() const {
  return _content && _content->Root ? _content->Root->Size().y : GetTransform().Size().y;
}

void Item_Clans_Chat_Notice_Message::Describe(Fields& f) {
  f("HeightOffset", _heightOffset);
  f("ContentTypes", _contentTypes).Required();
}

void Item_Clans_Chat_Notice_Message::OnStart() {
  // A row can be destroyed before it has started. The flag then tells OnDestroy that there is no
  // subscription to take back.
  if (!std::exchange(_subscribed, true)) EventManager::Subscribe(this, &Item_Clans_Chat_Notice_Message::OnSharedState);
}

void Item_Clans_Chat_Notice_Message::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Item_Clans_Chat_Notice_Message::OnSharedState);
}

// Runs the whole Setup again from the stored message, so that the names are looked up with the new
// record at hand. Only the sender's id is compared.
void Item_Clans_Chat_Notice_Message::OnSharedState(const SharedState_Data_Player_Shared_StateAdded& e) {
  if (e.BrainCloudId == _brainCloudId) Setup(_curMessage, false, false);
}

void Item_Clans_Chat_Notice_Message::Setup(const Dto::ChannelMessage& message, bool /*playAnim*/,
                                           bool /*refreshPlayerState*/) {
  for (const auto& content : _contentTypes) content->GetObject().SetActive(false);
  _brainCloudId = message.from.id;
  // When OnSharedState calls Setup, message refers to _curMessage itself and this becomes a
  // self-assignment. Don't clear or change _curMessage earlier in the method, or the message would
  // be lost before it is read.
  _curMessage = message;
  // The first part and the number of parts choose the block. A list that begins with the battle
  // pass key is a battle pass notice, whatever its length. Of the rest, three parts mean a change
  // of leader with the old owner named, and everything else goes to the regular block, which
  // refuses any list that isn't two parts long.
  const std::vector<std::string> parts = Controller_Clans::NoticeParts(message);
  _curContentType = !parts.empty() && parts[0] == Controller_Clans::BattlePassPremiumKey
                        ? ClansChatNoticeContent_MessageType::BattlePassNotice
                        : ClansChatNoticeContent_MessageType::Regular;
  if (_curContentType == ClansChatNoticeContent_MessageType::Regular && parts.size() == 3) {
    _curContentType = ClansChatNoticeContent_MessageType::NewLeaderContent;
  }
  _curContent = nullptr;
  for (const auto& content : _contentTypes) {
    if (content->Type != _curContentType) continue;
    // A block may refuse the message. _curContent then stays null, all blocks stay hidden, and
    // SetupSize gives the row the plain offset as its height.
    if (content->Fill(message, parts)) _curContent = content;
    break;
  }
  SetupSize();
}

// Only the battle pass card is measured, because its look and size can be replaced. The other
// notices use _heightOffset as their whole height. With an offset of 40, a card 200 high makes a
// row of 240 and a regular notice a row of 40.
void Item_Clans_Chat_Notice_Message::SetupSize() {
  float h = _heightOffset;
  if (const auto* pass = dynamic_cast<const Pass_Clans_Chat_Notice_Battle*>(_curContent.Get())) {
    h = pass->Height() + _heightOffset;
    if (h < 0) h = 1.5f * _heightOffset;
  }
  SetHeight(*this, h);
}

// Typing

void Panel_Clans_Chat_Message::Describe(Fields& f) {
  f("SendMessageButton", _sendMessageButton).Required();
  f("CloseButton", _closeButton);
  f("InputField", _inputField).Required();
  f("CanvasGroup", _canvasGroup);
  f("CharsCountText", _charsCountText);
  f("RegularCounterColor", _regularCounterColor);
  f("OverCounterColor", _overCounterColor);
}

// Removes each shortest stretch from a "<" to the next ">", so "hi <b>you</b>" becomes "hi you". A
// "<" that is never closed stays in the text.
std::string Panel_Clans_Chat_Message::StripHtml(const std::string& text) {
  // Static, so that the pattern is compiled once and not on every keystroke.
  static const std::regex tags("<.*?>");
  return std::regex_replace(text, tags, "");
}

void Panel_Clans_Chat_Message::Setup(Window_Clans_Chat& window) {
  _chatWindow = &window;
  GetObject().SetActive(true);
  if (_canvasGroup) Tween::Fade(_canvasGroup.Get(), 1, 0.25f).From(0);
  Rebind(_sendMessageButton, {this, [this] { Send(); }});
  Rebind(_closeButton, {this, [this] { Hide(); }});
  // Setup runs each time the panel is opened. Without clearing, the handlers would pile up and one
  // submit would send the message several times.
  _inputField->OnValueChanged.Clear();
  _inputField->OnValueChanged.Add({this, [this](std::string text) { OnInputChanged(text); }});
  _inputField->OnSubmit.Clear();
  _inputField->OnSubmit.Add({this, [this](std::string) { Send(); }});
  // The field is emptied silently when the panel closes, so no change event puts the counter back
  // to zero; it is reset here.
  if (_charsCountText) _charsCountText->SetText(Format("0/{0}", Clans()->GetMaxMessageCharSize()));
  _inputField->Focus();
}

void Panel_Clans_Chat_Message::OnInputChanged(const std::string& text) {
  const std::string stripped = StripHtml(text);
  // Written back silently, because an ordinary write would report a change and call this handler
  // again from within itself.
  if (stripped != text) _inputField->SetTextSilently(stripped);
  if (!_charsCountText) return;
  // Counted in code points and not in bytes: "é" takes two bytes in UTF-8 but counts as one
  // character.
  const int length = static_cast<int>(Strings::CountCodePoints(text));
  const int max = Clans()->GetMaxMessageCharSize();
  _charsCountText->SetText(Format("{0}/{1}", length, max));
  // The limit itself is still allowed. With a maximum of 100, a length of 100 keeps the regular
  // colour and 101 takes the other one, in step with the test in Send.
  _charsCountText->SetColor(length > max ? _overCounterColor : _regularCounterColor);
}

// Reached from both the button and the field's submit. Blank or overlong text returns early and
// leaves the panel open with the text in place, so the player can go on editing. Otherwise the
// panel closes without waiting for the post to finish.
void Panel_Clans_Chat_Message::Send() {
  Click();
  const std::string text = _inputField->GetText();
  if (Strings::Trim(text).empty()) return;
  if (static_cast<int>(Strings::CountCodePoints(text)) > Clans()->GetMaxMessageCharSize()) return;
  // Text that consists of tags alone becomes empty here, and SendChatMessage doesn't post an empty
  // message.
  if (_chatWindow) Quietly(_chatWindow->SendChatMessage(Content_MessageType::Message, StripHtml(text)));
  _inputField->SetTextSilently("");
  Hide();
}

void Panel_Clans_Chat_Message::Hide() {
  Click();
  _inputField->Unfocus();
  // The object may only be switched off once the fade has ended, or the fade wouldn't be seen;
  // without a canvas group this runs at once. Emptying the field keeps abandoned text from
  // returning when the panel is next opened.
  const auto finish = [this] {
    GetObject().SetActive(false);
    _inputField->SetTextSilently("");
  };
  if (!_canvasGroup) return finish();
  Tween::Fade(_canvasGroup.Get(), 0, 0.25f).From(1).OnComplete(this, finish);
}

// Stickers

void Item_Clans_Stickers_UI::Describe(Fields& f) {
  f("Name", _name);
  f("Icon", _icon).Required();
  f("Button", _button).Required();
}

// The id kept in _name is what gets posted as the message text. Sticker_Clans_Chat_Message_Item
// looks it up again in the container of the same name to find the picture.
void Item_Clans_Stickers_UI::Init(const std::string& id, const Sprite& sprite, Window_Clans_Chat& window) {
  _name = id;
  _icon->SetSprite(sprite);
  _window = &window;
  Rebind(_button, {this, [this] {
                     if (_window) Quietly(_window->SendChatMessage(Content_MessageType::Sticker, _name));
                   }});
}

void Panel_Clans_Stickers_UI::Describe(Fields& f) {
  f("StickerUITemplate", _stickerUITemplate).Required();
  f("Root", _root).Required();
  f("MaxY", _maxY);
  f("MinY", _minY);
  f("CanvasGroup", _canvasGroup);
}

// Builds the items once. A call without a container leaves _init unset, so a later call can still
// build them. Stickers the player can't send at that moment get no item, and the set stays as it
// was built.
void Panel_Clans_Stickers_UI::Setup(const Ref<Container_Clans_Icons>& stickers, Window_Clans_Chat& window) {
  if (_init || !stickers) return;
  // The template is switched off so that it doesn't stand among the real items. Each copy is shown
  // only after Init has given it a picture and an action.
  _stickerUITemplate->SetActive(false);
  for (const auto& icon : stickers->Icons) {
    if (!Clans()->CanSendSticker(icon.Id)) continue;
    const Ref<SceneObject> item = Instantiate(_stickerUITemplate, _root);
    item->GetComponent<Item_Clans_Stickers_UI>()->Init(icon.Id, icon.Sprite, window);
    item->SetActive(true);
  }
  _init = true;
}

void Panel_Clans_Stickers_UI::Show() {
  GetObject().SetActive(true);
  Transform& panel = GetTransform();
  // Ends a slide still running from Hide or an earlier Show; two moves on the same panel would
  // pull it to different heights.
  Tween::KillOn(&panel);
  // By the anchored place, so that it keeps to the chat's bottom where it is pinned.
  Tween::AnchoredMoveY(&panel, _minY, 0.5f).From(_maxY).SetEase(Ease::OutBack);
  if (_canvasGroup) Tween::Fade(_canvasGroup.Get(), 1, 0.25f).From(0);
}

void Panel_Clans_Stickers_UI::Hide() {
  // Callers such as SendChatMessage hide the panel without asking whether it is open. This check
  // keeps a closed panel from being animated.
  if (!GetObject().IsActiveSelf()) return;
  Transform& panel = GetTransform();
  Tween::KillOn(&panel);
  Tween::AnchoredMoveY(&panel, _maxY, 0.3f);
  // With no canvas group there is no fade to wait for, so the panel is switched off straight away.
  if (!_canvasGroup) return GetObject().SetActive(false);
  Tween::Fade(_canvasGroup.Get(), 0, 0.25f).OnComplete(this, [this] { GetObject().SetActive(false); });
}

// Asking for lives

void Button_Clans_Chat_Help_Request::Describe(Fields& f) {
  f("RequestState", _requestState).Required();
  f("NextRequestTimerState", _nextRequestTimerState).Required();
  f("ProgressState", _progressState).Required();
  f("CollectState", _collectState).Required();
  f("RequestButton", _requestButton).Required();
  f("CollectButton", _collectButton).Required();
  f("Window", _window);
  f("HelpButtonTimerText", _helpButtonTimerText);
  f("ProgressBar", _progressBar);
  f("ProgressText", _progressText);
}

void Button_Clans_Chat_Help_Request::OnStart() {
  EventManager::Subscribe(this, &Button_Clans_Chat_Help_Request::OnHelpTimerChange);
}

void Button_Clans_Chat_Help_Request::OnDestroy() {
  EventManager::Unsubscribe(this, &Button_Clans_Chat_Help_Request::OnHelpTimerChange);
}

// The window's RefreshView calls this each time it gets to its end, not just once, so whatever is
// added here must bear being repeated.
void Button_Clans_Chat_Help_Request::Setup() {
  Rebind(_requestButton, {this, [this] { OnLiveRequestButton(); }});
  Rebind(_collectButton, {this, [this] { OnClaimLiveButton(); }});
  UpdateView();
}

// The number of helpers listed for the player's current request, or -1 if it can't be told: no
// clan, no loaded clan info, no request, or a request that the clan data doesn't list. Zero is
// different: the request is listed and nobody has helped yet.
int Button_Clans_Chat_Help_Request::GetCurrentHelpCount() {
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  const std::string& request = Clans() ? Clans()->CurHelpRequest() : std::string();
  if (!clan || !clan->HasInfo || request.empty()) return -1;
  const auto found = clan->Data.help_requests.find(request);
  return found == clan->Data.help_requests.end() ? -1 : static_cast<int>(found->second.size());
}

// The order of the tests matters. Without clan info, or with no count and the cooldown over, the
// player may ask. A current request below the maximum shows its progress, and no current request
// means waiting for the timer. What remains is a full request, ready to collect. With a maximum of
// 5, a count of 3 shows progress and 5 shows collect.
Button_Clans_Chat_Help_Request::ProgressType Button_Clans_Chat_Help_Request::GetHelpProgress() const {
  const auto clan = Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
  if (!clan || !clan->HasInfo) return ProgressType::Request;
  const int count = GetCurrentHelpCount();
  if (count < 0 && Clans()->CanAskHelpByTimeLimit()) return ProgressType::Request;
  const bool current = !Clans()->CurHelpRequest().empty();
  // This also takes in a count of -1 while the cooldown runs: the request is known here but the
  // clan data doesn't list it yet.
  if (current && count < Clans()->GetMaxHelpLivesCount()) return ProgressType::DrawLivesProgress;
  if (!current) return ProgressType::DrawNextRequestTimer;
  return ProgressType::Collect;
}

void Button_Clans_Chat_Help_Request::UpdateView() {
  const ProgressType state = GetHelpProgress();
  _requestState->SetActive(state == ProgressType::Request);
  _progressState->SetActive(state == ProgressType::DrawLivesProgress);
  _nextRequestTimerState->SetActive(state == ProgressType::DrawNextRequestTimer);
  _collectState->SetActive(state == ProgressType::Collect);
  // OnClaimLiveButton switches the button off; each refresh makes it usable again for when the
  // collect state is shown.
  _collectButton->SetInteractable(true);
  if (state == ProgressType::DrawLivesProgress) UpdateProgressView(GetCurrentHelpCount());
}

void Button_Clans_Chat_Help_Request::UpdateProgressView(int count) {
  const int max = std::max(1, Clans()->GetMaxHelpLivesCount());
  // The -1 of a request that isn't listed yet is shown as 0.
  count = std::max(0, count);
  if (_progressBar) _progressBar->SetFillAmount(std::min(1.f, static_cast<float>(count) / max));
  if (_progressText) _progressText->SetText(Format("{0}/{1}", count, max));
}

void Button_Clans_Chat_Help_Request::OnHelpTimerChange(const Clans_ClansAskHelpTimerChange& e) {
  const int second = static_cast<int>(e.Timer.Sec());
  // Timer events that fall within the same whole second are dropped, so the label is rewritten
  // only when its second changes.
  if (std::exchange(_lastSecond, second) == second) return;
  if (_helpButtonTimerText) _helpButtonTimerText->SetText(e.Timer.PrettyShort());
  // The cooldown's end changes the state without any clan event.
  if (second == 0 && _nextRequestTimerState->IsActiveSelf()) UpdateView();
}

// Puts a new request in place of the old one. The old message is removed first, if there is one
// and the clan info is loaded, and the new one is posted after that. The work runs on through
// promises after this method has returned, so its steps use copies of the ids.
void Button_Clans_Chat_Help_Request::OnLiveRequestButton() {
  Controller_Clans* clans = Clans();
  const auto clan = clans->GetCurrentPlayerClan();
  if (!clan) return;
  Click();
  // A copy, because the removal runs later, and by then the controller may already hold the id of
  // another request.
  const std::string old = clans->CurHelpRequest();
  const std::string id = clan->GroupId;
  // Resolved from the start, so that without an old request the sending goes ahead through the
  // same chain.
  Promise<> removed = Promise<>::Resolved();
  if (!old.empty() && clan->HasInfo) {
    removed = clans->ReadClanInfo(id).Then([id, old](const std::shared_ptr<Data_Cooking_Group>& fresh) -> Promise<> {
      // The fresh data may no longer list the old request, and then there is nothing to remove.
      if (!fresh->Data.help_requests.contains(old)) return Promise<>::Resolved();
      return Clans()->RemoveHelpMessage(id, old);
    });
  }
  // The window set on the component comes first; the search through the parents serves when that
  // field is empty.
  const Ref<Window_Clans_Chat> window = _window ? _window : GetComponentInParent<Window_Clans_Chat>();
  // The text is empty because SendChatMessage fills in the marker for help requests itself. The
  // statistic hangs on the post, so a request that was not posted isn't counted.
  const auto send = [window, id] {
    if (!window) return;
    Quietly(window->SendChatMessage(Content_MessageType::Help, "").Then([id] {
      if (const auto& statistics = Controller_Statistics::Instance()) statistics->ClansHelpRequest(id);
    }));
  };
  // A failed removal doesn't hold back the new request, so both outcomes lead to the same send.
  removed.Then(this, send).Catch(this, [send](const Failure&) { send(); });
  // The cooldown starts with the press, whatever the messages do.
  clans->UpdateLastAskedHelp();
  UpdateView();
}

// Claims by the controller's current request id, whereas the collect button in a row uses that
// row's message id. Here too the window closes without waiting for the claim's result.
void Button_Clans_Chat_Help_Request::OnClaimLiveButton() {
  const auto clan = Clans()->GetCurrentPlayerClan();
  if (!clan) return;
  Click();
  _collectButton->SetInteractable(false);
  Quietly(Clans()->ClaimClanHelp(clan->GroupId, Clans()->CurHelpRequest()));
  const Ref<Window_Clans_Chat> window = _window ? _window : GetComponentInParent<Window_Clans_Chat>();
  if (window) window->Hide();
}

// The chat window

void Window_Clans_Chat::Describe(Fields& f) {
  f("MessagePanel", _messagePanel).Required();
  f("StickersPanel", _stickersPanel).Required();
  f("HelpButton", _helpButton).Required();
  f("ClanName", _clanName).Required();
  f("ClanIcon", _clanIcon);
  f("SendButton", _sendButton).Required();
  f("StickerButton", _stickerButton);
  f("StickerHideButton", _stickerHideButton);
  f("RatingButton", _ratingButton);
  f("InfoButton", _infoButton);
  f("LivesHelpButton", _livesHelpButton);
  f("Item_MessageTemplate", _itemTemplate).Required();
  f("MyItem_MessageTemplate", _myItemTemplate).Required();
  f("NoticeItem_MessageTemplate", _noticeItemTemplate).Required();
  f("ListRoot", _listRoot).Required();
  f("Scroll", _scroll).Required();
  f("LoadingEffect", _loadingEffect);
  f("ListCanvasGroup", _listCanvasGroup);
}

// The three templates are sample rows and must not show up in the list. The subscriptions are
// matched in OnDisable, so each event added here has to be removed there.
void Window_Clans_Chat::OnEnable() {
  _itemTemplate->SetActive(false);
  _myItemTemplate->SetActive(false);
  _noticeItemTemplate->SetActive(false);
  EventManager::Subscribe(this, &Window_Clans_Chat::OnNewMessage);
  EventManager::Subscribe(this, &Window_Clans_Chat::OnNotAvailable);
  EventManager::Subscribe(this, &Window_Clans_Chat::OnFullInfo);
}

void Window_Clans_Chat::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Clans_Chat::OnNewMessage);
  EventManager::Unsubscribe(this, &Window_Clans_Chat::OnNotAvailable);
  EventManager::Unsubscribe(this, &Window_Clans_Chat::OnFullInfo);
}

void Window_Clans_Chat::Show(bool justJoined) {
  if (justJoined) {
    // Only queued, since the clan may not be available yet and SendChatMessage would post nothing
    // without one. Init runs the queue once the clan is known.
    _onInitAction.push_back(
        {this, [this] {
           Quietly(SendChatMessage(
               Content_MessageType::Notice, "",
               std::vector<std::string>{Controller_Clans::PlayerId(), Controller_Clans::PlayerJoinMessageKey}));
         }});
  }
  // The list stays transparent behind the loading effect until OnSyncComplete fades it in or a
  // pushed message makes it visible.
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(0);
  SetShown(_loadingEffect, true);
  Controller().Show();
}

// Works in two stages. Until _init is set, each frame looks for the bundle and the clan, starts
// the connection once, and then waits until messages are queued or _synced reports that the
// history has come. After that only the scroll is brought to the bottom, until it holds there.
void Window_Clans_Chat::OnUpdate() {
  if (!_init) {
    Controller_Clans* clans = Clans();
    if (!clans || !clans->IconsContainerBundleWrapper()) return;
    if (!_stickersContainer) _stickersContainer = Container_Clans_Icons::Load(Container_Clans_Icons::StickersName);
    const auto clan = clans->GetCurrentPlayerClan();
    if (!clan) return;
    // Must be set before Init and RequestHistory, because RequestHistory reads the clan's group id
    // from it.
    _currentPlayerClan = clan;
    if (!_getMessageRequest) {
      Init();
      RequestHistory();
      _getMessageRequest = true;
    }
    if (!_newMessages.empty()) {
      // CreateItems sorts the newest first, so when the queue is longer than MaxRowsPerFrame, the
      // rows made here are the latest messages.
      CreateItems(MaxRowsPerFrame, true, clans->CanUpdatePlayersStatesInLocalSave());
      OnSyncComplete();
      _init = true;
    } else if (_synced) {
      _init = true;
    }
    return;
  }
  // Position 0 is the bottom. Layout can still shift the content after the rows are made, so the
  // position is set again frame by frame until it reads as 0. The flag then ends this, or the
  // player could never scroll up.
  if (!_forceScrollToBottomCommited) {
    if (_scroll->VerticalPosition() > 0.0001f) {
      Layout::Flush();
      _scroll->SetVerticalPosition(0);
    } else {
      _forceScrollToBottomCommited = true;
    }
  }
}

void Window_Clans_Chat::Init() {
  Rebind(_sendButton, {this, [this] {
                         Click();
                         HideStickers();
                         _messagePanel->Setup(*this);
                       }});
  Rebind(_stickerButton, {this, [this] {
                            Click();
                            _stickersPanel->Show();
                          }});
  Rebind(_stickerHideButton, {this, [this] {
                                Click();
                                HideStickers();
                              }});
  Rebind(_ratingButton, {this, [this] {
                           Click();
                           MapStarter::OpenWindow_Clans_Rating(WindowType::Window_Clans_Chat);
                           Hide();
                         }});
  if (_livesHelpButton) {
    // Without a configured page the button would lead nowhere, so it is hidden.
    _livesHelpButton->GetObject().SetActive(!LivesHelpPage().empty());
    Rebind(_livesHelpButton, {this, [] {
                                Click();
                                // The page is read again at the press and not captured, so a
                                // setting that has changed or been emptied since Init is
                                // respected.
                                if (const std::string page = LivesHelpPage(); !page.empty()) {
                                  Utils_Platform::OpenAppOrURL(page);
                                }
                              }});
  }
  Rebind(_infoButton, {this, [this] {
                         Click();
                         if (!_currentPlayerClan) return;
                         // The info window opens only once fresh clan data has been read, so it
                         // doesn't show what was loaded earlier.
                         Quietly(Clans()->ReadClanInfo(_currentPlayerClan->GroupId).Then(this, [](const auto& clan) {
                           MapStarter::OpenWindow_Clans_Info(clan, WindowType::Window_Clans_Chat);
                         }));
                       }});
  _stickersPanel->Setup(_stickersContainer, *this);
  _stickersPanel->GetObject().SetActive(false);
  _messagePanel->GetObject().SetActive(false);
  RefreshView();
  // The queue is emptied before its actions run. None can run twice, and an action that adds
  // another doesn't disturb the loop.
  for (Action<>& action : std::exchange(_onInitAction, {})) action();
}

std::string Window_Clans_Chat::LivesHelpPage() { return ServiceSettings::Current().GetString("clans_lives_help_url"); }

void Window_Clans_Chat::HideStickers() { _stickersPanel->Hide(); }

void Window_Clans_Chat::RequestHistory() {
  _newMessages.clear();
  Clans()
      ->ConnectToClanChatChannel(_currentPlayerClan->GroupId)
      .Then(this,
            [this](const std::vector<Dto::ChannelMessage>& messages) {
              // Only queues the messages, as createRows is false. OnUpdate makes the rows on a
              // following frame and then shows the list.
              SetupReceivedMessages(static_cast<int>(messages.size()), true, false, messages);
              Clans()->CleanupNonExistingBattlePassNoticeReward(messages);
              // Lets OnUpdate finish when the history brought no messages to show; an empty queue
              // alone could also mean that the answer is still on its way.
              _synced = true;
            })
      .Catch(this, [this](const Failure&) { SetShown(_loadingEffect, false); });
}

// The one entrance for both history and pushes. The insert into _allMessages tests and records the
// id in a single step. Messages without an id are dropped, as repeats of them couldn't be
// recognised.
void Window_Clans_Chat::SetupReceivedMessages(int count, bool areOld, bool createRows,
                                              const std::vector<Dto::ChannelMessage>& messages) {
  const std::string ownerId = _currentPlayerClan ? _currentPlayerClan->OwnerId : std::string();
  for (const Dto::ChannelMessage& message : messages) {
    // A message seen by push and again in a later history is one message.
    if (message.msgId.empty() || !_allMessages.insert(message.msgId).second) continue;
    const Content_MessageType type = Controller_Clans::GetContent_MessageType(message);
    // A notice may only speak of the player who sent it, so nobody writes one in another's name.
    if (type == Content_MessageType::Notice && !Controller_Clans::IsTrustedNotice(message, ownerId)) continue;
    _newMessages.push_back(message);
    // The player's own help request becomes the current one, which is what the help button counts
    // helpers for. If several come in one batch, the last one handled stays.
    if (type == Content_MessageType::Help && Controller_Clans::IsPlayerMessage(message)) {
      Clans()->SetCurHelpRequest(message.msgId);
    }
  }
  // An empty history never reaches OnSyncComplete, so the loading effect is taken down here.
  if (messages.empty()) SetShown(_loadingEffect, false);
  if (createRows) CreateItems(count, areOld, false);
}

// Makes up to count rows from the queue, then reports the last message and refreshes the window.
// Old batches are placed at the top of the list, pushed messages at the end. The help button is
// set up again through RefreshView.
void Window_Clans_Chat::CreateItems(int count, bool areOld, bool refresh) {
  if (_newMessages.empty()) return;
  // Newest first, to suit the way old rows are inserted at index 0. Dates 30, 20 and 10 are made
  // in that order, each above the one before, and the list reads 10, 20, 30 from top to bottom.
  // The stable sort keeps messages of equal date in their order of arrival.
  std::ranges::stable_sort(_newMessages, std::greater<>(), &Dto::ChannelMessage::date);
  int created = 0, skipped = 0;
  std::string lastId;
  // The index moves on only past skipped messages, because a message that became a row is erased
  // and the next one slides into its place. From A, B, C with B skipped: A is made and erased, B
  // now stands at 0 and is passed, and C is made from index 1. Both counters are limited by count,
  // which bounds the work of one call.
  for (size_t i = 0; i < _newMessages.size() && created < count && skipped < count;) {
    const Dto::ChannelMessage message = _newMessages[i];
    if (!message.content || Clans()->CanHideHelpRequestMessage(message)) {
      ++skipped;
      ++i;
      continue;
    }
    const Content_MessageType type = Controller_Clans::GetContent_MessageType(message);
    const bool own = Controller_Clans::IsPlayerMessage(message);
    // Notices are tested first, so a notice sent by the player still gets the notice template and
    // not the player's own row.
    const Ref<SceneObject>& sample = type == Content_MessageType::Notice ? _noticeItemTemplate
                                     : own                               ? _myItemTemplate
                                                                         : _itemTemplate;
    const Ref<SceneObject> row = Instantiate(sample, _listRoot);
    row->SetActive(true);
    const Ref<Message_I_Clans_Chat> item = row->GetComponent<Message_I_Clans_Chat>();
    // A count of one is what OnNewMessage asks for, so a single pushed message is animated while a
    // batch appears without it.
    item->Setup(message, count == 1, refresh);
    if (areOld) {
      row->GetTransform().SetSiblingIndex(0);
    } else {
      row->GetTransform().SetAsLastSibling();
    }
    if (own && type != Content_MessageType::Notice) {
      // The newest of the player's own, which an old batch meets first.
      if (!areOld || !_lastPlayerItem_Message) _lastPlayerItem_Message = row->GetComponent<Item_Clans_Chat_Message>();
    }
    _messageItems.push_back(item);
    // In an old batch the first row made is the newest, so its id is kept. A push makes one row
    // and takes that row's id.
    if (lastId.empty() || !areOld) lastId = message.msgId;
    _newMessages.erase(_newMessages.begin() + static_cast<std::ptrdiff_t>(i));
    ++created;
  }
  Clans()->SetLastClanMessage(lastId);
  EventManager::Fire(Window_Clans_Chat_MessagesCreated{});
  RefreshView();
}

void Window_Clans_Chat::RefreshView() {
  Controller_Clans* clans = Clans();
  const auto clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  // The player may have lost the clan while the chat was open, and without one there is nothing to
  // show.
  if (!clan) return Hide();
  _currentPlayerClan = clan;
  if (!clan->SummaryData) {
    Log::TraceError(ClansLogTag, "SummaryData is null");
    return;
  }
  _clanName->SetText(clan->Name);
  // The chat waits for the crests' bundle, so a crest missing now is missing from the bundle itself.
  if (_clanIcon && !_clanIcon->Setup(clan->SummaryData->iconId.value_or("")))
    Log::TraceError(ClansLogTag, "Container_Clans_Icons is null");
  // Measured again now that the rows stand in the list, since the height of a text depends on the
  // width it has at that moment.
  for (const auto& item : _messageItems) {
    if (item) item->SetupSize();
  }
  _helpButton->Setup();
}

void Window_Clans_Chat::OnSyncComplete() {
  SetShown(_loadingEffect, false);
  if (_listCanvasGroup) Tween::Fade(_listCanvasGroup.Get(), 1, 0.3f).From(0);
  Controller_Tutorial::Instance()->TryBeginTutorial("ClansFirstJoin2");
}

void Window_Clans_Chat::OnNewMessage(const NewChatMessage& e) {
  if (!e.Message || !_currentPlayerClan) return;
  if (e.Message->chId != Controller_Clans::GetClanChatChannelId(_currentPlayerClan->GroupId)) return;
  // Read before the row is added. Afterwards the content is longer, and a player who was at the
  // bottom could seem to have scrolled away.
  const bool nearEnd = _scroll->VerticalPosition() <= 0.02f;
  SetupReceivedMessages(1, false, true, {*e.Message});
  // After an empty history OnSyncComplete hasn't run and the list is still transparent from Show;
  // the first message has to make it visible.
  if (_listCanvasGroup) _listCanvasGroup->SetAlpha(1);
  // Someone reading older messages isn't pulled down by another member's message, but the player's
  // own message always brings the list to its end.
  if (nearEnd || Controller_Clans::IsPlayerMessage(*e.Message)) {
    // The short wait gives the new row time to be laid out. The start position is read only after
    // the flush, so the slide begins where the list really is.
    Tween::After(this, 0.15f, {this, [this] {
                                 Layout::Flush();
                                 const float from = _scroll->VerticalPosition();
                                 Tween::Value(this, from, 0, 0.25f,
                                              {this, [this](float value) { _scroll->SetVerticalPosition(value); }});
                               }});
  }
}

Promise<> Window_Clans_Chat::SendChatMessage(Content_MessageType type, const std::string& text,
                                             const std::optional<std::vector<std::string>>& parameters) {
  Controller_Clans* clans = Clans();
  const auto clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  // What is not posted never settles, so that nothing that follows a post, such as its statistic, runs.
  if (!clan) return Promise<>();
  if (type == Content_MessageType::Notice) {
    // A notice has no typed text; its parameters are its whole content, so without them there is
    // nothing to post.
    if (!parameters || parameters->empty()) return Promise<>();
  } else if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->TryBeginTutorial("ClansFirstChatMessage2");
  }
  if (type == Content_MessageType::Message && text.empty()) return Promise<>();
  if (type == Content_MessageType::Sticker) {
    // The panel closes whether or not the sticker can be sent.
    HideStickers();
    if (text.empty() || !clans->CanSendSticker(text)) return Promise<>();
  }
  // A help request is recognised by this fixed id, so whatever text the caller passed is replaced.
  const std::string sent = type == Content_MessageType::Help ? Controller_Clans::HelpRequestId : text;
  Promise<> posted = clans->SendClanChannelMessage(clan->GroupId, sent, type, parameters);
  if (type == Content_MessageType::Help) {
    // The clan info is asked for again after the post, so that the button can find the new request
    // among the clan's help requests. The button is captured by itself and checked, because the
    // answer may come when the window is already gone.
    posted = posted.Then(this, [this] {
      Clans()->RequestCurrentClanInfo([button = _helpButton] {
        if (button) button->UpdateView();
      });
    });
  }
  return posted;
}

// Returns the texts in list order, from top to bottom. Inactive rows, children without the message
// component and rows without typed text, such as stickers, are left out.
std::vector<std::string> Window_Clans_Chat::TypedTexts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < _listRoot->ChildCount(); ++i) {
    const Ref<Transform> row = _listRoot->GetChild(i);
    const auto item =
        row->GetObject().IsActiveSelf() ? row->GetObject().GetComponent<Item_Clans_Chat_Message>() : nullptr;
    if (item && !item->TypedText().empty()) texts.push_back(item->TypedText());
  }
  return texts;
}

// Null until the player has a message row of their own. CreateItems keeps the newest one and
// leaves notices out.
Ref<Transform> Window_Clans_Chat::GetPlayerNameTargetForTutorial() const {
  return _lastPlayerItem_Message ? _lastPlayerItem_Message->TutorialNameTarget() : nullptr;
}
