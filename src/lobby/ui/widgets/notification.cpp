/*
 * Keeps a tree of lit and unlit nodes addressed by slash-separated paths, along with badges that
 * each mirror one node. A change travels upward: setting a node updates its value and type, tells
 * its listeners, then makes the parent work out its own state from its children, and so on to the
 * root. A badge looks its node up by key, listens to its signal and redraws from what the node
 * holds. Nodes are created on first lookup and stay in the map, so the raw pointers kept by
 * parents and badges remain valid.
 */
#include "lobby/ui/widgets/notification.h"

#include <algorithm>

#include "base/singleton.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "lobby/delivery/atlas_config.h"

REGISTER_COMPONENT(UINotification);

namespace {

const char* SpriteNameOf(NotificationType type) {
  if (type == NotificationType::greed) return "ui_btn_check";
  return type == NotificationType::new_ ? "Ui_NEW_label" : "UI_Red_dot";
}

}  // namespace

Notification::Notification(std::string path, Notification* parent) : _path(std::move(path)), _parent(parent) {
  if (parent) parent->_children.push_back(this);
}

Notification& Notification::SetValue(bool value) {
  // The type comes first, since the parent sums up its children's.
  SetValueOnlySelf(value);
  if (_parent) _parent->RecheckChildren();
  return *this;
}

// Goes through SetValue rather than SetValueOnlySelf, so the check climbs on to the grandparent
// and ends at the node without a parent.
void Notification::RecheckChildren() { SetValue(std::ranges::any_of(_children, &Notification::Value)); }

Notification& Notification::SetValueOnlySelf(bool value) {
  _value = value;
  std::optional<NotificationType> smallest;
  for (const Notification* child : _children) {
    // For the first lit child value_or compares its type with itself. With lit children of types
    // 11 and 10, the result is 10.
    if (child->_value) smallest = std::min(child->_type, smallest.value_or(child->_type));
  }
  // With no lit child the node keeps the type it already has, which is how a leaf shows the type
  // it was given.
  return SetTypeAndUpdate(smallest.value_or(_type));
}

Notification& Notification::SetType(NotificationType type) {
  _type = type;
  return *this;
}

Notification& Notification::SetTypeAndUpdate(NotificationType type) {
  _type = type;
  OnUpdateValue(*this);
  return *this;
}

Notification& Notification::SetHide(NotificationHide hide) {
  _hideState = hide;
  return *this;
}

NotificaionController& NotificaionController::Instance() { return Global<NotificaionController>(); }

Notification& NotificaionController::Find(std::string_view path) {
  if (const auto known = _nodes.find(path); known != _nodes.end()) return *known->second;
  if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) {
    // The inner lookup creates the missing ancestors first: "root/mail/7" asks for "root/mail",
    // which asks for "root". The constructor then enters the node in its parent's list.
    auto node = std::make_unique<Notification>(std::string(path), &Find(path.substr(0, slash)));
    return *_nodes.emplace(path, std::move(node)).first->second;
  }
  const auto child = std::ranges::find(_rootNode.Children(), path, &Notification::Key);
  return path != _rootNode.Key() && child != _rootNode.Children().end() ? **child : _rootNode;
}

void UINotification::Describe(Fields& f) {
  f("Key", _key);
  f("Image", _notiImage);
  f("OnShow", OnShow);
  f("OnHide", OnHide);
}

void UINotification::SetKey(std::string key, bool isRegistered) {
  _key = std::move(key);
  _eventRegistered = isRegistered;
  Register();
}

void UINotification::Register() {
  // An empty key returns before the flag is touched, so a key set later can still bind. Once
  // bound, enabling again does nothing, while SetKey with false forces a new binding.
  if (_key.empty() || std::exchange(_eventRegistered, true)) return;
  // A reused list row must not go on following the entry it showed before.
  if (_notification) _notification->OnUpdateValue.Remove(this, &UINotification::Refresh);
  _notification = &NotificaionController::Instance().Find(_key);
  _notification->OnUpdateValue.Add(this, &UINotification::Refresh);
  // The signal reports only later changes, so the node's present state is drawn here.
  Refresh(*_notification);
}

void UINotification::Refresh(const Notification& node) {
  SceneObject& badge = _notiImage ? _notiImage->GetObject() : GetObject();
  const bool wasShown = badge.IsActiveSelf();
  // OnHide runs before the badge is switched off and OnShow after it is switched on, so both find
  // it active. Neither runs when the visibility stays the same.
  if (wasShown && !node.Value()) OnHide();
  if (_notiImage) {
    _notiImage->SetSprite(AtlasConfig::Instance().GetOnUIAtlas(SpriteNameOf(node.Type())));
    badge.GetTransform().SetLocalScale(node.Type() == NotificationType::new_ ? 1.5f : 1);
  }
  badge.SetActive(node.Value());
  if (!wasShown && node.Value()) OnShow();
}
