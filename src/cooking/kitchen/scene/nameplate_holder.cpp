/*
 * Switches the closed-kitchen sign off when the component wakes, so that it starts out hidden
 * whatever state the scene saved; if no sign is assigned, it only logs an error.
 */
#include "cooking/kitchen/scene/nameplate_holder.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(NameplateHolder);

void NameplateHolder::Describe(Fields& f) { f("guanbi_mingpai", guanbi_mingpai); }

bool NameplateHolder::CheckDescription() const {
  if (guanbi_mingpai) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "NameplateHolder: Wrong description!");
  return false;
}

void NameplateHolder::OnWake() {
  if (CheckDescription()) guanbi_mingpai->SetActive(false);
}
