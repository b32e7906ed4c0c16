#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ids/region_id.h"

class DishMaker;
class Text;
class Loader_Task_Content;

/// A testers' tool: steps through every food served in orders and every alias of every region, drawing each with
/// the dish maker beside it, so that a gap in the task pictures shows.
class Tester_Dish_Maker final : public Component {
 public:
  struct TestInfo {
    RegionId Region;
    std::vector<std::string> Foods;
    std::vector<std::string> Aliases;
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void LoadNext();
  void ReloadCurTest();

  const std::vector<TestInfo>& Tests() const { return _tests; }
  int CurTest() const { return _curTest; }
  int CurItem() const { return _curItem; }

 private:
  void OnStart() override;
  void BuildTests();
  void LoadCurrent();
  void Draw(const TestInfo& test, const std::string& name, bool alias);
  /// The item in hand, in the log and on the tool's own line.
  void Say(const std::string& line);

  Ref<Text> _caption;
  Ref<DishMaker> _maker;
  Ref<Loader_Task_Content> _loader;
  std::vector<TestInfo> _tests;
  int _curTest = -1;
  int _curItem = -1;
};

namespace DishMakerTester {
/// Puts the tool over the screen, or takes it away again; for the testers' menu.
void Toggle();
}  // namespace DishMakerTester
