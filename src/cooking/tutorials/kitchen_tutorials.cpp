/*
 * Ties kitchen lessons to the levels where they may begin, and times their first customers. The
 * container's constructor builds the entries, with chained calls that attach an optional
 * spawn-timer plan. TryBegin on an entry matches the current sub-level, by level or by unlocked
 * kit, then asks Controller_Tutorial to start the lesson, and only on success applies the plan to
 * the kitchen and the watcher. A separate lookup by name gives the customers' starting patience,
 * so a lesson must be spelled the same in both tables to get its setup.
 */
#include "cooking/tutorials/kitchen_tutorials.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/watcher_tutorial.h"
#include "framework/log/log.h"

namespace {

// The region key shared by the event's three kit entries in the table below.
constexpr const char* ValentineCity = "Sweetheart";
// These two names are used both in the lesson table and in the patience table. Keeping them as
// constants stops the two spellings from drifting apart, which would make GetSetup return null for
// the lesson.
constexpr const char *ValentineChocolateBar = "KitchenChocolateBarSweetheart",
                     *ValentineCornRings = "KitchenCornRingsSweetheart";

}  // namespace

// ---- the spawn-timer plan ----

void Time_Tutorial_Visitor::ChangeVisitorTimer() {
  // A multiplier of zero, as AddForceVisitorTimer sets, means "at once": the timer is forced to
  // its default of 0 seconds. This test has to come before the name check, because such a plan
  // usually names no machine.
  if (WantedVisitorTimeMultiplier <= std::numeric_limits<float>::epsilon()) return SetVisitorTimer();
  if (MachineName.empty()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Tutorial, "Invalid tutorial setup: unexpected empty machine name ('{0}')!",
                          Controller_Tutorial::Instance()->CurTutorialName());
    return;
  }
  // The second is taken off before the multiplier applies: a machine that cooks for 8 seconds
  // gives 7 with a multiplier of 1, and 14 with a multiplier of 2. Only this first timer is forced
  // on the kitchen. The other machines' timers go through the watcher and are not scaled.
  SetVisitorTimer(GetWantedVisitorTimerForMachine(MachineName) * WantedVisitorTimeMultiplier);
  if (!SecondMachineName.empty()) ScheduleVisitorTimerForMachine(SecondMachineName);
  if (!ThirdMachineName.empty()) ScheduleVisitorTimerForMachine(ThirdMachineName);
}

// Reads the cooking time from the current level, so the result can differ between levels for the
// same machine. A time of 5 seconds gives 4, and a time of 1 second gives 0.
float Time_Tutorial_Visitor::GetWantedVisitorTimerForMachine(std::string_view machineType) {
  return static_cast<float>(Controller_Level::Instance()->GetCurCookingTime(machineType).Sec()) - 1;
}

void Time_Tutorial_Visitor::SetVisitorTimer(float seconds) {
  // With no kitchen instance the request is dropped, and nothing keeps it for later.
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) kitchen->ForceVisitorTimer(seconds);
}

void Time_Tutorial_Visitor::ScheduleVisitorTimerForMachine(std::string_view machineType) {
  // The watcher receives the full wait for this machine, not the gap after the first one. With
  // cooking times of 6 and 10 seconds and a multiplier of 1, the kitchen is given 5 and the
  // watcher 9.
  _tw->SheduleVisitorTimer(GetWantedVisitorTimerForMachine(machineType));
}

// ---- entries ----

bool Base_Kitchen_Tutorial::TryBegin(const SubLevelId& current) {
  // The timers are changed only after the lesson has really begun. An entry that fails its test
  // leaves the kitchen's timers alone, so the caller can go on to try the next one.
  if (!TryBeginInternal(current)) return false;
  OnBegin();
  return true;
}

void Base_Kitchen_Tutorial::OnBegin() {
  // An entry without a plan begins its lesson and leaves the customers' timing as it is.
  if (_visitorTime) _visitorTime->ChangeVisitorTimer();
}

// Creates the plan on first use, so a null _visitorTime means that none of the Add calls below was
// made on this entry. Calling this just to look at the plan would create one, and OnBegin would
// then act on it.
Time_Tutorial_Visitor& Base_Kitchen_Tutorial::VisitorTime() {
  if (!_visitorTime) _visitorTime = std::make_unique<Time_Tutorial_Visitor>(*_tw);
  return *_visitorTime;
}

