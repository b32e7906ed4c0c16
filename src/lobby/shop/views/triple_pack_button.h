#pragma once

#include <string_view>

/// What every triple pack's button asks of its row before it shows.
struct TriplePackButton {
  /// True without the row, and until all of its quests are done; a multiple pack also once neither the row nor any
  /// of its listed rows is for sale.
  static bool CantEnable(std::string_view shopKey);
};
