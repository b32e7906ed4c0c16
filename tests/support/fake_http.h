#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/task.h"
#include "platform/http.h"
#include "services/local_services.h"

/// Records every request, and answers as the local services do unless the test steps in.
class FakeHttp final : public HttpClient {
 public:
  static FakeHttp& Install() { return HttpClient::Install(std::make_unique<FakeHttp>()); }

  /// From now on, requests whose address contains `urlPart` get this answer.
  void Answer(std::string urlPart, HttpResponse response) {
    _answers.emplace(_answers.begin(), std::move(urlPart), std::move(response));
  }
  /// From now on, requests whose body contains `bodyPart` get this answer: one operation of an address that carries
  /// many, as the social back end's does.
  void AnswerBody(std::string bodyPart, HttpResponse response) {
    _bodyAnswers.emplace(_bodyAnswers.begin(), std::move(bodyPart), std::move(response));
  }
  void ClearAnswers() {
    _answers.clear();
    _bodyAnswers.clear();
  }
  /// From now on, requests whose address contains `urlPart` stay under way until `Release`.
  void Hold(std::string urlPart) { _held.push_back(std::move(urlPart)); }
  /// Moves the requests held so far on to that many of their bytes.
  void ProgressHeld(uint64_t downloaded, uint64_t total) {
    for (auto& [transfer, request] : _waiting) transfer->ReportProgress(downloaded, total);
  }
  /// Answers the requests held so far, as the local services do, and holds no more.
  void Release() {
    _held.clear();
    for (auto& [transfer, request] : std::exchange(_waiting, {})) transfer->Complete(Services.Handle(request));
  }

  int Count(std::string_view urlPart) const {
    int count = 0;
    for (const HttpRequest& request : Requests) count += request.Url.find(urlPart) != std::string::npos;
    return count;
  }

  std::shared_ptr<HttpTransfer> Send(HttpRequest request) override {
    Requests.push_back(request);
    for (const std::string& urlPart : _held) {
      if (request.Url.find(urlPart) == std::string::npos) continue;
      auto transfer = std::make_shared<HttpTransfer>();
      _waiting.emplace_back(transfer, std::move(request));
      return transfer;
    }
    for (const auto& [bodyPart, response] : _bodyAnswers) {
      if (request.Body.find(bodyPart) != std::string::npos) return HttpTransfer::Completed(response);
    }
    for (const auto& [urlPart, response] : _answers) {
      if (request.Url.find(urlPart) != std::string::npos) return HttpTransfer::Completed(response);
    }
    return HttpTransfer::Completed(Services.Handle(request));
  }

  std::vector<HttpRequest> Requests;
  LocalServices Services;

 private:
  std::vector<std::pair<std::string, HttpResponse>> _answers;
  std::vector<std::pair<std::string, HttpResponse>> _bodyAnswers;
  std::vector<std::string> _held;
  std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpRequest>> _waiting;
};

/// Runs frames until the task ends, in real time while a real transfer is under way. Throws if it never does.
void RunUntilCompleted(const AnyTask& task);

template <class T>
T Await(const Task<T>& task) {
  RunUntilCompleted(task);
  return task.Result();
}
