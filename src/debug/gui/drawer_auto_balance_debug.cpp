/*
 * Draws a debug column in immediate mode. Draw works out the rectangles, opens an area with a
 * scroll view and, depending on _shown, draws the title button alone or runs the section methods
 * from top to bottom. Those methods read the kitchen, level and map singletons afresh in each
 * pass, and their buttons flip flags that are tested again next time. The food panel comes last,
 * in an area of its own, because the column's area must be closed first.
 */
#include "debug/gui/drawer_auto_balance_debug.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/math.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/controller_independent_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/balance/generator/food_finder.h"
#include "cooking/balance/generator/generator_visitors_wave.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/styles_debug_gui.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"

namespace {

/// The last drawn column's state: one column draws in a pass.
bool openNow = false;

constexpr Color White{1, 1, 1, 1};
constexpr Color Gray{0.6f, 0.6f, 0.6f, 1};

const Ref<Starter_Kitchen>& Kitchen() { return Starter_Kitchen::Instance(); }
Controller_Level* Levels() { return Controller_Level::Instance().Get(); }
bool LevelActive() { return Levels() && Levels()->IsLevelActive(); }

/// Two decimals, as the panel always showed its seconds and densities.
std::string Round2(float value) { return Format("{0:0.##}", std::round(value * 100) / 100); }

std::string Count(int value) { return value < 0 ? "*" : std::to_string(value); }

}  // namespace

// ---- values ----

int Drawer_Auto_Balance_Debug::WinCount() const { return _owner.GetWinCountFromList(CityHelper::CurCityName()); }

int Drawer_Auto_Balance_Debug::CurrentCount() const {
  return _owner.GetCurrentCountFromList(CityHelper::CurCityName());
}

int Drawer_Auto_Balance_Debug::WinCountPercent() const {
  // A ratio of 0.347 reads 35. The 0 for a disabled balance looks the same as a real ratio of 0,
  // so test IsEnabledNow to tell them apart.
  return IsEnabledNow() ? Math::RoundToInt(_owner.GetWinRatio(CityHelper::CurCityName()) * 100) : 0;
}

int Drawer_Auto_Balance_Debug::LoseCountPercent() const {
  return IsEnabledNow() ? Math::RoundToInt(_owner.GetLoseRatio(CityHelper::CurCityName()) * 100) : 0;
}

// An active map is asked before the level, and it answers for region 0 of its own city rather than
// for CityHelper's. With neither active the answer is false, even if a city name is set.
bool Drawer_Auto_Balance_Debug::IsEnabledNow() const {
  if (CityHelper::CurCityName().empty()) return false;
  const Ref<Controller_Map>& map = Controller_Map::Instance();
  if (map && map->IsMapActive()) return _owner.IsEnabledForRegion(RegionId(map->CurCityName(), 0));
  if (LevelActive()) return _owner.IsEnabledForSubLevel(Levels()->CurSubLevelId());
  return false;
}

float Drawer_Auto_Balance_Debug::CalculateWinRate() {
  if (!Kitchen()) return 100;
  // Kept as float so that 100 / base divides without truncation. With base 10 and offset 0 a
  // difficulty of 3.5 gives (10 - 3.5) * 10 = 65; nothing clamps the result, so a difficulty above
  // 10 goes negative.
  const float base = Controller_Auto_Balance::DiffValueBase;
  return (base + Controller_Auto_Balance::DiffValueOffset - Kitchen()->AutoBalanceHelper().GetCachedDifficulty()) *
         (100 / base);
}

int Drawer_Auto_Balance_Debug::GetFoodCountInOrder(const std::string& food) {
  if (!Kitchen()) return 0;
  int count = 0;
  // A food ordered twice in one order counts twice. Each call walks all orders again, and
  // DrawOrders makes one call for each row.
  for (const OrderInfo& order : Kitchen()->LevelInfoGenerator().Orders())
    count += static_cast<int>(std::ranges::count(order.Foods, food));
  return count;
}

