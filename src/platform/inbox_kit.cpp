/*
 * Turns the two inbox calls into HTTP requests and passes the answer's text to one of two
 * callbacks. Both calls check what they need first, then start a coroutine that is left to run on
 * its own. `Configure` must come before them, since an empty URL goes straight to `failed`.
 */
#include "platform/inbox_kit.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "base/task.h"
#include "platform/encoding.h"
#include "platform/fetch.h"

namespace {

/// Any answer but a 200 is a failure, described by its status.
Task<> Send(HttpRequest request, InboxKit::Answer succeeded, InboxKit::Answer failed) {
  // The parameters are taken by value because the coroutine outlives its caller's variables across
  // this wait.
  const HttpResponse response = co_await Fetch(std::move(request));
  if (response.Status == 200) {
    succeeded(response.Body);
  } else {
    failed(Format("HTTP {0}: {1}", response.Status, response.Body));
  }
}

}  // namespace

std::unique_ptr<InboxKit> InboxKit::CreateDefault() { return std::make_unique<InboxKit>(); }

void InboxKit::Configure(std::string messagesUrl, std::string reportUrl) {
  _messagesUrl = std::move(messagesUrl);
  _reportUrl = std::move(reportUrl);
}

void InboxKit::RequestMessages(Answer received, Answer failed) {
  if (_messagesUrl.empty()) return failed("The inbox has no service");
  Send({.Method = HttpMethod::Get, .Url = _messagesUrl}, std::move(received), std::move(failed)).Forget();
}

void InboxKit::ReportMessageAction(const std::string& messageJson, const std::string& actionType, Answer succeeded,
                                   Answer failed) {
  if (_reportUrl.empty()) return failed("The inbox has no service");
  // With exceptions turned off, malformed text parses to a discarded value, which is no object and
  // so ends at the missing id.
  const JsonValue message = JsonValue::parse(messageJson, nullptr, false);
  const std::string id = message.is_object() ? message.value("id", "") : "";
  if (id.empty()) return failed("The message has no id");
  const JsonValue body = {{"message", message}, {"type", actionType}};
  Send({.Method = HttpMethod::Post,
        .Url = Format(_reportUrl, UrlText::Escape(id)),
        .Headers = {{"Content-Type", "application/json"}},
        .Body = body.dump()},
       std::move(succeeded), std::move(failed))
      .Forget();
}
