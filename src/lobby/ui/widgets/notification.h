#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class Image;

/// A red dot, a check mark or a "new" label. Among lit children, the smallest decides their parent's.
NAMED_ENUM(NotificationType, red = 0, greed = 10, new_ = 11);
NAMED_ENUM(NotificationHide, None, AllChild);

/// One node of the badge tree. A lit node lights all above it. The setters chain.
class Notification {
 public:
  Notification(std::string path, Notification* parent);

  Notification& SetValue(bool value);
  /// Leaves the parent alone.
  Notification& SetValueOnlySelf(bool value);
  /// Tells no listener.
  Notification& SetType(NotificationType type);
  Notification& SetTypeAndUpdate(NotificationType type);
  Notification& SetHide(NotificationHide hide);

  const std::string& Path() const { return _path; }
  std::string_view Key() const { return std::string_view(_path).substr(_path.rfind('/') + 1); }
  bool Value() const { return _value; }
  NotificationType Type() const { return _type; }
  NotificationHide HideState() const { return _hideState; }
  Notification* Parent() const { return _parent; }
  const std::vector<Notification*>& Children() const { return _children; }

  Signal<const Notification&> OnUpdateValue;

 private:
  void RecheckChildren();

  std::string _path;
  Notification* _parent;
  std::vector<Notification*> _children;
  bool _value = false;
  NotificationType _type = NotificationType::red;
  NotificationHide _hideState = NotificationHide::None;
};

/// The badge tree, which lasts as long as the program: `Instance().Find("root/mail/7").SetValue(true)`.
class NotificaionController {
 public:
  static NotificaionController& Instance();

  /// Creates what is missing. A single word is a child of the root, or else the root itself.
  Notification& Find(std::string_view path);

 private:
  Notification _rootNode{"root", nullptr};
  std::map<std::string, std::unique_ptr<Notification>, std::less<>> _nodes;
};

/// Shows its image, or else its whole object, while one node of the badge tree is lit.
class UINotification final : public Component {
 public:
  void Describe(Fields& f) override;

  /// One that is already bound stays with its node.
  void SetKey(std::string key) { SetKey(std::move(key), _eventRegistered); }
  void SetKey(std::string key, bool isRegistered);
  const std::string& GetKey() const { return _key; }

  EventList<> OnShow;
  EventList<> OnHide;

 private:
  void OnEnable() override { Register(); }
  void Register();
  void Refresh(const Notification& node);

  std::string _key;
  Ref<Image> _notiImage;
  Notification* _notification = nullptr;
  bool _eventRegistered = false;
};
