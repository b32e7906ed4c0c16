#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"
#include "cooking/kitchen/machines/cooking.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"

class FoodPlace;
class Image;
class ParticleSystem;
class VectorClip;
struct Booster_StateChange;
struct Pause_OnPauseChanged;

// Scene pieces that only show a booster at work: they change nothing of the level's rules.

/// A badge that pops up as its booster starts.
class Active_Booster final : public Component {
 public:
  void Describe(Fields& f) override;

  void Animate();
  void OnComplete();
  void PlayParticles();

  BoosterName boosterName = BoosterName::Waiter;
  Ref<::Image> Image;
  Ref<ParticleSystem> Particles;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  TweenSequence _seq;
};

/// Frost over an object for as long as the freeze lasts.
class Item_Freeze_Boost final : public Component {
 public:
  void Describe(Fields& f) override;

  void Show();
  void Hide(bool force);
  void ResetTween();

  /// A muted one stays hidden.
  bool Mute = true;
  Ref<Transform> Child;
  std::vector<Ref<ParticleSystem>> Particles;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  Vector3 _originalScale = Vector3::All(1);
  TweenSequence _tweener;
};

/// A machine's glow while the chef helps: it pops as one of its cooking sources reaches the stage.
class Effect_Machine_Booster : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Init();
  void Deinit();
  void AddListeners();
  void Animate();
  void OnComplete();
  void PlayParticles();
  /// With nothing burning, the glow comes when the food is done instead.
  CookingStage CurrentActivateStage() const;
  void OnFoodChangedState(CookingStage stage) override;
  /// Takes every cooking source under the parent.
  void AddNearbyPlaceFry();
  void RemoveEmptyCookings();
  bool CheckDescription() const;

  Ref<::Image> Image;
  Ref<ParticleSystem> Particles;
  std::vector<Ref<ICooking>> Cookings;
  CookingStage ActivateStage = CookingStage::Overcooked;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnBoosterStateChange(const Booster_StateChange& e);

  TweenSequence _seq;
  bool _listening = false;
  bool _subscribed = false;
};

/// The glow, only while one of its places has room.
class Possible_Machine_Booster_Effect_If final : public Effect_Machine_Booster {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;
  bool CheckAnyFreePlace();

  std::vector<Ref<FoodPlace>> FoodPlaces;
};

/// The eco-food mark of a food: hidden while the eco-food booster lasts.
struct Effect_Eco_Food {
  static void TryToShow(SceneObject& marker);
};

/// A clip on the stage display that plays as its booster starts, in its timed or its customers' form.
class Action_Stage_UI_Booster_Apply final : public Component {
 public:
  void Describe(Fields& f) override;

  ::BoosterName BoosterName = ::BoosterName::Freeze;
  Ref<SceneObject> SwfSceneObject;
  std::string SequenceTimerName;
  std::string SequenceVisitorsName;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
  void OnPauseChanged(const Pause_OnPauseChanged& e);
  void OnClipStopped(VectorClip& clip);

  Ref<VectorClip> _clip;
  bool _inited = false;
  bool _animPaused = false;
  bool _boosterActive = false;
};

/// Runs its actions as a booster starts or ends, or at once when the level began with one of a list.
class Action_On_Booster_Apply final : public Component {
 public:
  NAMED_MEMBER_ENUM(Types, OnActive_Booster = 0, OnBoosterComplete = 2);

  void Describe(Fields& f) override;

  void Action(const Booster_StateChange& e);
  bool CanInvoke(const Booster_StateChange& e) const;
  void CheckBoostersOnStart();

  ::BoosterName Name = ::BoosterName::AdvComp;
  Types Type = Types::OnActive_Booster;
  std::vector<::BoosterName> BoostersOnStart;
  EventList<> OnBoosterAction;

 private:
  void OnStart() override;
  void OnDisable() override;

  bool _subscribed = false;
};
