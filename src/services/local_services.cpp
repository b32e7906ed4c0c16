/*
 * Answers HTTP requests inside the process by matching method and path against a list of
 * registered routes, and turns what a handler throws into a response. LocalRoute and LocalSchema
 * objects fill the two lists; Handle passes a request to Dispatch, which runs the first route that
 * fits. A handler that keeps data calls Store, which opens the database on first use and runs the
 * registered schemas on it, so a schema must be registered before that. The out-of-reach flag is
 * shared by all instances until a new one resets it.
 */
#include "services/local_services.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>

#include "base/console.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

namespace {

struct Route {
  HttpMethod Method;
  std::string Pattern;
  LocalRoute::Handler Handler;
};

// A local static is built on first use, so a LocalRoute in another file can register itself during
// static initialization, whatever order the files come in.
std::vector<Route>& Routes() {
  static std::vector<Route> routes;
  return routes;
}

// Holds the pointers and copies no text, so the SQL must outlive the list, as a string literal
// does.
std::vector<const char*>& Schemas() {
  static std::vector<const char*> schemas;
  return schemas;
}

/// The path and the query of an address.
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view url) {
  if (const size_t scheme = url.find("://"); scheme < url.find('/')) {
    url.remove_prefix(std::min(url.find('/', scheme + 3), url.size()));
  }
  const size_t mark = url.find('?');
  return {url.substr(0, mark), mark == std::string_view::npos ? "" : url.substr(mark + 1)};
}

OrderedMap<std::string, std::string> ParseQuery(std::string_view query) {
  OrderedMap<std::string, std::string> members;
  for (const std::string_view member : Strings::SplitViews(query, '&', Strings::Empty::Remove)) {
    const size_t equals = member.find('=');
    members.Set(UrlText::Unescape(member.substr(0, equals)),
                equals == std::string_view::npos ? "" : UrlText::Unescape(member.substr(equals + 1)));
  }
  return members;
}

std::optional<std::vector<std::string>> Match(std::string_view pattern, std::string_view path) {
  const auto wanted = Strings::SplitViews(pattern, '/');
  const auto given = Strings::SplitViews(path, '/');
  std::vector<std::string> arguments;
  for (size_t i = 0; i < wanted.size() && i < given.size(); ++i) {
    if (wanted[i] == "**") {
      arguments.push_back(UrlText::Unescape(path.substr(given[i].data() - path.data())));
      return arguments;
    }
    if (wanted[i] == "*") {
      arguments.push_back(UrlText::Unescape(given[i]));
    } else if (wanted[i] != given[i]) {
      return std::nullopt;
    }
  }
  // The loop stops at the shorter list, so a path with missing or extra segments is turned away
  // here.
  return wanted.size() == given.size() ? std::optional(arguments) : std::nullopt;
}

/// Read by the game's thread, set by whichever thread first needs the store.
std::atomic<bool>& StoreOutOfReach() {
  static std::atomic<bool> outOfReach = false;
  return outOfReach;
}

/// Told once, not at every call; the calls then fail as they would against a service that is down.
[[noreturn]] void RefuseOutOfReach(const IOException& error) {
  // The exchange returns the old value, so only the first caller logs, even when several threads
  // fail at once.
  if (!StoreOutOfReach().exchange(true)) {
    Console::Error(std::string("The services cannot keep anything this run: ") + error.what());
  }
  throw ServiceError::Unavailable("The services' store is out of reach.");
}

HttpResponse Refusal(const ServiceError& error) {
  return JsonResponse({{"code", error.Code}, {"message", error.what()}}, error.Status);
}

std::unique_ptr<Database> OpenStore(const std::string& path) {
  auto store = std::make_unique<Database>(path);
  for (const char* schema : Schemas()) store->ExecuteScript(schema);
  return store;
}

}  // namespace

HttpResponse JsonResponse(const JsonValue& body, int status) {
  return {.Status = status, .Body = DumpJson(body), .Headers = {{"Content-Type", "application/json"}}};
}

LocalRoute::LocalRoute(HttpMethod method, std::string pattern, Handler handler) {
  // Inserting before the first shorter pattern keeps the list longest first, with equal lengths in
  // order of registration; Dispatch relies on this when it takes the first match. Length is
  // counted in characters, not segments.
  const auto shorter =
      std::ranges::find_if(Routes(), [&](const Route& route) { return route.Pattern.size() < pattern.size(); });
  Routes().insert(shorter, {method, std::move(pattern), std::move(handler)});
}

LocalSchema::LocalSchema(const char* sql) { Schemas().push_back(sql); }

// A new instance is a new start of the services.
LocalServices::LocalServices() { StoreOutOfReach() = false; }

LocalServices::~LocalServices() = default;

HttpResponse LocalServices::Handle(const HttpRequest& request) {
  // The handlers go from special to general: malformed input becomes a 400, and only what none of
  // the others names is logged and answered with 500.
  try {
    return Dispatch(request);
  } catch (const ServiceError& error) {
    // A service that is down gives no answer at all, and the game already knows how to play on without one.
    if (error.Code == ServiceError::UnavailableCode) return HttpResponse::Failed(HttpFailure::Connection, error.what());
    return Refusal(error);
  } catch (const FormatException& error) {
    return Refusal(ServiceError::InvalidArgument(error.what()));
  } catch (const JsonValue::exception& error) {
    return Refusal(ServiceError::InvalidArgument(error.what()));
  } catch (const std::exception& error) {
    Console::Exception(error);
    return Refusal({500, 13, "Internal error."});
  }
}

const ServiceSettings& LocalServices::Settings() const { return ServiceSettings::Current(); }

Database& LocalServices::Store() {
  if (_store) return *_store;
  // Checked before opening, so a failed open is not tried again at each call until a new instance
  // clears the flag.
  if (StoreOutOfReach()) throw ServiceError::Unavailable("The services' store is out of reach.");
  const std::string folder = Settings().GetString("local_state_folder");
  const std::string path = Path::Combine(folder.empty() ? DataFolder::Root() : folder, "services.db");
  try {
    _store = OpenStore(path);
  } catch (const DatabaseException& error) {
    if (!error.IsCorrupt()) RefuseOutOfReach(error);
    // The players' data lives in their profiles; a damaged stand-in starts anew, and is kept for a look.
    Console::Warning(std::string("Set aside a damaged store and started anew: ") + error.what());
    // The damaged file has to be out of the way first, or the second open would meet it again.
    Database::SetAside(path);
    _store = OpenStore(path);
  } catch (const IOException& error) {
    RefuseOutOfReach(error);
  }
  return *_store;
}

bool LocalServices::IsStoreOutOfReach() { return StoreOutOfReach(); }

HttpResponse LocalServices::Dispatch(const HttpRequest& request) {
  const auto [path, query] = SplitTarget(request.Url);
  for (const Route& route : Routes()) {
    // A path registered only under another method falls through to the 404 below.
    if (route.Method != request.Method) continue;
    if (auto arguments = Match(route.Pattern, path)) {
      ServiceCall call{*this, request, std::move(*arguments), ParseQuery(query)};
      return route.Handler(call);
    }
  }
  throw ServiceError::NotFound("Not Found");
}
