#pragma once

#include <cstdint>

#include "cooking/state/flow/net_bundle_tags.h"
#include "engine/scene/component.h"
#include "framework/delivery/loading_events.h"

class Button;
class Image;
class Text;
struct State_AppFocus;

/// The download button of a town on the world map or of a cafe on a town's map: it fetches that place's tag once
/// the player agrees, fills with its progress, and goes once the content is there.
class Button_Download final : public Component {
 public:
  static constexpr const char* NormalKey = "Common.Button_Download";
  static constexpr const char* NoSpaceLocaleKey = "Common.NoEnoughSpace";

  void Describe(Fields& f) override;

  /// The owner's refresh runs on progress and at the end.
  void Init(NetBundleTags bundleTag, Action<> progressCallback = {});
  void Setup();
  /// The tag and the start-up tags that every place needs.
  bool IsDownloaded() const;
  bool IsCurrentDownloading() const;
  bool IsCurrentDownloadingOwnerTag() const;
  bool CanDownload() const;
  /// The tap.
  void Download();

  Ref<Image> DownloadingProgress;
  Ref<::Text> Text;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(const State_AppFocus& e);
  void OnProgress(const Loading_TagProgressChange<NetBundleTags>& e);
  void OnFinish(const Loading_TagFinish<NetBundleTags>& e);
  bool IsMine(NetBundleTags tag) const { return tag == NetBundleTags::startup || tag == _tag; }
  void SetupState();
  void SetupText();
  void SetupProgress();
  void StartDownload();
  void TryDownloadTag(NetBundleTags tag);
  void HandleTagDiskSpaceError(int neededMB);

  NetBundleTags _tag{};
  Action<> _progressCallback;
  Ref<::Button> _button;
  uint64_t _neededDiskSpaceMB = 0;
};
