/*
 * Shows one store upgrade and answers taps on it. Init resets the marks, lets SetUp fill in name,
 * lock and picture, then SetStar the level, and finally ties the item to its node in the
 * notification tree. The picture comes later through LoadIcon, because the setup that holds it may
 * still be loading. SetIconUE and SetStarUE animate a level gain, and OnClick passes the selection
 * on before it clears the mark.
 */
#include "lobby/ui/upgrade/store_item.h"

#include "base/format.h"
#include "cooking/map/upgrades/setup_upgrades.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/ui/widgets/notification.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(StoreItem);

namespace {

Controller_Upgrades& Upgrades() { return *Controller_Upgrades::Instance(); }

}  // namespace

void StoreItem::Describe(Fields& f) {
  f("Button", _button).Required();
  f("Lock", _objLock).Required();
  f("Select", _objSelect).Required();
  f("Name", _txtName).Required();
  f("Stars", _objStars);
  f("Recommended", _objSells);
  f("Icon", _imgIcon).Required();
  f("Effect", _upFx);
  f("Dot", _noti);
}

void StoreItem::OnWake() { _button->OnClick.Add(this, &StoreItem::OnClick); }

void StoreItem::Init(const UpgradeInfo& info, const std::string& name) {
  Setselect(false);
  SetRecommend(false);
  SetUp(info, name);
  SetStar();
  if (!_noti) return;
  // The item can be initialised again, so the node of its former key is switched off first. With
  // the same name that is the same node, which then stays off until a mark is written again.
  if (!_noti->GetKey().empty()) NotificaionController::Instance().Find(_noti->GetKey()).SetValue(false);
  _noti->SetKey("root/regional/upgrade/" + name, false);
}

void StoreItem::SetUp(const UpgradeInfo& info, const std::string& name) {
  // UpgradeChanged passes in the item's own fields, so these may be self-assignments. They precede
  // the early return, so the item knows its upgrade even while the store is inactive.
  _info = info;
  kitType = info.kit;
  type = name;
  if (!Upgrades().IsUpgradesActive() || name.empty()) return;
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  _txtName->SetText(Controller_Locale::Trans(Format("UpgradesUI.Window_Machine_Info.Machines.{0}.Region_{1}.{2}",
                                                    region.CityName(), region.RegionIndex(), name)));
  // SetStar and OnClick read this flag, so SetUp has to run before them.
  _locked = Upgrades().IsKitLocked(region, kitType);
  _objLock->SetActive(_locked);
  _imgIcon->SetActive(!_locked);
  _iconLoad = LoadIcon(region);
}

// Takes the region by value: the caller's reference belongs to the controller, whose current
// region may change during the wait.
Task<> StoreItem::LoadIcon(RegionId region) {
  // Another screen may borrow the store for another kitchen meanwhile, whose pictures are not this item's: wait
  // until the loaded setup is this kitchen's and knows this machine.
  co_await Wait::Until([this, region] {
    return Upgrades().LoadSetup_UpgradesComplete() && Upgrades().CurUpgradesRegionId() == region &&
           !Upgrades().CurUpgradesSetup()->FindUpgrade(type).UpgradeName.empty();
  });
  try {
    const auto& sprites = Upgrades().CurUpgradesSetup()->FindUpgrade(type).LevelSprs;
    const int level = Upgrades().GetUpgradeLevel(Upgrades().CurUpgradesRegionId(), type);
    // The level is the index, so level 0 takes the first sprite. A level past the end throws, gets
    // logged below and leaves the picture as it was.
    _imgIcon->SetSprite(sprites.at(level));
  } catch (const std::exception&) {
    AppUtils::Error(Format("img_Icon is null:{0}", !_imgIcon));
  }
}

void StoreItem::Setselect(bool selected) {
  _objSelect->SetActive(selected);
  GetTransform().SetLocalScale(selected ? 1.2f : 1.f);
}

void StoreItem::SetRecommend(bool recommended) {
  _hasRecommend = recommended;
  if (_objSells) _objSells->SetActive(recommended);
}

void StoreItem::SetStar() {
  if (_locked || _objStars.size() < 2 || !Upgrades().IsUpgradesActive()) return;
  const RegionId& region = Upgrades().CurUpgradesRegionId();
  const int max = Upgrades().GetMaxUpgradeLevel(region, type);
  const float x = max > 0 ? static_cast<float>(Upgrades().GetUpgradeLevel(region, type)) / max : 0;
  // Each star covers half of the levels. Level 1 of 4 gives x = 0.25: the first star is half full,
  // the second empty. Level 3 gives 0.75: one full, one half.
  _objStars[0]->SetFillAmount(x >= 0.5f ? 1 : 2 * x);
  _objStars[1]->SetFillAmount(x >= 0.5f ? (x - 0.5f) * 2 : 0);
}

Task<> StoreItem::SetIconUE(int index) {
  if (_upFx) _upFx->Play();
  Transform& icon = _imgIcon->GetTransform();
  icon.SetLocalScale(1);
  // The bounce takes 0.25 + 0.17 + 0.25 = 0.67 seconds, and the stars change only after it.
  co_await TweenSequence(this)
      .Append(Tween::Scale(&icon, 0.8f, 0.25f))
      .Append(Tween::Scale(&icon, 1.1f, 0.17f))
      .Append(Tween::Scale(&icon, 1.f, 0.25f));
  SetStarUE(index);
}

void StoreItem::SetStarUE(int index) {
  std::vector<Ref<Image>> animated;
  // Index 2 means both stars, 0 or 1 a single one. Other values animate nothing, yet the fill is
  // still updated.
  if (index == 2) {
    animated = _objStars;
  } else if (index >= 0 && index < static_cast<int>(_objStars.size())) {
    animated.push_back(_objStars[index]);
  }
  SetStar();
  const TweenSequence sequence = TweenSequence(this).SetUnscaled();
  for (const Ref<Image>& star : animated) {
    star->SetAlpha(0);
    star->GetTransform().SetLocalScale(1.5f);
    // Everything is inserted at 0, so the stars move together: opaque after 0.42 seconds, at
    // normal size after 0.67.
    sequence.Insert(0, Tween::Scale(star, 1.f, 0.67f)).Insert(0, Tween::Fade(star, 1.f, 0.42f));
  }
}

void StoreItem::OnClick() {
  if (_locked) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("Unlock_Article"));
    return;
  }
  select_CallBack(type, _info);
  if (!_noti || _noti->GetKey().empty()) return;
  Notification& node = NotificaionController::Instance().Find(_noti->GetKey());
  if (!node.Value()) return;
  // The red-dot maps must change along with the node, or the next TrtShowDots or TryShowNews would
  // light the mark again.
  if (node.Type() == NotificationType::new_) {
    RegionalUpgradeRedDot::SetupNew(type);
  } else if (node.Type() == NotificationType::red) {
    RegionalUpgradeRedDot::SetupDot(type, false);
  } else {
    return;
  }
  node.SetValue(false);
}
