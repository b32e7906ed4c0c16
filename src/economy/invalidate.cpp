/*
 * Carries word of changed amounts to the counters that show them, by way of the message broker.
 * The publishing methods send a target and a step, and the receiving ones filter by both; all but
 * `Receive1` then merge a frame's matches into one signal. `GetTargetType` finds the counter that
 * an item or an icon belongs to.
 */
#include "economy/invalidate.h"

#include "base/message_broker.h"
#include "base/strings.h"
#include "engine/render/sprite.h"

namespace {

using Target = Invalidate::TargetType;
using Step = Invalidate::InvalidateType;

// Senders and receivers both choose the step here, so the two sides cannot drift apart.
Step DelayedStep(bool arrived) { return arrived ? Step::DelayedAfter : Step::DelayedBefore; }

Observable<Invalidate> Messages(Target target, Step step, bool includeAll = true) {
  return MessageBroker::Receive<Invalidate>().Where([=](const Invalidate& message) {
    // The step must match exactly. A message for `All` reaches a receiver of `Jewel` unless
    // `includeAll` is false, but a receiver of `All` does not hear one for `Jewel`. The values are
    // captured by copy, because the filter outlives this call.
    return message.invalidateType == step &&
           (message.targetType == target || (includeAll && message.targetType == Target::All));
  });
}

}  // namespace

void Invalidate::Publish(TargetType target, std::string cityName) {
  MessageBroker::Publish(Invalidate{target, Step::Immediate, std::move(cityName)});
}

void Invalidate::DelayedPublish(TargetType target, bool arrived) {
  MessageBroker::Publish(Invalidate{target, DelayedStep(arrived), {}});
}

// `AsUnit` drops the message, so a receiver that needs the city's name has to use `Receive1`.
Observable<> Invalidate::Receive(TargetType target) { return Receive1(target).AsUnit().BatchFrame(); }

Observable<> Invalidate::DelayedReceive(TargetType target, bool arrived) {
  return Messages(target, DelayedStep(arrived)).AsUnit().BatchFrame();
}

Observable<> Invalidate::DelayedReceiveSpecificTarget(TargetType target, bool arrived) {
  return Messages(target, DelayedStep(arrived), false).AsUnit().BatchFrame();
}

Observable<Invalidate> Invalidate::Receive1(TargetType target) { return Messages(target, Step::Immediate); }

Target Invalidate::GetTargetType(ItemType type) {
  // These ranges rely on each family's tiers standing together in `ItemType`. `Gold_03` gives
  // `Currency`; a tier added outside its range would fall through to `All` and refresh every
  // counter.
  if (type >= ItemType::Gold_01 && type <= ItemType::Gold_06) return Target::Currency;
  if (type >= ItemType::Jewel_01 && type <= ItemType::Jewel_04) return Target::Jewel;
  if (type >= ItemType::XP_01 && type <= ItemType::XP_05) return Target::Exp;
  if (type >= ItemType::huoli_01 && type <= ItemType::huoli_05) return Target::Energy;
  return type == ItemType::star ? Target::Star : Target::All;
}

Target Invalidate::GetTargetType(const Sprite& sprite) {
  // Our icons are named after their items and tiers, so each counter also knows those words, as the flights' choice of
  // target does; otherwise a flight would hold back every counter until it lands.
  constexpr std::pair<std::string_view, Target> Words[] = {
      {"Coin", Target::Currency},   {"Gold", Target::Currency},
      {"yingbi", Target::Currency}, {"Diamond", Target::Jewel},
      {"Jewel", Target::Jewel},     {"zuanshi", Target::Jewel},
      {"XP", Target::Exp},          {"Energy", Target::Energy},
      {"huoli_0", Target::Energy},  {"huoli_wuqiong", Target::Energy}};
  // The first word found wins, so the order counts: a name with both "Coin" and "XP" in it gives
  // `Currency`. A bare "huoli" matches neither of its two longer words.
  for (const auto& [word, target] : Words) {
    if (Strings::Contains(sprite.ShortName(), word)) return target;
  }
  return Target::All;
}

void NotifyLack::Publish(std::string type) { MessageBroker::Publish(NotifyLack{std::move(type)}); }

// The type is compared as exact text, so both sides must spell it alike.
Observable<> NotifyLack::Receive(std::string type) {
  return MessageBroker::Receive<NotifyLack>()
      .Where([type](const NotifyLack& message) { return message.lackType == type; })
      .AsUnit()
      .BatchFrame();
}
