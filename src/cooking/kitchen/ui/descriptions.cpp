/*
 * Registers the two marker components and exposes their fields to templates; Label() looks for the
 * text afresh on each call while no label is set.
 */
#include "cooking/kitchen/ui/descriptions.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Description_Target);
REGISTER_COMPONENT(Description_Limit);

void Description_Target::Describe(Fields& f) {
  f("Type", Type);
  f("Label", _label);
}

Ref<Text> Description_Target::Label() const { return _label ? _label : GetComponent<Text>(); }
