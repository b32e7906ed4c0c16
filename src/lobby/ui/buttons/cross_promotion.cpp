/*
 * Turns the cross-promotion data into one stream of Promotion values, used by both a lobby button
 * and the popup it opens. The button joins that stream with the player's energy and shows or hides
 * itself; the popup listens to the stream directly and follows the link on a tap. An empty
 * Promotion stands for having nothing to offer, whatever the reason.
 */
#include "lobby/ui/buttons/cross_promotion.h"

#include "backend/cross_promotion/game_ads_teleport.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/utils/reactive_assistant.h"
#include "platform/device.h"
#include "views/base_popup.h"

namespace {

/// Empty until a promotion and both its pictures have arrived.
struct Promotion {
  bool ShowsLobbyIcon = false;
  Sprite Icon;
  Sprite Banner;
  std::string Url;
};

Observable<Promotion> Promotions() {
  return Observable<std::shared_ptr<const GameAdsTeleportData>>(GameAdsTeleport::Instance().Data())
      .Select([](const std::shared_ptr<const GameAdsTeleportData>& data) {
        // Passed on as an empty value rather than skipped, so that a button already showing is
        // hidden again.
        if (!data) return Promotion();
        return Promotion{data->Data.show_lobby_icon_on == 1, data->Icon, data->Banner, data->Url};
      });
}

void ShowAtItsSize(Image& image, const Sprite& sprite) {
  // A missing sprite leaves the present picture alone, and a repeated one does not reset the size.
  if (!sprite || sprite == image.GetSprite()) return;
  image.SetSprite(sprite);
  image.SetNativeSize();
}

/// The promotion's banner, with a button that follows its link.
class CrossPromotionPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Move", _buttonMove).Required();
    f("Banner", _image).Required();
  }

 private:
  void OnStart() override {
    Promotions().Subscribe(this, [this](const Promotion& promotion) {
      _url = promotion.Url;
      ShowAtItsSize(*_image, promotion.Banner);
    });
    ReactiveAssistant::OnClickSoundAsObservable(_buttonMove, 0.5f).Subscribe(this, [this] {
      // Until a link is known a tap merely closes the popup.
      if (!_url.empty()) Device::Current().OpenUrl(_url);
      Hide();
    });
  }

  Ref<Button> _buttonMove;
  Ref<Image> _image;
  std::string _url;
};

}  // namespace

REGISTER_COMPONENT(CrossPromotionLobbyHUDButton);
REGISTER_COMPONENT(CrossPromotionPopup);

void CrossPromotionLobbyHUDButton::Inject(Container& container) {
  // CombineLatest delivers nothing until energy and promotion have both produced a value, so the
  // button has to start hidden by itself.
  SetActive(false);
  ReactiveAssistant::OnClickSoundAsObservable(GetComponent<Button>(), 0.5f).Subscribe(this, [] {
    UIViewController::ShowView(ViewDB::CrossPromotion);
  });
  // At energy 0 the promotion passes through; at 1 it is replaced by an empty one, whose
  // ShowsLobbyIcon is false, and the button goes away.
  const auto offered = [](int energy, const Promotion& promotion) { return energy == 0 ? promotion : Promotion(); };
  container.Resolve<EnergyController>()
      ->Energy()
      .CombineLatest(Promotions(), offered)
      .Subscribe(this, [this](const Promotion& promotion) {
        _isOn = promotion.ShowsLobbyIcon;
        SetActive(_isOn);
        if (_isOn) ShowAtItsSize(*GetComponent<Image>(), promotion.Icon);
      });
}
