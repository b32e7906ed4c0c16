/*
 * Ties an object's active state to one shared flag, through a subscription for later changes and a
 * direct read on waking.
 */
#include "debug/gui/inspector_switch.h"

#include "base/singleton.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(InspectorSwitch);

ReactiveProperty<bool>& InspectorSwitch::Enable() {
  struct Holder {
    ReactiveProperty<bool> Enable{false};
  };
  return Global<Holder>().Enable;
}

void InspectorSwitch::OnWake() {
  GetObject().KeepAcrossScenes();
  Enable().Subscribe(this, [this](bool enabled) { SetActive(enabled); });
  SetActive(Enable().Value());
}
