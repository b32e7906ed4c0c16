// The lobby's inbox, "Inbox": the maker's messages with their gifts and news, until the cooking side's messages
// window lists them. Its button in the event column shows while a message waits.

#include "base/format.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/inbox/controller_inbox.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/message_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/views/base_popup.h"
#include "lobby/ui/views/ui_view_controller.h"

namespace {

constexpr const char* InboxView = "Inbox";

Controller_Inbox* Inbox() { return Controller_Inbox::Instance().Get(); }

}  // namespace

/// One message: its header and words, the time left when it ends soon, the button that takes its gift, and the
/// close button that puts it away until the next start.
class InboxRow final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Header", _header).Required();
    f("Body", _body).Required();
    f("Expiry", _expiry).Required();
    f("Use", _use).Required();
    f("UseLabel", _useLabel).Required();
    f("Close", _close).Required();
    f("GiftIcon", _giftIcon).Required();
    f("NewsIcon", _newsIcon).Required();
  }
  void Inject(Container&) override {
    _use->OnClick.Add(this, [this] { _onUse(_messageId); });
    _close->OnClick.Add(this, [this] { _onClose(_messageId); });
  }

  void Setup(const std::string& messageId, Action<const std::string&> onUse, Action<const std::string&> onClose) {
    Controller_Inbox& inbox = *Inbox();
    // Named by its message, so that a script can find it.
    GetObject().SetName(messageId);
    _messageId = messageId;
    _onUse = std::move(onUse);
    _onClose = std::move(onClose);
    _header->SetText(inbox.GetLocalizedHeader(messageId));
    _body->SetText(inbox.GetLocalizedBody(messageId));
    const bool expiring = inbox.IsExpiringMessage(messageId);
    _expiry->GetObject().SetActive(expiring);
    if (expiring) {
      _expiry->SetText(Controller_Locale::TransFormat("MapUI.Window_Messages.Expires",
                                                      inbox.GetExpirationTime(messageId).PrettyShortWithDays()));
    }
    const bool gift = inbox.IsFleetingMessage(messageId);
    _giftIcon->SetActive(gift);
    _newsIcon->SetActive(!gift);
    const std::string button = inbox.GetLocalizedButton(messageId);
    _use->GetObject().SetActive(!button.empty());
    _useLabel->SetText(button);
  }

 private:
  Ref<Text> _header, _body, _expiry, _useLabel;
  Ref<Button> _use, _close;
  Ref<SceneObject> _giftIcon, _newsIcon;
  std::string _messageId;
  Action<const std::string&> _onUse, _onClose;
};

REGISTER_COMPONENT(InboxRow);

class InboxPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Content", _content).Required();
    f("Row", _row).Required();
    f("Empty", _empty).Required();
  }
  void Inject(Container& container) override {
    BasePopup::Inject(container);
    EventManager::Subscribe(this, &InboxPopup::OnInboxUpdated);
  }

  void Show(bool instant, const ViewArguments& arguments) override {
    BasePopup::Show(instant, arguments);
    Controller_Inbox* inbox = Inbox();
    if (!inbox) return;
    // What the inbox holds shows at once; a fresh list rebuilds it when it comes.
    Rebuild();
    inbox->UpdateAllMessages();
  }

 private:
  void OnDestroy() override { EventManager::Unsubscribe(this, &InboxPopup::OnInboxUpdated); }
  void OnInboxUpdated(const InboxUpdated&) {
    if (IsShown()) Rebuild();
  }

  void Rebuild() {
    Controller_Inbox* inbox = Inbox();
    if (!inbox) return;
    const std::vector<Quarnet::Message> messages = inbox->GetAllMessages();
    inbox->ReportOpenInbox();
    while (_rows.size() < messages.size()) {
      _rows.push_back(Instantiate(_row, Ref<Transform>(&_content->GetTransform())));
    }
    for (size_t i = 0; i < _rows.size(); ++i) {
      _rows[i]->GetObject().SetActive(i < messages.size());
      if (i < messages.size()) {
        _rows[i]->Setup(messages[i].id, {this, [this](const std::string& id) { Use(id); }},
                        {this, [this](const std::string& id) { CloseMessage(id); }});
      }
    }
    _empty->SetActive(messages.empty());
  }

  void Use(const std::string& messageId) {
    Controller_Inbox* inbox = Inbox();
    if (!inbox) return;
    if (inbox->IsFleetingMessage(messageId)) inbox->ReportCloseMessage(messageId);
    inbox->ReportOpenMessage(messageId);
    inbox->PerformMessageAction(messageId);
    Rebuild();
  }

  void CloseMessage(const std::string& messageId) {
    if (Controller_Inbox* inbox = Inbox()) inbox->ReportCloseMessage(messageId);
    Rebuild();
  }

  Ref<SceneObject> _content;
  Ref<InboxRow> _row;
  Ref<SceneObject> _empty;
  std::vector<Ref<InboxRow>> _rows;
};

REGISTER_COMPONENT(InboxPopup);

namespace {

bool IsLive() { return Inbox() && Inbox()->AnyActualMessagesReady(); }
int Badge() { return Inbox() ? Inbox()->MessagesCount() : 0; }
void Open() { UIViewController::ShowView(InboxView); }

const EventColumnEntry InboxEntry{"Inbox", {.IsLive = &IsLive, .Badge = &Badge, .Open = &Open}};

}  // namespace
