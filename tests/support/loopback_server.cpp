/*
 * Runs an HTTP or HTTPS server on its own thread and hands requests to the local services through
 * the scheduler. A request enters Serve, which either applies the current fault or posts the work
 * through AskServices and waits for the answer, so the scheduler has to keep running meanwhile.
 * The destructor raises IsStopping, which frees waiting handlers so that the thread can be joined.
 */
#include "support/loopback_server.h"

#include <httplib.h>
#include <unistd.h>

#include <future>

#include "base/format.h"
#include "base/scheduler.h"
#include "framework/context/service_settings.h"
#include "platform/encoding.h"
#include "services/local_services.h"

namespace {

using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

// Subject and issuer are the same name, and the key signs its own certificate; validity runs from
// an hour before now to an hour after. The signature comes last because it covers the fields set
// before it.
Certificate SelfSigned(EVP_PKEY* key) {
  Certificate certificate(X509_new(), X509_free);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key);
  X509_sign(certificate.get(), key, EVP_sha256());
  return certificate;
}

}  // namespace

struct LoopbackServer::Implementation {
  void WaitForStop() const {
    while (!IsStopping) usleep(1000);
  }

  HttpResponse AskServices(const httplib::Request& in) {
    const HttpRequest request{ParseEnum<HttpMethod>(in.method, true).value(), in.target,
                              HttpHeaders(in.headers.begin(), in.headers.end()), in.body};
    // Shared with the posted job, because this handler may give up and return while the job is
    // still queued.
    const auto answer = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> answered = answer->get_future();
    // The weak pointer lets a job that runs after the server is gone do nothing.
    Scheduler::Post([answer, request, services = std::weak_ptr(Services)] {
      if (const auto alive = services.lock()) answer->set_value(alive->Handle(request));
    });
    // Waits in slices of 1 ms to notice IsStopping: once the destructor blocks the main thread in
    // its join, the posted job can no longer run there and the answer would never come.
    while (answered.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (IsStopping) return {.Status = 503};
    }
    return answered.get();
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    // Read once, so a SetFault in the middle of a request affects only later ones.
    const Fault fault = CurrentFault;
    if (fault == Fault::Silence) return WaitForStop();
    const HttpResponse response = fault == Fault::Status500 ? HttpResponse{500, "<html>Oh no</html>"}
                                  : fault == Fault::Garbage ? HttpResponse{200, "\xFF{[\"garbage"}
                                                            : AskServices(in);
    out.status = response.Status;
    for (const auto& [name, value] : response.Headers) out.set_header(name, value);
    if (fault != Fault::CutOff && fault != Fault::Stall) {
      out.body = response.Body;
      return;
    }
    // The full size is announced but only half is written, 50 bytes of 100, and returning false
    // then makes httplib drop the connection. Stall first waits for the destructor.
    out.set_content_provider(response.Body.size(), "application/octet-stream",
                             [this, fault, body = response.Body](size_t, size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size() / 2);
                               if (fault == Fault::Stall) WaitForStop();
                               return false;
                             });
  }

  std::shared_ptr<LocalServices> Services = std::make_shared<LocalServices>();
  std::unique_ptr<httplib::Server> Server;
  std::thread Thread;
  std::string PublicKeyHex;
  int Port = 0;
  std::atomic<Fault> CurrentFault = Fault::None;
  std::atomic<bool> IsStopping = false;
};

LoopbackServer::LoopbackServer(bool useTls) : _implementation(std::make_unique<Implementation>()) {
  Implementation& self = *_implementation;
  // Keeps libcurl from sending loopback requests through a proxy set in the environment.
  setenv("no_proxy", "127.0.0.1", 1);
  if (useTls) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"),
                                                                  EVP_PKEY_free);
    const Certificate certificate = SelfSigned(key.get());
    const ASN1_BIT_STRING* bits = X509_get0_pubkey_bitstr(certificate.get());
    self.PublicKeyHex = Hex::Encode(std::string(bits->data, bits->data + bits->length));
    self.Server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
  } else {
    self.Server = std::make_unique<httplib::Server>();
  }
  const auto serve = [&self](const httplib::Request& in, httplib::Response& out) { self.Serve(in, out); };
  self.Server->Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
  // An idle connection would hold up the end of the test.
  self.Server->set_keep_alive_max_count(1);
  // Bound before the thread starts, so the port is known by then and a failure throws from the
  // constructor.
  self.Port = self.Server->bind_to_any_port("127.0.0.1");
  if (self.Port < 0) throw IOException("There is no free port on loopback.");
  self.Thread = std::thread([&self] { self.Server->listen_after_bind(); });
  while (!self.Server->is_running()) usleep(200);
}

LoopbackServer::~LoopbackServer() {
  // Has to precede the join: handlers in WaitForStop leave only on this flag, and the server's
  // thread waits for its handlers.
  _implementation->IsStopping = true;
  _implementation->Server->stop();
  _implementation->Thread.join();
}

void LoopbackServer::Connect() const {
  ServiceSettings::Current().Override(
      Format(R"({{"server_host": "127.0.0.1", "server_port": {0}, "command_url": "{1}/command/", "cdn_url": "{1}/cdn",
                  "time_url": "{1}/time/", "payment_url": "{1}/payment/", "country_url": "{1}/country"}})",
             _implementation->Port, Url("")));
  HttpClient::Install(HttpClient::CreateOnline());
}

std::string LoopbackServer::Url(const std::string& path) const {
  // Only the TLS branch of the constructor stores a key, so an empty one means plain HTTP.
  return Format("{0}://127.0.0.1:{1}{2}", PublicKeyHex().empty() ? "http" : "https", _implementation->Port, path);
}

std::string LoopbackServer::PublicKeyHex() const { return _implementation->PublicKeyHex; }

void LoopbackServer::SetFault(Fault fault) { _implementation->CurrentFault = fault; }
