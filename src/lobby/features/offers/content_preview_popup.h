#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "views/base_popup.h"

class CookShopController;
struct Purchase_Fail;
struct Purchase_Success;

/// The lobby's popup "ContentPreview": a content pack as its bundle shows it before it is bought, with its price and
/// what comes with it, and the button that buys it. Bought, the pack dresses the game once its reward is collected.
class ContentPreviewPopup final : public BasePopup {
 public:
  static void Show(const std::string& pack, const std::string& purchase);
  /// For the pack that a purchase grants: its reward's content item, else the purchase's name in lower case.
  // False when the purchase is unknown or switched off, so nothing opened.
  static bool ShowForPurchase(const std::string& purchase);

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void Show(bool instant, const ViewArguments& arguments) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LoadPreview(const std::string& pack);
  Task<> LoadEventPreview(std::string bundle);
  void Setup(const SceneObject& preview);
  void Buy();
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnPurchaseFail(const Purchase_Fail& e);

  Ref<Transform> _holder;
  Ref<SceneObject> _loading;
  Ref<CookShopController> _shop;
  std::string _pack, _purchase;
  std::vector<Ref<SceneObject>> _contents;
  bool _waitingForBundle = false;
};
