#pragma once

// Everything that a feature can report; see docs/analytics.md.

#include "analytics/events/account_reports.h"
#include "analytics/events/advert_reports.h"
#include "analytics/events/board_reports.h"
#include "analytics/events/currency_reports.h"
#include "analytics/events/launch_funnel.h"
#include "analytics/events/live_event_reports.h"
#include "analytics/events/lobby_reports.h"
#include "analytics/events/pass_reports.h"
#include "analytics/events/player_reports.h"
#include "analytics/events/shop_reports.h"
#include "analytics/events/social_reports.h"
#include "analytics/hub.h"
#include "analytics/user_properties.h"
