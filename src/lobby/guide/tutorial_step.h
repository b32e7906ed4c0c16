#pragma once

#include "base/enum.h"

/// The scripted steps of the board's guide. Their names are the keys of the saved flags, and must not change.
NAMED_ENUM(TutorialStep, Merge_1_GardenToolBox01 = 1, Merge_1_GardenToolBox02 = 2, Merge_1_GardenToolBox03 = 3,
           Merge_1_GardenGloves01 = 4, Merge_1_GardenGloves02 = 5, Merge_2_GardenTool01 = 6, Merge_2_GardenTool02 = 7,
           Merge_3_GardenTool01 = 8, Merge_3_GardenTool02 = 9, Merge_3_GardenTool03 = 10, OpenChest = 11,
           ProductItem1 = 12, ProductItem2 = 13, ProductItem3 = 14, Quest1000 = 15, Quest1020 = 16, Quest1030 = 17,
           Quest1040 = 18, QuestClear1000 = 19, QuestClear1020 = 20, QuestClear1030 = 21, QuestClear1040 = 22,
           StackItemBlueChest01 = 23, LevelUp = 24, UnlockShopSale = 25, UnlockShopInven = 26,
           FlowerGarden_FirstMissionGame = 27, FlowerGarden_FactoryFirstQuestReady = 28,
           FlowerGarden_FactoryFirstWork = 29, FlowerGarden_SpawnMaxFlower = 30, FlowerGarden_FirstInventory = 31,
           OpenBrownChest = 32, ShopPurchase = 33, UnlockBook = 34, TerraceStatue = 35);
