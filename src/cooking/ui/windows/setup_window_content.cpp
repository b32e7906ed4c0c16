/*
 * Builds the table of window templates through a chain of calls whose order carries meaning.
 * `ForType` sets the type that every following row takes, `Add` writes a window row and remembers
 * its name, and the flag calls then edit that remembered row. `AddContent` writes to a separate
 * table and forgets the window. `Create` runs the chain on a local object and returns it by value,
 * so the result holds both finished tables.
 */
#include "cooking/ui/windows/setup_window_content.h"

#include "base/exception.h"

// The keys are plain strings that the compiler can't match against the window classes. A renamed
// class needs its row renamed too, because the lookup key is the class name without its namespace.
Setup_Window_Content Setup_Window_Content::Create() {
  // Rows of the `Resources` type spell out their path, as the class name alone doesn't give it:
  // `Background_Window` lives at `UI/Common/BlackScreen`, and the content check looks for that
  // path with `.xml` added.
  Setup_Window_Content setup;
  // clang-format off
  setup.ForType(WindowContentType::Resources)
      .Add("Background_Window", "UI/Common/BlackScreen")
      .Add("Window_Notice", "UI/Common/Window_Notice")
      .Add("Window_Loading", "UI/Common/Window_Loading")
      .Add("Window_Collect", "UI/CityMap/Window_Collect")
      .Add("Window_Force_Update", "UI/Common/Window_Force_Update")
      .Add("Window_Incompatible_Save", "UI/Common/Window_Incompatible_Save")
      .Add("FakeLoading", "UI/Common/FakeLoadingWindow");

  // From here on no identifier is given, so a row's key doubles as its asset name: `Window_Lives`
  // is looked up as `Window_Lives` in the family's bundle. A flag binds to the row directly before
  // it, so `AsCached` marks `Window_Booster_Lock` here and leaves `Window_Login` uncached.
  setup.ForType(WindowContentType::Common_Startup)
      .Add("Window_Lives")
      .Add("Window_Dialog")
      .Add("Window_Login")
      .Add("Window_Booster_Lock").AsCached()
      .Add("Notification_Ad")
      .Add("Window_Buy_Booster")
      .Add("Window_Buy_Spoons")
      .Add("Window_Machine_Info").AsCached()
      .Add("Window_Upgrade_Notice").AsCached()
      .Add("Window_Upgrade_For_Spoons").AsCached()
      .Add("Notification_Achievement")
      .Add("WinWindow").AsCached()
      .Add("LoseWindow").AsCached()
      .Add("Window_Lose_Use_Booster").AsCached()
      .Add("Window_Friends")
      .Add("Window_Pause").AsCached()
      .Add("Window_Content_Preview")
      .Add("Window_Recommendation_Upgrade").AsCached()
      .Add("Window_Booster_Hint")
      .Add("Window_Booster_Tutor")
      .Add("Notification_Tracking");

  // `PlayWindow` stands here twice without being a repeat, since one row goes to `Windows` and the
  // other to `Contents`. After the `SpriteSettings` row no window is remembered until the next
  // `Add`.
  setup.ForType(WindowContentType::Common)
      .Add("Window_Small_Reward")
      .Add("Window_Hidden_Reward")
      .Add("Window_Booster_Sale_Pack")
      .Add("Window_Play_Points_Reward")
      .Add("ShopWindow").AsCached()
      .Add("Window_Offer_Preview")
      .Add("Window_Content_Packs")
      .AddContent("SpriteSettings")
      .Add("PlayWindow")
      .AddContent("PlayWindow");

  // A content row needs no window row of the same name: `Tournament_City_Map_UI` and
  // `Window_Battle_PassHolder` are listed only as content. `DailyTaskPopup` is a row that the
  // content check passes over.
  setup.ForType(WindowContentType::Map)
      .Add("Window_Achievements")
      .Add("Window_Billboard")
      .Add("Window_Daily_Task")
      .Add("Window_Factory_Question")
      .Add("Window_Map_End")
      .Add("HelpWindow")
      .Add("Window_Question")
      .Add("Window_Restaurant")
      .Add("Window_Stars")
      .Add("Window_Messages")
      .Add("Window_Notifications")
      .Add("Window_Languages")
      .Add("Window_Credits")
      .Add("Window_Factory_Upgrade")
      .Add("Window_Factory_Almost_Full")
      .Add("Window_Level_Timer")
      .Add("Window_Level_Lock")
      .Add("Window_Event_End")
      .Add("Window_Event_Start").AsSkippable()
      .Add("Window_Event_Prize")
      .Add("Window_Holiday_Reward").AsSkippable()
      .Add("Window_Reset_Cake_Timer")
      .Add("Window_Marathon_Start")
      .Add("Window_Marathon_Choice")
      .Add("Window_Marathon_Reward")
      .Add("Window_Marathon_Fail")
      .Add("Window_Leave_Marathon_Map")
      .Add("Window_Marathon_Small_Prize")
      .Add("Window_Restaurant_Complete").AsSkippable()
      .Add("Window_Open_Road_Branch")
      .Add("Window_Tournament_Start").AsSkippable()
      .Add("Window_Tournament_Rating")
      .Add("Window_Tournament_Reward")
      .Add("Window_Tournament_Disconnected")
      .Add("Window_Tournament_Login")
      .Add("Window_Tournament_Avatar")
      .Add("Window_Tournament_Help")
      .Add("Window_Tournament_League_Info").AsSkippable()
      .Add("Window_City_Postcard").AsSkippable()
      .Add("Window_Chef_Card")
      .Add("Window_Chef_Card_Help")
      .Add("Window_Chef_Card_Completed")
      .Add("Window_Chef_Card_Intro")
      .Add("Window_Tournament_League_Change")
      .Add("Window_Chef_Card_Reward")
      .Add("Window_Tournament_Raise_Hard_League")
      .Add("Window_Tournament_City_Hard_League")
      .Add("Window_Charity_Event")
      .Add("Window_Charity_Event_Reward")
      .Add("Window_Charity_Event_Start").AsSkippable()
      .Add("Window_Charity_Event_Help").AsSkippable()
      .Add("Window_Happy_Chef")
      .Add("Window_Happy_Chef_End")
      .Add("Window_Welcome_Back_Reward")
      .Add("Window_Deeplinking_Promo_Prize")
      .Add("Window_Velkas_Reward")
      .Add("Window_Chests")
      .Add("Window_Battle_Pass")
      .Add("Window_Battle_Pass_Start")
      .Add("Window_Battle_Pass_Help")
      .Add("Window_Battle_Pass_Reward")
      .Add("Window_Battle_Pass_End")
      .Add("Holder_Advent_Calendar_Window")
      .Add("Window_Advent_Calendar_End")
      .Add("Window_Event_Screenshot")
      .Add("Window_Clans_Join")
      .Add("Window_Clans_Chat")
      .Add("Window_Clans_Create")
      .Add("Window_Clans_Start")
      .Add("Window_Clans_Rating")
      .Add("Window_Clans_Info")
      .Add("Window_Clans_Members")
      .Add("Window_Clans_Tournaments_Start")
      .Add("Window_Clans_Tournaments_Rating")
      .Add("Window_Clans_Tournaments_Reward")
      .Add("Window_Clans_Tournaments_Help")
      .Add("Window_Clans_Tournaments_Not_Available")
      .Add("Window_Clans_Tournament_Login")
      .Add("Window_Clans_Rating_Help")
      .Add("Window_Clans_Notice")
      .Add("Window_Clans_Choose_New_Leader")
      .Add("DailyTaskPopup")
      .Add("Window_Settings")
      .AddContent("Window_Restaurant")
      .AddContent("Window_Event_Start")
      .AddContent("Window_Event_Prize")
      .AddContent("Window_Event_End")
      .AddContent("Window_City_Postcard")
      .AddContent("Window_Tournament_Rating")
      .AddContent("Window_Tournament_Reward")
      .AddContent("Tournament_City_Map_UI")
      .AddContent("Window_Battle_Pass_Start")
      .AddContent("Window_Battle_Pass_Help")
      .AddContent("Window_Battle_Pass")
      .AddContent("Window_Battle_PassHolder")
      .AddContent("Window_Advent_Calendar")
      .AddContent("Holder_Advent_Calendar_Window");

  // A content row's type is independent of its window's type. `WinWindow`, `LoseWindow` and
  // `Window_Pause` have `Common_Startup` templates, yet their content is registered as `Kitchen`;
  // `Window_Open_Road_Branch` pairs a `Map` window with `Kitchen` content. Moving a window to
  // another group therefore doesn't move its content.
  setup.ForType(WindowContentType::Kitchen)
      .Add("Window_Start_Grind")
      .Add("Window_Help_Info")
      .Add("Window_Leave_Event_Level")
      .Add("Window_Leave_Marathon")
      .Add("Window_Replay").AsCached()
      .Add("Window_Leave_Tournament")
      .Add("Window_Tournament_First_Lose")
      .Add("Window_Leave_Happy_Chef")
      .Add("Window_Like_Tutorial")
      .AddContent("Window_Leave_Event_Level")
      .AddContent("Window_Open_Road_Branch")
      .AddContent("Window_Pause")
      .AddContent("LoseWindow")
      .AddContent("WinWindow");
  // clang-format on
  return setup;
}

