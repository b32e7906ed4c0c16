/*
 * Speaks the web-socket protocol for a client and a small local server. WebSocketPeer touches no
 * socket: received bytes go in through Receive, whole messages come out of TakeMessages, and the
 * bytes to write, answers to pings and closes included, come out of TakeOutgoing. Client and
 * server each run one thread that owns the sockets and peers. The owner's calls only queue work
 * under Lock and wake that thread through an eventfd, and what happened comes back as events from
 * Poll. Both destructors set IsStopping, wake the thread and join it before the shared state goes.
 */
#include "platform/web_socket.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "base/exception.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

namespace {

// Fixed by the web-socket standard: both ends append exactly this text to the key, or their accept
// values never match.
constexpr std::string_view AcceptSalt = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
/// A handshake longer than this is no handshake of ours.
constexpr size_t MaxHandshakeBytes = 16 << 10;
// The longest sleep in `poll`, in milliseconds, and so also how late a timeout can be noticed
// while nothing arrives.
constexpr int WaitMs = 20;
// Covers only the wait for the server's reply; connecting has a limit of its own in curl's
// options.
constexpr auto HandshakeTimeout = std::chrono::seconds(15);
/// How long a polite close waits for the other side's answer.
constexpr auto CloseTimeout = std::chrono::seconds(2);
// Connections still in their handshake count too.
constexpr size_t MaxServerConnections = 64;

/// Wakes a thread that waits in `poll`, so that what the owner sends goes out at once.
void Wake(int wake) {
  // An eventfd takes eight-byte writes and adds them up, so several wakes before the thread looks
  // merge into one.
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
}

// One read sets the counter back to zero, however many wakes it holds. Without it the eventfd
// would stay readable and `poll` would never sleep.
void Drain(int wake) {
  uint64_t count = 0;
  [[maybe_unused]] const ssize_t read = ::read(wake, &count, sizeof count);
}

// The top bit of the four-bit opcode marks close, ping and pong, which may not be split and carry
// at most 125 bytes.
bool IsControl(WebSocketPeer::Opcode opcode) { return static_cast<uint8_t>(opcode) >= 8; }

// The code goes first, high byte first: 1000 is 0x03E8 and becomes the bytes 03 E8. Cutting the
// reason at 123 keeps the whole body within the 125 bytes of a control frame.
std::string CloseBody(uint16_t code, std::string_view reason) {
  std::string body{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  body += reason.substr(0, 123);
  return body;
}

/// The value of a header in a handshake's lines, by its name in lower case.
std::string HeaderValue(std::string_view head, std::string_view name) {
  // Only the first colon splits a line, so `Host: localhost:80` keeps its port. The first match
  // wins, and a missing header looks the same as an empty one.
  for (const std::string_view line : Strings::Split(head, "\r\n")) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (Strings::ToLower(Strings::TrimView(line.substr(0, colon))) == name) {
      return std::string(Strings::TrimView(line.substr(colon + 1)));
    }
  }
  return {};
}

}  // namespace

WebSocketPeer::WebSocketPeer(bool isClient, size_t maxMessageBytes)
    : _isClient(isClient), _maxMessageBytes(maxMessageBytes) {}

