#pragma once

#include "base/enum.h"
#include "base/object.h"

class Transform;

/// A place that rewards fly to; `Parent` is the layer they fly in. The scene marks them: `<HudAnchors Are="Jewel"/>`.
/// `Gold` is the kitchens' and `Currency` the lobby's coins; "MissionGame" marks what shows on a merge board.
NAMED_ENUM(HudAnchor, Parent, JewelImage, VipPiggyImage, Level, Gold, Currency, Jewel, Energy, Lives, RegionalButton,
           Vip, MainBoardButton, EventBoardButton, FlowerBoardButton, CityManEventBoardButton, FortressEventBoardButton,
           EventBoardButtonMissionGame, InventoryButton, LobbyHUDButton, StackButton, QuestBoardButton,
           QuestBoardButtonMissionGame, HalloweenPoint, SeasonXPMissionGame, FlowerBoardQuestPeriodicalPassPoint,
           Settings);

/// The place the scene marked for it; none when the scene has no such element.
Ref<Transform> HudAnchorAt(HudAnchor anchor);
