#pragma once

#include "cooking/balance/auto_balance_state.h"
#include "cooking/balance/level_context.h"

class Controller_Auto_Balance;

/// Steps one value of the classic auto-balance.
class Base_Auto_Balance_Container {
 public:
  enum class ChangeType { Increase, None, Decrease };

  virtual void Update(bool difficultyUp, const LevelContext& context) = 0;

 protected:
  ~Base_Auto_Balance_Container() = default;
};

/// The same, and reads that value for a sub-level. The city's value moves within the global interval; the sub-level's
/// own range applies only on reading.
template <class T>
class Container_Auto_Balance : public Base_Auto_Balance_Container {
 public:
  explicit Container_Auto_Balance(Controller_Auto_Balance& owner) : _owner(owner) {}

  void Update(bool difficultyUp, const LevelContext& context) final;
  T GetValue(const LevelContext& context) const { return LimitValue(context, GetRawValue(context)); }
  T GetLimitedEasiestValue(const LevelContext& context) const;
  T GetLimitedHardestValue(const LevelContext& context) const;

 protected:
  using Field = T AutoBalance::State_Params::*;

  ~Container_Auto_Balance() = default;

  virtual Field GetField(const LevelContext& context) const = 0;
  virtual T GetRawValue(const LevelContext& context) const = 0;
  virtual T LimitValue(const LevelContext& context, T current) const = 0;
  /// The way that makes the sub-level harder; `None` when the sub-level does not take this value from the city.
  virtual ChangeType GetValueChange(const LevelContext& context) const = 0;
  virtual T ChangeValue(const LevelContext& context, T current, ChangeType change) const = 0;

  /// The city's value; events and grind levels get the hardest one.
  T GetCityValue(const LevelContext& context) const;
  T& Stored(const LevelContext& context) const;

 private:
  Controller_Auto_Balance& _owner;
};

/// The time between two customers.
class Container_Spawn_Time final : public Container_Auto_Balance<TimeDelta> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

  /// Fixes the interval of one sub-level, until the next call. Zero fixes nothing.
  void SetCalculatedSpawn(const SubLevelId& subLevelId, TimeDelta value);

 private:
  Field GetField(const LevelContext& context) const override;
  TimeDelta GetRawValue(const LevelContext& context) const override;
  TimeDelta LimitValue(const LevelContext& context, TimeDelta current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  TimeDelta ChangeValue(const LevelContext& context, TimeDelta current, ChangeType change) const override;
  bool IsCalculated(const LevelContext& context) const;

  SubLevelId _calculatedSubLevelId;
  TimeDelta _curCalculatedSpawn;
};

/// A customer's patience.
class Container_Wait_Time final : public Container_Auto_Balance<TimeDelta> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

 private:
  Field GetField(const LevelContext&) const override { return &AutoBalance::State_Params::WaitTime; }
  TimeDelta GetRawValue(const LevelContext& context) const override;
  TimeDelta LimitValue(const LevelContext& context, TimeDelta current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  TimeDelta ChangeValue(const LevelContext& context, TimeDelta current, ChangeType change) const override;
};

/// Dishes for each customer.
class Container_Density final : public Container_Auto_Balance<float> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

 private:
  Field GetField(const LevelContext& context) const override;
  float GetRawValue(const LevelContext& context) const override { return GetCityValue(context); }
  float LimitValue(const LevelContext& context, float current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  float ChangeValue(const LevelContext& context, float current, ChangeType change) const override;
};

/// The share of the possible combo money that a target counts on; -1 when the sub-level fixes the amount.
class Container_Combo final : public Container_Auto_Balance<float> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

 private:
  Field GetField(const LevelContext&) const override { return &AutoBalance::State_Params::ComboLevel; }
  float GetRawValue(const LevelContext& context) const override;
  float LimitValue(const LevelContext& context, float current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  float ChangeValue(const LevelContext& context, float current, ChangeType change) const override;
};

/// Spare dishes or customers.
class Container_Plus_Goal final : public Container_Auto_Balance<int> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

 private:
  Field GetField(const LevelContext&) const override { return &AutoBalance::State_Params::PlusGoal; }
  int GetRawValue(const LevelContext& context) const override;
  int LimitValue(const LevelContext& context, int current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  int ChangeValue(const LevelContext& context, int current, ChangeType change) const override;
};

/// How much of the possible tips a target counts on.
class Container_Tips final : public Container_Auto_Balance<int> {
 public:
  using Container_Auto_Balance::Container_Auto_Balance;

 private:
  Field GetField(const LevelContext&) const override { return &AutoBalance::State_Params::TipsLevel; }
  int GetRawValue(const LevelContext& context) const override;
  int LimitValue(const LevelContext& context, int current) const override;
  ChangeType GetValueChange(const LevelContext& context) const override;
  int ChangeValue(const LevelContext& context, int current, ChangeType change) const override;
};
