/*
 * Turns the back end's answers into promise results and its refusals into typed exceptions. A
 * plain call passes through ApiCallRunner, whose helper settles one promise from whichever
 * callback comes. A script call first fetches the answer as raw text, and a following step reads
 * the envelope and throws if the script failed. Text that does not fit the expected record gets a
 * second reading in OnUnreadAnswer, since a script may answer with plain text and still have
 * succeeded.
 */
#include "backend/braincloud/braincloud_calls.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "framework/log/log.h"
#include "services/braincloud_wire.h"

namespace {

std::string Message(const std::string& className, const std::string& methodName, int status, int code,
                    const std::string& error) {
  return "BrainCloud: " + className + "." + methodName + ": status: " + std::to_string(status) +
         ", code: " + std::to_string(code) + ", error: '" + error + "'";
}

const char* StateName(const AnyPromise& promise) {
  switch (promise.Status()) {
    case AsyncStatus::Pending: return "Pending";
    case AsyncStatus::Resolved: return "Resolved";
    case AsyncStatus::Rejected: return "Rejected";
    case AsyncStatus::Cancelled: return "Cancelled";
  }
  return "";
}

// Works from the leaves up: a value has its own keys renamed before it is moved into the rebuilt
// object, because a key cannot be changed in place. If an object holds both names, the entry
// visited later overwrites the other.
void RenameKeys(JsonValue& node, std::string_view from, std::string_view to) {
  if (node.is_array()) {
    for (JsonValue& item : node) RenameKeys(item, from, to);
    return;
  }
  if (!node.is_object()) return;
  JsonValue renamed = JsonValue::object();
  for (auto& [key, value] : node.items()) {
    RenameKeys(value, from, to);
    renamed[key == from ? std::string(to) : key] = std::move(value);
  }
  node = std::move(renamed);
}

// A cheap text search that may say yes wrongly, for instance when the name is a text value. That
// costs a parse but renames nothing, as RenameKeys compares keys only.
bool MayHoldKey(std::string_view json, std::string_view key) {
  return json.find("\"" + std::string(key) + "\"") != std::string_view::npos;
}

}  // namespace

std::string CustomAcl::Create(const Acl& acl) { return ::ToJson(acl); }

// Text without the key comes back byte for byte, neither parsed nor checked. Text with it is
// parsed and written anew, so its spacing may change.
std::string TypedJsonSerializer::RenameTypeKeys(std::string_view json, std::string_view from, std::string_view to) {
  // Most answers carry no marker: spare them a second parse.
  if (!MayHoldKey(json, from)) return std::string(json);
  JsonValue tree = ParseJson(json);
  RenameKeys(tree, from, to);
  return DumpJson(tree);
}

JsonValue TypedJsonSerializer::ToJObject(std::string_view json, bool replaceTypePropertyName) {
  JsonValue tree = ParseJson(json);
  if (replaceTypePropertyName && MayHoldKey(json, "__type")) RenameKeys(tree, "__type", "$type");
  return tree;
}

BrainCloudException::BrainCloudException(const std::string& className, const std::string& methodName, int status,
                                         int code, const std::string& error)
    : Exception(Message(className, methodName, status, code, error)),
      Service(className),
      Status(status),
      Code(code),
      Error(error) {}

// Uses the message-only base constructor, so Status and Code stay 0, and Service and Error have to
// be filled in by hand below.
BrainCloudException_Parse::BrainCloudException_Parse(const std::string& className, const std::string& methodName,
                                                     const std::string& json, const std::exception& inner)
    : BrainCloudException(
          Format("BrainCloud: {0}.{1}: exception: {2}, json: {3}", className, methodName, inner.what(), json)),
      Json(json) {
  Service = className;
  Error = inner.what();
}

namespace ExceptionFactory {

// A code without a type of its own becomes a plain BrainCloudException, which still carries the
// number in Code for callers to compare.
Failure Create(const std::string& className, const std::string& methodName, int status, int code,
               const std::string& error) {
  using namespace BrainCloudWire::ReasonCode;
  switch (code) {
    case SessionExpired: return SessionExpiredException(className, methodName, status, code, error);
    case NoSession: return NoSessionException(className, methodName, status, code, error);
    case EntityVersionMismatch: return EntityVersionMismatchException(className, methodName, status, code, error);
    case SessionLoggedOut: return PlayerSessionLoggedOutException(className, methodName, status, code, error);
    case NetworkTimeout: return NetworkErrorTimeoutException(className, methodName, status, code, error);
    case ClientDisabled: return ClientDisabledException(className, methodName, status, code, error);
    default: return BrainCloudException(className, methodName, status, code, error);
  }
}

}  // namespace ExceptionFactory

