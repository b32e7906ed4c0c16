#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/game_data.h"

class ContentReport;

namespace GameData {

/// The questions that a row can ask about itself during the content check. An empty text passes them all.
class RowCheck {
 public:
  explicit RowCheck(std::function<void(std::string_view)> fault) : _fault(std::move(fault)) {}

  void Require(bool holds, std::string_view otherwise);
  template <class T>
  void Key(std::string_view key) {
    Key(T::Schema, key);
  }
  void Key(std::string_view schema, std::string_view key);
  void Item(std::string_view name);
  void Items(const std::vector<std::string>& names);
  /// Known items, with a weight each and at least one chance among them.
  void WeightedItems(const std::vector<std::string>& names, const std::vector<int>& weights);
  void Date(int date);
  void Term(std::string_view key);
  void Icon(std::string_view atlas, std::string_view name);

 private:
  std::function<void(std::string_view)> _fault;
};

/// Loads the source files of the tables and reports every fault in them.
void CheckSources(ContentReport& report);

}  // namespace GameData
