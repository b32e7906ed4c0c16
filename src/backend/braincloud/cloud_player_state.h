#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/date_time.h"
#include "base/enum.h"
#include "base/format.h"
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
NAMED_ENUM(JsonTokenizeResult, Success, NullInput, InvalidStartToken, TokenizeException);

namespace StateDefaults {
inline constexpr const char* EntityType = "State";
inline constexpr TimeSpan MinInterval(5 * TimeSpan::TicksPerMinute);
}  // namespace StateDefaults

/// Which copy wins when both changed.
template <class TState>
class IStateComparator {
 public:
  virtual ~IStateComparator() = default;
  virtual StateCompareResult Compare(const TState& remoteState) = 0;
};

/// What the singleton holds, with the state as a JSON tree.
using StateStorage = Dto::StateStorage<JsonValue>;

struct RawSingletonReply;

namespace CloudPlayerState {
/// A text container as it stands, anything else as JSON.
std::string ContainerText(const JsonValue& container);
/// Fills `outer` from a reply's tree; a stored body that is not an object throws.
void ReadRawReply(const JsonValue& tree, RawSingletonReply& outer);
}  // namespace CloudPlayerState

template <class TContainer>
struct StateUploadResult {
  StateUploadStatus Status = StateUploadStatus::Unspecified;
  int NewVersion = 0;
  TContainer RemoteState{};

  /// For the log: "Status: Updated, NewVersion: 3, RemoteState: ...".
  std::string ToString() const {
    return Format("{0}: {1}, {2}: {3}, {4}: {5}", "Status", ToText(Status), "NewVersion", NewVersion, "RemoteState",
                  CloudPlayerState::ContainerText(JsonValue(RemoteState)));
  }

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

/// Checks and reads of a state's JSON text before it is taken apart by hand.
namespace TypedJsonUtils {
/// Missing, empty, "{}" or "[]".
bool IsEmptyJson(std::string_view text);
/// Not blank, and an object or an array from its first character to its last.
bool IsValidJson(std::string_view text);
/// The text as a tree, with the back end's type markers renamed when asked; a parse failure is logged.
JsonTokenizeResult TokenizeStateJson(std::string_view text, bool replaceTypePropertyName, JsonValue& tree);
}  // namespace TypedJsonUtils

/// What a singleton read answered, read by hand: its status and the entity's id and version. `HasData` and
/// `HasStorage` tell whether the reply carried the entity and its stored copy at all.
struct RawSingletonReply {
  int Status = -1;
  std::string EntityId;
  int Version = 0;
  bool HasData = false;
  bool HasStorage = false;
  StateStorage Storage;
};

/// Reads a singleton's reply without the store's own parse, for a state whose stored form needs migrating.
class IRawStateReader {
 public:
  virtual ~IRawStateReader() = default;
  virtual DownloadStateResult HandleJson(const std::string& json) = 0;
};

/// Hands the stored body to `CreateStateFromContainerWithMigration`, which may bring an older form up to date.
template <class TContainer>
class RawStateHandler : public IRawStateReader {
 public:
  DownloadStateResult HandleJson(const std::string& json) final {
    RawSingletonReply outer;
    outer.Storage.body = JsonValue(CreateEmptyContainer());
    JsonValue tree;
    const JsonTokenizeResult tokenized = TypedJsonUtils::TokenizeStateJson(json, true, tree);
    if (tokenized != JsonTokenizeResult::Success) {
      throw JsonException(
          Format("RawStateHandler.CreateOuterContainer: failed to tokenize state with result {0}", ToText(tokenized)));
    }
    CloudPlayerState::ReadRawReply(tree, outer);
    if (outer.HasStorage) {
      outer.Storage.body = JsonValue(CreateStateFromContainerWithMigration(outer, tree["data"]["data"]["body"]));
    }
    DownloadStateResult result{.EntityVersion = outer.Version};
    if (outer.HasStorage) result.RemoteState = outer.Storage;
    return result;
  }

 protected:
  virtual TContainer CreateStateFromContainerWithMigration(const RawSingletonReply& outer,
                                                           const JsonValue& stateObject) = 0;
  virtual TContainer CreateEmptyContainer() = 0;
};

namespace CloudPlayerState {
/// major × 1,000,000 + minor × 10,000 + revision × 100; 0 for a missing or unreadable text.
int VersionNumber(const std::string& version);
/// The singleton of that type, or no copy when the server has none; a raw reader, if given, parses the reply.
Promise<DownloadStateResult> Download(BrainCloudWrapper& wrapper, const std::string& entityType,
                                      IRawStateReader* rawReader = nullptr);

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
                              TimeSpan minInterval = StateDefaults::MinInterval,
                              std::shared_ptr<RawStateHandler<TContainer>> rawStateHandler = nullptr)
      : Connector(connector),
        _wrapper(BrainCloudWrapperHolder::Instance()),
        _comparator(std::move(comparator)),
        _entityType(std::move(entityType)),
        _minInterval(minInterval),
        _rawStateHandler(std::move(rawStateHandler)),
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
  static float Seconds(TimeSpan interval) { return static_cast<float>(interval.TotalSeconds()); }
  float NeverUpdated() const { return -Seconds(_minInterval); }

  Task<Result> Upload(std::string clientVersion, int stateVersion, int currentEntityVersion, TState state,
                      bool forceReplace) {
    DownloadStateResult download;
    if (_downloadResult) {
      download = *_downloadResult;
      download.EntityVersion = currentEntityVersion;
    } else {
      download = co_await CloudPlayerState::Download(_wrapper, _entityType, _rawStateHandler.get());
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
    const DownloadStateResult latest =
        co_await CloudPlayerState::Download(_wrapper, _entityType, _rawStateHandler.get());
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
  TimeSpan _minInterval;
  std::shared_ptr<RawStateHandler<TContainer>> _rawStateHandler;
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