// The type stays in force until the next call. Forgetting the last window makes a flag placed
// straight after `ForType` throw, where it would otherwise mark the final row of the previous
// group.
Setup_Window_Content& Setup_Window_Content::ForType(WindowContentType type) {
  _type = type;
  _lastWindow.clear();
  return *this;
}

// An empty identifier stands for the window's own name, so a row can't store an empty one. The
// name is remembered only after the row is in, so a repeat that throws leaves the previous window
// as the target of flags.
Setup_Window_Content& Setup_Window_Content::Add(const std::string& window, const std::string& identifier) {
  Windows.Add(window, {.Type = _type, .Identifier = identifier.empty() ? window : identifier});
  _lastWindow = window;
  return *this;
}

// Edits the stored row in place. Neither flag call forgets the window, so both can follow one
// `Add`, in either order.
Setup_Window_Content& Setup_Window_Content::AsCached() {
  LastWindow().IsCached = true;
  return *this;
}

Setup_Window_Content& Setup_Window_Content::AsSkippable() {
  LastWindow().IsSkippable = true;
  return *this;
}

// The identifier is the name itself, and both flags keep their default of false. Clearing the
// remembered window means that `.AddContent("WinWindow").AsCached()` throws instead of marking the
// window added before it.
Setup_Window_Content& Setup_Window_Content::AddContent(const std::string& name) {
  Contents.Add(name, {.Type = _type, .Identifier = name});
  _lastWindow.clear();
  return *this;
}

// Looks the row up by name on each call. Holding a name and not a pointer keeps this valid when
// the table grows or the whole object is copied.
Info_Content& Setup_Window_Content::LastWindow() {
  if (_lastWindow.empty()) throw InvalidOperationException("A flag must follow the window that it is for");
  return Windows.At(_lastWindow);
}
