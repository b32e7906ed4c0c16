#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "framework/delivery/loading_events.h"
#include "utils/cooking/holder_instances.h"

class Image;
class RectTransform;
class Text;
struct Tutorial_Finish;

/// The download panel of the cooking screens: the progress of the tag on its way, or of a whole sequence of tags,
/// and a network error with a reload once a tag fails.
class Content_Loading final : public Holder_Instances<Content_Loading> {
 public:
  static constexpr const char* BlockingTutorial = "CityMapMessages";

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The first enabled panel, or none.
  static Ref<Content_Loading> Current();
  static bool IsSequenceLoading();
  /// The settings' full download: the panel counts these tags as one bar.
  static void InitSequenceLoad(const std::vector<NetBundleTags>& tags);
  static void EndSequenceLoad();
  static float CalculateSequenceProgress(float curProgress, int curPartIndex, int partCount);

  bool IsActualActive() const;
  bool IsCanShowProgress() const;
  void Setup();
  void SetupProgress(float progress);
  void SetupPosition();
  void SetupResume(NetBundleTags bundleTag);
  void OnButtonReload();
  /// Draws the eye to a download that something waits for.
  void DoShake();

  Ref<SceneObject> Progress, MultiProgress, NetworkError;
  Ref<Image> ProgressImage;
  Ref<Text> ProgressText, SizeText;
  /// Where the panel stands, from the top centre, on a town's map.
  Vector2 CityMapPosition{795, -81};

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnStarted(const Loading_Started<NetBundleTags>& e);
  void OnProgress(const Loading_TagProgressChange<NetBundleTags>& e);
  void OnFinish(const Loading_TagFinish<NetBundleTags>& e);
  void OnTutorialFinish(const Tutorial_Finish& e);
  void Subscribe();
  void Unsubscribe();

  NetBundleTags _currentTag{};
  bool _canResume = false;
  bool _started = false;
};
