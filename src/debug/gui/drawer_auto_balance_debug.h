#pragma once

#include <string>

#include "base/color.h"
#include "base/geometry.h"
#include "debug/gui/i_debug_drawable.h"

class Controller_Auto_Balance;

/// A column at the screen's right edge with the auto-balance of the running level or the open city: difficulty and
/// expected win rate, what was generated, the city's tuned values and their changes, and beside it the orders and
/// pool of each food. It also resets the city's state.
class Drawer_Auto_Balance_Debug final : public IDebugDrawable {
 public:
  explicit Drawer_Auto_Balance_Debug(Controller_Auto_Balance& owner) : _owner(owner) {}

  void Draw() override;

  // What the panel reads, for the current city.
  int WinCount() const;
  int CurrentCount() const;
  int WinCountPercent() const;
  int LoseCountPercent() const;
  bool IsEnabledNow() const;
  /// 100 outside a kitchen; else (10 - difficulty) x 10.
  static float CalculateWinRate();
  static int GetFoodCountInOrder(const std::string& food);
  /// The closed panel's button.
  static std::string ClosedTitle();
  /// What the column takes of the screen's width; the scene drawers' panels keep to its left.
  static float ColumnWidth();
  /// Top left of the closed title on a town's map and its boards: below the top bar and left of its right-hand
  /// buttons, so that the counters stay readable.
  static Vector2 ClosedMapCorner();
  /// Whether the column drawn last was open, so that buttons under its closed title step aside.
  static bool IsAnyOpen();

  static constexpr float DefaultWidthBoxDiv = 4.75f;
  float WidthBoxDiv = DefaultWidthBoxDiv;
  float WidthSizeCoeff = 1;
  Color BackgroundColor{0, 0, 0, 0.75f};

 private:
  void Line(const std::string& text, bool active = true);
  void DrawAdaptiveLines();
  void DrawKitchenParameters(bool custom);
  void DrawMoreInfo(bool custom);
  void DrawDifficultyValues();
  void DrawMoreOptions();
  void DrawOrders();

  Controller_Auto_Balance& _owner;
  Rect _rect, _orderRect;
  bool _shown = false;
  bool _showKitchenParameters = true;
  bool _showAllValues = false;
  bool _moreInfoShown = false;
  bool _moreOptionsShown = false;
  bool _orderInfoShown = false;
  bool _difficultyValuesShown = false;
  Vector2 _scrollPos, _orderScrollPos;
};
