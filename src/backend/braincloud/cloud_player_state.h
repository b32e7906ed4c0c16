#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "base/enum.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "base/object.h"
#include "base/promise.h"
#include "base/task.h"
#include "framework/xml/xml_document.h"

// One versioned copy of a player's state in a back-end singleton, with the conflicts between the device's copy and
// the server's resolved. The cooking state is saved through the host profile, so the game itself makes no store.

NAMED_ENUM(StateUploadStatus, Unspecified, Updated, FutureClientVersion, FutureStateVersion, ConflictResolvedByLocal,
           ConflictResolvedByRemote);
NAMED_ENUM(StateCompareResult, Unspecified, Local, Remote);

namespace StateDefaults {
inline constexpr const char* EntityType = "State";
inline constexpr std::chrono::seconds MinInterval{5 * 60};
}  // namespace StateDefaults

/// Which copy wins when both changed.
template <class TState>
class IStateComparator {
 public:
  virtual ~IStateComparator() = default;
  virtual StateCompareResult Compare(const TState& remoteState) = 0;
};

/// What the singleton holds: the game version that wrote it, the state's own version and the state.
struct StateStorage {
  std::string clientVersion;
  int stateVersion = 0;
  JsonValue body;
};

template <class TContainer>
struct StateUploadResult {
  StateUploadStatus Status = StateUploadStatus::Unspecified;
  int NewVersion = 0;
  TContainer RemoteState{};

  bool IsValid() const { return Status != StateUploadStatus::Unspecified; }
  bool ShouldReplace() const { return Status == StateUploadStatus::ConflictResolvedByRemote; }
  bool IsFromFuture() const {
    return Status == StateUploadStatus::FutureClientVersion || Status == StateUploadStatus::FutureStateVersion;
  }
  bool CanUpdateLocalVersion() const {
    return Status == StateUploadStatus::Updated || Status == StateUploadStatus::ConflictResolvedByLocal;
  }
};

/// The server's copy, if it has one, and the singleton's version.
struct DownloadStateResult {
  std::optional<StateStorage> RemoteState;
  int EntityVersion = 0;
};

namespace CloudPlayerState {
/// major × 1,000,000 + minor × 10,000 + revision × 100; 0 for a missing or unreadable text.
int VersionNumber(const std::string& version);
/// The singleton of that type, or no copy when the server has none.
Promise<DownloadStateResult> Download(BrainCloudWrapper& wrapper, const std::string& entityType);
/// Writes from that entity version; gives the version after the write.
Promise<int> Write(BrainCloudWrapper& wrapper, const std::string& entityType, int version, const StateStorage& data);
void LogComparisonFailure(const std::exception& error);
}  // namespace CloudPlayerState

/// The store over a state and the container that the singleton keeps of it (one that converts to JSON).
template <class TState, class TContainer>
class CloudPlayerController_State : public Object {
 public:
  using Result = StateUploadResult<TContainer>;

  CloudPlayerController_State(ICloudConnector& connector, std::shared_ptr<IStateComparator<TState>> comparator,
                              std::string entityType = StateDefaults::EntityType,
                              std::chrono::seconds minInterval = StateDefaults::MinInterval)
      : Connector(connector),
        _wrapper(BrainCloudWrapperHolder::Instance()),
        _comparator(std::move(comparator)),
        _entityType(std::move(entityType)),
        _minInterval(minInterval),
        _lastFinishedUpdateTime(NeverUpdated()) {
    _logout = Connector.OnLogout().Subscribe(this, [this] { OnLogout(); });
  }
  ~CloudPlayerController_State() override { Connector.OnLogout().Unsubscribe(_logout); }

  Promise<Result> UploadState(const std::string& clientVersion, int stateVersion, int currentEntityVersion,
                              TState state, bool important, bool forceReplace) {
    if (!Connector.IsConnected()) return Promise<Result>::Rejected(NotConnectedException());
    if (!important && !IsAllowedByTime()) return Promise<Result>::Resolved(Result());
    return Promises::Of(Upload(clientVersion, stateVersion, currentEntityVersion, std::move(state), forceReplace));
  }

  void OnLogout() {
    _downloadResult.reset();
    _lastFinishedUpdateTime = NeverUpdated();
  }
  bool IsAllowedByTime() const { return FrameTime::RealTime() - _lastFinishedUpdateTime >= Seconds(_minInterval); }

  ICloudConnector& Connector;

