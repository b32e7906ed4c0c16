/*
 * Checks the web-socket protocol at two levels. WebSocketPeer is driven without a network: what
 * one end has queued is taken with TakeOutgoing and handed to the other end's Receive, cut up or
 * damaged on the way, and whole messages come out of TakeMessages. The later tests run
 * WebSocketClient against WebSocketServer over the loopback address, where events arrive from Poll
 * some time after the call that caused them, so these tests poll until the event they need is
 * there.
 */
#include "platform/web_socket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Opcode = WebSocketPeer::Opcode;

// Largest message a peer accepts here. It lies above the 70000 bytes of the longest ordinary case
// and is passed by one byte in the oversized ones.
constexpr size_t Limit = 100'000;

/// Hands what one end wrote to the other, in pieces of `chunk` bytes so that frames arrive split.
void Carry(WebSocketPeer& from, WebSocketPeer& to, size_t chunk = 1 << 20) {
  // Kept in a local because the pieces handed on are views into it.
  const std::string bytes = from.TakeOutgoing();
  for (size_t at = 0; at < bytes.size(); at += chunk) to.Receive(std::string_view(bytes).substr(at, chunk));
}

// Reads the status code from a close frame (opcode 8), or gives nothing for other frames and for
// one too short to hold a code. In a masked frame the four mask bytes stand at 2 to 5 and the
// payload starts at 6, so byte 6 is undone with byte 2 and byte 7 with byte 3. The code is
// big-endian: 0x03 0xF1 is 3 * 256 + 241 = 1009.
std::optional<uint16_t> CloseCodeOf(const std::string& frame) {
  if (frame.size() < 4 || (static_cast<uint8_t>(frame[0]) & 0x0F) != 8) return std::nullopt;
  const size_t at = (static_cast<uint8_t>(frame[1]) & 0x80) ? 6 : 2;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(frame[i] ^ (at == 6 ? frame[2 + (i - at) % 4] : 0)); };
  return static_cast<uint16_t>(byte(at) << 8 | byte(at + 1));
}

TEST(WebSocketPeer, TheAcceptKeyAnswersTheStandardsExampleKey) {
  EXPECT_EQ(WebSocketPeer::AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  // Sixteen bytes make 24 characters of Base64, padding included.
  EXPECT_EQ(WebSocketPeer::NewKey().size(), 24u);
  EXPECT_NE(WebSocketPeer::NewKey(), WebSocketPeer::NewKey());
}

TEST(WebSocketPeer, MessagesOfEveryLengthCrossBothWaysMaskedOnlyFromTheClient) {
  struct Case {
    size_t Length;
    size_t Header;
  };
  // The lengths sit on both sides of each change in the header: up to 125 the length fits into the
  // second byte, from 126 two more bytes hold it (2 + 2 = 4), and from 65536 eight more do (2 + 8
  // = 10).
  for (const Case& c : {Case{0, 2}, Case{125, 2}, Case{126, 4}, Case{65535, 4}, Case{65536, 10}, Case{70000, 10}}) {
    SCOPED_TRACE(c.Length);
    WebSocketPeer client(true, Limit), server(false, Limit);
    std::string text(c.Length, 'a');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);

    client.SendText(text);
    const std::string sent = client.TakeOutgoing();
    ASSERT_EQ(sent.size(), c.Header + 4 + c.Length) << "a client adds a four-byte mask";
    // 0x80 marks the last frame of a message and 1 is the text opcode; the binary answer below has
    // opcode 2 and so starts with 0x82.
    EXPECT_EQ(static_cast<uint8_t>(sent[0]), 0x81);
    EXPECT_TRUE(static_cast<uint8_t>(sent[1]) & 0x80);
    // The text runs through the alphabet again and again, so from 26 letters on it would show up
    // here if it were sent unmasked.
    if (c.Length >= 26) EXPECT_EQ(sent.find("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << "masked on the wire";
    // Byte by byte for the short ones, so that every split of a header is met.
    for (size_t at = 0; at < sent.size(); at += c.Length < 200 ? 1 : 4096) {
      server.Receive(std::string_view(sent).substr(at, c.Length < 200 ? 1 : 4096));
    }
    auto received = server.TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].IsText);
    EXPECT_EQ(received[0].Data, text);

    server.SendBinary(text);
    const std::string answer = server.TakeOutgoing();
    ASSERT_EQ(answer.size(), c.Header + c.Length) << "a server masks nothing";
    EXPECT_EQ(static_cast<uint8_t>(answer[0]), 0x82);
    client.Receive(answer);
    received = client.TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].IsText);
    EXPECT_EQ(received[0].Data, text);
    EXPECT_FALSE(client.IsClosed() || server.IsClosed());
  }
}

