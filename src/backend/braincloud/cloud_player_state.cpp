/*
 * Sends singleton reads and writes to the back end as promises and turns the stored JSON into what
 * the templated store in the header works with. Download and Write both go through Run, which maps
 * the wrapper's two callbacks onto one promise, and then take the version or the stored copy out
 * of the reply. A download can instead hand the reply text to a raw reader, which comes back here
 * for TokenizeStateJson and then ReadRawReply. No state is kept between calls, so the caller
 * carries the entity version from one write to the next.
 */
#include "backend/braincloud/cloud_player_state.h"

#include "base/strings.h"
#include "framework/log/log.h"

namespace CloudPlayerState {

namespace {
constexpr const char* Service = "BrainCloudCustomEntity";
// Download reads this refusal as "no copy yet" instead of as a failure.
constexpr int MissingSingleton = 40675;

// Both callbacks hold their own copy of the promise, because this function returns before the
// reply comes.
Promise<std::string> Run(BrainCloudWrapper& wrapper, const std::string& operation, const JsonValue& data) {
  const Promise<std::string> reply;
  wrapper.Call(
      Service, operation, data, [reply](const std::string& json) { reply.Resolve(json); },
      [reply, operation](int status, int code, const std::string& error) {
        reply.Reject(ExceptionFactory::Create(Service, operation, status, code, error));
      });
  return reply;
}

template <class T>
T ParseReply(const std::string& operation, const std::string& json) {
  try {
    return FromJsonValue<T>(TypedJsonSerializer::ToJObject(json, true));
  } catch (const std::exception& error) {
    // Read here rather than by the call's own helper, so reported here as every store's call asks.
    const BrainCloudException_Parse parse(Service, operation, json, error);
    ReportBrainCloudParse(parse);
    throw parse;
  }
}
}  // namespace

// "2.13.4" gives 2,000,000 + 130,000 + 400 = 2,130,400, and "2.13" equals "2.13.0". The order
// holds while minor and revision stay below 100.
int VersionNumber(const std::string& version) {
  const std::vector<std::string> parts = Strings::Split(version, '.');
  // The table below has three weights, so a fourth part must be turned away before the loop.
  if (parts.empty() || parts.size() > 3) return 0;
  int number = 0;
  const int weights[] = {1'000'000, 10'000, 100};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int> part = Strings::TryParseInt(parts[i]);
    // One bad part discards the whole number: "1.x" gives 0, not 1,000,000. As 0 is the lowest
    // result, an unreadable server version never makes UpdateState answer FutureClientVersion.
    if (!part || *part < 0) return 0;
    number += *part * weights[i];
  }
  return number;
}

std::string ContainerText(const JsonValue& container) {
  return container.is_string() ? container.get<std::string>() : DumpJson(container);
}

// Fills in stages and stops at the first missing one. An entity at version 3 with no stored copy
// leaves HasData true, Version 3 and HasStorage false.
void ReadRawReply(const JsonValue& tree, RawSingletonReply& outer) {
  outer.Status = tree.value("status", -1);
  const auto data = tree.find("data");
  if (data == tree.end() || !data->is_object()) return;
  outer.HasData = true;
  outer.EntityId = data->value("entityId", std::string());
  outer.Version = data->value("version", -1);
  const auto stored = data->find("data");
  if (stored == data->end() || !stored->is_object()) return;
  outer.Storage.clientVersion = stored->value("clientVersion", std::string());
  outer.Storage.stateVersion = stored->value("stateVersion", 0);
  const auto body = stored->find("body");
  if (body == stored->end() || !body->is_object())
    throw JsonException("RawStateHandler: the stored body is not an object");
  // Set last, since the raw handler takes this flag as leave to index down to the body.
  outer.HasStorage = true;
}

Promise<DownloadStateResult> Download(BrainCloudWrapper& wrapper, const std::string& entityType,
                                      IRawStateReader* rawReader) {
  return Run(wrapper, "ReadSingleton", {{"entityType", entityType}})
      .Then([rawReader](const std::string& json) {
        // The bare pointer waits for the reply, so the reader must outlive the request.
        if (rawReader) return rawReader->HandleJson(json);
        // The body stays a tree here: each store turns it into its own container.
        using Reply = Dto::DataResponse<Dto::GetSingletonData<std::optional<Dto::StateStorage<RawJson>>>>;
        const auto reply = ParseReply<Reply>("ReadSingleton", json);
        DownloadStateResult result{.EntityVersion = reply.data.version};
        if (const auto& stored = reply.data.data) {
          result.RemoteState = StateStorage{stored->clientVersion, stored->stateVersion,
                                            stored->body.text.empty() ? JsonValue() : ParseJson(stored->body.text)};
        }
        return result;
      })
      .Catch([](const Failure& error) {
        const auto* refusal = error.As<BrainCloudException>();
        // For a missing singleton the result has no copy and version 0, and a first upload then
        // writes from 0. Other failures go on to the caller.
        if (!refusal || refusal->Code != MissingSingleton) error.Rethrow();
        return DownloadStateResult{};
      });
}

Promise<int> Write(BrainCloudWrapper& wrapper, const std::string& entityType, int version, const StateStorage& data) {
  const JsonValue storage = {
      {"clientVersion", data.clientVersion}, {"stateVersion", data.stateVersion}, {"body", data.body}};
  // Type keys leave as "__type"; the reading side asks for the renaming when it parses.
  const JsonValue request = {{"entityType", entityType},
                             {"version", version},
                             {"dataJson", TypedJsonSerializer::RenameTypeKeys(DumpJson(storage), "$type", "__type")},
                             {"acl", CustomAcl::Default},
                             {"timeToLive", JsonValue()}};
  return Run(wrapper, "UpdateSingleton", request).Then([](const std::string& json) {
    return ParseReply<Dto::DataResponse<Dto::UpdateSingletonData>>("UpdateSingleton", json).data.version;
  });
}

void LogComparisonFailure(const std::exception& error) { Log::TraceException(error, true); }

}  // namespace CloudPlayerState

namespace TypedJsonUtils {

bool IsEmptyJson(std::string_view text) { return text.empty() || text == "{}" || text == "[]"; }

// Looks at the outer characters only: "{a}" passes and is left to the parser, while " {}" fails
// for its leading space. The blank test comes first because front() needs a non-empty text.
bool IsValidJson(std::string_view text) {
  if (Strings::TrimView(text).empty()) return false;
  return (text.front() == '{' && text.back() == '}') || (text.front() == '[' && text.back() == ']');
}

// `tree` is assigned only on Success; the other results leave it as the caller passed it.
JsonTokenizeResult TokenizeStateJson(std::string_view text, bool replaceTypePropertyName, JsonValue& tree) {
  if (text.empty()) return JsonTokenizeResult::NullInput;
  if (!IsValidJson(text)) return JsonTokenizeResult::InvalidStartToken;
  try {
    tree = TypedJsonSerializer::ToJObject(text, replaceTypePropertyName);
    return JsonTokenizeResult::Success;
  } catch (const std::exception& error) {
    Log::TraceException(error, true);
    return JsonTokenizeResult::TokenizeException;
  }
}

}  // namespace TypedJsonUtils
