/*
 * Writes the extra-level points into the label at once when enabled, then counts towards each new
 * balance until disabled.
 */
#include "cooking/map/building/text_extra_level_points.h"

#include "base/fields.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "events/balance_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Text_Extra_Level_Points);

void Text_Extra_Level_Points::Describe(Fields& f) { f("Label", Label).Required(); }

void Text_Extra_Level_Points::OnEnable() {
  EventManager::Subscribe(this, &Text_Extra_Level_Points::OnBalanceChange);
  const Ref<Controller_Balance>& balance = Controller_Balance::Instance();
  Show(balance ? balance->ExtraLevelPoints() : 0);
}

void Text_Extra_Level_Points::OnDisable() {
  EventManager::Unsubscribe(this, &Text_Extra_Level_Points::OnBalanceChange);
  Tween::KillOn(this);
}

void Text_Extra_Level_Points::OnBalanceChange(const Balance_Change&) {
  const int to = Controller_Balance::Instance()->ExtraLevelPoints();
  if (to == _shown) return;
  const int from = _shown;
  // _shown takes the target, not the number on screen. An event that leaves the points unchanged
  // therefore ends above, and one during a count starts from the last target: 10 to 15, then 18,
  // runs on from 15.
  _shown = to;
  Tween::KillOn(this);
  Tween::Count(this, from, to, 0.6f, {this, [this](int value) { Label->SetText(std::to_string(value)); }});
}

void Text_Extra_Level_Points::Show(int value) {
  _shown = value;
  Label->SetText(std::to_string(value));
}
