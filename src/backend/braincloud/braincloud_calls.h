#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/braincloud/braincloud_client.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/exception.h"
#include "base/json.h"
#include "base/promise.h"

/// A call that the back end refused, with its status and reason code.
class BrainCloudException : public Exception {
 public:
  BrainCloudException(const std::string& className, const std::string& methodName, int status, int code,
                      const std::string& error);

  std::string Service;
  int Status = 0;
  int Code = 0;
  std::string Error;

 protected:
  explicit BrainCloudException(const std::string& message) : Exception(message) {}
};

#define BRAINCLOUD_EXCEPTION(Name)                  \
  struct Name final : BrainCloudException {         \
    using BrainCloudException::BrainCloudException; \
  }
BRAINCLOUD_EXCEPTION(SessionExpiredException);
BRAINCLOUD_EXCEPTION(NoSessionException);
BRAINCLOUD_EXCEPTION(EntityVersionMismatchException);
BRAINCLOUD_EXCEPTION(PlayerSessionLoggedOutException);
BRAINCLOUD_EXCEPTION(NetworkErrorTimeoutException);
BRAINCLOUD_EXCEPTION(ClientDisabledException);
#undef BRAINCLOUD_EXCEPTION

/// An answer that did not read as the record it should be.
class BrainCloudException_Parse final : public BrainCloudException {
 public:
  BrainCloudException_Parse(const std::string& className, const std::string& methodName, const std::string& json,
                            const std::exception& inner);

  std::string Json;
};

/// The device has no network.
struct NetworkNotAvailableException final : Exception {
  NetworkNotAvailableException() : Exception("The network is not available") {}
};
struct NotConnectedException final : Exception {
  NotConnectedException() : Exception("Player is not connected") {}
};
struct NotLoggedInException final : Exception {
  NotLoggedInException() : Exception("Player is not logged in") {}
};

namespace ExceptionFactory {
/// The error that the reason code names.
Failure Create(const std::string& className, const std::string& methodName, int status, int code,
               const std::string& error);
}  // namespace ExceptionFactory

/// Reason codes of the game's own cloud scripts.
namespace CustomReasonCodes {
inline constexpr int EmptyNameFound = 700011;
inline constexpr int FeatureDisabled = 900001;
}  // namespace CustomReasonCodes

/// Who else may read an entity.
namespace CustomAcl {
inline constexpr const char* Default = R"({"other":0})";
inline constexpr const char* Private = R"({"other":0})";
inline constexpr const char* PublicReadOnly = R"({"other":1})";
inline constexpr const char* PublicReadWrite = R"({"other":2})";

/// An access-control record: 0 no access for others, 1 read, 2 read and write.
struct Acl {
  int other = 0;
  void Describe(Fields& f) { f("other", other); }
};
std::string Create(const Acl& acl);
}  // namespace CustomAcl

/// The back end marks a record's subtype with "__type" where our JSON writes "$type"; the flag renames the key.
/// Only object keys are renamed, so a text value that reads "__type" stays as it is.
namespace TypedJsonSerializer {
/// The text with every object key `from` renamed to `to`; throws JsonException on malformed text.
std::string RenameTypeKeys(std::string_view json, std::string_view from, std::string_view to);
JsonValue ToJObject(std::string_view json, bool replaceTypePropertyName);

template <class T>
T ToObject(std::string_view json, bool replaceTypePropertyName) {
  if (!replaceTypePropertyName) return FromJson<T>(json);
  return FromJson<T>(RenameTypeKeys(json, "__type", "$type"));
}
template <class T>
std::string ToJson(const T& obj, bool replaceTypePropertyName) {
  const std::string json = ::ToJson(obj);
  return replaceTypePropertyName ? RenameTypeKeys(json, "$type", "__type") : json;
}
}  // namespace TypedJsonSerializer

/// One request's promise and the two callbacks that settle it. Copies share the promise.
template <class T>
struct ApiCallHelper {
  std::string ClassName;
  std::string MethodName;
  Promise<T> Result;
  bool ReportParseException = true;

