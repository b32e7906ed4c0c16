#pragma once

#include <memory>

#include "base/task.h"
#include "platform/http.h"

/// Sends through the current client and gives the outcome in a later frame. A failure is a response, never an
/// exception. Cancelling the token or the task cancels the transfer.
Task<HttpResponse> Fetch(HttpRequest request, CancellationToken token = {});

/// The same for a transfer that the caller started, in order to watch its progress.
Task<HttpResponse> AwaitTransfer(std::shared_ptr<HttpTransfer> transfer, CancellationToken token = {});
