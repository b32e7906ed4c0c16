#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/events/advert_reports.h"
#include "base/task.h"
#include "cooking/ui/shop/shop_effects.h"
#include "engine/scene/component.h"
#include "ids/reward_info.h"

class Button;
class Free_Shop_Window_Tab;
class Text;
class Transform;
struct Offerwall_Change;

/// A free card of the shop that pays for a watched advert. The advert is the lobby's, since the game has one advert
/// kit; the card's placement keeps the segment's daily limit.
class Ad_Shop_Window_Rewarded : public Component {
 public:
  void Describe(Fields& f) override;
  /// Binds the button, draws the reward if none waits, and hides the card when no advert can be watched.
  void Setup();
  void UpdateView();
  /// The placement is within today's limit and an advert is ready.
  bool CheckAvailability() const;
  void ShowVideo();
  /// What the next watched advert pays.
  const std::optional<RewardInfo>& Reward() const { return _reward; }

  Ref<Animation_Shop_Window_Currency_Item> Animation;
  /// Told when a card hides itself, so that the tab can show its empty note.
  Ref<Free_Shop_Window_Tab> ParentTab;

 protected:
  virtual std::string_view Placement() const = 0;
  virtual AnalyticsController::RewardAdsType AdType() const = 0;
  virtual std::string_view Source() const = 0;
  virtual Animation_Shop_Window_Currency_Item::SpawnTypes FlyType() const = 0;
  virtual int FlyCount() const = 0;
  /// What the card says it pays.
  virtual std::string CountText() const = 0;
  virtual void OnRewarded() {}

  std::optional<RewardInfo> _reward;

 private:
  Task<> Watch();
  void OnEnd(bool completed);

  Ref<Transform> _startPosition;
  Ref<Button> _button;
  Ref<SceneObject> _loadingPanel;
  Ref<Text> _count;
  bool _init = false;
  bool _watching = false;
};

/// Gold of the current town for an advert.
class Ad_Shop_Window_Currency_Item_Rewarded final : public Ad_Shop_Window_Rewarded {
 protected:
  std::string_view Placement() const override;
  AnalyticsController::RewardAdsType AdType() const override { return AnalyticsController::RewardAdsType::Gold; }
  std::string_view Source() const override { return "Ad_Shop_Window_Currency_Item_Rewarded"; }
  Animation_Shop_Window_Currency_Item::SpawnTypes FlyType() const override {
    return Animation_Shop_Window_Currency_Item::SpawnTypes::Coins;
  }
  int FlyCount() const override { return 5; }
  std::string CountText() const override;
};

/// A few spoons for an advert; the amount is drawn ahead, so that the card can say it.
class Ad_Shop_Window_Spoons_Rewarded final : public Ad_Shop_Window_Rewarded {
 protected:
  std::string_view Placement() const override;
  AnalyticsController::RewardAdsType AdType() const override { return AnalyticsController::RewardAdsType::Gem; }
  std::string_view Source() const override { return "Ad_Shop_Window_Spoons_Rewarded"; }
  Animation_Shop_Window_Currency_Item::SpawnTypes FlyType() const override {
    return Animation_Shop_Window_Currency_Item::SpawnTypes::Spoon;
  }
  int FlyCount() const override;
  std::string CountText() const override;
  void OnRewarded() override;
};

/// Chest tickets, drawn by their chances, for an advert.
class Ad_Shop_Window_Chest_Ticket_Rewarded final : public Ad_Shop_Window_Rewarded {
 protected:
  std::string_view Placement() const override;
  AnalyticsController::RewardAdsType AdType() const override { return AnalyticsController::RewardAdsType::Tickets; }
  std::string_view Source() const override { return "Ad_Shop_Window_Chest_Ticket_Rewarded"; }
  Animation_Shop_Window_Currency_Item::SpawnTypes FlyType() const override {
    return Animation_Shop_Window_Currency_Item::SpawnTypes::ChestTickets;
  }
  int FlyCount() const override;
  std::string CountText() const override;
};

/// The offer wall's card. It shows only where its placement is within its limit; the shipped shop tabs set theirs to 0,
/// so it hides there.
class Offerwall_Shop_Window_Currency_Item final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup();
  void UpdateView();
  bool CheckAvailability() const;
  void ShowOfferwall();

  std::string OfferwallName;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnOfferwallChanged(const Offerwall_Change& e);

  Ref<Animation_Shop_Window_Currency_Item> _animation;
  Ref<Transform> _startPosition;
  Ref<Button> _button;
  Ref<SceneObject> _animLoading;
};

/// The offer wall's corner of the spoons window: it takes the place of the usual offer while an offer wall can show,
/// which no placement allows here.
class Card_Offerwall_Spoons final : public Component {
 public:
  void Describe(Fields& f) override;
  static bool CanActivateOfferwall();
  void Setup(bool active);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnOfferwallChanged(const Offerwall_Change& e);
  void OnClick();

  std::vector<Ref<SceneObject>> _mainOfferObjects, _offerwallObjects;
  Ref<SceneObject> _animLoading;
  Ref<Button> _button;
};
