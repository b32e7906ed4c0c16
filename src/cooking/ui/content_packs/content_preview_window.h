#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/purchases_config.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"

class Button;
class Canvas;
class Holder_Content_Preview_Window;
class Image;
class LocalizedText;
class Holder_Content_Preview_Booster;
class Text;
struct SaleBundle_TimerChanged;
struct Window_Disapper;
struct Window_Hide;

/// A content pack before it is bought, on a town's map: the pack's own preview, with a button that buys it. Closed,
/// it leads back to the shop's bundles.
class Window_Content_Preview final : public Window_Base {
 public:
  /// Where the map's bars go while a preview asks for them over the window.
  static constexpr int UiCanvasSortingOverride = 4;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override { op("OnConfirm", &Window_Content_Preview::OnConfirm); }

  void Show(const std::string& pack, const PurchasesConfig::PurchaseInfo* purchase, Action<> buy, bool forceConfirm);
  /// Without a preview the window opens empty.
  void Show(const Holder_Content_Preview_Window* preview, Action<> buy, bool forceConfirm);

  bool ShowConfirmButton = false;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Prepare(Action<> buy, bool forceConfirm);
  void TakePreview(const Holder_Content_Preview_Window& preview);
  void Finish(const PurchasesConfig::PurchaseInfo* purchase);
  void OnConfirm();
  void OnHide(const Window_Hide& e);
  void OnDisappear(const Window_Disapper& e);
  void Restore();
  /// Raises the map's icon bars and its top bar over the window, for a preview that shows what they count.
  void SetupUIOverride();
  void UndoUIOverride();
  void CheckDescription() const;

  Ref<Transform> _holderContent;
  Ref<Button> _confirmButton, _closeButton;
  Ref<Text> _confirmButtonText;
  Ref<LocalizedText> _confirmButtonLocale;
  Ref<Holder_Content_Preview_Booster> _boosterHolder;
  bool _needPriceOnButton = true;
  bool _forceShowButton = false;
  bool _overridesOff = false;
  bool _uiOverride = false;
  Action<> _buyAction;
  Ref<Canvas> _barsCanvas;
  std::vector<Ref<Canvas>> _barsInnerCanvases;
  /// The top bar's and its lives counter's canvases, with the orders they had.
  std::vector<std::pair<Ref<Canvas>, int>> _savedOrders;
};

/// A price on a content pack's preview: the store's price of one purchase.
class Label_Content_Preview_Price final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;

  std::string _purchaseName;
  Ref<Text> _priceText;
};

/// The pictures of the bundle icons on the map's bar, by the sale's icon name.
class Holder_Bundle_Button final : public Component {
 public:
  struct SpriteItem {
    std::string BundleIconName;
    ::Sprite Sprite;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  const ::Sprite& GetSprite(std::string_view iconName) const;

  ::Sprite BundleIconDefault;
  std::vector<SpriteItem> Sprites;
};

/// The priciest running content pack's or super bundle's sale on the map's bar, with its discount and time left.
class Button_Bundle final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick();
  void OnTimer(const SaleBundle_TimerChanged& e);

  Ref<Text> _timerText, _discountText;
  Ref<Button> _button;
  Ref<SceneObject> _discountRoot;
  Ref<Image> _picture;
  Ref<Holder_Bundle_Button> _bundleHolder;
  std::string _saleName;
  int _lastMinutes = -1;
};

/// Opens a content pack's preview on a town's map over nothing else, with `buy` for its button; false when the pack's
/// bundle is not there or the purchase names no pack.
bool ShowContentPreviewWindow(const PurchasesConfig::PurchaseInfo* purchase, Action<> buy, bool forceConfirm);
/// The preview that opens by itself, over whatever windows it closes; its button buys through the shop's bundles.
bool ShowVanityBundlePreview(const std::string& purchaseName);
