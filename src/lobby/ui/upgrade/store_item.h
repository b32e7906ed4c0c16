#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "cooking/state/config/upgrade_info.h"
#include "engine/scene/component.h"

class Button;
class Image;
class ParticleSystem;
class RegionalController;
class Text;
class UINotification;

/// One upgrade of the region's store: name, picture, lock, two level stars, the recommended mark and a red dot.
class StoreItem final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(const UpgradeInfo& info, const std::string& name);
  void SetUp(const UpgradeInfo& info, const std::string& name);
  void UpgradeChanged() { SetUp(_info, type); }
  void Setselect(bool selected);
  void SetRecommend(bool recommended);
  void SetStar();
  /// After a purchase: the picture bounces, then the stars that grew appear.
  Task<> SetIconUE(int index);
  void SetStarUE(int index);

  bool HasRecommend() const { return _hasRecommend; }
  bool Locked() const { return _locked; }
  const UpgradeInfo& Info() const { return _info; }

  Action<std::string, UpgradeInfo> select_CallBack;
  Ref<RegionalController> regionalController;
  std::string kitType;
  std::string type;

 private:
  void OnWake() override;
  void OnClick();
  Task<> LoadIcon(RegionId region);

  Ref<Button> _button;
  Ref<SceneObject> _objLock;
  Ref<SceneObject> _objSelect;
  Ref<Text> _txtName;
  std::vector<Ref<Image>> _objStars;
  Ref<SceneObject> _objSells;
  Ref<Image> _imgIcon;
  Ref<ParticleSystem> _upFx;
  Ref<UINotification> _noti;
  UpgradeInfo _info;
  bool _hasRecommend = false;
  bool _locked = false;
  Task<> _iconLoad;
};
