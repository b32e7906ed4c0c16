#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/user_info.h"
#include "ids/level_type.h"

class RegionId;

/// What carries the app requests and the shares to the social network.
class IController_Game_Request {
 public:
  virtual ~IController_Game_Request() = default;
  virtual std::string FacebookSdkVersion() = 0;
  virtual void Init() = 0;
  /// Null users keep the recipients as they were; none at all sends nothing.
  virtual void SendRequest(const std::string& message, const std::string& title, const std::vector<UserInfo>* users,
                           Action<bool> callback) = 0;
  virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                         const std::string& picture, Action<bool> callback) = 0;
  virtual void FeedShare(const std::string& url, const std::string& title, const std::string& description,
                         const std::string& picture, Action<bool> callback) = 0;
};

/// Does nothing, and never answers.
class Controller_Verbose_Game_Request : public IController_Game_Request {
 public:
  std::string FacebookSdkVersion() override { return "None"; }
  void Init() override {}
  void SendRequest(const std::string&, const std::string&, const std::vector<UserInfo>*, Action<bool>) override {}
  void ShareLink(const std::string&, const std::string&, const std::string&, const std::string&,
                 Action<bool>) override {}
  void FeedShare(const std::string&, const std::string&, const std::string&, const std::string&,
                 Action<bool>) override {}
};

/// Over the device's social network kit (`ShareKit`), which on the desktop answers every request with an error.
class Controller_Native_Game_Request final : public Controller_Verbose_Game_Request {
 public:
  std::string FacebookSdkVersion() override;
  void Init() override;
  void SendRequest(const std::string& message, const std::string& title, const std::vector<UserInfo>* users,
                   Action<bool> callback) override;
  void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                 const std::string& picture, Action<bool> callback) override;
  void FeedShare(const std::string& url, const std::string& title, const std::string& description,
                 const std::string& picture, Action<bool> callback) override;

  /// "{url}?title=..&description=..&image=..", each escaped.
  static std::string ConvertShareUrl(const std::string& url, const std::string& title, const std::string& description,
                                     const std::string& picture);
  const std::vector<std::string>& Recipients() const { return _recipients; }

 private:
  std::vector<std::string> _recipients;
};

/// App requests to friends, shares of a finished restaurant or event, and the like page.
class Controller_Game_Request final : public Controller_State<Controller_Game_Request> {
 public:
  explicit Controller_Game_Request(Ref<IGameState> owner);

  void Init() override;

  std::string FacebookSdkVersion() const;
  static std::string OriginCdn();
  void SendRequest(const std::vector<UserInfo>& users, Action<bool> callback);
  bool CanShareCafeComplete() const;
  bool CanShareEventComplete() const;
  void ShareCafeComplete(const RegionId& region, Action<bool> callback);
  void ShareEventComplete(LevelType levelType, const std::string& eventName, Action<bool> callback);
  void ShareMarathonComplete(const std::string& name, Action<bool> callback);
  void ShareCharityEventComplete(const std::string& name, Action<bool> callback);
  void SendLikeOnFb();

  IController_Game_Request& Native() { return *_nativeController; }

 private:
  void Share(const std::string& picture, const std::string& title, const std::string& message, Action<bool> callback);
  // An event's end share: its picture from the configured address, its words under textRoot, and its statistics.
  void ShareEventEnd(const std::string& picture, const std::string& textRoot, const std::string& statisticsType,
                     const std::string& statisticsName, Action<bool> callback);

  std::unique_ptr<IController_Game_Request> _nativeController;
};
