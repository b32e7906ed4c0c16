#pragma once

#include <optional>
#include <vector>

#include "base/delegate.h"
#include "cooking/state/config/chef_card_config.h"
#include "engine/content/data_asset.h"
#include "engine/render/sprite.h"
#include "ids/scoring_event_types.h"

/// The pictures of the places that drop the chef card's ingredients, by place and step; step 0 is the plain one.
class Config_Chef_Card_Events_Image final : public DataAsset {
 public:
  struct ScoringEventImage {
    ChefCard::ScoringEventType Name{};
    ::Sprite Sprite;
    int Index = 0;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override { f("ScoringEvents", ScoringEvents); }
  /// None when no picture matches both.
  Sprite GetEventImage(ChefCard::ScoringEventType type, int index) const;

  std::vector<ScoringEventImage> ScoringEvents;
};

/// Where the player can find more of an ingredient: the places whose drops give the most of it first.
namespace Opener_Scoring_Event {

/// A place's picture and what a tap on it does.
struct Entry {
  Sprite Picture;
  Action<> Go;
};

/// The places that drop ingredient `index` (from 1), most first; none without the card's dish.
std::vector<ChefCard::ScoringEventType> GetPrioritizedEvents(int index, const ChefCardConfig::CardInfo& card);
/// Up to three places the player can go to now, then any level; none without a valid card.
std::optional<std::vector<Entry>> GetIngredientEvents(const Config_Chef_Card_Events_Image& config, int index);
/// Goes to the first place that takes the player, or else to a level.
void TryOpenEventForIngredient(int index);

}  // namespace Opener_Scoring_Event