  void Resolve(const std::string& json) const {
    if (!TryResolve(json)) LogLateCallback("resolve");
  }
  void Reject(int status, int code, const std::string& error) const {
    if (!TryReject(status, code, error)) LogLateCallback("reject");
  }
  bool TryResolve(const std::string& json) const {
    if (!Result.IsPending()) return false;
    T value;
    try {
      value = TypedJsonSerializer::ToObject<T>(json, true);
    } catch (const std::exception& error) {
      const BrainCloudException_Parse parse(ClassName, MethodName, json, error);
      if (ReportParseException) ReportParse(parse);
      Result.Reject(parse);
      return true;
    }
    Result.Resolve(std::move(value));
    return true;
  }
  bool TryReject(int status, int code, const std::string& error) const {
    if (!Result.IsPending()) return false;
    Result.Reject(ExceptionFactory::Create(ClassName, MethodName, status, code, error));
    return true;
  }
  BrainCloudSuccess SuccessCallback() const {
    return [helper = *this](const std::string& json) { helper.Resolve(json); };
  }
  BrainCloudFailure FailureCallback() const {
    return [helper = *this](int status, int code, const std::string& error) { helper.Reject(status, code, error); };
  }

 private:
  void LogLateCallback(const char* verb) const;
  static void ReportParse(const BrainCloudException_Parse& error);
};

void LogLateBrainCloudCallback(const std::string& className, const std::string& methodName, const char* verb,
                               const AnyPromise& promise);
void ReportBrainCloudParse(const BrainCloudException_Parse& error);

template <class T>
void ApiCallHelper<T>::LogLateCallback(const char* verb) const {
  LogLateBrainCloudCallback(ClassName, MethodName, verb, Result);
}
template <class T>
void ApiCallHelper<T>::ReportParse(const BrainCloudException_Parse& error) {
  ReportBrainCloudParse(error);
}

/// Turns one call into one promise: the answer read as a T, or a typed error.
class ApiCallRunner {
 public:
  template <class T>
  using Init = std::function<void(const ApiCallHelper<T>&)>;

  template <class T>
  Promise<T> Call(const std::string& className, const std::string& methodName, const Init<T>& init,
                  bool reportParseException = true) const {
    const ApiCallHelper<T> helper{className, methodName, Promise<T>(), reportParseException};
    init(helper);
    return helper.Result;
  }

  /// The common case: one operation of the shared table with its data.
  template <class T>
  Promise<T> Call(BrainCloudWrapper& wrapper, const std::string& className, const std::string& methodName,
                  const JsonValue& data, bool reportParseException = true) const {
    return Call<T>(
        className, methodName,
        [&](const ApiCallHelper<T>& helper) {
          wrapper.Call(className, methodName, data, helper.SuccessCallback(), helper.FailureCallback());
        },
        reportParseException);
  }

  /// The same, when nothing of the answer matters.
  Promise<> Call(BrainCloudWrapper& wrapper, const std::string& className, const std::string& methodName,
                 const JsonValue& data, bool reportParseException = true) const;
};

/// The game's cloud scripts.
class ScriptRunner {
 public:
  explicit ScriptRunner(BrainCloudWrapper& wrapper) : _wrapper(wrapper) {}

  /// Succeeds when the script ran and its own status is 0 or 2xx.
  Promise<> RunScript(const std::string& scriptName, const JsonValue& data);
  /// The script's response read as a T; a script that succeeded without one gives an empty T.
  template <class T>
  Promise<T> RunDataScript(const std::string& scriptName, const JsonValue& data);

 private:
  Promise<std::string> RunRaw(const std::string& scriptName, const JsonValue& data);

  BrainCloudWrapper& _wrapper;
  ApiCallRunner _api;
};

namespace BrainCloudScripts {
/// An answer that does not read as its record: succeeds when it still reads as a successful script with a text
/// response; otherwise throws the script's failure, or the parse error when it cannot be read even so.
void OnUnreadAnswer(const std::string& json, const std::exception& error);
/// Throws the script's failure unless it succeeded with a good status.
void CheckDataScript(int status, bool success);
}  // namespace BrainCloudScripts

template <class T>
Promise<T> ScriptRunner::RunDataScript(const std::string& scriptName, const JsonValue& data) {
  return RunRaw(scriptName, data).Then([](const std::string& json) {
    using Answer = Dto::DataResponse<Dto::ScriptResult<T>>;
    Answer answer;
    try {
      answer = TypedJsonSerializer::ToObject<Answer>(json, true);
    } catch (const std::exception& error) {
      BrainCloudScripts::OnUnreadAnswer(json, error);
      return T();
    }
    BrainCloudScripts::CheckDataScript(answer.status, answer.data.success);
    return std::move(answer.data.response);
  });
}
