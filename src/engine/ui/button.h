#pragma once

#include <string>

#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

/// What buttons and toggles share: they squash under the finger, and a click plays their sound and acts.
class Clickable : public Selectable {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// As if the player had tapped it: nothing happens unless it is interactable.
  void Click();
  /// Raised before any control acts on a click.
  static Signal<Clickable&>& AnyClicked();
  /// Empty when the listeners play their own.
  const std::string& ClickSound() const { return _sound; }

  void OnPointerClick(const PointerEvent&) override { Click(); }

 protected:
  virtual void OnClicked() = 0;
  Ref<Transform> SquashedBody() const override;

 private:
  Ref<Transform> _body;
  std::string _sound;
};

/// `_close->OnClick.Add(this, &Shop::Close);`
class Button : public Clickable {
 public:
  void Describe(Fields& f) override;

  EventList<> OnClick;

 protected:
  void OnClicked() override { OnClick(); }
};
