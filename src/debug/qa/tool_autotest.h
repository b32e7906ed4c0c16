#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/qa/qa_tools.h"
#include "framework/delivery/bundle_types.h"

class Step_Base_Autotest;

/// Walks the cooking game without a player, city by city and region by region at three upgrade levels, and sends
/// pictures of the world map, the maps, the upgrade screens and the kitchens to the admin tool. Its settings and
/// progress stand in the QA console; while it runs, the debug menu draws nothing.
class Tool_Autotest final : public BaseTool {
 public:
  struct TestSettings {
    std::vector<std::string> SelectedCities;
    bool ScreenKitchen = true;
    bool ScreenMap = false;
    bool ScreenUpgrades = false;
    bool ScreenWorldMap = true;
    BundlesType Bundles = BundlesType::HD;

    bool CanStart() const { return ScreenKitchen || ScreenMap || ScreenUpgrades || ScreenWorldMap; }
  };

  /// Shows the settings page; the tool is not active yet.
  void Start() override;
  /// Builds the plan from the settings and runs it.
  void StartTest();
  void Update() override;
  void Stop() override;

  /// A new base dump for each call, with the run's id under "SessionId".
  static std::function<ClientDump()> CreateDumpFactory(const std::string& runId);
  static void UpdateProgressConsole(const std::string& city, const std::string& message, bool clear);

  TestSettings& Settings() { return _testSettings; }
  const std::deque<std::shared_ptr<Step_Base_Autotest>>& Queue() const { return _stepsQueue; }
  const std::shared_ptr<Step_Base_Autotest>& CurrentStep() const { return _currentStep; }

 private:
  void DrawSettings();
  void DrawSelectCityMenu(bool isFirst);
  void Enqueue(std::shared_ptr<Step_Base_Autotest> step, std::string city = {}, std::string message = {},
               bool clear = false);
  static void HideAllWindows();

  std::deque<std::shared_ptr<Step_Base_Autotest>> _stepsQueue;
  std::shared_ptr<Step_Base_Autotest> _currentStep;
  std::vector<std::string> _allCities;
  std::string _firstCity, _lastCity;
  TestSettings _testSettings;
  /// The screen's sleep before the run, which the run keeps awake; none while no run goes on.
  std::optional<int> _sleepBefore;
};
