#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/object.h"
#include "framework/context/client_dump.h"
#include "framework/delivery/bundle_types.h"
#include "ids/region_id.h"

class Bitmap;
class Cafe;
class DumpSender;
class WebResponse;

/// One step of an autotest run: when it may start, what it does, and when it is done. None has a time limit.
class Step_Base_Autotest {
 public:
  virtual ~Step_Base_Autotest() = default;

  virtual bool IsAvailable() = 0;
  virtual bool IsComplete() = 0;
  /// Marks the step started and runs its start action.
  virtual void Start();
  virtual void Stop();

  /// Chains at enqueue time.
  Step_Base_Autotest& SetStartAction(std::function<void()> action) {
    _startAction = std::move(action);
    return *this;
  }

  bool IsStarted = false;

 private:
  std::function<void()> _startAction;
};

class Step_Base_City_Test : public Step_Base_Autotest {
 public:
  explicit Step_Base_City_Test(std::string cityName) : CityName(std::move(cityName)) {}

  const std::string CityName;
};

class WaitStep final : public Step_Base_City_Test {
 public:
  explicit WaitStep(float seconds) : Step_Base_City_Test({}), _time(seconds) {}

  bool IsAvailable() override { return true; }
  bool IsComplete() override;
  void Start() override;

 private:
  float _time;
  float _startTime = -1;
};

class Step_Set_State_Tutorials final : public Step_Base_City_Test {
 public:
  explicit Step_Set_State_Tutorials(bool isEnabled) : Step_Base_City_Test({}), _isEnabled(isEnabled) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;

 private:
  bool _isEnabled;
};

class Step_Set_Bundles_Type final : public Step_Base_City_Test {
 public:
  explicit Step_Set_Bundles_Type(BundlesType type) : Step_Base_City_Test({}), _targetBundlesType(type) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
  void Stop() override;

 private:
  BundlesType _targetBundlesType;
};

class Step_Set_Progress final : public Step_Base_City_Test {
 public:
  using Step_Base_City_Test::Step_Base_City_Test;

  bool IsAvailable() override { return true; }
  bool IsComplete() override;
  void Start() override;
};

class Step_Open_Map final : public Step_Base_City_Test {
 public:
  using Step_Base_City_Test::Step_Base_City_Test;

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
};

class Step_Open_World_Map final : public Step_Base_Autotest {
 public:
  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
};

class Step_Download_All_Cafes final : public Step_Base_City_Test {
 public:
  using Step_Base_City_Test::Step_Base_City_Test;

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;

 private:
  const std::vector<Ref<Cafe>>& Cafes();

  std::vector<Ref<Cafe>> _cafes;
};

class Step_Change_Upgrades final : public Step_Base_City_Test {
 public:
  Step_Change_Upgrades(RegionId region, int upgradesLevel)
      : Step_Base_City_Test(region.CityName()), _regionId(std::move(region)), _upgradesLevel(upgradesLevel) {}

  bool IsAvailable() override;
  bool IsComplete() override { return true; }
  void Start() override;

 private:
  RegionId _regionId;
  int _upgradesLevel;
};

class Step_Open_Upgrades final : public Step_Base_City_Test {
 public:
  explicit Step_Open_Upgrades(RegionId region) : Step_Base_City_Test(region.CityName()), _regionId(std::move(region)) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;

 private:
  RegionId _regionId;
};

class Step_Open_Level final : public Step_Base_City_Test {
 public:
  explicit Step_Open_Level(RegionId region) : Step_Base_City_Test(region.CityName()), _regionId(std::move(region)) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  /// Marks itself started only when it could start a level.
  void Start() override;

 private:
  RegionId _regionId;
};

class Step_Win_Level final : public Step_Base_City_Test {
 public:
  Step_Win_Level() : Step_Base_City_Test({}) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
};

class Step_Go_To_Start final : public Step_Base_City_Test {
 public:
  Step_Go_To_Start() : Step_Base_City_Test({}) {}

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
};

/// What a capture step keeps while its pictures are taken and sent; its routine holds it too, so that a run that
/// stops meanwhile still sends what it captured.
struct CaptureState {
  std::shared_ptr<DumpSender> Sender;
  std::shared_ptr<Bitmap> ResultTexture;
  bool SendDumpComplete = false;
  ClientDump Dump;
};

/// Pictures of the city map, one for each region, sent as one report.
class Step_Screen_Map : public Step_Base_City_Test {
 public:
  Step_Screen_Map(std::string cityName, const std::function<ClientDump()>& dumpFactory);

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
  void Stop() override;
  virtual std::string DumpSampleName();

  const ClientDump& Dump() const { return _state->Dump; }

 protected:
  std::shared_ptr<CaptureState> _state;
};

class Step_Screen_Kitchen : public Step_Screen_Map {
 public:
  using Step_Screen_Map::Step_Screen_Map;

  bool IsAvailable() override;
  std::string DumpSampleName() override;
  /// The highest level of any of the region's upgrades.
  virtual int UpgradesLevel(const RegionId& region);
};

class Step_Screen_Upgrades final : public Step_Screen_Kitchen {
 public:
  using Step_Screen_Kitchen::Step_Screen_Kitchen;

  bool IsAvailable() override;
  std::string DumpSampleName() override;
};

/// A picture of the world map for each of its cities, sent as one report.
class Step_Screen_World_Map final : public Step_Base_Autotest {
 public:
  explicit Step_Screen_World_Map(const std::function<ClientDump()>& dumpFactory);

  bool IsAvailable() override;
  bool IsComplete() override;
  void Start() override;
  void Stop() override;
  static constexpr const char* DumpSampleName = "WorldMap";

  const ClientDump& Dump() const { return _state->Dump; }

 private:
  std::shared_ptr<CaptureState> _state;
};
