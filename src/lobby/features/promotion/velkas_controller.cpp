#include "lobby/features/promotion/velkas_controller.h"

#include <algorithm>

#include "boot/composition/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "platform/device.h"

namespace {

// Each lobby asks; the manager starts once and refreshes every hour from then on.
const LobbyBindings Bound{LobbySlot::VelkasController, [](Container&) { VelkasController::Instance()->Init(); }};

VelkasDataLocal& Record() { return *UserData::Instance()->VelkasData; }

bool IsNew(const std::string& url) { return std::ranges::count(Record().ShownUrls, url) == 0; }

}  // namespace

void VelkasController::Init() {
  if (_manager) return;
  _manager = MakeRef<VelkasManager>();
  // No owner: a handle to the manager in its own signal would keep it alive for good.
  _manager->OnIconCached.Add([this](const std::string&) { OnIconChanged(); });
  _manager->Init();
}

Sprite VelkasController::GetIcon(const std::string& key) const {
  const Sprite* icon = _manager ? _manager->CacheIcons().Find(key) : nullptr;
  return icon ? *icon : Sprite();
}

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