float Drawer_Auto_Balance_Debug::ColumnWidth() {
  // Its columns were sized for a landscape screen; on our portrait one the longer side keeps their lines whole, and
  // they stay at the right edge.
  const Vector2 screen = Screen::Size();
  // On a 1080 x 1920 screen this is 1920 / 4.75, about 404. Being static it takes the default
  // divisor, so an instance whose WidthBoxDiv differs draws a column of another width than
  // reported here.
  return std::max(screen.x, screen.y) / DefaultWidthBoxDiv;
}

Vector2 Drawer_Auto_Balance_Debug::ClosedMapCorner() {
  // An open map panel reaches up to the column, so the button then stands in the column itself.
  const float inset = Drawer_Map_Debug::IsPanelOpen() ? 0 : Styles_Debug_GUI::RelativeSize(1.7f);
  return {Screen::Size().x - inset - ColumnWidth(), Styles_Debug_GUI::RelativeSize(1.6f)};
}

bool Drawer_Auto_Balance_Debug::IsAnyOpen() { return openNow; }

std::string Drawer_Auto_Balance_Debug::ClosedTitle() {
  if (Kitchen()) {
    return Format("AutoBalance: {0:N1} ({1:N1}%)", Kitchen()->AutoBalanceHelper().GetCachedDifficulty(),
                  CalculateWinRate());
  }
  return "AutoBalance";
}

// ---- drawing ----

void Drawer_Auto_Balance_Debug::Line(const std::string& text, bool active) {
  GuiStyle style = Styles_Debug_GUI::DebugLabelStyle();
  style.TextColor = active ? White : Gray;
  style.Background = BackgroundColor;
  style.AlignRight = true;
  Styles_Debug_GUI::DebugCustomGUILabel(text, style);
}

void Drawer_Auto_Balance_Debug::Draw() {
  if (!Configs::Current().EnableDebugGUI) return;
  const Vector2 screen = Screen::Size();
  const float width = std::max(screen.x, screen.y) / WidthBoxDiv;
  // Below the scene drawers' tab rows: two on the map, where a page is wider than the screen.
  const float top = Styles_Debug_GUI::RelativeSize(1.1f);
  // Taken before the buttons are handled, so a press in this pass shows in IsAnyOpen from the next
  // one.
  openNow = _shown;
  // Closed, it takes no more than its title, so that what stands below it can be pressed.
  const float height = _shown ? screen.y - top : Styles_Debug_GUI::RelativeSize(0.6f);
  // The left edge comes from the unscaled width. A WidthSizeCoeff of 1 therefore ends the column
  // exactly at the screen's edge, and a larger one runs past it.
  _rect = {screen.x - width, top, WidthSizeCoeff * width, height};
  _orderRect = {_rect.x - width, top, _rect.width, _rect.height};
  if (!_shown && !Kitchen() && MapStarter::Instance()) {
    const Vector2 corner = ClosedMapCorner();
    _rect.x = corner.x;
    _rect.y = corner.y;
  }
  // From here to EndArea no branch may return: the scroll view and the area have to be closed in
  // reverse order in every pass.
  Gui::BeginArea(_rect);
  _scrollPos = Gui::BeginScrollView(_scrollPos);
  if (!_shown) {
    std::string title = ClosedTitle();
    if (!Kitchen() && MapStarter::Instance() && IsEnabledNow())
      title = Format("AutoBalance: Win {0}/{1}", WinCount(), CurrentCount());
    if (Styles_Debug_GUI::DebugHeaderButton(title, _rect.width / Styles_Debug_GUI::RelativeSize(1.5f))) _shown = true;
  } else if (Styles_Debug_GUI::DebugGUIButton("Hide")) {
    // The press that hides the column also skips the contents in this pass, and DrawOrders below
    // then sees _shown as false and draws nothing.
    _shown = false;
  } else {
    // Stands outside the IsEnabledNow test, so the balance type can still be read when the column
    // says Disabled.
    if (const SubLevelBalanceInfo* balance = Levels() ? Levels()->CurSubLevelBalanceInfo() : nullptr) {
      const SubLevelId& id = Levels()->CurSubLevelId();
      const Ref<Controller_Independent_Auto_Balance>& independent = Controller_Independent_Auto_Balance::Instance();
      const Ref<Controller_City>& city = Controller_City::Instance();
      Line("Balance: " + std::string(ToText(balance->BalanceType)) + ": " +
           Count(independent ? independent->GetLoseCount(id) : -1) + "/" +
           Count(city ? city->GetSubLevelFailsAmount(id) : -1));
    }
    if (!IsEnabledNow()) {
      Line("Disabled");
    } else {
      // Is handed to GetCityParams, and drops or greys the lines on win rate and tuning.
      // LevelActive has to come first in its pair, since Levels() may be null.
      const bool custom = MapHandler::IsCustomMap() ||
                          (LevelActive() && Controller_Auto_Balance::IsCustomSubLevelId(Levels()->CurSubLevelId()));
      DrawAdaptiveLines();
      DrawKitchenParameters(custom);
      if (MapStarter::Instance()) Line(Format("Win: {0}/{1} ", WinCount(), CurrentCount()));
      DrawMoreInfo(custom);
      DrawDifficultyValues();
      DrawMoreOptions();
    }
  }
  Gui::EndScrollView();
  Gui::EndArea();
  DrawOrders();
}

