#include "framework/cdn/cdn_request.h"

#include "framework/cdn/cdn_utility.h"
#include "framework/log/log.h"

Promise<WebResponse> CdnRequest::Get(std::string relativeUrl, bool isOptional, WebRequestManager::Initializer init) {
  if (_cdnUtility->GetBaseCdn(0).empty())
    return Promise<WebResponse>::Rejected(ArgumentException("Invalid baseCdnIndex"));
  const Attempt attempt{std::move(relativeUrl), isOptional, std::move(init)};
  Send(attempt);
  return attempt.outcome;
}

void CdnRequest::Send(const Attempt& attempt) {
  WebRequestManager().Get(_cdnUtility->GetUrlAtBaseCdn(attempt.baseIndex, attempt.relativeUrl),
                          {this, [this, attempt](const WebResponse& response) { OnResponse(attempt, response); }},
                          attempt.init);
}

void CdnRequest::OnResponse(Attempt attempt, const WebResponse& response) {
  WebResponse outcome = response;
  try {
    if (!response.IsSuccess() && TrySendToNextBase(attempt, response)) return;
  } catch (const std::exception& error) {
    Log::TraceException(error);
    outcome = WebResponse::Invalid();
  }
  attempt.outcome.Resolve(outcome);
}

bool CdnRequest::TrySendToNextBase(Attempt attempt, const WebResponse& failed) {
  if (_retryTimes == 0) return false;
  --_retryTimes;
  if (!_cdnUtility->GetBaseCdn(++attempt.baseIndex).empty()) {
    Send(attempt);
    return true;
  }
  if (!attempt.isOptional || !failed.IsNotFound()) {
    Log::TraceErrorFormat(LogTag::Cdn, "OnSendFailed: All requests to '{0}' failed (statusCode: {1})",
                          attempt.relativeUrl, failed.StatusCode());
  }
  return false;
}
