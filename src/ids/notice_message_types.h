#pragma once

#include "base/enum.h"

/// The messages of the notice window; each name is also the end of its text's key.
NAMED_ENUM(NoticeMessageTypes, no_money, leave_level, purchase_fail, no_connection, purchase_complete,
           purchase_unavailable, restore_purchase_fail, restore_purchase_nothing, download_error_startup,
           download_error_startup_no_internet, download_error_loading, download_error_loading_no_internet,
           download_error_loading_no_disk_space, download_error_map, download_error_map_no_internet,
           download_error_window, download_error_window_no_internet, conflict_confirmation, conflict_select_client,
           conflict_select_server, message_sent, message_live_sent, message_error, message_wait, message_full_lives,
           save_uploading, share_sent, quit, event_lose, leave_event_level, factory_full, factory_full_upgrade,
           foodcourt_lose, download_error_settings, config_outdated, extra_content_lose, large_ft_lose,
           tournament_outdated_rating, tournament_scores_counting, download_request, tournament_server_unavailable,
           save_no_disk_space, message_low_end_device, selected_hd_bundles, tapjoy_reward_pending,
           message_limited_login_help_warning, message_limited_login_score_warning,
           message_buildermeta_screen_save_success, message_buildermeta_screen_save_error,
           message_buildermeta_screen_save_no_permission, spend_gems, login_gift_on_map);
