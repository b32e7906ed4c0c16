#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/task.h"
#include "cooking/state/core/controller_state.h"
#include "ids/booster_name.h"

class Watcher_Tutorial;
struct Step_TutorialInfo;
struct TutorialInfo;

/// Runs one tutorial at a time, stepping it by the named events that game code emits, and remembers which are done.
/// Their names are in tutorial_names.h.
class Controller_Tutorial final : public Controller_State<Controller_Tutorial> {
 public:
  explicit Controller_Tutorial(Ref<IGameState> owner);

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void Reset() override;

  bool IsTutorialActive() const { return !_curTutorialName.empty(); }
  const std::string& CurTutorialName() const { return _curTutorialName; }
  int CurStepIndex() const { return _curStepIndex; }
  const TutorialInfo* CurTutorialInfo() const;
  const Ref<Watcher_Tutorial>& Watcher() const { return _watcher; }

  // What the current step asks of the kitchen
  bool IsTutorialPause() const;
  bool IsTutorialTrash() const;
  float CurTutorialSpeedUp() const;
  float CurTutorialSpeedUpSpawn() const;
  int CurTutorialCountSpawnVisitors() const;
  bool CurTutorialNextVisitor() const;

  bool IsTutorialFinished(std::string_view name) const { return _finished.GetOr(name); }
  bool CanBeginTutorial(std::string_view name, std::string_view afterName = {}) const;
  bool TryBeginTutorial(std::string name, int fromStep = 0) { return TryBeginTutorial(std::move(name), "", fromStep); }
  /// `afterName` follows it, or begins in its stead when it cannot.
  bool TryBeginTutorial(std::string name, std::string afterName, int fromStep = 0);
  /// True when the current step was waiting for it.
  bool EmitEvent(std::string_view name, std::string_view param = {});
  void FinishTutorial(std::string name, bool skip = false);
  /// Takes up the tutorial that was running when the game was closed.
  Task<> TryContinueTutorial(std::string name, int savedStep);
  /// Tutorials cannot be skipped: these do nothing.
  void SkipCurrentTutorial() {}
  void ForceSkipTutorial(std::string_view) {}

  void ResetTutorials(std::string_view cityName);
  void ResetTutorial(std::string_view name);
  /// Walks the list inside one unsaved group and marks nothing: the testers' tools that call it set the flags they
  /// want themselves, and a half-done walk must not reach the disk.
  void CompleteTutorials(const std::vector<const TutorialInfo*>& tutorials);
  void ForceBeginTutorialForDebug(const std::string& name);
  void DebugForceCompleteTutorial(const std::string& name) { _finished.Set(name, true); }
  void DebugForceSave() { Owner->Save(); }

  static std::string GetTutorialNameClickNPC(BoosterName booster);
  static std::string GetTutorialNameShop(BoosterName booster);
  static std::string GetTutorialNameBooster(BoosterName booster);

  /// Saved with the next save.
  bool StarterPackWindowShown = false;

 private:
  const Step_TutorialInfo* CurStep() const;
  bool CanBegin(std::string_view name) const;
  void Begin(const TutorialInfo& info, std::string afterName, int fromStep);
  void NextStep();
  void GoToStep(int step);
  void SaveWithProfile();

  OrderedMap<std::string, bool> _finished;
  std::string _curTutorialName;
  std::string _curAfterTutorialName;
  int _curStepIndex = 0;
  Ref<Watcher_Tutorial> _watcher;
};