// Sets the name and the multiplier together, so it also replaces a zero multiplier left by an
// earlier AddForceVisitorTimer on the same entry.
Base_Kitchen_Tutorial& Base_Kitchen_Tutorial::AddMachine(std::string machineType, float multiplier) {
  VisitorTime().MachineName = std::move(machineType);
  VisitorTime().WantedVisitorTimeMultiplier = multiplier;
  return *this;
}

// Needs AddMachine on the same entry as well: with an empty first name, ChangeVisitorTimer returns
// before it reaches the second and third machines.
Base_Kitchen_Tutorial& Base_Kitchen_Tutorial::AddSecondMachine(std::string machineType) {
  VisitorTime().SecondMachineName = std::move(machineType);
  return *this;
}

Base_Kitchen_Tutorial& Base_Kitchen_Tutorial::AddThirdMachine(std::string machineType) {
  VisitorTime().ThirdMachineName = std::move(machineType);
  return *this;
}

// Creates a plan even when no machine is named, which is what sets this apart from an entry with
// no plan at all: here the timer is forced to 0, there it is not touched.
Base_Kitchen_Tutorial& Base_Kitchen_Tutorial::AddForceVisitorTimer() {
  VisitorTime().WantedVisitorTimeMultiplier = 0;
  return *this;
}

bool Base_Kitchen_Tutorial::TryBeginOnLevel(const SubLevelId& current) const {
  // An ordinary sub-level passes straight away. A custom one needs two things: either the
  // watcher's switch for all custom levels or extra content, and then a lesson that can work
  // without the campaign's orders. Being extra content does not excuse a lesson from the second
  // test.
  const bool allowed =
      !current.IsCustomSubLevel() ||
      ((_tw->EnableForAllCustomLevels() || current.IsExtraContentSubLevel()) && CanBeginOnCustomLevel());
  // The lesson starts from step 0. The controller may still refuse, and its false goes back
  // through TryBegin, so matching the level alone does not count as a beginning.
  return allowed && Controller_Tutorial::Instance()->TryBeginTutorial(Name, 0);
}

// A custom level's orders are not the campaign's: a lesson that waits for a given dish needs to bring it itself.
bool Base_Kitchen_Tutorial::CanBeginOnCustomLevel() const {
  const TutorialInfo* info = Controller_Defs::Instance()->FindTutorialInfo(Name);
  // A name with no tutorial definition cannot be checked, so it is refused on custom levels.
  if (!info) return false;
  // A lesson with its own dish is accepted without looking at its steps.
  if (!info->Dish.empty()) return true;
  // Only an order step that names a dish in Param blocks the lesson. A "done_order" step with an
  // empty Param does not, since it is not tied to a given dish.
  return std::ranges::none_of(info->Steps, [](const Step_TutorialInfo& step) {
    return (step.Event == "done_order" || step.Event == "done_order_on_free_place") && !step.Param.empty();
  });
}

bool Tutorial_Kitchen::TryBeginInternal(const SubLevelId& current) {
  // Strict means this exact sub-level. Otherwise the lesson's sub-level or a later one will do,
  // and the region comparison keeps it from beginning in another region that merely sorts after
  // its own. The entries added by the constructor below are all strict.
  const bool holds = _strict ? current == _tutorialSubLevelId
                             : _tutorialSubLevelId.IsLessOrEquals(current) &&
                                   current.LevelId().RegionId() == _tutorialSubLevelId.LevelId().RegionId();
  return holds && TryBeginOnLevel(current);
}

// The region is compared first, so the kit is looked up only for levels of the lesson's own
// region. Once the kit is unlocked this test keeps holding on later levels, and the entry itself
// does not remember having begun: it relies on TryBeginTutorial to turn down a lesson that should
// not start again.
bool Tutorial_Kitchen_Kit::TryBeginInternal(const SubLevelId& current) {
  if (current.LevelId().RegionId() != _tutorialRegionId) return false;
  if (Controller_Upgrades::Instance()->IsKitLocked(current.LevelId(), _kitName)) return false;
  return TryBeginOnLevel(current);
}

// ---- the table ----

Base_Kitchen_Tutorial& Container_Kitchen_Tutorials::AddFirstRegionLevelTutorial(RegionId region, std::string name) {
  // Level index 0 and sub-level 0, strict: a player who is already past that sub-level does not
  // get the lesson through this entry.
  return AddTutorial_Kitchen(SubLevelId(std::move(region), 0, 0), std::move(name), true);
}

