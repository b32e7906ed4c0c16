#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/level_type.h"

class Content_Extra_Level;
class Background_Extra_Kitchen_Custom;

/// The kitchen's backdrop, which an event level swaps for its own: the grind backdrop, or a holder of the event's
/// extra backdrop.
class BackSetup final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void SetupBack(LevelType type);
  /// Event maps bring their own backdrop; extra content plays in the kitchen as it is.
  static bool NeedExtraBack(LevelType type);

  Ref<SceneObject> GrindBack;
  Ref<SceneObject> ExtraBacks;
  Vector3 ExtraBackOffset;
  std::vector<Ref<SceneObject>> HideIfCustomBg;

 private:
  void SetupBackForCurrentLevel();
  void HideOwnSprite();
};

/// Puts an event's backdrop content in place for a level type.
class Holder_Extra_Back final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetupBackForLevel(LevelType type);
  bool CheckDescription() const;

  Ref<::Content_Extra_Level> Content_Level;
  Ref<Background_Extra_Kitchen_Custom> KitchenCustomBackground;

 protected:
  void OnStart() override { CheckDescription(); }
};

/// Roots for the backdrop that an event's own bundle brings, one for each kind of event level.
class Background_Extra_Kitchen_Custom final : public Component {
 public:
  struct BackRoots {
    LevelType LevelType = ::LevelType::Normal;
    Ref<Transform> Root;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  void Setup(LevelType levelType);
  Ref<Transform> GetTargetByLevelType(LevelType levelType) const;
  /// Hands the callback the object of that name from the event's kitchen bundle, or nothing.
  void Load(const std::string& contentName, const std::function<void(Ref<SceneObject>)>& callback) const;
  void SetupContent(const Ref<SceneObject>& content, const Ref<Transform>& target);

  std::vector<BackRoots> Roots;

 private:
  LevelType _levelType = LevelType::Normal;
};
