#pragma once

#include <memory>
#include <string>

#include "base/object.h"
#include "base/promise.h"
#include "framework/web/web_request.h"

class ICdnUtility;

/// Fetches a relative address from the content servers, moving on to the next one when a server fails.
class CdnRequest final : public Object {
 public:
  explicit CdnRequest(std::shared_ptr<ICdnUtility> cdnUtility) : _cdnUtility(std::move(cdnUtility)) {}

  /// Resolves with the last response, good or bad; rejects only when there is no server at all. A 404 of an
  /// optional request is not logged.
  Promise<WebResponse> Get(std::string relativeUrl, bool isOptional, WebRequestManager::Initializer init = {});

 private:
  struct Attempt {
    std::string relativeUrl;
    bool isOptional;
    WebRequestManager::Initializer init;
    int baseIndex = 0;
    Promise<WebResponse> outcome = {};
  };

  void Send(const Attempt& attempt);
  void OnResponse(Attempt attempt, const WebResponse& response);
  bool TrySendToNextBase(Attempt attempt, const WebResponse& failed);

  std::shared_ptr<ICdnUtility> _cdnUtility;
  /// Shared by all requests and never refilled, so a device that is offline soon stops trying and logging.
  int _retryTimes = 3;
};
