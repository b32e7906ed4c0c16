#pragma once

#include <memory>
#include <string>

/// Serves the local services on a real port, for tests of the libcurl path. They answer on the main thread, so
/// the test has to run frames meanwhile (`Await` does).
class LoopbackServer {
 public:
  enum class Fault {
    None,
    /// Accepts the request and never answers.
    Silence,
    Status500,
    /// Status 200, and a body that means nothing.
    Garbage,
    /// Announces the whole body, sends half and hangs up.
    CutOff,
    /// Announces the whole body, sends half and waits.
    Stall,
  };

  /// With `useTls` its certificate is signed by itself, so nobody trusts it.
  explicit LoopbackServer(bool useTls = false);
  ~LoopbackServer();

  /// Installs libcurl as the HTTP client, and points the service settings here.
  void Connect() const;
  std::string Url(const std::string& path) const;
  std::string PublicKeyHex() const;
  void SetFault(Fault fault);

 private:
  struct Implementation;
  std::unique_ptr<Implementation> _implementation;
};