// An empty mask means an unmasked frame; any other must be four bytes long, since the reader takes
// exactly four from the header.
std::string WebSocketPeer::EncodeFrame(Opcode opcode, std::string_view payload, bool isFinal, std::string_view mask) {
  std::string frame;
  frame += static_cast<char>((isFinal ? 0x80 : 0) | static_cast<uint8_t>(opcode));
  const uint8_t maskBit = mask.empty() ? 0 : 0x80;
  const uint64_t length = payload.size();
  // Lengths up to 125 fit in the second byte. 126 and 127 there announce a length in two or eight
  // bytes, high byte first: 300 is written as 126, 01, 2C.
  if (length < 126) {
    frame += static_cast<char>(maskBit | length);
  } else if (length <= 0xFFFF) {
    frame += static_cast<char>(maskBit | 126);
    for (int shift = 8; shift >= 0; shift -= 8) frame += static_cast<char>((length >> shift) & 0xFF);
  } else {
    frame += static_cast<char>(maskBit | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((length >> shift) & 0xFF);
  }
  frame += mask;
  const size_t start = frame.size();
  frame += payload;
  // XOR is its own inverse, so the receiver unmasks with the same loop. The index counts from the
  // start of the payload, not of the frame.
  if (!mask.empty()) {
    for (size_t i = 0; i < payload.size(); ++i) frame[start + i] = static_cast<char>(frame[start + i] ^ mask[i % 4]);
  }
  return frame;
}

// Hashes the key as the text that was sent, without decoding it from Base64. The client compares
// the server's answer with its own result to know that its request was understood as a web socket.
std::string WebSocketPeer::AcceptKey(std::string_view key) {
  const std::string salted = std::string(key) + std::string(AcceptSalt);
  std::string digest(static_cast<size_t>(EVP_MD_get_size(EVP_sha1())), '\0');
  EVP_Digest(salted.data(), salted.size(), reinterpret_cast<unsigned char*>(digest.data()), nullptr, EVP_sha1(),
             nullptr);
  return Base64::Encode(digest);
}

// Made anew for each handshake, so that an answer to an earlier request cannot match.
std::string WebSocketPeer::NewKey() { return Base64::Encode(Crypto::RandomBytes(16)); }

// The bytes may be cut anywhere: an unfinished frame waits in `_input` for the next call, and one
// call may yield many frames. After a failure or the other side's close, whatever else arrives is
// dropped.
void WebSocketPeer::Receive(std::string_view bytes) {
  if (_failed || _closeReceived) return;
  _input += bytes;
  while (ReadFrame()) {
  }
}

// Takes at most one frame from the front of `_input`. False means that more bytes are needed or
// that reading is over. Nothing is removed until the whole frame is there, so each try parses the
// header again from the start.
bool WebSocketPeer::ReadFrame() {
  if (_failed || _closeReceived || _input.size() < 2) return false;
  const auto byte = [this](size_t i) { return static_cast<uint8_t>(_input[i]); };
  const bool isFinal = byte(0) & 0x80;
  const auto opcode = static_cast<Opcode>(byte(0) & 0x0F);
  // These bits belong to extensions, and neither handshake here agrees on one.
  if (byte(0) & 0x70) return Fail(ProtocolError, "Reserved bits set"), false;
  // The gaps, 3 to 7 and 11 to 15, are reserved by the standard.
  if ((opcode > Opcode::Binary && opcode < Opcode::Close) || opcode > Opcode::Pong) {
    return Fail(ProtocolError, "Unknown opcode"), false;
  }
  const bool isMasked = byte(1) & 0x80;
  // A server masks nothing and a client everything, so that a proxy cannot be fooled by what a page sends.
  if (isMasked == _isClient) return Fail(ProtocolError, isMasked ? "Masked frame" : "Unmasked frame"), false;
  uint64_t length = byte(1) & 0x7F;
  size_t header = 2;
  // For the bytes 01 2C the loop goes from 0 to 1 and then to 1 * 256 + 44 = 300.
  if (length >= 126) {
    const size_t bytes = length == 126 ? 2 : 8;
    if (_input.size() < 2 + bytes) return false;
    length = 0;
    for (size_t i = 0; i < bytes; ++i) length = (length << 8) | byte(2 + i);
    header += bytes;
    // The standard keeps the top bit zero; refusing it also keeps `header + length` below from
    // wrapping round.
    if (length >> 63) return Fail(ProtocolError, "Bad length"), false;
  }
  if (IsControl(opcode) && (length > 125 || !isFinal)) return Fail(ProtocolError, "Bad control frame"), false;
  // Refused before it is read, so that an announced length cannot make us wait for or keep a huge frame.
  if (!IsControl(opcode) && length > _maxMessageBytes - std::min(_fragments.size(), _maxMessageBytes)) {
    // The limit holds for the whole message: with a limit of 1000 and 900 bytes of fragments kept,
    // a frame of 101 is refused. The `min` keeps the unsigned subtraction from going below zero.
    return Fail(TooBig, "Message too big"), false;
  }
  const size_t maskAt = header;
  if (isMasked) header += 4;
  if (_input.size() < header + length) return false;
  std::string payload = _input.substr(header, length);
  if (isMasked) {
    // The mask is read from `_input`, so this must come before the erase.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ _input[maskAt + i % 4]);
  }
  _input.erase(0, header + length);
  OnFrame(opcode, isFinal, std::move(payload));
  // True even if the frame made the peer fail; the next call then stops at its first check.
  return true;
}

void WebSocketPeer::OnFrame(Opcode opcode, bool isFinal, std::string payload) {
  switch (opcode) {
    case Opcode::Close: {
      _closeReceived = true;
      // A body of fewer than two bytes holds no code, and this one stands in for it.
      uint16_t code = NormalClosure;
      if (payload.size() >= 2) {
        code = static_cast<uint16_t>((static_cast<uint8_t>(payload[0]) << 8) | static_cast<uint8_t>(payload[1]));
        _closeReason = payload.substr(2);
      }
      if (!_closeCode) _closeCode = code;
      // Echoes the code, which completes the closing. If our own close went out first, this frame
      // is already the answer to it.
      if (!_closeSent) Close(code);
      return;
    }
    // The answer must carry the ping's own payload. It may come between the fragments of a
    // message, which stay untouched.
    case Opcode::Ping: return Send(Opcode::Pong, payload);
    case Opcode::Pong: return;
    case Opcode::Text:
    case Opcode::Binary:
      // While this is set a message is still being put together, and only continuations or control
      // frames may follow.
      if (_fragmentOpcode) return Fail(ProtocolError, "A message began inside another");
      if (isFinal) {
        _messages.push_back({opcode == Opcode::Text, std::move(payload)});
        return;
      }
      _fragmentOpcode = opcode;
      _fragments = std::move(payload);
      return;
    case Opcode::Continuation:
      if (!_fragmentOpcode) return Fail(ProtocolError, "A continuation without a message");
      _fragments += payload;
      if (isFinal) {
        // Continuations do not say what they carry, so the kind comes from the first frame. The
        // `clear` matters after the move: the size of `_fragments` counts against the limit of the
        // next message.
        _messages.push_back({*_fragmentOpcode == Opcode::Text, std::move(_fragments)});
        _fragments.clear();
        _fragmentOpcode.reset();
      }
      return;
  }
}

// Ends reading for good, but messages completed earlier can still be taken. The close frame is
// only queued, so the caller has to write out TakeOutgoing once more.
void WebSocketPeer::Fail(uint16_t code, std::string_view reason) {
  _failed = true;
  _input.clear();
  if (!_closeCode) _closeCode = code;
  _closeReason = reason;
  Close(code, reason);
}

void WebSocketPeer::Send(Opcode opcode, std::string_view payload) {
  // Nothing may follow a close frame, so later sends are dropped without an error.
  if (_closeSent) return;
  // A client needs a new random mask for each frame; a server passes none.
  _output += EncodeFrame(opcode, payload, true, _isClient ? Crypto::RandomBytes(4) : std::string());
}

void WebSocketPeer::SendText(std::string_view text) { Send(Opcode::Text, text); }
void WebSocketPeer::SendBinary(std::string_view bytes) { Send(Opcode::Binary, bytes); }
void WebSocketPeer::SendPing(std::string_view payload) { Send(Opcode::Ping, payload.substr(0, 125)); }

void WebSocketPeer::Close(uint16_t code, std::string_view reason) {
  if (_closeSent) return;
  // Must come before the flag is set, or Send would drop the close frame itself.
  Send(Opcode::Close, CloseBody(code, reason));
  _closeSent = true;
}

// Hands each message over once and leaves the list empty for the next ones.
std::vector<WebSocketPeer::Message> WebSocketPeer::TakeMessages() { return std::exchange(_messages, {}); }
std::string WebSocketPeer::TakeOutgoing() { return std::exchange(_output, {}); }

// The client.

struct WebSocketClient::Shared {
  // Guards Outgoing, Events and IsCloseRequested. IsStopping is atomic instead, because curl's
  // callback and the send loop read it without the lock.
  std::mutex Lock;
  std::vector<std::string> Outgoing;
  std::vector<Event> Events;
  bool IsCloseRequested = false;
  std::atomic<bool> IsStopping = false;
  int WakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::thread Thread;

  ~Shared() { close(WakeUp); }

  // Takes the lock itself, so it must not be called by code that already holds it.
  void Push(Event event) {
    const std::lock_guard guard(Lock);
    Events.push_back(std::move(event));
  }

  // A result other than 0 makes curl give up connecting, so the destructor need not sit out the
  // connect timeout.
  static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Shared*>(self)->IsStopping ? 1 : 0;
  }

  // The thread's body. However Talk ends, by its result or by an exception, a Closed event with
  // the reason comes last, even when no Opened came before it.
  void Run(const std::string& url) {
    CURL* easy = curl_easy_init();
    std::string reason;
    try {
      reason = Talk(easy, url);
    } catch (const std::exception& error) {
      reason = error.what();
    }
    curl_easy_cleanup(easy);
    Push({Event::Kind::Closed, reason});
  }

  /// Waits until the socket can be read or written, the owner has something to send, or a short while has passed.
  void Wait(curl_socket_t socket, bool forWriting) const {
    pollfd entries[]{{socket, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0}, {WakeUp, POLLIN, 0}};
    poll(entries, 2, WaitMs);
    if (entries[1].revents & POLLIN) Drain(WakeUp);
  }

  void SendAll(CURL* easy, curl_socket_t socket, std::string_view bytes) {
    while (!bytes.empty()) {
      size_t sent = 0;
      const CURLcode result = curl_easy_send(easy, bytes.data(), bytes.size(), &sent);
      // The socket's buffer is full. Waiting for it to empty is given up once the owner is
      // leaving, so that a stalled server cannot hold up the join.
      if (result == CURLE_AGAIN) {
        if (IsStopping) throw Exception("Stopped");
        Wait(socket, true);
        continue;
      }
      if (result != CURLE_OK) throw Exception(std::string("Sending failed: ") + curl_easy_strerror(result));
      bytes.remove_prefix(sent);
    }
  }

  /// What has arrived; false once the other side has hung up.
  static bool ReceiveSome(CURL* easy, std::string& into) {
    char buffer[16384];
    // Reads until curl has nothing left: with TLS it may hold decrypted bytes that `poll` on the
    // socket would not report. Bytes read before a hang-up stay in `into` for the caller.
    while (true) {
      size_t received = 0;
      const CURLcode result = curl_easy_recv(easy, buffer, sizeof buffer, &received);
      if (result == CURLE_AGAIN) return true;
      if (result != CURLE_OK || received == 0) return false;
      into.append(buffer, received);
    }
  }

  std::string Talk(CURL* easy, const std::string& url) {
    const bool isSecure = url.starts_with("wss://");
    if (!isSecure && !url.starts_with("ws://")) return "Not a web-socket address";
    const std::string rest = url.substr(isSecure ? 6 : 5);
    const size_t slash = rest.find('/');
    const std::string host = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    // Both go into the request as they are, where a line break would begin a header of its own.
    if (host.empty() || host.find_first_of(" \r\n") != std::string::npos ||
        path.find_first_of(" \r\n") != std::string::npos) {
      return "Bad web-socket address";
    }
    const std::string httpUrl = (isSecure ? "https://" : "http://") + host + "/";
    curl_easy_setopt(easy, CURLOPT_URL, httpUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl only connects, with TLS for https, and sends no request. The handshake and the frames
    // then go through curl_easy_send and curl_easy_recv.
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    // Keeps curl from using signals for its timeouts, which do not go well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    if (const CURLcode result = curl_easy_perform(easy); result != CURLE_OK) {
      return std::string("No connection: ") + curl_easy_strerror(result);
    }
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &socket);

    const std::string key = WebSocketPeer::NewKey();
    SendAll(easy, socket,
            "GET " + path + " HTTP/1.1\r\nHost: " + host +
                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                "\r\nSec-WebSocket-Version: 13\r\n\r\n");
    std::string input;
    const auto giveUp = std::chrono::steady_clock::now() + HandshakeTimeout;
    size_t end = std::string::npos;
    // The reply may come in pieces, so the blank line that ends it is looked for in all that has
    // arrived.
    while ((end = input.find("\r\n\r\n")) == std::string::npos) {
      if (input.size() > MaxHandshakeBytes || IsStopping || std::chrono::steady_clock::now() > giveUp) {
        return "No handshake";
      }
      Wait(socket, false);
      if (!ReceiveSome(easy, input)) return "Hung up during the handshake";
    }
    const std::string_view head = std::string_view(input).substr(0, end);
    if (!head.starts_with("HTTP/1.1 101") ||
        HeaderValue(head, "sec-websocket-accept") != WebSocketPeer::AcceptKey(key)) {
      return "The server refused the web socket";
    }
    WebSocketPeer peer(true, MaxMessageBytes);
    // The server may send frames right behind its reply. They are already in `input` and would be
    // lost if not passed on here.
    peer.Receive(std::string_view(input).substr(end + 4));
    Push({Event::Kind::Opened, {}});

    std::optional<std::chrono::steady_clock::time_point> closing;
    while (true) {
      std::vector<std::string> outgoing;
      {
        // Only the swap happens under the lock, so the owner never waits for the network.
        const std::lock_guard guard(Lock);
        outgoing.swap(Outgoing);
        if (IsCloseRequested || IsStopping) peer.Close();
      }
      for (const std::string& text : outgoing) peer.SendText(text);
      // Also carries the pongs and the close answer that the last Receive queued.
      SendAll(easy, socket, peer.TakeOutgoing());
      // An owner that goes away waits for no answer.
      if (IsStopping) break;
      for (WebSocketPeer::Message& message : peer.TakeMessages()) {
        // Binary messages are taken from the peer and dropped; only text reaches the owner.
        if (message.IsText) Push({Event::Kind::Message, std::move(message.Data)});
      }
      if (peer.IsClosed()) break;
      if (peer.HasCloseSent()) {
        // Set once, on the first pass after our close went out, so that later passes do not push
        // the limit back.
        if (!closing) closing = std::chrono::steady_clock::now() + CloseTimeout;
        if (std::chrono::steady_clock::now() > *closing) break;
      }
      Wait(socket, false);
      std::string bytes;
      const bool isAlive = ReceiveSome(easy, bytes);
      peer.Receive(bytes);
      // The last bytes were handed to the peer first, so a hang-up right after a close frame does
      // not count as a lost connection.
      if (!isAlive && !peer.IsClosed()) return "Connection lost";
    }
    // There is no code when the other side never answered our close in time.
    if (!peer.CloseCode()) return "Closed";
    return "Closed (" + std::to_string(*peer.CloseCode()) + ") " + peer.CloseReason();
  }
};