void Drawer_Auto_Balance_Debug::DrawAdaptiveLines() {
  if (!Kitchen() || !LevelActive() ||
      !Distributor_Auto_Balance_Data::IsAdaptiveAutoBalanceEnabled(Levels()->CurSubLevelId()))
    return;
  const Distributor_Auto_Balance_Data::Published& published = Distributor_Auto_Balance_Data::Current();
  Line(Format("<color=red>AdaptiveBalance({0:0.##}/{1})</color>", published.DenSec, published.Steps));
  const Generator_Visitors_Wave* wave = Kitchen()->LevelInfoGenerator().VisitorsWave();
  // A wave with fixed spawn leaves out the second line; having no wave at all still draws it, with
  // W-1 as the index.
  if (wave && wave->IsFixSpawn()) return;
  Starter_Kitchen& kitchen = *Kitchen();
  Line(Format("<color=red>Wave({0}/{1:0.##}/W{2})</color>", kitchen.CurLevelVisitors(),
              kitchen.GetVisitorSpawn(kitchen.CurLevelVisitors()), wave ? wave->WaveIndex() : -1));
}

void Drawer_Auto_Balance_Debug::DrawKitchenParameters(bool custom) {
  if (!Kitchen()) return;
  if (!_showKitchenParameters) {
    if (Styles_Debug_GUI::DebugGUIButton("Show kitchen parameters")) _showKitchenParameters = true;
    return;
  }
  Starter_Kitchen& kitchen = *Kitchen();
  const Generator_Level_Info& generator = kitchen.LevelInfoGenerator();
  // The generator's own sub-level id stands in when no level is active. Every target test below is
  // then false, so lines tied to a goal need All values to appear.
  const SubLevelId id = LevelActive() ? Levels()->CurSubLevelId() : generator.CurSubLevelId();
  const auto has = [](LevelTarget::Types type) { return LevelActive() && Levels()->HasCurTarget(type); };
  const bool likes = has(LevelTarget::Types::Likes), combo = has(LevelTarget::Types::Combo);
  const bool money = has(LevelTarget::Types::Money), dishes = has(LevelTarget::Types::Dishes);
  const bool all = _showAllValues, timer = generator.CurSubLevelHasTimer();
  const AutoBalance::State_Params city = _owner.GetCityParams(CityHelper::CurCityName(), custom);
  const int fixedCombo = Distributor_Auto_Balance_Data::GetFixedCombo(id);
  // Zero means no fixed combo. A fixed 5 beats a generated 8, and the same number goes into the
  // total below.
  const int comboCount = fixedCombo != 0 ? fixedCombo : generator.CurCombo();

  if (Styles_Debug_GUI::DebugSmallGUIButton(_orderInfoShown ? "Hide Order Info" : "Show Order Info"))
    _orderInfoShown = !_orderInfoShown;
  Line(Format("Level: {0}-{1}", id.LevelId().CityIndex() + 1, id.SubLevelIndex() + 1));
  Line(Format("Diff: {0:N1} ({1:N1}%)", kitchen.AutoBalanceHelper().GetCachedDifficulty(), CalculateWinRate()));
  // The condition decides whether a line is drawn, the last argument whether it is white. All
  // values thus brings in a line that doesn't apply, such as the timer of a level without one, in
  // grey.
  if (all || timer) Line(Format("Timer: {0}s", generator.CurSubLevelTime()), timer);
  if (all || money) Line("Price: " + std::to_string(generator.CurPrice()), money);
  if (all || money || combo) {
    Line(Format("Combo: {0}%", Distributor_Auto_Balance_Data::GetComboLevel(id) * 100), money || combo);
    Line("Combo: " + std::to_string(comboCount), money || combo);
  }
  if (all || money) {
    Line("Tips: " + std::to_string(generator.CurTips()));
    Line("Tips level: " + std::to_string(Distributor_Auto_Balance_Data::GetTipsLevel(id)) + " (" +
             std::to_string(city.TipsLevel) + ")",
         money);
    Line(Format("Total: {0}", comboCount + generator.CurPrice() + generator.CurTips()), money);
  }
  Line(Format("Customers: {0}", generator.CurVisitors()));
  if (all || combo || dishes) Line(Format("Dishes: {0}", generator.CurFoods()), combo || dishes);
  if (all || likes || dishes) {
    Line("PlusGoal: " + std::to_string(Distributor_Auto_Balance_Data::GetPlusGoal(id)) + " (" +
             std::to_string(city.PlusGoal) + ")",
         likes || dishes);
  }
  Line("Spawn: " + Round2(kitchen.GetCurLevelSpawn()));
  Line("Density: " + Round2(generator.RealDensity()));
  Line("Wait: " + Round2(kitchen.GetCurLevelWait()));
  if (all || !custom) Line("Win rate: " + std::to_string(WinCountPercent()) + "%", !custom);
  if (Styles_Debug_GUI::DebugGUIButton(_showAllValues ? "Hide all values" : "All values"))
    _showAllValues = !_showAllValues;
  if (Styles_Debug_GUI::DebugGUIButton("Hide kitchen parameters")) _showKitchenParameters = false;
}

