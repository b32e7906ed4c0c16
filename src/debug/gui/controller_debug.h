#pragma once

#include <map>
#include <memory>

#include "debug/gui/i_debug_drawable.h"
#include "framework/context/single.h"

class Drawer_Common_Debug;
class Starter_Common;
struct Kitchen_Open;
struct MapDebug_Open;
struct Start_Open;
struct Start_Simple_Open;
struct Upgrade_Open;

/// The cooking side's debug menu: it picks the drawer of the scene that opened last and draws it in every GUI pass.
/// Only with the debug gate open does it listen or draw; a drawer whose starter is gone draws nothing.
class Controller_Debug final : public Behaviour_Single<Controller_Debug> {
 public:
  using MakeDrawer = std::unique_ptr<IDebugDrawable> (*)();

  /// The full debug mode adds the developers' controls to the testers'.
  bool IsFullDebug() const;
  void SetFullDebug(bool isFull);
  /// Made for the current starter when none has been set.
  const std::shared_ptr<Drawer_Common_Debug>& MainDebug();
  void SetMainDebug(std::shared_ptr<Drawer_Common_Debug> drawer) { _mainDebug = std::move(drawer); }
  /// Null while the current step has none, or its starter is gone.
  IDebugDrawable* CurrentDrawer() const;
  EDebugStep CurrentStep() const { return _currentStep; }

  /// A new drawer of another feature for a scene drawer's panel, or null while no feature offers one.
  static std::unique_ptr<IDebugDrawable> MakePanel(EDebugGUIModes panel);

  /// Whole-menu draw in one pass, as the GUI calls it.
  void OnGUI();

 private:
  struct Entry {
    std::unique_ptr<IDebugDrawable> Drawer;
    Ref<Starter_Common> Owner;
  };

  void OnWake() override;
  void OnDestroy() override;
  void OnKitchenOpen(const Kitchen_Open& e);
  void OnMapOpen(const MapDebug_Open& e);
  void OnStartOpen(const Start_Open& e);
  void OnStartSimpleOpen(const Start_Simple_Open& e);
  void OnUpgradeOpen(const Upgrade_Open& e);
  /// Builds the step's drawer, if a feature offers one, and makes the step current.
  void Open(EDebugStep step);

  std::map<EDebugStep, Entry> _drawers;
  std::shared_ptr<Drawer_Common_Debug> _mainDebug;
  EDebugStep _currentStep = EDebugStep::None;
  bool _isListening = false;
};

/// Offers the drawer of a scene step to the menu. The file that defines a drawer registers it with a constant:
/// `const DebugDrawerMaker KitchenDrawer{EDebugStep::Kitchen, []() -> std::unique_ptr<IDebugDrawable> {...}};`.
struct DebugDrawerMaker {
  DebugDrawerMaker(EDebugStep step, Controller_Debug::MakeDrawer make);
};

/// Offers a drawer for a panel of another drawer, such as the map drawer's social panels.
struct DebugPanelMaker {
  DebugPanelMaker(EDebugGUIModes panel, Controller_Debug::MakeDrawer make);
};

/// While any of these holds, the menu draws nothing (the autotest runs, say).
struct DebugMenuHider {
  explicit DebugMenuHider(bool (*isHidden)());
};
