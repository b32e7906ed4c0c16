/*
 * Holds the texts by which tutorials and their events are known, as compile-time pointers to
 * string literals. Game code hands a tutorial name to Controller_Tutorial to begin it or to ask
 * whether it is finished, and an event name to EmitEvent to move the current step on. What is
 * stored and looked up is the text, not the identifier, so an identifier can be renamed freely
 * while a changed text must also change wherever that text is written out. Comparing two of these
 * constants with == compares addresses, so make one a std::string_view first.
 */
#pragma once

// clang-format off

/// The tutorials, as the definitions and the saves name them.
namespace TutorialNames {

using Name = const char*;
// The alias Name lets one declaration list many constants: written as const char* the star would
// bind to the first declarator alone. Being inline, the constants are one entity across the
// sources that include this header. Finished flags are kept in a map keyed by such texts, so a
// tutorial whose text changes no longer finds the flag stored under the old one. Some code spells
// the text out: the kit for KitchenPizza is registered with the literal "KitchenPizza", while the
// kit for KitchenDonuts uses the constant. Search for the quoted text as well as the identifier
// before changing an entry.
inline constexpr Name
    Cakes = "Cakes", Factory = "Factory", KitchenDonuts = "KitchenDonuts", KitchenBurgers = "KitchenBurgers",
    KitchenPizza = "KitchenPizza", KitchenSushi = "KitchenSushi", KitchenGyros = "KitchenGyros",
    KitchenGalaktobureko = "KitchenGalaktobureko", KitchenGemista = "KitchenGemista",
    KitchenSandwiches = "KitchenSandwiches", KitchenMeat = "KitchenMeat", KitchenSturgeon = "KitchenSturgeon",
    KitchenWokRice = "KitchenWokRice", KitchenDuck = "KitchenDuck", KitchenIrishStew = "KitchenIrishStew",
    KitchenPudding = "KitchenPudding", KitchenSoup = "KitchenSoup", KitchenSeafoodSoup = "KitchenSeafoodSoup",
    KitchenIceCream = "KitchenIceCream", KitchenShinseollo = "KitchenShinseollo",
    KitchenBirthdayCake = "KitchenBirthdayCake", KitchenTeaMilk = "KitchenTeaMilk", SeoulDeepFryer = "SeoulDeepFryer",
    CasablancaEmptyBox = "CasablancaEmptyBox", KitchenCuscus = "KitchenCuscus", KitchenBaklava = "KitchenBaklava",
    KitchenPie = "KitchenPie", KitchenPuddingLondon = "KitchenPuddingLondon", KitchenEggsMeat = "KitchenEggsMeat",
    KitchenSpongeCake = "KitchenSpongeCake", KitchenPoboy = "KitchenPoboy", KitchenOysters = "KitchenOysters",
    KitchenKingcake = "KitchenKingcake", KitchenHotdogs = "KitchenHotdogs", KitchenLatte = "KitchenLatte",
    KitchenBoiler = "KitchenBoiler", KitchenBoilerLowTemp = "KitchenBoilerLowTemp",
    KitchenBiciBiciTarifi = "KitchenBiciBiciTarifi", KitchenStuffedMidye = "KitchenStuffedMidye",
    KitchenIceCoffee = "KitchenIceCoffee", KitchenPieFloater = "KitchenPieFloater", KitchenJuiceMix = "KitchenJuiceMix",
    KitchenQuinoa = "KitchenQuinoa", KitchenRavaLaddu = "KitchenRavaLaddu", KitchenPaneer = "KitchenPaneer",
    KitchenPoori = "KitchenPoori", KitchenDhalSoup = "KitchenDhalSoup", KitchenDhalSoupGreen = "KitchenDhalSoupGreen",
    KitchenFrenchFries = "KitchenFrenchFries", KitchenChocolateBerries = "KitchenChocolateBerries",
    KitchenWaterzooi = "KitchenWaterzooi", KitchenPancakesDough = "KitchenPancakesDough",
    KitchenGingerBeef = "KitchenGingerBeef", KitchenBraisedWhelk = "KitchenBraisedWhelk",
    KitchenTorontoSyrup = "KitchenTorontoSyrup", KitchenBarcelonaPolbo = "KitchenBarcelonaPolbo",
    KitchenBarcelonaTortilla = "KitchenBarcelonaTortilla",
    KitchenBarcelonaCatalanCream = "KitchenBarcelonaCatalanCream", KitchenBarcelonaPaella = "KitchenBarcelonaPaella",
    KitchenCheSoup = "KitchenCheSoup", KitchenFoBo = "KitchenFoBo", KitchenHanoiCoffee = "KitchenHanoiCoffee",
    KitchenTumericFish = "KitchenTumericFish", KitchenBunnyChow = "KitchenBunnyChow",
    KitchenSosaties = "KitchenSosaties", KitchenMarshmallow = "KitchenMarshmallow", KitchenBobotie = "KitchenBobotie",
    KitchenTartifletAndEggs = "KitchenTartifletAndEggs", KitchenAsadoTutorial = "KitchenAsadoTutorial",
    CityMapFirstWin = "CityMapFirstWin", CityMapFirstKitchenUpgrade = "CityMapFirstKitchenUpgrade",
    CityMapStar_Billboards = "CityMapStar_Billboards", KitchenFirstUpgrade = "KitchenFirstUpgrade",
    LevelWithMaxTimer = "LevelWithMaxTimer", LevelWithMoney = "LevelWithMoney", LevelWithVisitors = "LevelWithVisitors",
    LevelWithLikes = "LevelWithLikes", LevelWithCombo = "LevelWithCombo", LevelWithComboEvent = "LevelWithComboEvent",
    LevelWithNotOvercook = "LevelWithNotOvercook", LevelWithDontUseTrash = "LevelWithDontUseTrash",
    LevelWithDontUseBoosters = "LevelWithDontUseBoosters", LevelWithNotAwayVisitors = "LevelWithNotAwayVisitors",
    LevelWithPerfectServing = "LevelWithPerfectServing", SuddenBurnt = "SuddenBurnt",
    SuddenBurntShowMachine = "SuddenBurntShowMachine", LoseByTargetMoney = "LoseByTargetMoney",
    LoseByTargetTips = "LoseByTargetTips", LoseByTargetDishes = "LoseByTargetDishes",
    LoseByTargetLikes = "LoseByTargetLikes", LoseByNotOvercook = "LoseByNotOvercook",
    LoseByDontUseTrash = "LoseByDontUseTrash", LoseByNotAwayVisitors = "LoseByNotAwayVisitors",
    PauseBoosters = "PauseBoosters", ReplayLevel = "ReplayLevel", FirstLose = "FirstLose",
    FirstCityComplete = "FirstCityComplete", WorldMapButton = "WorldMapButton", GrindLevelEnd = "GrindLevelEnd",
    CakesNotification = "CakesNotification", GrindLevelStart = "GrindLevelStart", SocialBooster = "SocialBooster",
    CityMapMessages = "CityMapMessages", MessagesAsk = "MessagesAsk", MessagesInvite = "MessagesInvite",
    FirstTask = "FirstTask", FoodTruckEvent = "FoodTruckEvent", BuyUpgradesForSpoons = "BuyUpgradesForSpoons",
    Combo = "Combo", ComboWin = "ComboWin", UseSecondChanceBooster = "UseSecondChanceBooster",
    NewDailyPlace_Rewardment = "NewDailyPlace_Rewardment", BlockedRoadBranch = "BlockedRoadBranch",
    OpenRoadBranch = "OpenRoadBranch", KitchenSuperCombo = "KitchenSuperCombo",
    KitchenSuperComboTwoPlaces = "KitchenSuperComboTwoPlaces", KitchenSuperComboWin = "KitchenSuperComboWin",
    KitchenSuperComboWin_ComboLevel = "KitchenSuperComboWin_ComboLevel", Dazzler = "Dazzler",
    KitchenFondueWinterEvent = "KitchenFondueWinterEvent", KitchenCookieWinterEvent = "KitchenCookieWinterEvent",
    KitchenPaint1Easter2020 = "KitchenPaint1Easter2020", KitchenPaint2Easter2020 = "KitchenPaint2Easter2020",
    NewCombo = "NewCombo", FirstUpgradeFromWindow = "FirstUpgradeFromWindow", TokyoNew = "TokyoNew",
    TokyoOld = "TokyoOld", TokyoNew0 = "TokyoNew0", Birthday2020FirstOpen = "Birthday2020FirstOpen",
    Birthday2020FirstStar = "Birthday2020FirstStar", Birthday2020Finish = "Birthday2020Finish",
    Halloween2020FirstOpen = "Halloween2020FirstOpen", Halloween2020FirstStar = "Halloween2020FirstStar",
    Halloween2020FirstLose = "Halloween2020FirstLose", Halloween2020Finish = "Halloween2020Finish",
    FirstWindow_Tournament_Rating = "FirstWindow_Tournament_Rating", SelectHdBundles = "SelectHdBundles",
    FirstWindow_Chests = "FirstWindow_Chests", Christmas2020FirstOpen = "Christmas2020FirstOpen",
    Christmas2020FirstStar = "Christmas2020FirstStar", Christmas2020Finish = "Christmas2020Finish",
    AdventCalendarFirstOpen = "AdventCalendarFirstOpen", AdventCalendarAfterGift = "AdventCalendarAfterGift",
    AdventCalendarFinish = "AdventCalendarFinish", Easter2021FirstOpen = "Easter2021FirstOpen",
    Easter2021FirstStar = "Easter2021FirstStar",
    Easter2021FirstHaveVariantRenovated = "Easter2021FirstHaveVariantRenovated", Easter2021Finish = "Easter2021Finish",
    Easter2021FirstLose = "Easter2021FirstLose", BattlePassFirstOpen = "BattlePassFirstOpen",
    BattlePassFinish = "BattlePassFinish", BattlePassFinishPremium = "BattlePassFinishPremium",
    BattlePassUnrecievedReward = "BattlePassUnrecievedReward", KitchenJellyBirthday2021 = "KitchenJellyBirthday2021",
    Birthday2021FirstOpen = "Birthday2021FirstOpen", Birthday2021FirstStar = "Birthday2021FirstStar",
    Birthday2021FirstHaveVariantRenovated = "Birthday2021FirstHaveVariantRenovated",
    Birthday2021Finish = "Birthday2021Finish", Birthday2021FirstLose = "Birthday2021FirstLose",
    DailyTaskMoved = "DailyTaskMoved", ClansFirstShow2 = "ClansFirstShow2", ClansFirstJoin2 = "ClansFirstJoin2",
    ClansLeaderLeaveClan2 = "ClansLeaderLeaveClan2", ClansFirstChatMessage2 = "ClansFirstChatMessage2",
    ClansFirstLeaderboardsShow2 = "ClansFirstLeaderboardsShow2",
    Window_Clans_Tournaments_StartShow2 = "Window_Clans_Tournaments_StartShow2",
    PetWeek2021FirstOpen = "PetWeek2021FirstOpen", PetWeek2021FirstStar = "PetWeek2021FirstStar",
    PetWeek2021FirstHaveVariantRenovated = "PetWeek2021FirstHaveVariantRenovated",
    PetWeek2021Finish = "PetWeek2021Finish", PetWeek2021FirstLose = "PetWeek2021FirstLose",
    KitchenChiliCrab = "KitchenChiliCrab", KitchenPepperCrab = "KitchenPepperCrab", KitchenCoue = "KitchenCoue",
    KitchenRiceChicken = "KitchenRiceChicken", KitchenJuice = "KitchenJuice", Story = "Story", FixTask = "FixTask",
    ShopUpgrade = "ShopUpgrade", DailyReward = "DailyReward", Profile = "Profile", Ticket = "Ticket", Chest = "Chest",
    DailyTask = "DailyTask", Gift = "Gift", BoosterProtect = "BoosterProtect", BoosterSellDouble = "BoosterSellDouble",
    BoosterFreeze = "BoosterFreeze", BoosterQuickly = "BoosterQuickly", BoosterWaiter = "BoosterWaiter",
    BoosterSugar = "BoosterSugar", GiftBattle = "GiftBattle", BoosterSugarBattle = "BoosterSugarBattle",
    FlowerGameplay = "FlowerGameplay", FlowerOrder = "FlowerOrder", FlowerActivity = "FlowerActivity",
    FlowerCollect = "FlowerCollect", ParisLevel1 = "ParisLevel1", ParisLevel41 = "ParisLevel41",
    ParisLevel81 = "ParisLevel81", Rome3_2 = "Rome3_2", Bangkok1_1 = "Bangkok1_1", Bangkok2_1 = "Bangkok2_1",
    Bangkok3_1 = "Bangkok3_1", Challenge = "Challenge", BoosterFreezeBattle = "KitchenSuperCombo";

/// These go before the name of a dish, booster, restaurant or machine.
inline constexpr Name
    NewOrderPrefix = "NewOrder_", BoosterPrefix = "Booster_", NewCafePrefix = "NewCafe_",
    NewMachinePrefix = "NewMachine_", ClickNPCPrefix = "ClickNPC_", ShopPrefix = "Shop_";

}  // namespace TutorialNames