WebSocketClient::WebSocketClient(std::string url) : _shared(std::make_shared<Shared>()) {
  // The thread holds a plain pointer. That works because the destructor joins it before `_shared`
  // is released.
  _shared->Thread = std::thread([shared = _shared.get(), url = std::move(url)] { shared->Run(url); });
}

WebSocketClient::~WebSocketClient() {
  // Set before the wake, so that the woken thread finds it.
  _shared->IsStopping = true;
  Wake(_shared->WakeUp);
  _shared->Thread.join();
}

// Can be called before the connection is open: the text stays queued until the handshake is done.
void WebSocketClient::SendText(std::string text) {
  const std::lock_guard guard(_shared->Lock);
  _shared->Outgoing.push_back(std::move(text));
  Wake(_shared->WakeUp);
}

// Only asks for the close; the Closed event tells when it is over.
void WebSocketClient::Close() {
  const std::lock_guard guard(_shared->Lock);
  _shared->IsCloseRequested = true;
  Wake(_shared->WakeUp);
}

std::vector<WebSocketClient::Event> WebSocketClient::Poll() {
  const std::lock_guard guard(_shared->Lock);
  return std::exchange(_shared->Events, {});
}

// The server.

struct WebSocketServer::Shared {
  // Peer stays empty until the handshake is accepted, and Input serves only until then. Output
  // keeps what the socket would not take yet.
  struct Connection {
    int Socket = -1;
    std::string Input;
    std::string Output;
    std::optional<WebSocketPeer> Peer;
  };

