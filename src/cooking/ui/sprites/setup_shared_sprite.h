/*
 * Declares two lookup assets for pictures that don't depend on the city: one keyed by a fixed
 * enum, the other by a free-form name. Both hold a public list of small items, and their getters
 * hand a picture back by value. The enum numbers some kinds explicitly, which leaves gaps in the
 * values, so code can't count on every number up to the last having a name.
 */
#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/content/data_asset.h"
#include "engine/render/image.h"

/// The pictures that are the same in every city. Some are found by composing their names.
NAMED_ENUM(Sprite_SharedType, None, ProgressBar, ProgressBarBack, ProgressTimeBar, TargetCombo, CookingPoint,
           TargetDishes, TargetVisitors, Timer, TargetLikes, ExtraTargetCombo, ExtraTargetComboX5, ExtraTargetDishes,
           ExtraTargetDrinks, ExtraTargetFish, ExtraTargetGreens, ExtraTargetMeat, ExtraTargetVisitors, MarathonTarget,
           CheckOn, CheckOff, LimitNotOvercook, LimitDontUseTrash, LimitNotAwayVisitors, LimitPerfectServing, AllLimits,
           LimitDontUseBoosters, BoostAdvComp = 27, BoostOvertime, BoostEcoFood, BoostFreeze, BoostNotOvercook,
           BoostChefHelping, BoostFriend, BoostImmortality, BoostSecondChance, BoostWaiter, BoostSuperCombo,
           BoostNotOvercookOff, BoostEcoFoodOff, BoostChefHelpingOff, BoostFriendBack, BoostBuyButton, BoostShine,
           BoostLock, BoostFreezeSmall, BoostCakes, Spoon1, Spoon2, Spoon3, Recommendation, Cap = 56, Plate,
           Cancel = 60, Check = 62, Circle, Cloud, FacebookButtonHat, FacebookButtonLong, FacebookButtonMustache,
           FacebookButtonWithGift, FacebookButton, FoodTruckIcon, FoodTruckPath, LvlCurrent, LvlLock, LvlWin,
           PanelScroll, ScrollSmall = 78, Scroll = 80, StarMax, StarMini, TicketButton, ChestTickets = 86,
           CommonWindowBack, CommonWindowFrameBack, CommonWindowFrameBackAlt, CommonFacebookButton, CommonGreenButton,
           CommonOrangeButton, CommonCloseButton, CommonActive_BoosterFrameBack, CommonWindowBackAlt, CommonRedButton,
           CommonBlueButton, CommonLightBlueButton, VideoAdIcon, CommonHelpButton, TargetMoney);

/// The picture of each shared kind. Where a kind is listed twice, the first counts.
class Setup_Shared_Sprite final : public DataAsset {
 public:
  // The members Sprite and ImageType bear the names of their own types, so the leading :: is
  // needed to reach the global types from inside the struct.
  struct Item {
    // Starts as None, the enum's zero value, which Sprite_Shared reports as a kind that isn't set.
    Sprite_SharedType Type{};
    ::Sprite Sprite;
    ::ImageType ImageType{};
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  Sprite GetByType(Sprite_SharedType type) const;
  // How the image is to draw the picture. Sprite_Shared sets it on the image together with the
  // sprite.
  ImageType GetImageType(Sprite_SharedType type) const;

  // The order matters when a kind occurs twice, as the earlier entry hides the later one.
  std::vector<Item> Items;
};

/// The pictures of the spoon packs.
class Setup_Spoons_Sprite final : public DataAsset {
 public:
  struct Item {
    std::string Name;
    Sprite Icon;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  Sprite GetSpriteByName(std::string_view name) const;

  std::vector<Item> Items;
};
