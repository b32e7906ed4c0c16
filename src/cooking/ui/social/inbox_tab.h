#pragma once

#include <string>
#include <vector>

#include "cooking/state/inbox/quarnet.h"
#include "engine/scene/component.h"

class Button;
class ScrollView;
class Text;
class InboxTab;
struct InboxUpdated;

/// One of the maker's messages: its header, words and button, the time left when it ends soon, and a close button
/// for a gift, which is put away until the next start.
class Item_Inbox_Message final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const Quarnet::Message& message, InboxTab& tab);
  /// Rows are made for each list and go with it.
  void DeInit();
  const Quarnet::Message& Message() const { return _message; }

 private:
  void OnWake() override;
  void OnUse();
  void OnClose();

  Ref<Button> _useButton, _closeButton;
  Ref<Text> _buttonText, _headerText, _contentText, _timerText;
  Ref<SceneObject> _timerBlock;
  Quarnet::Message _message;
  Ref<InboxTab> _tab;
};

/// The maker's messages, newest first and gifts last; opening it reports each message as seen.
class InboxTab final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup();
  void DeInit();
  /// The row's close control: reports the close and drops the row.
  void CloseItem(Item_Inbox_Message& item);
  const std::vector<Ref<Item_Inbox_Message>>& Items() const { return _items; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnInboxUpdated(const InboxUpdated&) { Setup(); }
  void UpdateEmptyPrompt();

  Ref<Item_Inbox_Message> _textOnlyTemplate;
  /// Kept for a row with a picture, which no message asks for yet.
  Ref<Item_Inbox_Message> _textImageTemplate;
  Ref<SceneObject> _emptyInboxPrompt;
  Ref<ScrollView> _scroll;
  std::vector<Ref<Item_Inbox_Message>> _items;
};
