// The shared economy's records in the profile.

#include "boot/profile/profile_record.h"
#include "economy/reward_history_local.h"
#include "economy/subscribe_vip_data_local.h"

namespace {

const ProfileRecords::Registration<&UserData::RewardHistory> RewardHistoryRecord{"RewardHistory"};
const ProfileRecords::Registration<&UserData::SubscribeVIP> SubscribeVipRecord{"SubscribeVIP"};

}  // namespace
