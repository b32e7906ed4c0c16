#pragma once

#include "base/enum.h"

// clang-format off

/// The keys under which tutorial targets register. A tap on a target sends its key's name as a tutorial event, so
/// the names are kept as the definitions spell them.
NAMED_ENUM(TutorialTargetType,
           None, region_start, open_region, open_task, jump_task, detail_task_fix, region_upgrade, region_upgrade_upgrade,
           region_level, open_profile, profile_click_keyboard, profile_click_avatar, profile_avatar_confirm, open_chest,
           open_dailyTask, open_gift, gift_accelerate, gift_close, select_protect, select_sellDouble, select_freeze,
           select_quickly, select_waiter, give_sugar, lose_use, give_cake, kitchenDonuts_1, KitchenDonuts_2,
           KitchenDonuts_3, kitchen_plate1, kitchen_plate2, kitchen_shakeReady, KitchenDonuts_6, KitchenDonuts_7, chest_1,
           gift_battle_1, kitchen_number, newcombo_1, newcombo_2, newcombo_3, kitchen_numberBig, kitchen_limit,
           kitchen_progress, kitchen_target, kitchen_pause, kitchen_burn, kitchen_topHub, kitchen_superCombo,
           kitchen_allOrder, flower_open_flower, flower_factor, flower_click_water, flower_handBook_1, flower_handBook_2,
           flower_click_waterPump, flower_merge, flower_secondWater, flower_seedSubmit, flower_seedQuickly,
           flower_use_seed, flower_clickBag, flower_hp, flower_order, flower_order_1, flower_order_2, flower_order_3,
           flower_progress1, flower_progress2, flower_openCollect, flower_fullLevelFlower, flower_back,
           flower_opend_decorateFlower, flower_preview, kitchen_avocado, kitchen_neworder03, kitchen_wineCup,
           kitchen_wineBucket, kitchen_wineCook, kitchen_wine, kitchen_wineOrder, kitchen_oyster, kitchen_fruit,
           kitchen_fruitOrder, kitchen_usquebaughBucket, kitchen_usquebaughCook, kitchen_usquebaugh,
           kitchen_usquebaughOrder, kitchen_applepieOrder, kitchen_applepie, kitchen_soupMachine, kitchen_roastfish,
           kitchen_roastfishOrder, profile_input1, profile_input2, draw_chest, region_shopUpgrade_plate,
           kitchen_rome_catClaw, kitchen_rome_balloon, kitchen_rome_balloonOrder, kitchen_rome_woodShelf,
           kitchen_rome_glassShelf, kitchen_rome_glassRed, kitchen_rome_glassOrder, kitchen_rome_balloonReady,
           kitchen_rome_candle, kitchen_rome_candleFry, kitchen_rome_candleReady, kitchen_rome_candleOrder,
           kitchen_rome_woolRaw, kitchen_rome_woolFry, kitchen_rome_box, kitchen_rome_boxOrder, kitchen_duck,
           kitchen_duckOrder, kitchen_soapCupRaw, kitchen_soapFry, kitchen_soapShelf, kitchen_soapBox, kitchen_scentCup,
           kitchen_soapOrder, kitchen_scentOrder, kitchen_argilRaw, kitchen_argilFry, kitchen_argilShelf,
           kitchen_argilOrder, kitchen_vaseArgilRaw, kitchen_vaseArgilFry, kitchen_vaseArgilShelf, kitchen_vaseArgilOrder,
           kitchen_fullArgilShelf, kitchen_fullArgilOrder, kitchen_pandaRaw, kithcen_pandaFry, kitchen_pandaShelf,
           kitchen_pandaOrder, kitchen_penguinRaw, kitchen_penguinFry, kitchen_penguinShelf, kitchen_penguinOrder,
           kitchen_mushroomShelf, kitchen_mushroomOrder, kitchen_chiffonCake, kitchen_squareCake, kitchen_strawberry,
           kitchen_strawberryShelf, kitchen_strawberryOrder, kitchen_honeyMustardRaw, kitchen_maizeRaw, kitchen_maizeFry,
           kitchen_honeyMustard, kitchen_popcorn, kitchen_popcornOrder, kitchen_cementBucketRaw, kitchen_cement,
           kitchen_cementDoll, kitchen_cementDollDry, kitchen_cementDollShelf, kitchen_cementDollOrder, kitchen_kiltRaw,
           kitchen_kiltFry, kitchen_kiltShelf, kitchen_kiltOrder, kitchen_pinkRibandRaw, kitchen_pinkRiband,
           kitchen_pinkRibandInvitaion, kitchen_pinkRibandCandy, kitchen_pinkRibandBox, kitchen_pinkRibandOrder,
           kitchen_bridalDressRaw, kitchen_bridalDressFry, kitchen_bridalDressShelf, kitchen_bridalDressOrder,
           kitchen_panadaRaw, kitchen_panadaFry, kitchen_chocolate, kitchen_bridalCake, kitchen_bridalCakeOrder,
           kitchen_jamBag, kitchen_jamCookies, kitchen_jamCookiesFry, kitchen_jamCookiesStrawberry,
           kitchen_jamCookiesShelf, kitchen_jamCookiesOrder, kitchen_riceRaw, kitchen_riceFry, kitchen_riceSasuage,
           kithcne_riceCarrot, kitchen_riceShelf, kitchen_riceOrder, kitchen_barbecueJamRaw, kitchen_barbecueJamFry,
           kitchen_barbecueJamShelf, kitchen_barbecueJamOrder, kitchen_challenge, kitchen_steak, kitchen_sleeveFish,
           kitchen_coke, map_build_mark, map_build_window, map_upgrade_offer_buy,
           map_upgrade_offer_next, map_pass_track, map_pass_vehicle, click_world_map, map_shop_button,
           shop_buy_not_overcook, map_level_replay, map_npc_Cakes, map_npc_Freeze,
           map_npc_NotOvercook, map_play_upgrade, map_daily_task, map_end_sign, click_messages, messages_ask, map_billboard,
           upgrade_cutlets, machine_info_upgrade, map_chests, chests_bronze, kitchen_deepFryer, open_inbox, open_settings,
           flower_activity_1, flower_activity_2);

// clang-format on