TEST(WebSocketPeer, AFragmentedMessageIsJoinedAndAPingBetweenItsPiecesIsAnsweredAtOnce) {
  WebSocketPeer server(false, Limit);
  // EncodeFrame takes the mask as an argument and leaves the frame unmasked when it is empty.
  // These frames play the client, so they need one, while the expected pong comes from the server
  // and has none.
  const std::string mask = "\x01\x02\x03\x04";
  server.Receive(WebSocketPeer::EncodeFrame(Opcode::Text, "Hello, ", false, mask));
  server.Receive(WebSocketPeer::EncodeFrame(Opcode::Ping, "are you there", true, mask));
  EXPECT_TRUE(server.TakeMessages().empty());
  EXPECT_EQ(server.TakeOutgoing(), WebSocketPeer::EncodeFrame(Opcode::Pong, "are you there", true, ""));
  // Both frames arrive in one Receive call. Continuations do not name a type, so the joined
  // message is text because its first piece was.
  server.Receive(WebSocketPeer::EncodeFrame(Opcode::Continuation, "kitchen", false, mask) +
                 WebSocketPeer::EncodeFrame(Opcode::Continuation, "!", true, mask));
  const auto received = server.TakeMessages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].Data, "Hello, kitchen!");
  EXPECT_TRUE(received[0].IsText);
}

