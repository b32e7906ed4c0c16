/*
 * Sends HTTP requests through libcurl on one background thread. `Send` queues a job under the
 * mutex and wakes the loop, which takes the job over, drives it and completes the shared
 * `HttpTransfer` on success, failure or cancellation. Only the loop thread touches the active list
 * and the prepared handles, so they need no lock. Destroying the client ends the loop, which first
 * completes what is left as cancelled.
 */
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <openssl/ssl.h>

#include <list>
#include <mutex>
#include <thread>

#include "platform/encoding.h"
#include "platform/http.h"

namespace {

constexpr long ConnectTimeoutSeconds = 15;
constexpr long StallSeconds = 30;
constexpr long MaxRedirects = 8;
/// Far above any bundle; keeps a runaway server from filling the memory.
constexpr size_t MaxBodyBytes = size_t{512} << 20;
/// How soon a cancelled transfer is noticed.
constexpr int BusyPollMs = 20;
constexpr int IdlePollMs = 60'000;

/// One transfer with everything that libcurl points at while it runs.
class CurlJob {
 public:
  CurlJob(HttpRequest request, std::shared_ptr<HttpTransfer> transfer)
      : _request(std::move(request)), _transfer(std::move(transfer)) {}
  // libcurl holds pointers to the job, its error buffer and its request body, so a job must stay
  // at one address. The lists allow this: swapping and splicing move nodes, not the jobs in them.
  CurlJob(const CurlJob&) = delete;
  CurlJob& operator=(const CurlJob&) = delete;
  ~CurlJob() {
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
  }

  CURL* Handle() const { return _easy; }
  bool IsCancelled() const { return _transfer->IsCancelled(); }

  // Runs on the loop thread, before the handle joins the multi handle.
  void Prepare() {
    _easy = curl_easy_init();
    Set(CURLOPT_URL, _request.Url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began encrypted may not be redirected to plain HTTP.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, _request.Url.starts_with("https") ? "https" : "http,https");
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MaxRedirects);
    // Without this libcurl may use signals to time out name look-ups, which does not suit a
    // process with several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(_request.TimeoutSeconds * 1000));
    // Together with the next option: less than one byte per second for 30 seconds ends the
    // transfer as a timeout, even if its overall limit is not reached.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, StallSeconds);
    Set(CURLOPT_ERRORBUFFER, _error);
    Set(CURLOPT_WRITEFUNCTION, &OnBody);
    Set(CURLOPT_WRITEDATA, this);
    SetMethod();
    SetHeaders();
    if (!_request.PinnedPublicKey.empty()) PinPublicKey();
  }

  // An HTTP error status such as 404 still arrives as `CURLE_OK` and counts as a response; only
  // transport errors become failures. The loop itself passes `CURLE_ABORTED_BY_CALLBACK` for
  // cancelled jobs.
  void Finish(CURLcode result) {
    if (result == CURLE_OK) return Succeed();
    const HttpFailure failure = result == CURLE_OPERATION_TIMEDOUT    ? HttpFailure::Timeout
                                : result == CURLE_ABORTED_BY_CALLBACK ? HttpFailure::Cancelled
                                                                      : HttpFailure::Connection;
    _transfer->Complete(HttpResponse::Failed(failure, *_error ? _error : curl_easy_strerror(result)));
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(_easy, option, value);
  }

  void SetMethod() {
    const HttpMethod method = _request.Method;
    if (method == HttpMethod::Head) Set(CURLOPT_NOBODY, 1L);
    if (method == HttpMethod::Get || method == HttpMethod::Head) return;
    // The size is given explicitly, so the body may contain zero bytes. libcurl does not copy the
    // body, which is why the job owns the request.
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.Body.size()));
    Set(CURLOPT_POSTFIELDS, _request.Body.data());
    // Setting the body already makes the request a POST; for the other methods only the verb is
    // replaced.
    if (method != HttpMethod::Post) Set(CURLOPT_CUSTOMREQUEST, method == HttpMethod::Put ? "PUT" : "DELETE");
  }

  void SetHeaders() {
    // An empty value removes the header. libcurl would otherwise add it to some uploads and wait
    // for the server's go-ahead before sending the body.
    _headers = curl_slist_append(_headers, "Expect:");
    for (const auto& [name, value] : _request.Headers) {
      // An invalid header is left out, and the request goes on without it.
      if (HttpHeaders::IsValid(name, value)) _headers = curl_slist_append(_headers, (name + ": " + value).c_str());
    }
    Set(CURLOPT_HTTPHEADER, _headers);
  }

  // Replaces the usual certificate chain check with a comparison of the server's public key. The
  // key alone identifies the server, so the host name in the certificate is not compared.
  void PinPublicKey() {
    Set(CURLOPT_SSL_CTX_FUNCTION, &OnTlsContext);
    Set(CURLOPT_SSL_CTX_DATA, this);
    Set(CURLOPT_SSL_VERIFYHOST, 0L);
    // A connection that was trusted under one rule must not serve a request that has another.
    Set(CURLOPT_FRESH_CONNECT, 1L);
    Set(CURLOPT_FORBID_REUSE, 1L);
    // A resumed TLS session brings no certificate, so the key would not be checked.
    Set(CURLOPT_SSL_SESSIONID_CACHE, 0L);
  }

  void Succeed() {
    long status = 0;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse response{.Status = static_cast<int>(status), .Body = std::move(_body)};
    // The -1 selects the last request of a redirect chain, so headers of the redirects themselves
    // are left out. Repeated names stay separate entries.
    for (curl_header* line = nullptr; (line = curl_easy_nextheader(_easy, CURLH_HEADER, -1, line));) {
      response.Headers.emplace_back(line->name, line->value);
    }
    _transfer->Complete(std::move(response));
  }

  static size_t OnBody(char* bytes, size_t, size_t count, void* self) {
    CurlJob& job = *static_cast<CurlJob*>(self);
    // Returning fewer bytes than were offered makes libcurl abort the transfer, which `Finish`
    // reports as a connection failure.
    if (job._body.size() + count > MaxBodyBytes) return 0;
    job._body.append(bytes, count);
    curl_off_t total = 0;
    curl_easy_getinfo(job._easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // The total is 0 while the server has not told the length; libcurl reports that as -1.
    job._transfer->ReportProgress(job._body.size(), total > 0 ? static_cast<uint64_t>(total) : 0);
    return count;
  }

  static CURLcode OnTlsContext(CURL*, void* context, void* self) {
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &HasPinnedKey, self);
    return CURLE_OK;
  }

  // Compares the bits of the server certificate's own key, without the algorithm identifier, as
  // hex. Returning 1 accepts the connection, 0 ends the handshake.
  static int HasPinnedKey(X509_STORE_CTX* store, void* self) {
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(X509_STORE_CTX_get0_cert(store));
    if (key && Hex::Encode({reinterpret_cast<const char*>(key->data), static_cast<size_t>(key->length)}) ==
                   static_cast<CurlJob*>(self)->_request.PinnedPublicKey) {
      return 1;
    }
    X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
    return 0;
  }

  HttpRequest _request;
  std::shared_ptr<HttpTransfer> _transfer;
  CURL* _easy = nullptr;
  curl_slist* _headers = nullptr;
  std::string _body;
  char _error[CURL_ERROR_SIZE] = {};
};

