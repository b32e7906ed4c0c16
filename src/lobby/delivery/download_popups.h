#pragma once

#include <string>

#include "views/base_popup.h"

class DownloadPanels;
class Text;

/// Holds up the title screen until the content that the lobby needs is there.
class DownloadAssetsTitlePopup final : public Component {
 public:
  void Describe(Fields& f) override;
  Task<> WaitForComplete();

 private:
  void OnWake() override;
  Task<> StartDownload();

  Ref<DownloadPanels> _panels;
  bool _isCompleted = false;
};

/// The lobby's "DownloadAssets": offers the download of what a quest or an area still lacks.
class DownloadAssetsPopup final : public BasePopup {
 public:
  /// Each action runs at most once.
  struct Request {
    Action<> OnComplete;
    /// The player has turned the download down.
    Action<> OnHide;
    /// There is no way out but to download.
    bool Force = false;
    /// A map area to build once it has arrived.
    std::string TargetMapArea;
    Action<> OnCompleteHide;
  };

  static void Open(Request request);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void SetView(Request request);
  /// Ends once the download has succeeded.
  Task<> WaitForComplete(Action<> onComplete, bool force);
  bool CanHide() const override;

 private:
  void OnWake() override;
  void Decline();
  Task<> StartDownload();

  Ref<DownloadPanels> _panels;
  Ref<SceneObject> _btnBack;
  Request _request;
  bool _isCompleted = false;
};

/// "DownloadErrorLoading": gives the player the id to quote to the support team.
class DownloadErrorLoadingPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Show(bool instant = false, const ViewArguments& arguments = {}) override;

 private:
  void CopyId();
  void MoveToSupport();

  Ref<Text> _uid;
  std::string _id;
};
