#pragma once

#include "base/enum.h"

/// The units in which cooking bundles are downloaded: a region of a city, an event map or a special group.
NAMED_ENUM(NetBundleTags, startup, ny_cafe1, ny_cafe2, ny_cafe3, pa_startup, pa_cafe1, pa_cafe2, ro_startup, ro_cafe1,
           ro_cafe2, ri_startup, ri_cafe1, ri_cafe2, bk_startup, bk_cafe1, bk_cafe2, tk_startup, tk_cafe1, tk_cafe2,
           at_startup, at_cafe1, at_cafe2, me_startup, me_cafe1, me_cafe2, mo_startup, mo_cafe1, mo_cafe2, sh_startup,
           sh_cafe1, sh_cafe2, pr_startup, pr_cafe1, pr_cafe2, du_startup, du_cafe1, du_cafe2, se_startup, se_cafe1,
           se_cafe2, post_startup, extra_map, extra_map_food_court, extra_map_birthday, ca_startup, ca_cafe1, ca_cafe2,
           lo_startup, lo_cafe1, lo_cafe2, no_startup, no_cafe1, no_cafe2, mu_startup, mu_cafe1, mu_cafe2, co_startup,
           co_cafe1, co_cafe2, extra_map_halloweenevent, extra_map_largeFT, is_startup, is_cafe1, is_cafe2, sy_startup,
           sy_cafe1, sy_cafe2, br_startup, br_cafe1, br_cafe2, extra_map_christmas, nd_startup, nd_cafe1, nd_cafe2,
           extra_map_partnervalentine, to_startup, to_cafe1, to_cafe2, ba_startup, ba_cafe1, ba_cafe2,
           extra_map_stpatricksday, ha_startup, ha_cafe1, ha_cafe2, on_demand, extra_map_easter2019,
           extra_map_mothersday, ho_startup, ho_cafe1, ho_cafe2, kr_startup, kr_cafe1, kr_cafe2, ct_startup, ct_cafe1,
           ct_cafe2, je_startup, je_cafe1, je_cafe2, bl_startup, bl_cafe1, bl_cafe2, bu_startup, bu_cafe1, bu_cafe2,
           al_startup, al_cafe1, al_cafe2, am_startup, am_cafe1, am_cafe2, tb_startup, tb_cafe1, tb_cafe2, si_startup,
           si_cafe1, si_cafe2, extra_map_birthday2019, extra_map_summer2019, extra_map_diner,
           extra_map_farmermarket2019, extra_map_fallevent, extra_map_halloween2019, extra_map_halloween2020,
           extra_map_thanksgiving2019, extra_map_ganen_2020, extra_map_christmas2019, extra_map_christmas2020,
           extra_map_winterevent2019, extra_map_winterevent2020, extra_map_stvalentinesday2020,
           extra_map_stvalentinesday2021, extra_map_ecoevent2020, extra_map_easter2020, extra_map_birthday2020,
           extra_map_picnic2020, extra_map_summer2020, extra_map_wancan_wanshengjie, extra_map_diner_christmas,
           extra_map_largeFT_halloween, extra_map_stpatrick2021, extra_map_partnerevent, extra_map_easter2021,
           extra_map_mothersday2021, extra_map_birthday2021, extra_map_rebirthday2018, extra_map_largeft_fourthofjuly,
           extra_map_summer2021, extra_map_petweek2021, extra_map_backtoschool2021, extra_map_halloween2021,
           extra_map_wancan_wanshengjie_2021nian);
