/*
 * Ranks the places that drop an ingredient by how much of it they give, then either lists them as
 * pictures with tap actions or goes straight to one. Both uses check the card first and take their
 * order from `GetPrioritizedEvents`, with `AnyLevel` as the last resort.
 */
#include "cooking/ui/chef_card/opener_scoring_event.h"

#include <algorithm>

#include "cooking/state/live_ops/controller_chef_card.h"

REGISTER_ASSET(Config_Chef_Card_Events_Image);

using ChefCard::ScoringEventType;

void Config_Chef_Card_Events_Image::ScoringEventImage::Describe(Fields& f) {
  f("Name", Name);
  f("Sprite", Sprite).Required();
  f("Index", Index);
}

Sprite Config_Chef_Card_Events_Image::GetEventImage(ScoringEventType type, int index) const {
  for (const ScoringEventImage& image : ScoringEvents) {
    // The first match in list order wins, so a later duplicate of the same place and step is never
    // shown.
    if (image.Name == type && image.Index == index) return image.Sprite;
  }
  return {};
}

namespace Opener_Scoring_Event {
namespace {

Controller_Chef_Card* Chef() { return Controller_Chef_Card::Instance().Get(); }

const ChefCard::ScoringEvent* Source(ScoringEventType type) { return Controller_Chef_Card::GetScoringEvent(type); }

// The order matters: each test relies on the one before it, and callers dereference
// `CurrentCardConfig()` only after this returns true.
bool IsValidCard() { return Chef() && Chef()->CurrentCardConfig() && Chef()->IsCardValid(); }

}  // namespace

std::vector<ScoringEventType> GetPrioritizedEvents(int index, const ChefCardConfig::CardInfo& card) {
  const auto* dish = Chef() ? Chef()->GetCardDishInfo(card) : nullptr;
  if (!dish) return {};
  std::vector<std::pair<ScoringEventType, int>> ranked;
  for (const auto& [name, drops] : dish->IngredientRewards) {
    const auto type = ParseEnum<ScoringEventType>(name);
    if (!type) continue;
    int priority = 0;
    // Sums the ingredient over all of a place's drops: entries of 2 and 1 rank it at 3, behind a
    // place with 5, while a total of 0 leaves it out.
    for (const auto& entry : drops.IngredientRewards) priority += entry.RewardValues().GetOr(index, 0);
    if (priority >= 1) ranked.emplace_back(*type, priority);
  }
  // The sort is stable, so places with equal totals keep their order from `IngredientRewards`.
  std::ranges::stable_sort(ranked, std::ranges::greater{}, &std::pair<ScoringEventType, int>::second);
  std::vector<ScoringEventType> types;
  for (const auto& [type, priority] : ranked) types.push_back(type);
  return types;
}

std::optional<std::vector<Entry>> GetIngredientEvents(const Config_Chef_Card_Events_Image& config, int index) {
  if (!IsValidCard()) return std::nullopt;
  std::vector<Entry> entries;
  for (const ScoringEventType type : GetPrioritizedEvents(index, *Chef()->CurrentCardConfig())) {
    const auto* source = Source(type);
    if (!source || !source->CanGoToEvent()) continue;
    const Sprite picture = config.GetEventImage(type, 0);
    if (!picture) continue;
    // The action runs later, on a tap, and holds a plain pointer, so the scoring event must
    // outlive the entry.
    entries.push_back({picture, Action<>([source] { source->TryGoToEvent(); })});
    // A third place ends the list at once, so `AnyLevel` is added only after two or fewer.
    if (entries.size() == 3) return entries;
  }
  if (const auto* anyLevel = Source(ScoringEventType::AnyLevel)) {
    entries.push_back(
        {config.GetEventImage(ScoringEventType::AnyLevel, 0), Action<>([anyLevel] { anyLevel->TryGoToEvent(); })});
  }
  return entries;
}

void TryOpenEventForIngredient(int index) {
  if (!IsValidCard()) return;
  for (const ScoringEventType type : GetPrioritizedEvents(index, *Chef()->CurrentCardConfig())) {
    // A place that refuses returns false and the next one is tried; pictures play no part here.
    if (const auto* source = Source(type); source && source->TryGoToEvent()) return;
  }
  if (const auto* anyLevel = Source(ScoringEventType::AnyLevel)) anyLevel->TryGoToEvent();
}

}  // namespace Opener_Scoring_Event