void Drawer_Auto_Balance_Debug::DrawMoreInfo(bool custom) {
  if (!Kitchen()) return;
  if (!_moreInfoShown) {
    if (Styles_Debug_GUI::DebugGUIButton("More info")) _moreInfoShown = true;
    return;
  }
  Starter_Kitchen& kitchen = *Kitchen();
  const Generator_Level_Info& generator = kitchen.LevelInfoGenerator();
  const LevelStats& stats = *kitchen.CurStats();
  const std::string cityName = CityHelper::CurCityName();
  const AutoBalance::State_Params city = _owner.GetCityParams(cityName, custom);
  Line(Format("Wanted density: {0}", generator.IsValid() ? generator.Info().Density : 0.f));
  if (stats.AwayVisitorCount > 0) {
    Line(Format("Visitors: {0}+{1}/{2}", stats.VisitorCount, stats.AwayVisitorCount, generator.CurVisitors()));
  } else {
    Line(Format("Visitors: {0}/{1}", stats.VisitorCount, generator.CurVisitors()));
  }
  Line(Format("Orders: {0}/{1}", stats.OrderCount, generator.CurFoods()));
  const int money = kitchen.MoneyCount(), tips = kitchen.TipCount(), combo = kitchen.ComboMoneyCount();
  // MoneyCount is treated as the sum of all three, so tips and combo money are taken out for the
  // first figure: 120 with 15 in tips and 5 in combo reads "100 + 15t + 5c".
  Line(Format("Current $: {0} + {1}t + {2}c", money - tips - combo, tips, combo));
  Line("Lose %: " + std::to_string(LoseCountPercent()));
  Line("WhiteSpawn: " + Round2(static_cast<float>(city.WhiteSpawnTime.Sec())));
  Line("BlackSpawn: " + Round2(static_cast<float>(city.BlackSpawnTime.Sec())));
  Line("WhiteDensity: " + Round2(city.WhiteDensity));
  Line("BlackDensity: " + Round2(city.BlackDensity));
  Line("PlusGoal: " + std::to_string(city.PlusGoal));
  Line("TipsLevel: " + std::to_string(city.TipsLevel));
  Line("ComboLevel: " + Round2(city.ComboLevel));
  Line("Wait: " + Round2(static_cast<float>(city.WaitTime.Sec())));
  if (!custom) {
    Line(Format("Changes: +{0} -{1}", _owner.GetDifficultyUp(cityName), _owner.GetDifficultyDown(cityName)));
    if (const std::optional<Controller_Auto_Balance::Params> params = _owner.GetCurrentParams(cityName)) {
      Line(Format("Min/max loses: {0}/{1}", params->MinLoses, params->MaxLoses));
      Line("Check levels: " + std::to_string(params->CheckLevelCount));
    }
  }
  if (Styles_Debug_GUI::DebugGUIButton("Hide more info")) _moreInfoShown = false;
}

