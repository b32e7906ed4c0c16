#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Web-socket framing (RFC 6455) without the socket: bytes in, messages and the bytes to answer with out.
/// A client masks what it sends and refuses masked frames; a server does the opposite.
class WebSocketPeer {
 public:
  enum class Opcode : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

  struct Message {
    bool IsText = true;
    std::string Data;
  };

  /// Close codes that this side sends.
  static constexpr uint16_t NormalClosure = 1000;
  static constexpr uint16_t ProtocolError = 1002;
  static constexpr uint16_t TooBig = 1009;

  /// A message longer than `maxMessageBytes`, even in fragments, closes the connection with `TooBig`.
  WebSocketPeer(bool isClient, size_t maxMessageBytes);

  /// One frame. `mask` is four bytes, or empty for an unmasked frame.
  static std::string EncodeFrame(Opcode opcode, std::string_view payload, bool isFinal, std::string_view mask);
  /// The Sec-WebSocket-Accept value that answers a Sec-WebSocket-Key.
  static std::string AcceptKey(std::string_view key);
  /// Sixteen random bytes in base 64.
  static std::string NewKey();

  /// Takes bytes as they arrive. Pings are answered and a close is echoed into the outgoing bytes.
  void Receive(std::string_view bytes);
  void SendText(std::string_view text);
  void SendBinary(std::string_view bytes);
  void SendPing(std::string_view payload = {});
  /// Starts the closing handshake; nothing more is sent after it.
  void Close(uint16_t code = NormalClosure, std::string_view reason = {});

  std::vector<Message> TakeMessages();
  std::string TakeOutgoing();
  /// Once a close was sent, received or forced by a fault: the socket may go.
  bool IsClosed() const { return _closeSent && (_closeReceived || _failed); }
  bool HasCloseSent() const { return _closeSent; }
  /// The code of the close that was received, or of the one this side sent for a fault.
  std::optional<uint16_t> CloseCode() const { return _closeCode; }
  const std::string& CloseReason() const { return _closeReason; }

 private:
  void Send(Opcode opcode, std::string_view payload);
  /// Reads one frame off the front of `_input`; false while it is incomplete or after a fault.
  bool ReadFrame();
  void OnFrame(Opcode opcode, bool isFinal, std::string payload);
  void Fail(uint16_t code, std::string_view reason);

  bool _isClient;
  size_t _maxMessageBytes;
  std::string _input;
  std::string _output;
  std::vector<Message> _messages;
  std::optional<Opcode> _fragmentOpcode;
  std::string _fragments;
  bool _closeSent = false;
  bool _closeReceived = false;
  bool _failed = false;
  std::optional<uint16_t> _closeCode;
  std::string _closeReason;
};

/// A client connection to "ws://" or "wss://" (with certificate checks). It connects and talks on a thread of its
/// own; the owner calls `Poll` on its own thread to take what arrived.
class WebSocketClient {
 public:
  enum class State { Connecting, Open, Closed };
  struct Event {
    enum class Kind { Opened, Message, Closed } Type;
    /// A message's text, or why the connection closed.
    std::string Data;
  };

  static constexpr size_t MaxMessageBytes = size_t{1} << 20;

  explicit WebSocketClient(std::string url);
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  void SendText(std::string text);
  /// Closes politely; `Closed` follows.
  void Close();
  std::vector<Event> Poll();

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};

/// A web-socket server on a free port of this machine's loopback address, for the local services. A thread accepts
/// and frames; the owner calls `Poll` to take what arrived, and may send from its own thread.
class WebSocketServer {
 public:
  struct Event {
    enum class Kind { Opened, Message, Closed } Type;
    int Connection;
    std::string Data;
  };

  static constexpr size_t MaxMessageBytes = size_t{64} << 10;

  /// Throws `Exception` when no port can be had.
  WebSocketServer();
  ~WebSocketServer();
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  int Port() const;
  void SendText(int connection, std::string text);
  void Close(int connection);
  std::vector<Event> Poll();

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};
