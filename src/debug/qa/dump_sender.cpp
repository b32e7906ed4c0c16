#include "debug/qa/dump_sender.h"

#include <nlohmann/json.hpp>

#include <regex>

#include "base/format.h"
#include "base/json.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "framework/context/service_settings.h"
#include "framework/log/log.h"
#include "platform/device.h"

namespace {

std::string Address(std::string_view path) {
  return ServiceSettings::Current().GetString("qa_admin_url") + std::string(path);
}

bool IsSent(const WebResponse& response) { return response.IsSuccess(); }

bool IsSentOrRefused(const WebResponse& response) { return response.IsSuccess() || response.IsUnauthorized(); }

}  // namespace

std::shared_ptr<DumpSender> DumpSender::Create(CompleteAction completeAction, bool useConsole) {
  return std::make_shared<DumpSender>(std::move(completeAction), useConsole);
}

std::string& DumpSender::Token() {
  struct Holder {
    std::string Token;
  };
  return Global<Holder>().Token;
}

DumpSender::Traffic& DumpSender::Sent() { return Global<Traffic>(); }

std::string DumpSender::DumpLink(const std::string& id) {
  // The reply goes into an address that a browser opens, so only the tool's own form of id may.
  static const std::regex Id("[A-Za-z0-9-]+");
  if (!std::regex_match(id, Id)) return {};
  return Address("/Dump/Details/") + id;
}

void DumpSender::Send(std::optional<ClientDump> dump) {
  if (!dump) return;
  _currentDump = std::move(dump);
  _hasRenewedToken = false;
  _self = shared_from_this();
  if (!Token().empty()) return SendDump();
  Authorization();
}

void DumpSender::Authorization() {
  // The tester's password is a setting that only runs behind the debug gate may send.
  if (!Configs::Current().EnableDebugGUI) {
    LogInTheConsole(Format("Authorisation error, StatusCode = {0}", -1), LogType::Error);
    return Complete(WebResponse::Invalid());
  }
  _retryRunner.Handle({[](IRunner<WebResponse>& runner) {
                        ++Sent().TokenRequests;
                        const ServiceSettings& settings = ServiceSettings::Current();
                        const std::string body = DumpJson({{"username", settings.GetString("qa_admin_user")},
                                                           {"password", settings.GetString("qa_admin_password")}});
                        WebRequestManager().Post(
                            Address("/api/Access/CreateToken"),
                            [&runner](const WebResponse& response) { runner.OnIterationFinished(response); },
                            [&body](WebRequestSettings& request) { request.SetJsonBody(body); });
                      }},
                      IsSent, {[this](const WebResponse& response) { OnAuthorized(response); }});
  LogInTheConsole("Authorization...", LogType::Warning);
}

void DumpSender::OnAuthorized(const WebResponse& response) {
  std::string token;
  if (response.IsOk()) {
    try {
      const JsonValue reply = ParseJson(response.DataAsText());
      if (reply.is_object() && reply.contains("accessToken") && reply["accessToken"].is_string()) {
        token = reply["accessToken"].get<std::string>();
      }
    } catch (const std::exception&) {
      // A reply that is no JSON gives no token either.
    }
  }
  Token() = token;
  if (token.empty()) {
    LogInTheConsole(Format("Authorisation error, StatusCode = {0}", response.StatusCode()), LogType::Error);
    return Complete(response);
  }
  LogInTheConsole("Authorization was successful", LogType::Warning);
  SendDump();
}

void DumpSender::SendDump() {
  const std::string body = _currentDump->ToJson();
  std::vector<std::string> docs;
  for (const auto& [name, text] : _currentDump->Docs) docs.push_back(name);
  _retryRunner.Handle(
      {[body, docs](IRunner<WebResponse>& runner) {
        ++Sent().Uploads;
        Sent().LastDocs = docs;
        WebRequestManager().Post(
            Address("/api/Dump/Upload"),
            [&runner](const WebResponse& response) { runner.OnIterationFinished(response); },
            [&body](WebRequestSettings& request) { request.AddBearerAuthorization(Token()).SetJsonBody(body); });
      }},
      IsSentOrRefused, {[this](const WebResponse& response) { OnSendRequestDone(response); }});
}

void DumpSender::OnSendRequestDone(const WebResponse& response) {
  if (response.IsUnauthorized() && !_hasRenewedToken) {
    Token().clear();
    _hasRenewedToken = true;
    return Authorization();
  }
  if (!response.IsSuccess()) {
    LogInTheConsole(Format("Dump upload failed, StatusCode = {0}", response.StatusCode()), LogType::Error);
    return Complete(response);
  }
  LogInTheConsole("Dump sent", LogType::Log);
  LogInTheConsole("--------------", LogType::Log);
  const std::string link = DumpLink(response.DataAsText());
  if (link.empty()) {
    LogInTheConsole("The admin tool answered no dump id", LogType::Error);
  } else {
    LogInTheConsole(link, LogType::Warning);
    LogInTheConsole("Open Link", LogType::Log, {[link] { Device::Current().OpenUrl(link); }});
  }
  Complete(response);
}

void DumpSender::Complete(const WebResponse& response) {
  _currentDump.reset();
  const std::shared_ptr<DumpSender> keep = std::move(_self);
  if (_completeAction) _completeAction(response);
}

void DumpSender::LogInTheConsole(const std::string& message, LogType type, Action<> action) {
  if (_useConsole) {
    QaTools::Console& console = QaTools::Console::Instance();
    console.Show(action ? QaTools::ConsoleButton(message, std::move(action)) : QaTools::ConsoleLog(message, type));
    return;
  }
  Log::Write(LogTag::Utils, type, {}, message);
}
