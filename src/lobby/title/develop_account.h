#pragma once

#include <string>

#include "engine/scene/component.h"

/// Testers' switches for the sign-in of the title screen, set on the scene's object. Outside the debug gate every
/// switch reads as off, whatever the object says.
class DevelopAccount final : public Component {
 public:
  void Describe(Fields& f) override;

  /// A player id forced for testing; nothing reads it yet.
  static std::string Uid();
  static void SetUid(std::string uid);
  static bool TestMode();
  static bool OverWrite();
  /// The sign-in then keeps the device's profile and never looks at the cloud's.
  static bool UnloadServerData();
  static int AddedDays();
  static int SetUserGroupForce();

  /// Clears the id and the test and overwrite switches.
  void Reset();

 private:
  void OnWake() override;
  void OnDestroy() override;
  static const DevelopAccount* Open();

  std::string _uid;
  bool _testMode = false;
  bool _unloadServerData = false;
  bool _overWrite = false;
  int _day = 0;
  int _userGroupForce = 0;
};
