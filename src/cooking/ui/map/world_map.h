#pragma once

#include <string>
#include <vector>

#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/tween/tween.h"

class Button_Download;
class City_World_Map;
class Fireworks_City;

/// The scene of every city side by side, entered from a city's map and left to another city or to the lobby.
class Starter_World_Map final : public Starter<Starter_World_Map> {
 public:
  SceneTypes GetSceneType() const override { return SceneTypes::WorldMap; }
  void Describe(Fields& f) override;

  static Ref<City_World_Map> FindCity(const std::string& cityName);
  /// Over the city that the player is on the way to.
  void ShowFireworks();

 private:
  void OnStart() override;
  void PostStart() override;
  void OnDestroy() override;
  void OnBack();

  Ref<Fireworks_City> _fireworks;
};

/// One city's marker: open or closed, and the door into its map.
class City_World_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  static const std::vector<Ref<City_World_Map>>& Instances();

  void ClickButtonCity();
  void TryOpenCity();
  void StopNewCityAnimation();
  bool IsOpen() const;
  bool IsDownloaded() const;

  std::string CityName;
  bool IsMock = false;
  NetBundleTags BundleTag{};
  Ref<SceneObject> CityOpen, CityClose;
  /// The download-and-enter button; also the highlight's target.
  Ref<Button_Download> CityDownload;
  std::vector<Ref<SceneObject>> ClosedObjects, OpenedObjects;
  /// Where friends' marks go; the marker itself without one.
  Ref<Transform> FriendMarkRoot;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;
  void SetupState();
  void StartHighlight();

  TweenSequence _highlightSeq;
};

/// Where the camera stands for each city.
class City_Center_To final : public Component {
 public:
  void Describe(Fields& f) override;
  void TryCenterTo(const std::string& cityName);

  std::vector<Ref<City_World_Map>> Cities;

 private:
  void OnStart() override;
};

/// Bursts over a city.
class Fireworks_City final : public Component {
 public:
  void Describe(Fields& f) override;
  void ShowFireworks(const std::string& cityName);

  Ref<SceneObject> Fireworks;
};

/// Moves far layers of a picture slower than the camera, for depth.
class Element_Parallax final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnLateUpdate() override;

  Ref<Transform> _cam;
  std::vector<Ref<Transform>> _transforms;
  std::vector<float> _scales;
  std::vector<Vector3> _initPositions;
  bool _currentActiveState = true;
};

/// Turns for ever.
class Rotation_Constant final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnDestroy() override { _seq.Kill(); }

  float _speed = 10;
  bool _invertX = false;
  TweenSequence _seq;
};

/// Breathes for ever.
/// One swell and back each time it is switched on, then it switches itself off.
class Animation_Scale final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnEnable() override;
  void OnDisable() override { _seq = Helper_Tween::ResetSequence(_seq); }

  float _cycleTime = 2;
  float _scaleDelta = 0.2f;
  TweenSequence _seq;
};

class Animation_Loop_Scale final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnStart() override;
  void OnDestroy() override { _seq.Kill(); }

  float _cycleTime = 2;
  float _scaleDelta = 0.2f;
  TweenSequence _seq;
};