/// Runs all transfers on one thread of its own: even libcurl's non-blocking calls can take tens of
/// milliseconds (loading the certificate authorities, giving up a name look-up), which would drop frames.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _thread = std::thread([this] { Run(); });
  }

  ~CurlHttpClient() override {
    // The flag must be set before the wake-up, or the loop could go back to sleep for up to a
    // minute. The multi handle is freed only after the thread that uses it has ended.
    _isStopping = true;
    curl_multi_wakeup(_multi);
    _thread.join();
    curl_multi_cleanup(_multi);
    curl_global_cleanup();
  }

  std::shared_ptr<HttpTransfer> Send(HttpRequest request) override {
    // libcurl would guess a scheme and take the first word of a bare path for a host.
    if (!request.Url.starts_with("http://") && !request.Url.starts_with("https://")) {
      return HttpTransfer::Completed(HttpResponse::Failed(HttpFailure::Connection, "Not an HTTP address"));
    }
    auto transfer = std::make_shared<HttpTransfer>();
    // Counted before the job is queued, so the loop cannot finish it and take the count below
    // zero.
    ++_unfinished;
    const std::scoped_lock lock(_mutex);
    _queued.emplace_back(std::move(request), transfer);
    curl_multi_wakeup(_multi);
    return transfer;
  }

  bool IsReachable() const override {
    // Loopback counts: the servers may well run on this machine.
    ifaddrs* interfaces = nullptr;
    // If the interfaces cannot be listed, the network counts as reachable and requests are still
    // tried.
    if (getifaddrs(&interfaces) != 0) return true;
    bool isUp = false;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
      isUp |= (entry->ifa_flags & IFF_RUNNING) != 0;
    freeifaddrs(interfaces);
    return isUp;
  }

  bool IsWaitingForNetwork() const override { return _unfinished > 0; }

 private:
  void Run() {
    while (!_isStopping) {
      StartQueued();
      int running = 0;
      curl_multi_perform(_multi, &running);
      while (const CURLMsg* message = curl_multi_info_read(_multi, &running)) {
        // Removing the handle invalidates the message, so its handle and result are copied out
        // first.
        const CURL* handle = message->easy_handle;
        FinishIf(message->data.result, [&](const CurlJob& job) { return job.Handle() == handle; });
      }
      FinishIf(CURLE_ABORTED_BY_CALLBACK, [](const CurlJob& job) { return job.IsCancelled(); });
      // A wake-up sent before this call still ends it at once, so a job queued in between does not
      // wait out the idle minute.
      curl_multi_poll(_multi, nullptr, 0, _active.empty() ? IdlePollMs : BusyPollMs, nullptr);
    }
    // Takes in jobs queued since the last round, so that they are completed as cancelled too.
    StartQueued();
    FinishIf(CURLE_ABORTED_BY_CALLBACK, [](const CurlJob&) { return true; });
  }

  void StartQueued() {
    std::list<CurlJob> jobs;
    {
      // The lock covers only the swap; `Send` never waits for the slow preparation of handles.
      const std::scoped_lock lock(_mutex);
      jobs.swap(_queued);
    }
    for (CurlJob& job : jobs) {
      job.Prepare();
      curl_multi_add_handle(_multi, job.Handle());
    }
    _active.splice(_active.end(), jobs);
  }

  template <class Predicate>
  void FinishIf(CURLcode result, Predicate matches) {
    _active.remove_if([&](CurlJob& job) {
      if (!matches(job)) return false;
      job.Finish(result);
      // The handle must leave the multi handle before `remove_if` destroys the job, whose
      // destructor frees it.
      curl_multi_remove_handle(_multi, job.Handle());
      --_unfinished;
      return true;
    });
  }

  CURLM* _multi = nullptr;
  std::mutex _mutex;
  // Guarded by `_mutex`.
  std::list<CurlJob> _queued;
  std::list<CurlJob> _active;
  // Jobs queued or active.
  std::atomic<int> _unfinished = 0;
  std::atomic<bool> _isStopping = false;
  std::thread _thread;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::CreateOnline() { return std::make_unique<CurlHttpClient>(); }
