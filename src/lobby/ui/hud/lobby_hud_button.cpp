#include "lobby/ui/hud/lobby_hud_button.h"

#include "base/unbuilt.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(LobbyHUDButton);

void LobbyHUDButton::Describe(Fields& f) {
  f("HideType", _hideType);
  f("Set", _lobbyBtnType);
  f("Gate", _lobbyBtnTutorialType);
  f("Objects", _objects);
}

void LobbyHUDButton::DescribeOperations(Operations& op) { op("SetButtons", &LobbyHUDButton::SetButtons); }

void LobbyHUDButton::Inject(Container&) {
  _initPos = GetTransform().LocalPosition().XY();
  _home = GetTransform().AnchoredPosition();
}

void LobbyHUDButton::Show(float duration) {
  if (std::exchange(_isShowed, true) || IsGated()) return;
  _tweener.Kill();
  if (_hideType != LobbyHideType::None) GetTransform().SetAnchoredPosition(_home);
  Fade(true, duration);
}

void LobbyHUDButton::Hide(Vector2 pos, float duration) {
  if (!std::exchange(_isShowed, false)) return;
  _tweener.Kill();
  if (_hideType != LobbyHideType::None) _tweener = Tween::LocalMove(this, pos, duration);
  Fade(false, duration);
}

void LobbyHUDButton::Fade(bool onOff, float duration) {
  const auto group = GetObject().GetOrAddComponent<CanvasGroup>();
  // What cannot be seen must not be tapped.
  group->SetBlocksRaycasts(onOff);
  Tween::KillOn(group);
  Tween::Fade(group, onOff ? 1 : 0, duration).SetUnscaled();
  for (const auto& effect : _objects) {
    if (effect) effect->SetActive(onOff);
  }
}

void LobbyHUDButton::SetButtons() {
  _objects.clear();
  for (const auto& particles : GetComponentsInChildren<ParticleSystem>()) {
    if (particles->IsEnabled()) _objects.emplace_back(&particles->GetObject());
  }
}

bool LobbyHUDButton::IsGated() const { return false; }
