/*
 * Tells which kind of board an identifier names, and which kinds count as event boards. The tests
 * keep no state and compare plain values.
 */
#pragma once

#include "base/exception.h"
#include "ids/merge_board_ident.h"

/// Tests on the kind of a merge board.
namespace EnumAssistant {

constexpr bool IsMainBoard(MergeBoardIdent value) { return value == MergeBoardIdent::Main; }
constexpr bool IsLemonTree(MergeBoardIdent value) { return value == MergeBoardIdent::LemonTree; }
constexpr bool IsFlowerGarden(MergeBoardIdent value) { return value == MergeBoardIdent::FlowerGarden; }
constexpr bool IsCityMan(MergeBoardIdent value) { return value == MergeBoardIdent::CityMan; }
constexpr bool IsSeason(MergeBoardIdent value) { return value == MergeBoardIdent::Season; }
constexpr bool IsFortress(MergeBoardIdent value) { return value == MergeBoardIdent::Fortress; }

// Groups LemonTree, CityMan and Fortress; FlowerGarden and Season answer false. A value outside
// the enum, such as a cast number, throws instead of passing for an ordinary board.
inline bool IsEventBoard(MergeBoardIdent value) {
  if (!IsDefined(value)) throw ArgumentOutOfRangeException("The argument 'value' is no kind of board.");
  return IsLemonTree(value) || IsCityMan(value) || IsFortress(value);
}

}  // namespace EnumAssistant