Base_Kitchen_Tutorial& Container_Kitchen_Tutorials::AddTutorial_Kitchen(SubLevelId subLevel, std::string name,
                                                                        bool strict) {
  // The returned reference is to the heap object, not to the vector's slot, so it stays valid for
  // chaining even if Tutorials grows and moves its pointers. It lasts as long as the container
  // keeps the entry.
  return *Tutorials.emplace_back(
      std::make_unique<Tutorial_Kitchen>(*_tw, std::move(name), std::move(subLevel), strict));
}

Base_Kitchen_Tutorial& Container_Kitchen_Tutorials::AddTutorial_Kitchen_Kit(RegionId region, std::string name,
                                                                            std::string kitName) {
  return *Tutorials.emplace_back(
      std::make_unique<Tutorial_Kitchen_Kit>(*_tw, std::move(name), std::move(region), std::move(kitName)));
}

// The order of the calls is the order of the entries, and it matters where several can match the
// same level, as with two kits of one region. A new entry should be placed with that in mind.
Container_Kitchen_Tutorials::Container_Kitchen_Tutorials(Watcher_Tutorial& watcher) : _tw(&watcher) {
  Tutorials.reserve(128);
  // The explicit reference return type is needed here and in the next helper. Plain auto would
  // deduce the abstract base class by value, which cannot be returned, and the chained calls must
  // reach the stored entry.
  const auto first = [this](const char* city, int region, const char* name) -> Base_Kitchen_Tutorial& {
    return AddFirstRegionLevelTutorial({city, region}, name);
  };
  // The index counts from 0, as in AddFirstRegionLevelTutorial, so 2 is a region's third level and
  // 9 its tenth. The sub-level is fixed at 0.
  const auto level = [this](const char* city, int region, int index, LevelType type,
                            const char* name) -> Base_Kitchen_Tutorial& {
    return AddTutorial_Kitchen(SubLevelId(LevelId({city, region}, index, type), 0), name, true);
  };
  const auto kit = [this](const char* city, int region, const char* name, const char* kitName) -> auto& {
    return AddTutorial_Kitchen_Kit({city, region}, name, kitName);
  };
  using enum LevelType;
  first("NewYork", 0, "KitchenDonuts").AddMachine("DonutFry", 1);
  first("NewYork", 1, "KitchenBurgers").AddMachine("Cutlets", 1);
  first("NewYork", 3, "KitchenSoup").AddMachine("SoupPan", 1);
  // The oven's time is forced on the kitchen when the lesson begins, and the time for WaffleRaw is
  // scheduled through the watcher.
  first("Rome", 0, "KitchenPizza").AddMachine("Oven", 1).AddSecondMachine("WaffleRaw");
  first("Rome", 1, "Rome3_2").AddMachine("RicePan", 1).AddSecondMachine("ChiabattaPan");
  first("Bangkok", 0, "Bangkok1_1").AddMachine("Grill", 1).AddSecondMachine("ShakeMachine");
  first("Bangkok", 1, "Bangkok2_1")
      .AddMachine("FishGrill", 1)
      .AddSecondMachine("NoodlesPan")
      .AddThirdMachine("CoconutMilk");
  first("Bangkok", 2, "Bangkok3_1")
      .AddMachine("RiceSoybeanPan", 1)
      .AddSecondMachine("CrabsPan")
      .AddThirdMachine("CoctailMachine");
  first("Tokyo", 0, "KitchenSushi").AddForceVisitorTimer();
  first("Athens", 0, "KitchenGyros").AddMachine("PitaGrillMachine", 1);
  first("Athens", 1, "KitchenGalaktobureko").AddMachine("CreamMachine", 1);
  first("Athens", 2, "KitchenGemista").AddMachine("GemistaOven", 1);
  first("Moscow", 0, "KitchenSandwiches").AddMachine("PelmeniMachine", 1);
  first("Moscow", 1, "KitchenMeat").AddMachine("Oven", 1);
  first("Moscow", 2, "KitchenSturgeon").AddMachine("BakedSturgeonOven", 1);
  first("Shanghai", 0, "KitchenWokRice").AddForceVisitorTimer();
  first("Shanghai", 2, "KitchenDuck").AddMachine("DuckGrillMachine", 1);
  level("Dublin", 0, 2, Normal, "KitchenIrishStew").AddMachine("IrishStewPan", 1);
  level("Dublin", 1, 9, Normal, "KitchenPudding").AddMachine("PuddingMachine", 1);
  // The multiplier of 2 doubles the wait after the second is taken off: a cooking time of 6
  // seconds gives 10, not 11.
  level("Seoul", 1, 0, Normal, "KitchenSeafoodSoup").AddMachine("HaemultangMachine", 2);
  kit("Seoul", 1, "KitchenIceCream", "IceCream").AddMachine("WaffleMaker", 1);
  level("Seoul", 2, 0, Normal, "KitchenShinseollo").AddMachine("ShinseolloPotMachine", 1);
  first("Casablanca", 0, "KitchenCuscus").AddMachine("Cuscus", 1).AddSecondMachine("JuiceMachine");
  kit("Casablanca", 1, "KitchenBaklava", "Baklava").AddMachine("BaklavaOven", 1);
  // This and the next entry share a region. If both kits are unlocked and neither lesson has been
  // taught, the eggs are tried first, and the sponge cake gets its turn only when that entry fails
  // to begin.
  kit("London", 2, "KitchenEggsMeat", "Eggs").AddMachine("EggsMachine", 2);
  kit("London", 2, "KitchenSpongeCake", "SpongeCake").AddForceVisitorTimer();
  // No Add call follows, so there is no plan and the customers' timing is left alone.
  level("WinterEvent2019", 0, 0, ExtraContent, "KitchenFondueWinterEvent");
  level("WinterEvent2019", 0, 7, ExtraContent, "KitchenCookieWinterEvent");
  // Its first customer is called by the kitchen's processor at its first step, so the plan names no machine.
  level("Birthday", 0, 0, ExtraContent, "KitchenBirthdayCake").AddMachine("", 1);
  level("London", 0, 0, Normal, "KitchenTeaMilk").AddMachine("MilkMachine", 1);
  level("Easter2020", 0, 1, ExtraContent, "KitchenPaint1Easter2020");
  level("Easter2020", 0, 5, ExtraContent, "KitchenPaint2Easter2020");
  level("Birthday2021", 0, 0, ExtraContent, "KitchenJellyBirthday2021");
  kit("London", 1, "KitchenPie", "SteakAlePie").AddMachine("SteakAlePieMachine", 1);
  kit("London", 1, "KitchenPuddingLondon", "Pudding").AddMachine("PuddingOven", 1);
  kit("NewOrleans", 0, "KitchenPoboy", "Poboy").AddMachine("ShrimpFryer", 1);
  kit("NewOrleans", 1, "KitchenOysters", "SpinachFilling").AddMachine("OystersOven", 1);
  kit("NewOrleans", 1, "KitchenKingcake", "Kingcake").AddMachine("KingcakeOven", 1);
  kit("Copenhagen", 0, "KitchenHotdogs", "Hotdogs");
  kit("Copenhagen", 1, "KitchenLatte", "Latte").AddMachine("LatteMachine", 1);
  level("HalloweenEvent", 0, 0, ExtraContent, "KitchenBoiler").AddMachine("Boiler", 1);
  kit("Istanbul", 0, "KitchenBiciBiciTarifi", "Sherbet").AddMachine("IceAndStarch", 1);
  kit("Istanbul", 1, "KitchenStuffedMidye", "Rice").AddMachine("RicePan", 1);
  kit("Sydney", 2, "KitchenIceCoffee", "Coffee").AddMachine("CoffeeMachine", 1);
  kit("Sydney", 1, "KitchenPieFloater", "PieFloater").AddMachine("PieFloaterMachine", 1);
  kit("Sydney", 0, "KitchenQuinoa", "Quinoa").AddMachine("QuinoaPan", 1);
  kit("NewDelhi", 2, "KitchenRavaLaddu", "RavaLaddu").AddMachine("RavaLadduPan", 1);
  kit("NewDelhi", 0, "KitchenPaneer", "FriedPaneer").AddMachine("PaneerPan", 1);
  kit("NewDelhi", 0, "KitchenPoori", "Poori").AddMachine("DeepFryerMachine", 1);
  kit("NewDelhi", 1, "KitchenDhalSoup", "DhalSoup").AddMachine("DhalSoupPan", 1);
  kit("NewDelhi", 1, "KitchenDhalSoupGreen", "Green");
  kit("Bruxelles", 0, "KitchenFrenchFries", "Endive").AddMachine("FrenchFriesFryer", 1);
  kit("Bruxelles", 1, "KitchenChocolateBerries", "Chocolate").AddMachine("ChocolatePan", 1);
  kit("Bruxelles", 2, "KitchenWaterzooi", "Juice").AddMachine("JuiceMachine", 1);
  // The three lessons of the Valentine's Day event's city.
  kit(ValentineCity, 0, ValentineChocolateBar, "ChocolateBar").AddMachine("ChocolateBarFridge", 1);
  kit(ValentineCity, 0, "KitchenPinkBoxSweetheart", "PinkBox");
  kit(ValentineCity, 0, ValentineCornRings, "CornRings").AddForceVisitorTimer();
  kit("Toronto", 0, "KitchenPancakesDough", "Pancakes").AddMachine("PancakesDoughMixer", 1);
  kit("Toronto", 1, "KitchenGingerBeef", "GingerBeef").AddMachine("GingerBeefMachine", 1);
  kit("Toronto", 2, "KitchenBraisedWhelk", "BraisedWhelk").AddMachine("BraisedWhelkMachine", 1);
  kit("Toronto", 0, "KitchenTorontoSyrup", "MapleSyrup");
  // The same lesson name as the Dublin entry above, tied here to a kit in another region. Both
  // share one tutorial definition and one patience setup, so a change to either reaches both
  // places. KitchenLatte is shared in the same way.
  kit("StPatricksDay", 0, "KitchenIrishStew", "IrishStew").AddMachine("IrishStewPan", 1);
  kit("Barcelona", 1, "KitchenBarcelonaTortilla", "Tortilla").AddMachine("TortillaMachine", 1);
  kit("MothersDay", 0, "KitchenLatte", "Latte").AddMachine("LatteMachine", 1);
  kit("Hanoi", 0, "KitchenCheSoup", "Cream");
  kit("Hanoi", 1, "KitchenFoBo", "FoBo").AddMachine("NoodlesMachine", 1);
  kit("Hanoi", 2, "KitchenHanoiCoffee", "Coffee").AddMachine("CoffeeMachine", 1);
  kit("Hanoi", 2, "KitchenTumericFish", "TumericFish").AddMachine("TumericFishGreenMachine", 1);
  kit("CapeTown", 0, "KitchenBunnyChow", "BunnyChow").AddMachine("BunnyChowMachine", 1);
  kit("CapeTown", 1, "KitchenSosaties", "Onion").AddMachine("SosatiesMachine", 1);
  kit("CapeTown", 1, "KitchenMarshmallow", "Marshmallow").AddMachine("MarshmallowMachine", 1);
  kit("CapeTown", 2, "KitchenBobotie", "Bobotie").AddMachine("BobotieMachine", 1);
  kit("Alps", 2, "KitchenTartifletAndEggs", "Eggs").AddMachine("TartifletAndEggsMachine", 1);
  kit("BuenosAires", 2, "KitchenAsadoTutorial", "Asado").AddMachine("AsadoGrillMachine", 1);
  kit("Singapore", 1, "KitchenCoue", "Coue").AddMachine("CouePan", 1);
  // This lesson and the next use the same machine, so their customers are timed alike, but each
  // waits for its own kit.
  kit("Singapore", 2, "KitchenChiliCrab", "ChiliCrab").AddMachine("CrabMachine", 1);
  kit("Singapore", 2, "KitchenPepperCrab", "BlackPepperCrab").AddMachine("CrabMachine", 1);
  kit("Singapore", 0, "KitchenRiceChicken", "Rice").AddMachine("RiceChickenMachine", 1);
  kit("Singapore", 0, "KitchenJuice", "Juice").AddMachine("JuiceMachine", 1);
  // Lantern Wok's woks are taught where a player first meets them: its first level, or the food truck's first level
  // there, which a player may reach long before the town. Once taught, neither entry begins again.
  first("Prague", 0, "KitchenWok").AddMachine("Wok", 1);
  level("Prague", 0, 0, ExtraMap, "KitchenWok").AddMachine("Wok", 1);
  // Rosehip Garden's pan is taught on its first level, its spit on the town level that opens it. The diner's and the
  // food truck's first levels here, which a player may reach before the town, hold both and teach both together.
  first("Prague", 2, "KitchenCrepePan").AddMachine("CrepePan", 1);
  level("Prague", 2, 3, Normal, "KitchenChimneySpit").AddMachine("ChimneySpit", 1);
  level("Prague", 2, 0, Diner, "KitchenRosehip").AddMachine("CrepePan", 1);
  level("Prague", 2, 0, ExtraMap, "KitchenRosehip").AddMachine("CrepePan", 1);
  // The Paris lessons carry no plan, so beginning them does not change the spawn timer.
  first("Paris", 0, "ParisLevel1");
  first("Paris", 1, "ParisLevel41");
  first("Paris", 2, "ParisLevel81");
}

