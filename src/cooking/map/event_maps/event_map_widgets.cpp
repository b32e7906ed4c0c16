/*
 * Shows one gift box out of a list according to how far an event has come, and turns an arrow to a
 * fixed angle. Enabling the selector hides the boxes, so SetupBox has to be called after that, or
 * the chosen box disappears again.
 */
#include "cooking/map/event_maps/event_map_widgets.h"

#include "base/fields.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Selector_Extra_Content_Gift);
REGISTER_COMPONENT(ArrowHint);

void Selector_Extra_Content_Gift::Describe(Fields& f) {
  f("Gifts", Gifts);
  f("Type", Type);
}

void Selector_Extra_Content_Gift::OnEnable() {
  for (const Ref<VectorClip>& gift : Gifts)
    if (gift) gift->GetObject().SetActive(false);
}

// A missing controller and a type with no case both give 0, which picks the first box rather than
// none.
int Selector_Extra_Content_Gift::ProgressIndex() const {
  switch (Type) {
    case ::LevelType::ExtraContent: {
      const auto& event = Controller_Extra_Content_Event::Instance();
      return event ? event->CurrentRewardLevel() : 0;
    }
    case ::LevelType::LargeFT: {
      const auto& truck = Controller_Large_FT::Instance();
      return truck ? truck->GetNextRewardLevel() : 0;
    }
    case ::LevelType::Diner: {
      const auto& diner = Controller_Diner::Instance();
      return diner ? diner->GetLastRewardLevel() : 0;
    }
    default: return 0;
  }
}

Ref<VectorClip> Selector_Extra_Content_Gift::SetupBox() {
  const int index = ProgressIndex();
  // With four boxes, steps 0 to 3 pass and -1 or 4 gives null, as does an empty slot.
  if (index < 0 || index >= static_cast<int>(Gifts.size()) || !Gifts[index]) return nullptr;
  Gifts[index]->GetObject().SetActive(true);
  return Gifts[index];
}

void ArrowHint::DescribeOperations(Operations& op) {
  op("Up", &ArrowHint::Up);
  op("Down", &ArrowHint::Down);
  op("Right", &ArrowHint::Right);
  op("Left", &ArrowHint::Left);
}

// The angle is absolute, so Up then Right ends at 90, not 270.
void ArrowHint::Turn(float degrees) { GetTransform().SetLocalAngle(degrees); }
