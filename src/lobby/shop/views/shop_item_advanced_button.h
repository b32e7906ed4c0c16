#pragma once

#include <string>

#include "engine/scene/component.h"

class Text;

/// The lobby icon of an advanced offer, in the event column: the time left, and its popup on a tap. It leaves once
/// the offer has ended or was bought up.
class ShopItemAdvancedButton : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Binds the icon to its offer.
  virtual void OpenShopItem(const std::string& shopKey);
  void OnClick();
  const std::string& ShopKey() const { return _shopKey; }

 private:
  void OnUpdate() override;
  void Refresh();
  void Leave();

  Ref<SceneObject> _timer;
  Ref<Text> _timerText;
  std::string _shopKey;
  std::string _tabId;
  float _untilRefresh = 0;
};
