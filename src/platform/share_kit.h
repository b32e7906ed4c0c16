#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "platform/replaceable.h"

/// How the kit shows a share to the player.
NAMED_ENUM(ShareDialogMode, automatic, feed, native, web);

/// How a request or a share of the social network's kit ended.
struct ShareResult {
  bool Answered = false;
  bool Cancelled = false;
  std::string Error;
};

/// The social network's app requests and link shares. The desktop has no such network: nothing is ever sent, and
/// every request answers with an error.
class ShareKit : public Replaceable<ShareKit> {
 public:
  using Done = std::function<void(const ShareResult&)>;
  static constexpr const char* Unavailable = "No social network on this device";

  static std::unique_ptr<ShareKit> CreateDefault() { return std::make_unique<ShareKit>(); }
  virtual ~ShareKit() = default;

  virtual bool IsInitialized() const { return false; }
  /// `ready` runs only once the kit is up, which on the desktop is never.
  virtual void Initialize(const std::function<void()>& /*ready*/) {}
  void SetFeedShareMode() { SetShareMode(ShareDialogMode::feed); }
  ShareDialogMode ShareMode() const { return _shareMode; }
  virtual void SetShareMode(ShareDialogMode mode) { _shareMode = mode; }
  virtual std::string SdkVersion() const { return {}; }
  virtual void AppRequest(const std::string& /*message*/, const std::vector<std::string>& /*to*/,
                          const std::string& /*title*/, const Done& done) {
    done({.Answered = true, .Error = Unavailable});
  }
  virtual void ShareLink(const std::string& /*url*/, const std::string& /*title*/, const std::string& /*description*/,
                         const Done& done) {
    done({.Answered = true, .Error = Unavailable});
  }
  /// A picture file of the player's, with a line to go with it.
  virtual void SharePicture(const std::string& /*path*/, const std::string& /*title*/, const Done& done) {
    done({.Answered = true, .Error = Unavailable});
  }
  virtual void FeedShare(const std::string& /*link*/, const Done& done) {
    done({.Answered = true, .Error = Unavailable});
  }

 private:
  ShareDialogMode _shareMode = ShareDialogMode::automatic;
};
