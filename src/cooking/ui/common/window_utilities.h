#pragma once

#include <string>
#include <vector>

#include "engine/render/sorting.h"
#include "engine/scene/component.h"

class Image;
class LevelId;
class ParticleSystem;
class Text;

/// Makes one copy of a template for the whole run, however many scenes ask for it.
class Creator_Gloabal_Prefab final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnWake() override;

  std::string _prefabPath;
  std::string _name;
  bool _autoDestroy = true;
};

/// Names the level at the top of a window.
class Selector_Window_Header final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetupHeader(const LevelId& level) const;

  Ref<Text> LevelNumberText;
};

/// Keeps the canvas of its object dark until the object starts.
class Activator_Canvas final : public Component {
  void OnWake() override;
  void OnStart() override;
};

/// Thins its particle effects out on weak devices.
class Holder_Particles final : public Component {
 public:
  static constexpr double MaxCountRatio = 0.05;

  void Describe(Fields& f) override;
  static bool IsLowLevelDevice();
  void UpdateSettings() const;
  void Activate() { SetActive(true); }

  std::vector<Ref<ParticleSystem>> Particles;

 private:
  void OnWake() override;
};

/// Puts everything at and under its object into one sorting layer and order.
class Layer_Set_Sorting final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetSorting(const SceneObject& root) const;

  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

 private:
  void OnWake() override { SetSorting(GetObject()); }
};

/// A spinner that shows a warning when it has turned for long.
class Anim_Loading final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Image> RotateImage;
  Ref<SceneObject> WarningObject;
  float WarningDelay = 0;

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void ShowWarning(bool isShown) const;

  float _warningDelay = 0;
};
