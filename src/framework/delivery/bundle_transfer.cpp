/*
 * Goes through the addresses in order until one attempt yields a bundle. Each attempt opens the
 * cached copy if it can; otherwise it sends a request, watches it for stalls and has the cache
 * check and keep the body. Failed attempts come back without a bundle, and the details of the last
 * one end up in the exception.
 */
#include "framework/delivery/bundle_transfer.h"

#include "base/frame_time.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundle_exceptions.h"
#include "platform/http.h"

namespace {

struct Attempt {
  std::shared_ptr<Bundle> Delivered;
  bool IsTimeOut = false;
  std::string Details = "null";
};

std::string DetailsOf(const HttpResponse& response, const std::string& error, const std::string& url) {
  return Format(
      "isDone: True, isNetworkError: {0}, isHttpError: {1}, responseCode: {2}, error: '{3}', url: '{4}', "
      "webHandler: [ isDone: {5}, assetBundle: null ]",
      response.IsNetworkError(), response.Status >= 400, response.Status, error, url, !response.IsNetworkError());
}

Task<Attempt> Request(BundleTransfer transfer, std::string url) {
  Attempt attempt;
  transfer.OnProgress(0, true);
  if ((attempt.Delivered = BundleCache::Open(transfer.Info))) {
    // Gives up one frame, so that a cached bundle does not complete the task within the call that
    // started it.
    co_await Wait::NextFrame();
    co_return attempt;
  }

  const std::shared_ptr<HttpTransfer> request = HttpClient::Current().Send({.Url = url});
  // Bytes rather than the fraction, which stays 0 when a server does not announce the length.
  uint64_t lastBytes = 0;
  double lastProgressTime = FrameTime::Now(TimeMode::Scaled);
  co_await Wait::Until([&] {
    if (request->IsDone()) return true;
    // `exchange` stores the new count and returns the old one, so any change restarts the stall
    // clock.
    if (const uint64_t bytes = request->DownloadedBytes(); std::exchange(lastBytes, bytes) != bytes) {
      lastProgressTime = FrameTime::Now(TimeMode::Scaled);
      transfer.OnProgress(request->Progress(), false);
    }
    // Sets the flag and ends the wait in one step. With a timeout of 25 and the last new bytes at
    // 100, it gives up once the clock passes 125.
    return attempt.IsTimeOut = FrameTime::Now(TimeMode::Scaled) - lastProgressTime > transfer.StallTimeout;
  });

  if (attempt.IsTimeOut) request->Cancel();
  const HttpResponse response = attempt.IsTimeOut ? HttpResponse::Failed(HttpFailure::Timeout, "Request aborted")
                                                  : std::move(request->Response());
  std::string error = response.Error();
  try {
    // `Admit` throws on a damaged body; catching that here lets the next address have its turn.
    if (response.IsSuccess()) attempt.Delivered = BundleCache::Admit(transfer.Info, response.Body);
  } catch (const Exception& refusal) {
    error = refusal.what();
  }
  attempt.Details = DetailsOf(response, error, url);
  co_return attempt;
}

}  // namespace

Task<std::shared_ptr<Bundle>> BundleTransfer::Run(BundleTransfer transfer) {
  Attempt attempt;
  // The first pass is not a retry: 2 retries over 3 addresses make up to 9 requests.
  for (int pass = 0; pass <= transfer.RetryAttempts && !attempt.IsTimeOut; ++pass) {
    for (const Address& address : transfer.Addresses) {
      attempt = co_await Request(transfer, address.Full);
      if (!attempt.Delivered) continue;
      transfer.OnProgress(1, false);
      co_return attempt.Delivered;
    }
  }
  // Without addresses no attempt is made, not even at the cache, and the details stay "null".
  const std::string lastBase = transfer.Addresses.empty() ? "" : transfer.Addresses.back().Base;
  throw BundleRequestException(lastBase, transfer.RelativeUrl, transfer.Info.Name, attempt.Details);
}
