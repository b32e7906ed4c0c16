#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/object.h"
#include "cooking/state/config/happy_chef_config.h"
#include "ids/booster_name.h"

class Place_Visitor;
class Transform;
class Visitor;
struct Kitchen_VisitorStateChanged;

/// One bonus of a happy-chef step at work in the level.
class IHappyChefBonusProcess {
 public:
  virtual ~IHappyChefBonusProcess() = default;
  virtual void Init() = 0;
  virtual void Update() = 0;
  virtual void DeInit() {}
};

/// A booster that the bonus switches on, for the whole level or for its seconds.
class Process_Happy_Chef_Booster final : public IHappyChefBonusProcess {
 public:
  /// `duration` counts only when `timed`.
  Process_Happy_Chef_Booster(BoosterName booster, bool timed, float duration);
  void Init() override;
  void Update() override;

  bool IsRunning() const { return _running; }

 private:
  BoosterName _currentBooster;
  bool _timed;
  float _duration;
  float _timer = 0;
  bool _running = true;
};

/// The gold customer: he takes the second seat from the left with a large order, and the seats beside him wait.
class Process_Happy_Chef_Visitor final : public IHappyChefBonusProcess, public Object {
 public:
  static constexpr int Place_VisitorIndex = 1;
  static constexpr float BubbleRightX = 336;
  static constexpr float BubbleLeftX = -260;

  explicit Process_Happy_Chef_Visitor(std::optional<HappyChefConfig::GoldVisitorInfo> info);
  ~Process_Happy_Chef_Visitor() override;
  void Init() override;
  void Update() override;
  void DeInit() override;

  /// The order of `count` foods, taken from the level's orders in turn.
  static std::vector<std::string> BuildOrder(const std::vector<std::string>& names, int count);

 private:
  const std::vector<Ref<Place_Visitor>>& SortedPlaces();
  Ref<Place_Visitor> GoldPlace();
  bool IsBubbleOnRight(const Place_Visitor& place) const;
  Ref<Place_Visitor> NeighbourPlace();
  void PreparePlaces();
  void SpawnVisitor();
  void ReleasePlaces();
  void PauseLevelTimer(bool pause);
  void OnVisitorStateChanged(const Kitchen_VisitorStateChanged& e);

  std::optional<HappyChefConfig::GoldVisitorInfo> _info;
  int _goldVisitorIndex = -100;
  std::vector<Ref<Place_Visitor>> _sortedPlace_Visitors;
  Ref<Visitor> _visitor;
  Ref<Visitor> _spawned;
  // The seat's own bubble, lent to the gold customer, goes back where it stood for the next one to sit there.
  Ref<Transform> _movedBubble;
  Vector3 _bubbleHome;
  bool _allowInitVisitor = false;
  bool _subscribed = false;
};

/// Dishes of the orders stand ready on the kitchen's places as play begins.
class Process_Happy_Chef_Auto_Cooking final : public IHappyChefBonusProcess {
 public:
  void Init() override {}
  void Update() override;
  bool IsComplete() const { return _completeCooking_Auto; }

  /// Every name of every order of the level, repeats included.
  static std::vector<std::string> GetFoodsAndAliasesFromOrders();
  /// One pass over the orders' names.
  static void CreateAll();

 private:
  bool _completeCooking_Auto = false;
};

/// The bonuses that a happy-chef streak brings into a level, owned by the level loop.
class Processor_Happy_Chef_Level {
 public:
  Processor_Happy_Chef_Level();
  ~Processor_Happy_Chef_Level();

  /// Once the level has opened; nothing when the event leaves this level out or a lesson has run in it.
  void Init();
  /// The bonuses of a step, in their order.
  void Start(const std::vector<HappyChefConfig::BonusInfo>& bonuses,
             const std::optional<HappyChefConfig::GoldVisitorInfo>& goldVisitor);
  void Update();
  void DeInit();

  bool IsEnabledForCurrentLevel() const;
  const std::vector<std::unique_ptr<IHappyChefBonusProcess>>& Processes() const { return _happyChefBonusProcesses; }

 private:
  std::vector<std::unique_ptr<IHappyChefBonusProcess>> _happyChefBonusProcesses;
};
