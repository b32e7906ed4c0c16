#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/sale_config.h"
#include "engine/scene/component.h"

class Button;
class CanvasGroup;
class Image;
class Text;
struct Purchase_Success;
struct SaleBundle_StateChanged;
struct SaleBundle_TimerChanged;

/// The button of one themed content pack on sale: its picture and countdown; a tap opens the pack's preview.
class SubjectPackButton final : public Component {
 public:
  void Describe(Fields& f) override;

  /// None hides it.
  void SetupConfig(const SaleConfig::BundleSaleInfo* info);
  const std::string& SaleName() const { return _saleInfo.Name; }
  /// Fades it in or out over that many seconds of real time.
  void Show(float duration) { Fade(1, duration); }
  void Hide(float duration) { Fade(0, duration); }

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChanged(const SaleBundle_TimerChanged& e);
  void OnTapped();
  void Fade(float alpha, float duration);

  Ref<Text> _timer;
  Ref<SceneObject> _timerHolder;
  Ref<Image> _icon;
  Ref<Button> _button;
  Ref<CanvasGroup> _canvasGroup;
  SaleConfig::BundleSaleInfo _saleInfo;
  int _lastMinutes = -1;
};

/// The lobby's themed content packs on sale: a button for each running bundle sale of the `Vanity` kind, in the sale
/// config's order, kept in step with the sales and with purchases.
class SubjectPackScroll final : public Component {
 public:
  struct SubjectPack {
    Ref<SubjectPackButton> Go;
    std::string SaleName;
  };

  void Describe(Fields& f) override;

  /// With the lobby's other buttons, as they come and go.
  void ShowOrHide(bool show, float duration);
  const std::vector<SubjectPack>& CurrentPacks() const { return _currentPacks; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnPurchaseSuccess(const Purchase_Success&);
  void OnSaleBundleChanged(const SaleBundle_StateChanged&);
  void Setup();

  Ref<Transform> _contentRoot;
  Ref<SubjectPackButton> _template;
  std::vector<SubjectPack> _currentPacks;
  /// Set up on the first frame that knows the server's time.
  bool _waitingForTime = false;
  bool _shown = true;
};
