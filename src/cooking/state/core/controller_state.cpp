/*
 * Ends a controller's subscriptions, and carries a loaded element over into the next save.
 */
#include "cooking/state/core/controller_state.h"

#include <utility>

#include "cooking/state/core/controller_unbuilt.h"

void Controller_Base_State::Destroy() {
  // Emptied first, so a second call unsubscribes nothing.
  for (const auto& unsubscribe : std::exchange(_subscriptions, {})) unsubscribe();
  MarkDestroyed();
}

void KeptElement::Load(XmlNode node) {
  _copy = {};
  _copy.Node().AddCopy(node);
}

void KeptElement::Save(XmlNode node) const {
  if (const XmlNode kept = *_copy.Node().Children()) node.AddContentOf(kept);
}