 protected:
  virtual TContainer CreateContainer(const TState& state) = 0;
  virtual TState CreateState(const TContainer& container) = 0;

 private:
  static float Seconds(std::chrono::seconds interval) { return static_cast<float>(interval.count()); }
  float NeverUpdated() const { return -Seconds(_minInterval); }

  Task<Result> Upload(std::string clientVersion, int stateVersion, int currentEntityVersion, TState state,
                      bool forceReplace) {
    DownloadStateResult download;
    if (_downloadResult) {
      download = *_downloadResult;
      download.EntityVersion = currentEntityVersion;
    } else {
      download = co_await CloudPlayerState::Download(_wrapper, _entityType);
      _downloadResult = download;
    }
    Result result =
        co_await UpdateState(clientVersion, stateVersion, download, currentEntityVersion, state, forceReplace);
    _lastFinishedUpdateTime = FrameTime::RealTime();
    co_return result;
  }

  Task<Result> UpdateState(std::string clientVersion, int stateVersion, DownloadStateResult download,
                           int currentEntityVersion, TState state, bool forceReplace) {
    if (download.RemoteState && !forceReplace) {
      if (stateVersion < download.RemoteState->stateVersion) co_return Result{StateUploadStatus::FutureStateVersion};
      if (CloudPlayerState::VersionNumber(clientVersion) <
          CloudPlayerState::VersionNumber(download.RemoteState->clientVersion)) {
        co_return Result{StateUploadStatus::FutureClientVersion};
      }
    }
    const int from = download.RemoteState ? std::max(currentEntityVersion, 0) : download.EntityVersion;
    const StateStorage data{clientVersion, stateVersion, JsonValue(CreateContainer(state))};
    try {
      co_return Result{StateUploadStatus::Updated, co_await CloudPlayerState::Write(_wrapper, _entityType, from, data)};
    } catch (const EntityVersionMismatchException&) {
      // Someone else wrote first: the comparator decides below.
    }
    // A local win writes again over the newer copy.
    const DownloadStateResult latest = co_await CloudPlayerState::Download(_wrapper, _entityType);
    _downloadResult = latest;
    if (!latest.RemoteState) {
      throw InvalidOperationException(
          "OnStatedFailedToUpdate: trying to retrieve state for conflict resolving, but none found");
    }
    Result result{Resolve(*latest.RemoteState, forceReplace), latest.EntityVersion,
                  latest.RemoteState->body.template get<TContainer>()};
    if (result.Status == StateUploadStatus::ConflictResolvedByLocal) {
      result.NewVersion = co_await CloudPlayerState::Write(_wrapper, _entityType, latest.EntityVersion, data);
    }
    co_return result;
  }

  StateUploadStatus Resolve(const StateStorage& remote, bool forceReplace) {
    if (forceReplace) return StateUploadStatus::ConflictResolvedByLocal;
    try {
      if (_comparator->Compare(CreateState(remote.body.template get<TContainer>())) == StateCompareResult::Remote)
        return StateUploadStatus::ConflictResolvedByRemote;
    } catch (const std::exception& error) {
      CloudPlayerState::LogComparisonFailure(error);
    }
    return StateUploadStatus::ConflictResolvedByLocal;
  }

  BrainCloudWrapper& _wrapper;
  std::shared_ptr<IStateComparator<TState>> _comparator;
  std::string _entityType;
  std::chrono::seconds _minInterval;
  std::optional<DownloadStateResult> _downloadResult;
  float _lastFinishedUpdateTime;
  ListenerToken _logout = ListenerToken::None;
};

/// The state is its own container: a JSON record.
class JsonCloudPlayerController_State final : public CloudPlayerController_State<JsonValue, JsonValue> {
 public:
  using Base = CloudPlayerController_State<JsonValue, JsonValue>;
  using Base::Base;

 protected:
  JsonValue CreateContainer(const JsonValue& state) override { return state; }
  JsonValue CreateState(const JsonValue& container) override { return container; }
};

/// The state is an XML document, kept as its text.
class XmlCloudPlayerController_State final : public CloudPlayerController_State<XmlDocument, std::string> {
 public:
  using Base = CloudPlayerController_State<XmlDocument, std::string>;
  using Base::Base;

 protected:
  std::string CreateContainer(const XmlDocument& state) override { return state.OuterXml(); }
  XmlDocument CreateState(const std::string& container) override { return XmlDocument::Parse(container); }
};
