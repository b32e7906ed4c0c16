/*
 * Fills the inbox tab with one row per message and passes the rows' taps on to the inbox
 * controller. Setup throws away the old rows and builds new ones from the controller's current
 * messages. A row never removes itself: its close goes through the tab's CloseItem, which keeps
 * the row list, the reports and the empty prompt in step.
 */
#include "cooking/ui/social/inbox_tab.h"

#include <algorithm>

#include "cooking/state/inbox/controller_inbox.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/message_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Item_Inbox_Message);
REGISTER_COMPONENT(InboxTab);

namespace {

// Can be null, so callers test it before use.
Controller_Inbox* Inbox() { return Controller_Inbox::Instance().Get(); }

void SetTextIfAny(const Ref<Text>& text, const std::string& value) {
  // An empty translation leaves the words that the template already has.
  if (text && !value.empty()) text->SetText(value);
}

template <class T>
void ShowPart(const Ref<T>& part, bool shown) {
  if (part) part->GetObject().SetActive(shown);
}

}  // namespace

// A row

void Item_Inbox_Message::Describe(Fields& f) {
  f("UseButton", _useButton);
  f("CloseButton", _closeButton);
  f("ButtonText", _buttonText);
  f("HeaderText", _headerText);
  f("ContentText", _contentText);
  f("TimerBlock", _timerBlock);
  f("TimerText", _timerText);
}

void Item_Inbox_Message::OnWake() {
  // The inbox row shares the friend row's words.
  if (!_useButton || !_closeButton) {
    Log::TraceError(Tag_Cooking_Log::UI, this, "Item_Message: Wrong description!");
    return;
  }
  // Cleared first, so that these buttons run this row's handlers alone.
  _useButton->OnClick.Clear();
  _useButton->OnClick.Add(this, &Item_Inbox_Message::OnUse);
  _closeButton->OnClick.Clear();
  _closeButton->OnClick.Add(this, &Item_Inbox_Message::OnClose);
}

void Item_Inbox_Message::Init(const Quarnet::Message& message, InboxTab& tab) {
  _message = message;
  // Set before the controller is checked, so that the close button can reach the tab even without
  // a controller.
  _tab = Ref<InboxTab>(&tab);
  Controller_Inbox* inbox = Inbox();
  if (!inbox) return;
  // Named by its message, so that a script can find it.
  GetObject().SetName(message.id);
  if (!message.id.empty()) {
    SetTextIfAny(_headerText, inbox->GetLocalizedHeader(message.id));
    SetTextIfAny(_contentText, inbox->GetLocalizedBody(message.id));
    SetTextIfAny(_buttonText, inbox->GetLocalizedButton(message.id));
  }
  const bool expiring = inbox->IsExpiringMessage(message.id);
  const bool fleeting = inbox->IsFleetingMessage(message.id);
  // A fleeting message gets both buttons, but one that also expires gets only the use button and
  // the timer. A message that is not fleeting gets neither button.
  ShowPart(_closeButton, fleeting && !expiring);
  ShowPart(_useButton, fleeting);
  if (_timerBlock) _timerBlock->SetActive(expiring);
  if (expiring && _timerText) _timerText->SetText(inbox->GetExpirationTime(message.id).PrettyShort());
}

void Item_Inbox_Message::DeInit() { GetObject().Destroy(); }

void Item_Inbox_Message::OnUse() {
  Controller_Inbox* inbox = Inbox();
  if (!inbox) return;
  // Copied first: closing destroys the row, and with it the message it holds.
  const std::string id = _message.id;
  // From here on only the local id and controller may be used, as the row is already given up. The
  // close report thus goes out before the open report.
  if (inbox->IsFleetingMessage(id)) OnClose();
  inbox->ReportOpenMessage(id);
  inbox->PerformMessageAction(id);
}

void Item_Inbox_Message::OnClose() {
  if (_tab) _tab->CloseItem(*this);
}

// The tab

void InboxTab::Describe(Fields& f) {
  f("TextOnlyTemplate", _textOnlyTemplate).Required();
  f("TextImageTemplate", _textImageTemplate);
  f("EmptyInboxPrompt", _emptyInboxPrompt).Required();
  f("Scroll", _scroll).Required();
}

void InboxTab::OnEnable() {
  EventManager::Subscribe(this, &InboxTab::OnInboxUpdated);
  Controller_Inbox* inbox = Inbox();
  if (!inbox) return;
  if (inbox->AnyActualMessagesReady()) {
    Setup();
    _scroll->SetVerticalPosition(1);
  }
  // Comes after the subscription, so that the tab hears the update this brings; the messages
  // already at hand are drawn meanwhile.
  inbox->UpdateAllMessages();
}

void InboxTab::OnDisable() {
  EventManager::Unsubscribe(this, &InboxTab::OnInboxUpdated);
  DeInit();
}

void InboxTab::DeInit() {
  for (const Ref<Item_Inbox_Message>& item : _items) {
    if (item) item->DeInit();
  }
  _items.clear();
}

void InboxTab::Setup() {
  // Rows from an earlier call go first, or each message would stand in the list twice.
  DeInit();
  Controller_Inbox* inbox = Inbox();
  if (!inbox) return;
  // A local copy, so the reordering below does not touch the controller's own list.
  std::vector<Quarnet::Message> messages = inbox->GetAllMessages();
  // Newest first, and the gifts, which stop the others, after the news.
  std::ranges::reverse(messages);
  // Stable, to keep the newest-first order within both groups: news1, gift1, news2, gift2 is
  // reversed to gift2, news2, gift1, news1 and ends as news2, news1, gift2, gift1.
  std::ranges::stable_partition(messages,
                                [inbox](const Quarnet::Message& m) { return !inbox->IsFleetingMessage(m.id); });
  const Ref<Transform> content(&_scroll->Content());
  for (const Quarnet::Message& message : messages) {
    const Ref<Item_Inbox_Message> item = Instantiate(_textOnlyTemplate, content);
    // A copy of a switched-off template starts switched off too, so it is turned on before it is
    // filled.
    item->GetObject().SetActive(true);
    item->Init(message, *this);
    _items.push_back(item);
  }
  inbox->ReportOpenInbox();
  UpdateEmptyPrompt();
}

// The order matters: the report reads the row's message, so it precedes the destruction, and the
// row leaves the list before the event, so that listeners find the list without it.
void InboxTab::CloseItem(Item_Inbox_Message& item) {
  if (Controller_Inbox* inbox = Inbox(); inbox && !item.Message().id.empty()) {
    inbox->ReportCloseMessage(item.Message().id);
  }
  // Matched by address rather than message id, so exactly the tapped row goes.
  std::erase_if(_items, [&item](const Ref<Item_Inbox_Message>& each) { return each.Get() == &item; });
  item.DeInit();
  EventManager::Fire(InboxUpdated{});
  UpdateEmptyPrompt();
}

void InboxTab::UpdateEmptyPrompt() { _emptyInboxPrompt->SetActive(_items.empty()); }