  // Guards Events, Outgoing and CloseRequests. The connections belong to the thread alone and need
  // no lock.
  std::mutex Lock;
  std::vector<Event> Events;
  std::map<int, std::vector<std::string>> Outgoing;
  std::vector<int> CloseRequests;
  std::atomic<bool> IsStopping = false;
  int WakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  int Listener = -1;
  int Port = 0;
  int NextId = 0;
  std::map<int, Connection> Connections;
  std::thread Thread;

  ~Shared() { close(WakeUp); }

  void Push(Event event) {
    const std::lock_guard guard(Lock);
    Events.push_back(std::move(event));
  }

  void Run() {
    while (!IsStopping) {
      std::vector<pollfd> entries{{Listener, POLLIN, 0}, {WakeUp, POLLIN, 0}};
      for (const auto& [id, connection] : Connections) {
        // Asks for POLLOUT only with something to write: an idle socket is nearly always writable
        // and would keep `poll` from sleeping.
        entries.push_back(
            {connection.Socket, static_cast<short>(POLLIN | (connection.Output.empty() ? 0 : POLLOUT)), 0});
      }
      poll(entries.data(), entries.size(), WaitMs);
      if (entries[0].revents & POLLIN) Accept();
      if (entries[1].revents & POLLIN) Drain(WakeUp);
      // Comes before the serving, so that what the owner queued goes out in this same pass.
      TakeRequests();
      for (auto it = Connections.begin(); it != Connections.end();) {
        // Each connection gets its turn whatever `poll` said of it; with nothing to read, `recv`
        // returns at once.
        if (Serve(it->first, it->second)) {
          ++it;
        } else {
          close(it->second.Socket);
          // A connection that never finished its handshake gave no Opened, so it gives no Closed
          // either.
          if (it->second.Peer) Push({Event::Kind::Closed, it->first, {}});
          it = Connections.erase(it);
        }
      }
    }
    for (const auto& [id, connection] : Connections) close(connection.Socket);
  }