TEST(WebSocketPeer, FaultyOrOversizedFramesCloseTheConnectionWithTheirCode) {
  const std::string mask = "\x09\x08\x07\x06";
  struct Case {
    const char* Name;
    bool AtClient;
    std::string Bytes;
    uint16_t Code;
  };
  // Only the header of an oversized frame is sent: it is refused before its body is awaited.
  const std::string oversized = WebSocketPeer::EncodeFrame(Opcode::Binary, std::string(Limit + 1, 'x'), true, mask);
  // The numbers sit just past a limit. The oversized header is 2 + 8 + 4 = 14 bytes with its mask.
  // The two fragments hold 50001 and 50000 bytes, each allowed alone but 100001 together. A ping
  // may carry 125 bytes at most and gets 126. 0xC1 is a final text frame with a reserved bit set,
  // and 0x83 a final frame with the unassigned opcode 3.
  const Case cases[] = {
      {"oversized", false, oversized.substr(0, 14), WebSocketPeer::TooBig},
      {"oversized in fragments", false,
       WebSocketPeer::EncodeFrame(Opcode::Text, std::string(Limit / 2 + 1, 'x'), false, mask) +
           WebSocketPeer::EncodeFrame(Opcode::Continuation, std::string(Limit / 2, 'x'), true, mask),
       WebSocketPeer::TooBig},
      {"unmasked from a client", false, WebSocketPeer::EncodeFrame(Opcode::Text, "hi", true, ""),
       WebSocketPeer::ProtocolError},
      {"masked from a server", true, WebSocketPeer::EncodeFrame(Opcode::Text, "hi", true, mask),
       WebSocketPeer::ProtocolError},
      {"continuation first", false, WebSocketPeer::EncodeFrame(Opcode::Continuation, "hi", true, mask),
       WebSocketPeer::ProtocolError},
      {"message inside a message", false,
       WebSocketPeer::EncodeFrame(Opcode::Text, "a", false, mask) +
           WebSocketPeer::EncodeFrame(Opcode::Text, "b", true, mask),
       WebSocketPeer::ProtocolError},
      {"long ping", false, WebSocketPeer::EncodeFrame(Opcode::Ping, std::string(126, 'p'), true, mask),
       WebSocketPeer::ProtocolError},
      {"reserved bits", false, std::string("\xC1\x80", 2) + mask, WebSocketPeer::ProtocolError},
      {"unknown opcode", false, std::string("\x83\x80", 2) + mask, WebSocketPeer::ProtocolError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WebSocketPeer peer(c.AtClient, Limit);
    peer.Receive(c.Bytes);
    EXPECT_TRUE(peer.TakeMessages().empty());
    EXPECT_TRUE(peer.IsClosed());
    EXPECT_EQ(peer.CloseCode(), c.Code);
    // The code has to reach the other end too, not just CloseCode. In the client's case the frame
    // is masked, which CloseCodeOf undoes.
    EXPECT_EQ(CloseCodeOf(peer.TakeOutgoing()), c.Code);
    peer.SendText("after");
    EXPECT_TRUE(peer.TakeOutgoing().empty()) << "nothing follows a close";
  }
}

TEST(WebSocketPeer, ACloseIsEchoedAndEndsBothSides) {
  WebSocketPeer client(true, Limit), server(false, Limit);
  client.SendText("last words");
  client.Close(WebSocketPeer::NormalClosure, "bye");
  EXPECT_FALSE(client.IsClosed()) << "it waits for the echo";
  // Three bytes at a time split both the message and the close frame, and the message sent before
  // the close must still arrive.
  Carry(client, server, 3);
  ASSERT_EQ(server.TakeMessages().size(), 1u);
  EXPECT_TRUE(server.IsClosed());
  EXPECT_EQ(server.CloseCode(), WebSocketPeer::NormalClosure);
  EXPECT_EQ(server.CloseReason(), "bye");
  // Correctly masked, so it is the close and nothing else that makes the server drop it.
  server.Receive(WebSocketPeer::EncodeFrame(Opcode::Text, "late", true, "abcd"));
  EXPECT_TRUE(server.TakeMessages().empty());
  // The server's echo has been waiting in its outgoing bytes since it received the close.
  Carry(server, client);
  EXPECT_TRUE(client.IsClosed());
}

// Collects events until `done` accepts them or 500 rounds of at least 4 ms, two seconds or more,
// have passed. It returns what it has in both cases, so the caller has to check for the event it
// wanted. Poll hands out an event once: each call starts with an empty list and sees just what
// came since the last one.
template <class Socket, class Condition>
auto PollUntil(Socket& socket, Condition done) {
  std::vector<typename Socket::Event> events;
  for (int i = 0; i < 500 && !done(events); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    for (auto& event : socket.Poll()) events.push_back(std::move(event));
  }
  return events;
}

template <class Event>
bool Has(const std::vector<Event>& events, typename Event::Kind kind) {
  return std::ranges::any_of(events, [&](const Event& event) { return event.Type == kind; });
}

TEST(WebSocket, AClientAndTheLoopbackServerTalkOverARealSocketAndAnOversizedMessageEndsIt) {
  using ServerEvent = WebSocketServer::Event;
  using ClientEvent = WebSocketClient::Event;
  WebSocketServer server;
  ASSERT_GT(server.Port(), 0);
  WebSocketClient client("ws://127.0.0.1:" + std::to_string(server.Port()) + "/rtt");
  auto clientEvents = PollUntil(client, [](auto& e) { return Has(e, ClientEvent::Kind::Opened); });
  ASSERT_TRUE(Has(clientEvents, ClientEvent::Kind::Opened));

  client.SendText("ping?");
  auto serverEvents = PollUntil(server, [](auto& e) { return Has(e, ServerEvent::Kind::Message); });
  // Two, because the server was not polled before: its Opened event waited there along with the
  // message.
  ASSERT_EQ(serverEvents.size(), 2u);
  EXPECT_EQ(serverEvents[0].Type, ServerEvent::Kind::Opened);
  EXPECT_EQ(serverEvents[1].Data, "ping?");
  server.SendText(serverEvents[1].Connection, std::string(70'000, 'z'));
  clientEvents = PollUntil(client, [](auto& e) { return Has(e, ClientEvent::Kind::Message); });
  // Just the message, as the client's Opened event was taken by the first call.
  ASSERT_EQ(clientEvents.size(), 1u);
  EXPECT_EQ(clientEvents[0].Data.size(), 70'000u) << "a 64-bit length";

  // One byte over the server's limit. The server closes with 1009, the protocol's code for a
  // message too big, and both ends report the end.
  client.SendText(std::string(WebSocketServer::MaxMessageBytes + 1, 'x'));
  clientEvents = PollUntil(client, [](auto& e) { return Has(e, ClientEvent::Kind::Closed); });
  ASSERT_EQ(clientEvents.size(), 1u);
  EXPECT_EQ(clientEvents[0].Data.substr(0, 13), "Closed (1009)");
  serverEvents = PollUntil(server, [](auto& e) { return Has(e, ServerEvent::Kind::Closed); });
  EXPECT_TRUE(Has(serverEvents, ServerEvent::Kind::Closed));
}

TEST(WebSocket, AClientThatFindsNoWebSocketServerSaysSo) {
  using ClientEvent = WebSocketClient::Event;
  // Nothing is expected to listen on port 1. The failure arrives as a Closed event from Poll, and
  // so does the address with a wrong scheme below; neither constructor throws.
  WebSocketClient refused("ws://127.0.0.1:1/");
  auto events = PollUntil(refused, [](auto& e) { return Has(e, ClientEvent::Kind::Closed); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Data.substr(0, 13), "No connection");
  WebSocketClient wrong("http://127.0.0.1/");
  events = PollUntil(wrong, [](auto& e) { return Has(e, ClientEvent::Kind::Closed); });
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Data, "Not a web-socket address");
}

}  // namespace
