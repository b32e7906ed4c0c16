#pragma once

#include "base/enum.h"

/// Declares a list of log tags: plain integers, whose names the log prints.
#define LOG_TAGS(List, ...)                              \
  struct List {                                          \
    enum : int { __VA_ARGS__ };                          \
    static const EnumTable& Table() {                    \
      static const EnumTable table(#List, #__VA_ARGS__); \
      return table;                                      \
    }                                                    \
  }

// The numbers are stored in the developer's log settings, so the gaps stay.

/// Which part of the framework speaks.
LOG_TAGS(LogTag, Common = 1, System, Utils, Event, Bundles, Cdn, Configs, Xml, Crashlytics, Web, BrainCloud, Json, IAP);

/// Which part of the game speaks.
LOG_TAGS(Tag_Cooking_Log, Window = 1001, Pool, Server, Kitchen, Visitor, CityMap, WorldMap, UI, Audio, Tutorial, Level,
         Defs, Social = 1014, State, Locale, Statistics, Upgrade, Purchase, AutoBalance, Task, Replay, Grind,
         Notifications, Achievement, Messages, Navigation, State_Friend, Scores, DailyReward, Lives, StarterPack,
         ExtraMap, Loading, Contest, FoodCourt, HappyHour, Maraphon, LimitedPlacemets, Ads, ExtraContentEvent = 1042,
         Version, Placements, Holidays, Sales, Sound, LargeFT, Tournaments, DeeplinkPromo, ChefCard, Avatars, Rewards,
         Diner, CharityEvent, Camera, HappyChefEvent, Testing, Quarnet, BuildMeta, Chests, AdventCalendar = 1063,
         BattlePass, UIScroll, Offers, BuilderMetaScreen, Clans, ClansTournaments);
