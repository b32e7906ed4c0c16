#pragma once

#include <optional>

#include "base/date_time.h"
#include "base/object.h"

class WebResponse;
struct BrainCloudLoginSuccess;
struct BrainCloudLoginFailure;

/// Where the cooking side's time comes from. Before the first attempt it is neither available nor unavailable.
class ITimeCtrl : public Object {
 public:
  virtual void Update() {}
  virtual void Reset() {}
  virtual bool IsAvailable() const = 0;
  virtual bool IsUnavailable() const = 0;
  virtual DateTime ServerTime() const = 0;
  virtual DateTime InterpolatedTime() const = 0;
};

/// The device's clock.
class Ctrl_Local_Time final : public ITimeCtrl {
 public:
  bool IsAvailable() const override { return true; }
  bool IsUnavailable() const override { return false; }
  DateTime ServerTime() const override { return Clock::UtcNow(); }
  DateTime InterpolatedTime() const override { return Clock::UtcNow(); }
};

/// A server's last answer, carried forward by real time, so that changing the device's clock gains nothing.
class Ctrl_Remote_Time : public ITimeCtrl {
 public:
  void Reset() override { MarkDestroyed(); }
  bool IsAvailable() const final { return _lastReqDoneTime.has_value(); }
  bool IsUnavailable() const final { return !IsAvailable() && _lastRequestTime; }
  DateTime ServerTime() const final { return _lastServerTime; }
  DateTime InterpolatedTime() const final;

 protected:
  /// An attempt has ended, with or without a time.
  void OnAnswer(std::optional<DateTime> serverTime);
  bool IsLastAnswerOlderThan(double seconds) const;

 private:
  DateTime _lastServerTime = DateTime::UnixEpoch();
  std::optional<double> _lastRequestTime;
  std::optional<double> _lastReqDoneTime;
};

/// Asks the time service, every few seconds until it answers and every minute from then on.
class Ctrl_Network_Time final : public Ctrl_Remote_Time {
 public:
  void Update() override;

 private:
  void OnResponse(const WebResponse& response);

  bool _isRequestPending = false;
};

/// Takes the time that comes with each brainCloud login.
class Ctrl_Brain_Cloud_Time final : public Ctrl_Remote_Time {
 public:
  Ctrl_Brain_Cloud_Time();
  void Reset() override;

 private:
  void OnLoginSuccess(const BrainCloudLoginSuccess& e);
  void OnLoginFailure(const BrainCloudLoginFailure& e);
};
