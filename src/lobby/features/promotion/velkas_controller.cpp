#include "lobby/features/promotion/velkas_controller.h"

#include <algorithm>

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "platform/device.h"

namespace {

VelkasDataLocal& Record() { return *UserData::Instance()->VelkasData; }

bool IsNew(const std::string& url) { return std::ranges::count(Record().ShownUrls, url) == 0; }

}  // namespace

bool VelkasController::RewardAvailable() const {
  const std::optional<VelkasConfigData> promotion = GetData();
  return promotion && IsNew(promotion->url);
}

bool VelkasController::Goto(const std::string& url) {
  Device::Current().OpenUrl(url);
  const bool isNew = IsNew(url);
  if (isNew) Record().ShownUrls.push_back(url);
  if (Record().ClaimReward == 0) Record().ClaimReward = 1;
  if (auto* saves = UserProfileSaveController::Instance()) saves->Save(true);
  return isNew;
}