// The state in the message tells a request that was cancelled while under way from one that was
// settled twice.
void LogLateBrainCloudCallback(const std::string& className, const std::string& methodName, const char* verb,
                               const AnyPromise& promise) {
  Log::TraceError(LogTag::BrainCloud, Format("{0}.{1}: trying to {2} non-pending promise (state: {3})", className,
                                             methodName, verb, StateName(promise)));
}

void ReportBrainCloudParse(const BrainCloudException_Parse& error) { Log::TraceException(error, true); }

namespace {
/// Keeps the answer as it came, for callers that read it themselves.
struct RawAnswer {
  RawJson text;
  void Describe(Fields& f) { f("data", text); }
};
}  // namespace

Promise<> ApiCallRunner::Call(BrainCloudWrapper& wrapper, const std::string& className, const std::string& methodName,
                              const JsonValue& data, bool reportParseException) const {
  // The explicit template argument matters: without it the call would resolve to this same
  // overload and recurse.
  return Call<RawAnswer>(wrapper, className, methodName, data, reportParseException).AsVoid();
}

Promise<std::string> ScriptRunner::RunRaw(const std::string& scriptName, const JsonValue& data) {
  const JsonValue request = {{"scriptName", scriptName}, {"scriptData", data}};
  // The envelope's type is known only to the callers, so the promise resolves with the unread
  // text. The outer callback may capture by reference because it runs before Call returns; the
  // inner one runs later and copies the helper.
  return _api.Call<std::string>(
      "BrainCloudScript", "RunScript",
      [&](const ApiCallHelper<std::string>& helper) {
        _wrapper.Call(
            "BrainCloudScript", "RunScript", request,
            [helper](const std::string& json) {
              // A late answer is dropped here without a log entry, while a late failure is still
              // logged by the helper's callback.
              if (helper.Result.IsPending()) helper.Result.Resolve(json);
            },
            helper.FailureCallback());
      },
      false);
}

Promise<> ScriptRunner::RunScript(const std::string& scriptName, const JsonValue& data) {
  return RunRaw(scriptName, data).Then([](const std::string& json) {
    using Answer = Dto::DataResponse<Dto::ScriptResult<Dto::ScriptResponse>>;
    Answer answer;
    try {
      answer = TypedJsonSerializer::ToObject<Answer>(json, true);
    } catch (const std::exception& error) {
      // Returning normally lets the script count as succeeded; a failure leaves by exception.
      return BrainCloudScripts::OnUnreadAnswer(json, error);
    }
    if (!answer.data.success) {
      throw BrainCloudException("BrainCloudScript", "RunScript", answer.status, -1, "Failed response");
    }
    const Dto::ScriptResponse& response = answer.data.response;
    // A script can run and still report a failure of its own: status 0 or 204 passes, while 404
    // throws with the script's reason code and message.
    if (response.status != 0 && (response.status < 200 || response.status > 299)) {
      throw BrainCloudException("BrainCloudScript", "RunScript", response.status, response.reason_code,
                                response.status_message);
    }
  });
}

namespace BrainCloudScripts {

namespace {
/// The envelope with its response read as plain text, the way a script that answers a text is read.
struct TextAnswer {
  // Optional, so that an answer without data is told apart from a script that failed; the error
  // text is then empty.
  std::optional<Dto::ScriptResult<std::string>> data;
  int status = 0;
  void Describe(Fields& f) {
    f("data", data);
    f("status", status);
  }
};
}  // namespace

// Suppose a record was expected but the script answered
// {"data":{"success":true,"response":"done"}}. The second reading takes "done" as text, sees
// success and returns. With success false it throws, with "done" as the error.
void OnUnreadAnswer(const std::string& json, const std::exception& error) {
  const BrainCloudException_Parse parse("BrainCloudScript", "RunScript", json, error);
  TextAnswer text;
  try {
    text = TypedJsonSerializer::ToObject<TextAnswer>(json, true);
  } catch (const std::exception& textError) {
    // Only the first error travels on in the exception, so the second is logged here or lost.
    Log::TraceException(textError, true);
    throw parse;
  }
  // A script that says it succeeded counts, whatever its response looks like.
  if (text.data && text.data->success) return;
  throw BrainCloudException("BrainCloudScript", "RunScript", -1, -1, text.data ? text.data->response : "");
}

// Both conditions must hold: 200 with success passes, as does 0 with success, while 200 without
// success and 500 with it both throw.
void CheckDataScript(int status, bool success) {
  if (!success || (status != 0 && (status < 200 || status > 299))) {
    throw BrainCloudException("BrainCloudScript", "RunScript", status, -1, "Failed response");
  }
}

}  // namespace BrainCloudScripts
