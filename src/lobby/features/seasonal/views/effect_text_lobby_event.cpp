/*
 * Adds two things to the floating number of event points: a multiplier badge, set just before the
 * base effect starts, and, for a pass, marks that tell whether the run's ticket is bought. The
 * badge is decided on each call to SetEffectAsync, the marks on each enabling of the object;
 * neither listens for changes in between.
 */
#include "lobby/features/seasonal/views/effect_text_lobby_event.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

void EffectText_LobbyEvent::Describe(Fields& f) {
  EffetcText::Describe(f);
  f("GoMultiple", _goMultiple);
  f("LobbyEvent", _lobbyEvent);
}

Task<> EffectText_LobbyEvent::SetEffectAsync(std::string text, Vector3 start, bool applyMultiple) {
  if (_goMultiple) {
    const auto events = LobbyEventController::Instance();
    // The caller's wish is not enough: the controller must also allow multiplying, and without a
    // controller the badge is hidden.
    _goMultiple->SetActive(applyMultiple && events && events->CanMultiplePoint());
  }
  co_await EffetcText::SetEffectAsync(std::move(text), start);
}
REGISTER_COMPONENT(EffectText_LobbyEvent);

/// Two marks of a run's pass: the ticket bought, or not. Read once; the caller sets it again after a change.
class LobbyEventPassIsVipView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("VipOn", _vipOn);
    f("VipOff", _vipOff);
  }
  void SetData(const std::string& eventKey) {
    const auto events = LobbyEventController::Instance();
    // Without a controller the ticket counts as not bought.
    const bool vip = events && events->IsVip(eventKey);
    if (_vipOn) _vipOn->SetActive(vip);
    if (_vipOff) _vipOff->SetActive(!vip);
  }

 private:
  Ref<SceneObject> _vipOn, _vipOff;
};
REGISTER_COMPONENT(LobbyEventPassIsVipView);

/// A pass's floating number, which also says whether the run's ticket is bought.
class EffectText_LobbyEventPass final : public EffectText_LobbyEvent {
 private:
  void OnEnable() override {
    // Inactive children are included because the list is gathered once and kept: a mark hidden at
    // the first enabling would otherwise never be updated.
    if (!_gathered) _markers = GetComponentsInChildren<LobbyEventPassIsVipView>(Inactive::Include);
    _gathered = true;
    const std::string key = LobbyEventController::KeyOf(_lobbyEvent);
    for (const auto& marker : _markers) marker->SetData(key);
  }

  std::vector<Ref<LobbyEventPassIsVipView>> _markers;
  bool _gathered = false;
};
REGISTER_COMPONENT(EffectText_LobbyEventPass);