  void Accept() {
    const int socket = accept4(Listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) return;
    if (Connections.size() >= MaxServerConnections) {
      // Accepted only to be closed: left in the queue it would keep the listener readable and the
      // loop spinning.
      close(socket);
      return;
    }
    // Ids count up from 1 and are not used again, so a late text for a closed connection cannot
    // reach another one.
    Connections[++NextId].Socket = socket;
  }

  void TakeRequests() {
    std::map<int, std::vector<std::string>> outgoing;
    std::vector<int> closes;
    {
      const std::lock_guard guard(Lock);
      outgoing.swap(Outgoing);
      closes.swap(CloseRequests);
    }
    // Texts go before closes, since the peer drops what is sent after its close. Texts for an id
    // that is gone or not yet open are dropped.
    for (auto& [id, texts] : outgoing) {
      const auto found = Connections.find(id);
      if (found == Connections.end() || !found->second.Peer) continue;
      for (const std::string& text : texts) found->second.Peer->SendText(text);
    }
    for (const int id : closes) {
      const auto found = Connections.find(id);
      if (found != Connections.end() && found->second.Peer) found->second.Peer->Close();
    }
  }

  /// One connection's turn; false when it is done with.
  bool Serve(int id, Connection& connection) {
    char buffer[16384];
    bool isAlive = true;
    while (true) {
      const ssize_t received = recv(connection.Socket, buffer, sizeof buffer, 0);
      if (received > 0) {
        if (connection.Peer) {
          connection.Peer->Receive({buffer, static_cast<size_t>(received)});
        } else {
          connection.Input.append(buffer, static_cast<size_t>(received));
        }
        continue;
      }
      // A hang-up is only noted here, so that messages which came just before it are still
      // delivered below.
      if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) isAlive = false;
      break;
    }
    if (!connection.Peer) {
      const size_t end = connection.Input.find("\r\n\r\n");
      if (end == std::string::npos) {
        if (connection.Input.size() > MaxHandshakeBytes) return false;
      } else {
        const std::string_view head = std::string_view(connection.Input).substr(0, end);
        const std::string key = HeaderValue(head, "sec-websocket-key");
        if (!head.starts_with("GET ") || key.empty() || HeaderValue(head, "sec-websocket-version") != "13" ||
            Strings::ToLower(HeaderValue(head, "upgrade")) != "websocket") {
          connection.Output = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          Flush(connection);
          return false;
        }
        // Set before any frame is added to Output, so the reply to the handshake goes out first.
        connection.Output =
            "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Accept: " +
            WebSocketPeer::AcceptKey(key) + "\r\n\r\n";
        connection.Peer.emplace(false, MaxMessageBytes);
        // Frames may have come along with the request. Input can be cleared only afterwards, as
        // this is a view into it.
        connection.Peer->Receive(std::string_view(connection.Input).substr(end + 4));
        connection.Input.clear();
        Push({Event::Kind::Opened, id, {}});
      }
    }
    if (connection.Peer) {
      for (WebSocketPeer::Message& message : connection.Peer->TakeMessages()) {
        if (message.IsText) Push({Event::Kind::Message, id, std::move(message.Data)});
      }
      connection.Output += connection.Peer->TakeOutgoing();
    }
    if (!Flush(connection)) return false;
    // Waits for Output to empty, or the closing frame might never leave.
    if (connection.Peer && connection.Peer->IsClosed() && connection.Output.empty()) return false;
    return isAlive;
  }

  // False means a broken socket. A full one gives true with bytes left in Output, and these go out
  // on a later pass.
  static bool Flush(Connection& connection) {
    while (!connection.Output.empty()) {
      // Without MSG_NOSIGNAL, writing to a connection the other side has closed would raise
      // SIGPIPE, which by default ends the process.
      const ssize_t sent = send(connection.Socket, connection.Output.data(), connection.Output.size(), MSG_NOSIGNAL);
      if (sent < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
      connection.Output.erase(0, static_cast<size_t>(sent));
    }
    return true;
  }
};

