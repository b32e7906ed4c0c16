#pragma once

#include <string>

#include "cooking/kitchen/machines/cooking.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "ids/visitor_state_types.h"

class PlaceFry;
class Setup_Sprite;
class Src_Tap_Selection;
struct Kitchen_SellFood;
struct Kitchen_VisitorStateChanged;
struct Level_End;

/// Shows its object while an upgrade has reached a level (or, with `UnlockIfActive` off, until it has).
class Lock_Dish_Scene final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string Type;
  std::string KitType;
  int UpgradeLevel = 0;
  bool UnlockIfActive = true;

 protected:
  void OnStart() override;
};

/// Calls its action some frames after it is asked, or after it starts.
class Action_Wait_Frames final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Invoke();

  int FramesCount = 1;
  EventList<> Action;
  bool InvokeOnStart = false;

 protected:
  void OnStart() override;

 private:
  Task<> Wait();
};

/// Calls its action when the level ends, won or lost.
class Action_On_Level_End final : public Component {
 public:
  void Describe(Fields& f) override;
  EventList<> Action;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelEnd(const Level_End& e);
};

/// An entry point for wired events.
class Handle_Action final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Invoke() { Action(); }

  EventList<> Action;
};

/// Names the artwork of an event's kitchen, which the scene keeps loaded with it.
class Content_Extra_Kitchen final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Setup_Sprite> Setup_Sprite;
};

/// Calls its action when a food of its type is sold.
class Action_Sell_Food final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string TypeCondition;
  EventList<> Action;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSell(const Kitchen_SellFood& e);
};

/// Calls its action whenever any customer enters a state.
class Action_Visitor_State final : public Component {
 public:
  void Describe(Fields& f) override;

  VisitorStateTypes StateType = VisitorStateTypes::Wait;
  EventList<> Action;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnState(const Kitchen_VisitorStateChanged& e);
};

/// Sends a ready food on by itself, as a tap on its place would.
class Ready_Auto_Tap_On final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;

  Ref<::PlaceFry> PlaceFry;
  Ref<::Src_Tap_Selection> Src_Tap_Selection;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