/// What the steps of tutorials wait for.
namespace TutorialEvents {

using Name = const char*;
// An event name says only what kind of thing happened; the particular dish or other detail goes in
// the separate param of EmitEvent. The combo lesson, for example, reads the order it must point at
// from its step's Param. The text cannot be worked out from the identifier by a rule: ClickNPC
// stands for "click_NPC", which keeps its capitals. Skip is an event like the others, which a step
// may wait for, and differs from SkipCurrentTutorial, which does nothing. The text "skip" is also
// written as a literal in the kit for GiftBattle, so a search for the constant alone misses a
// sender.
inline constexpr Name
    CustomEvent = "custom_event", Skip = "skip", OpenPlayWindow = "open_play_window", GoToLevel = "go_to_level",
    GoToUpgrade = "go_to_upgrade", PlaceFood = "place_food", FryFood = "fry_food", FinishDrag = "finish_drag",
    CombineFood = "combine_food", DoneOrder = "done_order", DoneOrderOnFreePlace = "done_order_on_free_place",
    NewVisitor = "new_visitor", GrabTip = "grab_tip", OpenBillboard = "open_billboard", GiveCake = "give_cake",
    DropCakes = "drop_cakes", TrashFood = "trash_food", SelectBooster = "select_booster",
    StartCooking = "start_cooking", BuyBooster = "buy_booster", OpenShopWindow = "open_shop_window",
    OpenAdventCalendarWindow = "open_advent_calendar_window", OpenAdventCalendarGift = "open_advent_calendar_gift",
    ClickNPC = "click_NPC", OpenUpgradeWindow = "open_upgrade_window", UpgradeMachine = "upgrade_machine",
    ClickCity = "click_city", ClickMapEnd = "click_map_end", ClickWorldMap = "click_world_map",
    UseFreeze = "use_freeze", LevelPause = "level_pause", OpenMessageWindow = "open_message_window", Social = "social",
    ShowWindow = "show_window", SelectShopTab = "select_shop_tab", OpenStarsWindow = "open_stars_window",
    OpenSettingsWindow = "open_settings_window", FryerCleanComplete = "fryer_clean_complete",
    PanStartSpawnFood = "pan_start_spawn_food", PanStartBurnFood = "pan_start_burn_food", PanAddFood = "pan_add_food",
    PanLowerTemp = "pan_lower_temp", PanHigherTemp = "pan_higher_temp", RefillBox = "refill_box",
    CuscusCapOn = "cuscus_cap_on", OpenUpgradeOnSpoon = "open_upgrade_on_spoon", StartAnim = "start_anim",
    EndAnim = "end_anim", ShowWindowComplete = "show_window_complete", LimitedCombainRefill = "limited_combain_refill",
    TryStartDelayedTrigger = "try_start_delayed_trigger", DelayedTriggerComplete = "delayed_trigger_complete",
    FoodStatusChanged = "food_status_changed", AddIngredient = "add_ingredient", BoosterCheck = "booster_check",
    WinwindowShown = "winwindow_shown", UpgradeFromWindow = "upgrade_from_window", Hammer = "hammer",
    BuildWindow = "build_window", ChestsWindow = "chests_window", ChooseRenovationWindow = "choose_renovation_window",
    ChooseRenovationWindowClosed = "choose_renovation_window_closed",
    BattlePassShowLastReward = "battle_pass_show_last_reward",
    BattlePassStartPointReached = "battle_pass_start_point_reached", ClansStartWindow = "clans_start_window",
    ClansTournamentsRatingWindow = "clans_tournaments_rating_window";

}  // namespace TutorialEvents

// clang-format on
