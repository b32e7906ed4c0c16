#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "platform/http.h"

class Database;
class LocalServices;
class ServiceSettings;

/// Refuses a request, with an HTTP status and the gRPC code that goes with it.
struct ServiceError : Exception {
  ServiceError(int status, int code, const std::string& message) : Exception(message), Status(status), Code(code) {}

  static ServiceError InvalidArgument(const std::string& message) { return {400, 3, message}; }
  static ServiceError Unauthenticated(const std::string& message) { return {401, 16, message}; }
  static ServiceError PermissionDenied(const std::string& message) { return {403, 7, message}; }
  static ServiceError NotFound(const std::string& message) { return {404, 5, message}; }
  static ServiceError AlreadyExists(const std::string& message) { return {409, 6, message}; }
  /// Answered as no answer at all: the connection fails, as it does when a service is down.
  static ServiceError Unavailable(const std::string& message) { return {503, UnavailableCode, message}; }
  static constexpr int UnavailableCode = 14;

  int Status;
  int Code;
};

/// One request, as a route sees it.
struct ServiceCall {
  LocalServices& Services;
  const HttpRequest& Request;
  /// What the wildcards of the route's pattern matched, unescaped.
  std::vector<std::string> Arguments = {};
  OrderedMap<std::string, std::string> Query = {};
};

HttpResponse JsonResponse(const JsonValue& body, int status = 200);

/// Registers an answer, from the file that owns it: `const LocalRoute Time{HttpMethod::Get, "/time/", &Answer};`
/// In a pattern, "*" is one segment and a final "**" is all the rest. The longest pattern that matches wins.
struct LocalRoute {
  using Handler = std::function<HttpResponse(ServiceCall&)>;
  LocalRoute(HttpMethod method, std::string pattern, Handler handler);
};

/// Registers a feature's tables: `const LocalSchema Tables{"CREATE TABLE IF NOT EXISTS gifts (...)"};`
struct LocalSchema {
  explicit LocalSchema(const char* sql);
};

/// The stand-ins for the remote services. They see only the path of an address, so one port can serve them all.
class LocalServices {
 public:
  LocalServices();
  ~LocalServices();

  /// Never throws: a fault of a handler is logged and answered with status 500.
  HttpResponse Handle(const HttpRequest& request);

  const ServiceSettings& Settings() const;
  /// Opened on first use, so that routes which keep nothing work even when the disk does not. A store out of reach
  /// is logged once; every call that needs it then fails as if the services were down.
  Database& Store();
  /// True once this run found the services' store out of reach: nothing they are told is kept.
  static bool IsStoreOutOfReach();

  /// What a stand-in keeps beside the store while these services live, such as an open port; made on first use.
  template <class T>
  std::shared_ptr<T> Keep(const std::string& key) {
    std::shared_ptr<void>& kept = _kept[key];
    if (!kept) kept = std::make_shared<T>(*this);
    return std::static_pointer_cast<T>(kept);
  }
  /// Lets go of what `Keep` made, as a service that goes down does.
  void Forget(const std::string& key) { _kept.erase(key); }

 private:
  HttpResponse Dispatch(const HttpRequest& request);

  std::unique_ptr<Database> _store;
  std::map<std::string, std::shared_ptr<void>> _kept;
};
