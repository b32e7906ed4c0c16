/*
 * Shows how many cakes the player has and dresses the number to match the VIP subscription. The
 * count is read at the start and again whenever an event reports a change of the cakes booster,
 * while the VIP status and level arrive through subscriptions made in Inject. A tap on the button
 * opens the regional view.
 */
#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_event_view.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/utils/reactive_assistant.h"
#include "views/ui_view_controller.h"

namespace {

/// The cakes counter of the top HUD.
class TopHudGits final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Count", _gitText).Required();
    f("Button", _gitButton);
    f("VipTag", _vipTag);
  }

  void Inject(Container& container) override {
    const auto vip = container.Resolve<SubscribeVIPController>();
    vip->VipStatus().Subscribe(this, [this](SubscribeStatus status) {
      const bool isVip = status == SubscribeStatus::True;
      _gitText->SetStyle(isVip ? "label" : "default");
      // Channels run from 0 to 1, so 0x7d, which is 125, becomes about 0.49. The `f` matters:
      // whole-number division would give 0.
      _gitText->SetColor(isVip ? Color{1, 1, 1, 1} : Color{0x7d / 255.f, 0x40 / 255.f, 0x14 / 255.f, 1});
      // The tag's room is the subscription's, so it comes and goes with it as well as with the level.
      if (_vipTag) _vipTag->SetGift();
    });
    vip->VipLevel().Subscribe(this, [this] {
      if (_vipTag) _vipTag->SetGift();
    });
    // The button is optional, so anything added below this line runs only where there is one.
    if (!_gitButton) return;
    ReactiveAssistant::OnClickSoundAsObservable(_gitButton).Subscribe(this, [] {
      UIViewController::ShowView(ViewDB::RegionalGits);
    });
  }

 private:
  void OnStart() override {
    EventManager::Subscribe(this, &TopHudGits::OnBoosterChanged);
    // Events tell only of later changes, so the first amount has to be read here.
    Refresh();
  }
  void OnDestroy() override { EventManager::Unsubscribe(this, &TopHudGits::OnBoosterChanged); }

  void OnBoosterChanged(const Booster_CountChange& change) {
    // The event comes for other boosters too. It serves only as a signal, as Refresh reads the
    // amount from CookingStatus.
    if (change.BoosterName == BoosterName::Cakes) Refresh();
  }

  void Refresh() {
    const int cakes = CookingStatus::CakeCount();
    // Keeps the text to three characters for large amounts: 99 shows as "99", 100 and above as
    // "99+".
    _gitText->SetText(cakes < 100 ? ToText(cakes) : "99+");
  }

  Ref<Text> _gitText;
  Ref<Button> _gitButton;
  Ref<VipEventView> _vipTag;
};

}  // namespace

REGISTER_COMPONENT(TopHudGits);