void Drawer_Auto_Balance_Debug::DrawDifficultyValues() {
  // The flag is flipped in DrawMoreOptions, which runs after this, so the list appears or goes in
  // the next pass.
  if (!Kitchen() || !_difficultyValuesShown) return;
  Line("");
  Line("-= D values =-");
  for (const std::string& text : Kitchen()->AutoBalanceHelper().CachedDifficultyValues()) Line(text);
}

void Drawer_Auto_Balance_Debug::DrawMoreOptions() {
  // This section needs no kitchen, so the city's balance can be changed from the map too.
  if (!_moreOptionsShown) {
    if (Styles_Debug_GUI::DebugGUIButton("More options")) _moreOptionsShown = true;
    return;
  }
  const std::string city = CityHelper::CurCityName();
  // One chain of buttons: a press ends it, and the buttons under it aren't drawn in that pass.
  if (Styles_Debug_GUI::DebugGUIButton("Hide more options")) {
    _moreOptionsShown = false;
  } else if (Styles_Debug_GUI::DebugGUIButton("Reset")) {
    // Closing the column also keeps DrawOrders quiet at the end of this pass. SetDefaultValues
    // takes no city, while the test count is then set for the current one.
    _shown = false;
    _owner.SetDefaultValues();
    _owner.SetTestCount(city);
  } else if (Styles_Debug_GUI::DebugGUIButton("Set Easiest")) {
    _owner.SetEasyValues(city);
  } else if (Styles_Debug_GUI::DebugGUIButton("Set Hardest")) {
    _owner.SetHardValues(city);
  } else if (Styles_Debug_GUI::DebugGUIButton("Show/Hide D values")) {
    _difficultyValuesShown = !_difficultyValuesShown;
  }
}

void Drawer_Auto_Balance_Debug::DrawOrders() {
  if (!_shown || !_orderInfoShown || !Kitchen()) return;
  const Generator_Level_Info& generator = Kitchen()->LevelInfoGenerator();
  // The heading needs a pool type and the rows need valid level info, so either one lacking leaves
  // out the whole panel before its area is opened.
  if (!generator.IsValid() || generator.DebugFoodPoolType().empty()) return;
  Gui::BeginArea(_orderRect);
  _orderScrollPos = Gui::BeginScrollView(_orderScrollPos);
  Styles_Debug_GUI::DebugGUIButton(Format("Name : Order / Pool ({0})", generator.DebugFoodPoolType()));
  const OrderedMap<std::string, int>& pool = generator.PreparedFoodPoolInfo();
  // Holds the pool by reference, so it must not outlive this call. A food ordered 3 times with 5
  // in the pool reads "3 / 5" after its name.
  const auto row = [this, &pool](const std::string& food) {
    Line(Format("{0} : {1} / {2}", food, GetFoodCountInOrder(food), pool.GetOr(food)));
  };
  // The plain foods first, then what each dish is ordered as.
  const FoodFinder& foods = generator.Foods();
  for (const std::string& food : foods.Foods()) row(food);
  // Rows go by the ordered names, not by the dish; a name listed under two dishes gets two rows
  // with the same counts.
  for (const auto& [dish, names] : foods.Dishes()) {
    for (const std::string& name : names) row(name);
  }
  Gui::EndScrollView();
  Gui::EndArea();
}