WebSocketServer::WebSocketServer() : _shared(std::make_shared<Shared>()) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left at 0, so the system picks a free one and `getsockname` tells which. The
  // loopback address keeps the server reachable from this machine only.
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // A constructor that throws gets no destructor call, so the socket has to be closed here.
    if (listener >= 0) close(listener);
    throw Exception("No port for the web socket");
  }
  _shared->Listener = listener;
  _shared->Port = ntohs(address.sin_port);
  // Started last, since the thread reads Listener without a lock.
  _shared->Thread = std::thread([shared = _shared.get()] { shared->Run(); });
}

WebSocketServer::~WebSocketServer() {
  _shared->IsStopping = true;
  Wake(_shared->WakeUp);
  _shared->Thread.join();
  // Closed only after the join, as the thread polls this socket until it ends.
  close(_shared->Listener);
}

// Needs no lock: the port does not change after the constructor.
int WebSocketServer::Port() const { return _shared->Port; }

void WebSocketServer::SendText(int connection, std::string text) {
  const std::lock_guard guard(_shared->Lock);
  _shared->Outgoing[connection].push_back(std::move(text));
  Wake(_shared->WakeUp);
}

void WebSocketServer::Close(int connection) {
  const std::lock_guard guard(_shared->Lock);
  _shared->CloseRequests.push_back(connection);
  Wake(_shared->WakeUp);
}

// Returns at once with what has gathered since the last call, oldest first, or with nothing.
std::vector<WebSocketServer::Event> WebSocketServer::Poll() {
  const std::lock_guard guard(_shared->Lock);
  return std::exchange(_shared->Events, {});
}
