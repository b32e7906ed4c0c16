#pragma once

#include <string>
#include <vector>

#include "views/base_popup.h"

class ShopItemView;
class Text;

/// The popup of an advanced offer, which the nine offer views share and dress each in their own way: the offer's
/// title and words, a cell for each pack it sells, and the time it has left. It opens with the offer's shop key.
class ShopItemPopupBase : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Show(bool instant, const ViewArguments& arguments) override;
  const std::string& ShopKey() const { return _shopKey; }

 protected:
  void OnStartShow() override;
  void OnUpdate() override;

 private:
  void Fill();
  void RefreshTimer();

  Ref<Text> _title;
  Ref<Text> _desc;
  std::vector<Ref<ShopItemView>> _items;
  Ref<SceneObject> _timer;
  Ref<Text> _timerText;
  std::string _shopKey;
  float _untilRefresh = 0;
};