// ---- patience ----

namespace Container_Kitchen_Tutorial_Setup {

const Setup_Kitchen_Tutorial* GetSetup(std::string_view tutorialName) {
  // Built on the first call and kept until the program ends, so returned pointers stay valid. The
  // transparent std::less<> lets find take the string_view directly, without building a
  // std::string for each lookup.
  static const std::map<std::string, Setup_Kitchen_Tutorial, std::less<>> setups = [] {
    std::map<std::string, Setup_Kitchen_Tutorial, std::less<>> table;
    // The number is WaitTimerCoef, the only field of the setup.
    for (const char* name : {"Cakes", "GiftBattle"}) table[name] = {0.5f};
    table["CakesNotification"] = {0.2f};
    for (const char* name : {"KitchenDonuts",
                             "KitchenBurgers",
                             "KitchenPizza",
                             "KitchenSoup",
                             "KitchenSushi",
                             "KitchenGyros",
                             "KitchenGalaktobureko",
                             "KitchenGemista",
                             "KitchenSandwiches",
                             "KitchenMeat",
                             "KitchenSturgeon",
                             "KitchenWokRice",
                             "KitchenDuck",
                             "KitchenIrishStew",
                             "KitchenPudding",
                             "KitchenIceCream",
                             "KitchenShinseollo",
                             "KitchenCuscus",
                             "KitchenBaklava",
                             "KitchenBirthdayCake",
                             "KitchenEggsMeat",
                             "KitchenSpongeCake",
                             "KitchenTeaMilk",
                             "KitchenPie",
                             "KitchenPoboy",
                             "KitchenOysters",
                             "KitchenKingcake",
                             "KitchenHotdogs",
                             "KitchenLatte",
                             "KitchenBiciBiciTarifi",
                             "KitchenStuffedMidye",
                             "KitchenIceCoffee",
                             "KitchenPieFloater",
                             "KitchenQuinoa",
                             "KitchenDhalSoup",
                             "KitchenFrenchFries",
                             "KitchenChocolateBerries",
                             "KitchenWaterzooi",
                             ValentineChocolateBar,
                             ValentineCornRings,
                             "KitchenPancakesDough",
                             "KitchenGingerBeef",
                             "KitchenBraisedWhelk",
                             "LevelWithLikes",
                             "KitchenSuperCombo",
                             "KitchenCheSoup",
                             "KitchenFoBo",
                             "KitchenHanoiCoffee",
                             "KitchenTumericFish",
                             "KitchenBunnyChow",
                             "KitchenSosaties",
                             "KitchenMarshmallow",
                             "KitchenBobotie",
                             "KitchenPaint1Easter2020",
                             "KitchenPaint2Easter2020",
                             "KitchenTartifletAndEggs",
                             "KitchenAsadoTutorial",
                             "KitchenJellyBirthday2021",
                             "KitchenChiliCrab",
                             "KitchenPepperCrab",
                             "KitchenCoue",
                             "KitchenRiceChicken",
                             "KitchenJuice"}) {
      // A zero entry is not the same as a missing one: GetSetup returns a pointer to it, where a
      // missing name gives null. Dropping a name from this list would therefore give its customers
      // the usual arrival.
      table[name] = {0};
    }
    return table;
  }();
  const auto found = setups.find(tutorialName);
  // Null is an ordinary answer here, so callers must test the pointer before reading the
  // coefficient.
  return found == setups.end() ? nullptr : &found->second;
}

}  // namespace Container_Kitchen_Tutorial_Setup
