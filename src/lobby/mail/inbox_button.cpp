// The inbox side panel: a button at the lobby's left edge slides out a row of entries. While mail is unread, its
// entry moves to the front and the closed panel peeks out far enough to show it.

#include "cooking/state/core/debug_hooks.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "framework/log/debug.h"
#include "lobby/mail/mail_box_controller.h"

NAMED_ENUM(InboxType, None = 0, Setting = 1, DressUp = 2, Mail = 3);

class InboxButton final : public Component {
 public:
  static constexpr float MoveSeconds = 0.2f;

  void Describe(Fields& f) override {
    // Keyed by number, as the template registers them; the lookup reads one below the kind.
    f("Entry1", _entries[0]);
    f("Entry2", _entries[1]);
    f("Entry3", _entries[2]);
    f("starPos", _starPos);
    f("buttonWidth", _buttonWidth);
    f("horizontalLayout", _layout).Required();
    f("rect", _rect).Required();
    f("inboxButton", _inboxButton).Required();
    f("inbox", _inbox).Required();
  }
  void Inject(Container&) override {
    _inboxButton->OnClick.Add(this, &InboxButton::OnClick);
    _inbox->SetActive(true);
    _rect->SetAnchoredPosition({_starPos, _rect->AnchoredPosition().y});
    if (ReactiveProperty<int>* count = MailBoxController::MailCount()) {
      Observable<int>(*count).Subscribe(
          this, [this](int unread) { SetInboxOrder(unread < 1 ? InboxType::None : InboxType::Mail); });
    } else {
      SetInboxOrder(InboxType::None);
    }
  }

  // No screen offers the mail's test tools, so the testers' console does, behind the debug gate.
  void OnStart() override {
    if (const auto add = DebugHooks::Registered().AddConsoleAction) {
      add(*this, "Mail: forget the opened ones", {this, [] { MailBoxController::Debug_ClearMail(); }});
      add(*this, "Mail: the newest ends in a minute", {this, [] {
                                                         const auto& mails = MailBoxController::MailDatas();
                                                         if (mails && !mails->empty())
                                                           MailBoxController::Debug_SetMailTime(
                                                               mails->front().UniqueServerID, 1);
                                                       }});
    }
  }
  void OnDestroy() override {
    if (const auto remove = DebugHooks::Registered().RemoveConsoleActions) remove(*this);
  }

  void SetInboxOrder(InboxType kind) {
    if (kind != InboxType::None) {
      // The entries are registered one below their kind.
      if (const Ref<Transform> entry = Entry(static_cast<InboxType>(static_cast<int>(kind) - 1))) {
        entry->SetAsFirstSibling();
        _orderValue = _layout->Spacing + _buttonWidth;
      } else {
        Debug::LogError(std::string("The inbox side panel has no entry for ") + ToText(kind));
      }
    } else {
      _orderValue = 0;
    }
    if (!_canShow) MoveInbox_Order().Forget();
  }

  void OnClick() {
    MoveInbox(_canShow).Forget();
    _canShow = !_canShow;
  }

  bool IsOpen() const { return _canShow; }

 private:
  Ref<Transform> Entry(InboxType key) const {
    const int index = static_cast<int>(key) - 1;
    return index >= 0 && index < 3 ? _entries[index] : Ref<Transform>();
  }

  // The panel leaves the lobby's left edge rightwards, so its positions grow as it opens.
  float ClosedPosition() const { return _orderValue > 0 ? _starPos + _orderValue : _starPos; }

  Task<> MoveInbox_Order() {
    co_await Wait::EndOfFrame();
    _peek.Kill();
    _inbox->SetActive(_orderValue > 0 || _canShow);
    _peek = Tween::AnchoredMoveX(_rect, ClosedPosition(), MoveSeconds).SetEase(Ease::Linear, 0);
  }

  Task<> MoveInbox(bool wasOpen) {
    co_await Wait::EndOfFrame();
    _move.Kill();
    if (!wasOpen) _inbox->SetActive(true);
    while (_rect->Size().x <= 0) co_await Wait::NextFrame();
    const float target =
        wasOpen ? ClosedPosition() : _starPos + _rect->Size().x + _layout->Spacing - _layout->Padding.Right;
    _move = Tween::AnchoredMoveX(_rect, target, MoveSeconds).SetEase(Ease::Linear, 0).OnComplete(this, [this] {
      if (!_canShow && _orderValue == 0) _inbox->SetActive(false);
    });
  }

  Ref<Transform> _entries[3];
  float _starPos = 0;
  float _buttonWidth = 106;
  Ref<HorizontalLayout> _layout;
  Ref<Transform> _rect;
  Ref<Button> _inboxButton;
  Ref<SceneObject> _inbox;
  bool _canShow = false;
  float _orderValue = 0;
  Tween _move, _peek;
};

REGISTER_COMPONENT(InboxButton);
