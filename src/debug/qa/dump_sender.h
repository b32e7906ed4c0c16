#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "debug/qa/qa_console.h"
#include "framework/context/client_dump.h"
#include "framework/web/retry_runner.h"
#include "framework/web/web_request.h"

/// Uploads dumps to the testers' admin tool, asking it for a token first when there is none. It reports to the QA
/// console or to the log, and ends every dump through its completion, whether it was sent or not.
class DumpSender final : public std::enable_shared_from_this<DumpSender> {
 public:
  using CompleteAction = Action<const WebResponse&>;

  /// Made shared, since an upload keeps its sender until it ends.
  static std::shared_ptr<DumpSender> Create(CompleteAction completeAction, bool useConsole);
  DumpSender(CompleteAction completeAction, bool useConsole)
      : _completeAction(std::move(completeAction)), _useConsole(useConsole) {}

  void Send(std::optional<ClientDump> dump);

  /// The admin tool's token. Kept in memory only: a new run of the game asks for a new one.
  static std::string& Token();
  /// Where a dump's page is, for an id of the admin tool's form; empty for any other reply.
  static std::string DumpLink(const std::string& id);

  /// What every sender of this run has asked the admin tool, for scripts.
  struct Traffic {
    int TokenRequests = 0;
    int Uploads = 0;
    std::vector<std::string> LastDocs;
  };
  static Traffic& Sent();

 private:
  void Authorization();
  void OnAuthorized(const WebResponse& response);
  void SendDump();
  void OnSendRequestDone(const WebResponse& response);
  void Complete(const WebResponse& response);
  void LogInTheConsole(const std::string& message, LogType type, Action<> action = {});

  CompleteAction _completeAction;
  std::optional<ClientDump> _currentDump;
  bool _useConsole;
  /// A dump asks for one new token at most when the upload is refused, so a tool that refuses every token cannot
  /// keep it asking.
  bool _hasRenewedToken = false;
  /// Held while a request is under way.
  std::shared_ptr<DumpSender> _self;
  RetryRunner<WebResponse> _retryRunner;
};
