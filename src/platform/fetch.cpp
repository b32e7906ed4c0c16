#include "platform/fetch.h"

Task<HttpResponse> Fetch(HttpRequest request, CancellationToken token) {
  return AwaitTransfer(HttpClient::Current().Send(std::move(request)), std::move(token));
}

Task<HttpResponse> AwaitTransfer(std::shared_ptr<HttpTransfer> transfer, CancellationToken token) {
  struct CancelOnExit {
    HttpTransfer& Transfer;
    ~CancelOnExit() { Transfer.Cancel(); }
  } guard{*transfer};
  co_await Wait::Until([&] { return transfer->IsDone(); }, token);
  co_return std::move(transfer->Response());
}
