/*
 * Shows a promotion panel while its promotion is on offer. Reload fetches the current promotion,
 * decides whether the panel shows and only then fills in its texts and icon. Follow opens the
 * promotion's address and, if that succeeds, runs the stored callback and reloads the panel.
 */
#include "lobby/ui/widgets/velkas_panel.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/base_rows.h"

REGISTER_COMPONENT(VelkasPanel);

void VelkasPanel::Describe(Fields& f) {
  f("AppName", _appName).Required();
  f("RewardCount", _rewardNum).Required();
  f("Reward", _rewardAvailableRect).Required();
  f("Icon", _image).Required();
  f("DefaultIcon", _defaultImage).Required();
}

bool VelkasPanel::IsOnOffer() const {
  if (!_config || std::ranges::count(UserData::Instance()->VelkasData->ShownUrls, _config->url) > 0) return false;
  const auto* row = GameData::Find<GameData::Shop_BaseData>("Velkas_Min_Level");
  // The comparison is strict, so a player exactly at the minimum level doesn't see the offer yet.
  // Without the row, the level is compared with a default LevelId.
  return Controller_Level::Instance()->CurLevelId().CompareTo(row ? LevelId::FromString(row->Var_0) : LevelId()) > 0;
}

void VelkasPanel::Reload() {
  VelkasController& promotions = *VelkasController::Instance();
  // Reload runs many times, but the handler must be added only once.
  if (!std::exchange(_wired, true)) promotions.OnIconChanged.Add(this, &VelkasPanel::OnIconChanged);
  _config = promotions.GetData();
  SetActive(IsOnOffer());
  // Beyond this point _config is set, because IsOnOffer turns down a missing one.
  if (!IsActiveSelf()) return;

  _appName->SetText(_config->name);
  if (const auto* reward = GameData::Find<GameData::Shop_BaseData>("Velkas_Reward")) {
    _rewardNum->SetText(Format("+{0}", reward->Var_3));
  }
  _rewardAvailableRect->SetActive(promotions.RewardAvailable());
  _image->SetSprite(promotions.GetIcon(_config->icon));
  // Exactly one of the two icons shows: the promotion's own if it has a sprite, or else the
  // default.
  _image->SetActive(static_cast<bool>(_image->GetSprite()));
  _defaultImage->SetActive(!_image->GetSprite());
}

void VelkasPanel::Follow() {
  if (!_config || !VelkasController::Instance()->Goto(_config->url)) return;
  // Taken out of its field before it runs, so it is called once at most and one set during the
  // call is kept.
  std::exchange(_callBack, {})();
  Reload();
}
