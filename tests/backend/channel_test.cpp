/*
 * Sends requests through the backend channel with HTTP faked, and checks both what leaves the
 * device and what the caller gets back. A request body is JSON encrypted with AES-128 under the
 * network key and carried as Base64; replies come back in the same form, except for the country
 * lookup, which answers in plain JSON. Settings overrides and canned answers must be in place
 * before the call they are meant for. The fake clock decides when mail expires, and replaceable
 * platform objects decide whether a network counts as available.
 */
#include <gmock/gmock.h>

#include <set>

#include "backend/channel/packets.h"
#include "backend/country_code_utils.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "platform/device.h"
#include "platform/network_interfaces.h"
#include "support/engine_test.h"
#include "support/fake_http.h"
#include "utils/crypto_util.h"

namespace {

using NetWorkController::AsyncPost;
using testing::ElementsAre;
using testing::HasSubstr;

// Builds a 200 reply in the form the channel can read, so that a test can vary the JSON inside it.
// The encryption result is dereferenced unchecked, so the input has to be something that encrypts.
HttpResponse Enciphered(const char* json) {
  return {200, *CryptoUtil::EncryptAes128ToBase64(json, CryptoUtil::NetworkKey())};
}

class Channel : public EngineTest {
 protected:
  // Installed while the fixture is being constructed, so the fake is in place before a test body
  // sends anything.
  FakeHttp& http = FakeHttp::Install();
};

TEST_F(Channel, TheVersionCheckTravelsEncipheredWithItsMembersInOrder) {
  // With no canned answer set, the faked services build the version reply from these settings; the
  // table version 3 comes back as SpecVersion.
  ServiceSettings::Current().Override(
      R"({"local_version_min": 105, "local_version_max": 110, "local_table_version": 3})");
  const VersionResponse reply = Await(AsyncPost<VersionResponse>(VersionRequest("KR")));
  // The body is decrypted and matched as one string, because the order of the members matters as
  // well as their values. The app version and version number are patterns, so a new release does
  // not break the test.
  EXPECT_THAT(CryptoUtil::DecryptAes128FromBase64(http.Requests.at(0).Body, CryptoUtil::NetworkKey()),
              testing::MatchesRegex(R"(\{"country_code":"KR","requestTimestamp":1799056800,"appId":"vorabell",)"
                                    R"("appVersion":"[0-9.]+","userId":"","platform":"android","sdkVersion":"0.0.1",)"
                                    R"("device_id":"local-device","version":[0-9]+,"apple_uid":""\})"));
  // A POST of JSON that no cache answers, given up after fifteen seconds.
  const HttpRequest& sent = http.Requests.at(0);
  EXPECT_EQ(std::tuple(sent.Method, sent.TimeoutSeconds), std::tuple(HttpMethod::Post, 15.f));
  EXPECT_THAT(sent.Headers, testing::IsSupersetOf(
                                {std::pair<std::string, std::string>("Content-Type", "application/json; charset=UTF-8"),
                                 std::pair<std::string, std::string>("Cache-Control", "no-cache")}));
  EXPECT_TRUE(reply.Result());
  EXPECT_EQ(reply.SpecVersion, 3);
  using enum VersionCheckResult;
  // With bounds 105 and 110, 104 lies below the minimum and must update, 105 to 109 are offered an
  // update, and 110 has reached the maximum and is left alone.
  for (const auto& [version, result] :
       {std::pair{104, ForceUpdate}, {105, OfferUpdate}, {109, OfferUpdate}, {110, None}}) {
    EXPECT_EQ(reply.GetVersionCheckResult(version), result);
  }
  // A reply that was never filled asks for no update, so a failed check does not lock the player
  // out.
  EXPECT_EQ(VersionResponse().GetVersionCheckResult(1), None);
}

TEST_F(Channel, EveryFailureIsOneLineAndABlankReply) {
  // The failures go one layer deeper each time: no response, an error status, a body that is not
  // Base64, deciphered text that is not JSON, and JSON with a member of the wrong shape. The last
  // one carries specVersion 4, yet the caller must see 0, so a half-read reply is never handed on.
  for (const HttpResponse& failure :
       {HttpResponse::Failed(HttpFailure::Timeout, "late"), HttpResponse{500, ""}, HttpResponse{200, "not base64!"},
        Enciphered("not json"), Enciphered(R"({"status":"ok","specVersion":4,"optionData":[]})")}) {
    http.Answer("version", failure);
    const VersionResponse reply = Await(AsyncPost<VersionResponse>(VersionRequest("")));
    EXPECT_TRUE(!reply.Result() && reply.SpecVersion == 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[Network|Recv|http://services.invalid/command/version] Error")));
  }
  // No canned answer covers this address yet, so the faked services accept the request.
  EXPECT_TRUE(Await(NetWorkController::AsyncPostSuccess(ChangeUserGroupRequest(2))));
  // The reply deciphers and parses, but its status is in capitals and does not count as success.
  http.Answer("changeUserGroup", Enciphered(R"({"status":"OK"})"));
  EXPECT_FALSE(Await(NetWorkController::AsyncPostSuccess(ChangeUserGroupRequest(2))));

  // A bare path is refused before anything leaves, by either way of asking.
  const size_t sent = http.Requests.size();
  EXPECT_FALSE(Await(NetWorkController::AsyncPostSuccess(IRequest("user/changeUserGroup"))));
  EXPECT_FALSE(Await(NetWorkController::AsyncGet("/json/")).Result());
  EXPECT_EQ(http.Requests.size(), sent);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[Network|Recv|user/changeUserGroup] Error"),
                                        HasSubstr("[Network|Recv|/json/] Error")));
}

TEST_F(Channel, MailReachesEarlyAndLateSubscribers) {
  ServiceSettings::Current().Override(R"({"local_mails": [
    {"id": 4, "end_time": "2027-02-01 12:00:00", "product": "gold", "amount": 5, "payload": [],
     "ingame_title": {"ko": "?", "en": "Hello"}, "ingame_description": {"ko": "?"}},
    {"id": 5, "end_time": "2027-02-01T12:00:00+01:00", "product": "gold", "payload": [{"id": "gem", "amount": 2}],
     "ingame_title": {"en": "Hi", "de": "Hallo"}, "ingame_description": {}}]})");
  // The request goes out once, and its result can be awaited more than once: the first subscriber
  // waits for the reply, the second comes when it is already there.
  const auto mails = NetWorkController::Post<GetMailsResponse>(GetMailsRequest());
  GetMailsResponse reply = Await(mails.ToTask());
  const std::vector<Message> list = Await(mails.ToTask()).ParseMessageList("de");
  EXPECT_EQ(http.Requests.size(), 1u);
  ASSERT_EQ(list.size(), 2u);
  // German is missing from the first mail, so its title falls back to English. The description has
  // Korean alone, which is no fallback, and the body stays empty.
  EXPECT_EQ(list[0].Subject + "|" + list[0].Body, "Hello|");
  // An empty payload list makes the mail's own product and amount the reward; the second mail has
  // a payload, which takes the place of its product.
  EXPECT_THAT(list[0].RewardInfo, ElementsAre(MessageReward{"gold", 5}));
  EXPECT_THAT(list[1].RewardInfo, ElementsAre(MessageReward{"gem", 2}));
  // Noon at an offset of one hour is 11:00 UTC, so expiry dates are kept in UTC.
  EXPECT_EQ(list[1].ExpireDate, DateTime(2027, 2, 1, 11));
  EXPECT_EQ(list[1].Subject + "|" + list[1].Body, "Hallo|");
  EXPECT_EQ(reply.Mails[1].Payloads[0].ToString(), "id: gem, amount: 2");
  // One mail that cannot be read leaves the list unread.
  GetMailsResponse untold = reply;
  untold.Mails[0].Descriptions.reset();
  EXPECT_THROW(untold.ParseMessageList("de"), FormatException);
  reply.Mails[1].EndTime = "soon";
  EXPECT_THROW(reply.ParseMessageList("de"), FormatException);
}

TEST_F(Channel, AMailOfSomeDaysCountsThemFromTheDevicesFirstAskAndThenStaysAway) {
  ServiceSettings::Current().Override(R"({"local_mails": [
    {"id": 1, "days": 14, "product": "gold", "amount": 5, "ingame_title": {"en": "Hi"}, "ingame_description": {}}]})");
  const auto ask = [] { return Await(NetWorkController::Post<GetMailsResponse>(GetMailsRequest()).ToTask()); };
  // Taken before three days pass without an ask. The count must start at the first ask on day 3,
  // so 14 days end on day 17 and not on day 14.
  const DateTime first = Clock::UtcNow();
  Clock::Advance(TimeSpan::FromDays(3));
  ASSERT_EQ(ask().ParseMessageList("en").size(), 1u);
  Clock::Advance(TimeSpan::FromDays(10));
  // The second ask falls on day 13 and must not start the count again; the expiry is still day 17.
  const std::vector<Message> later = ask().ParseMessageList("en");
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].ExpireDate, first + TimeSpan::FromDays(17));
  Clock::Advance(TimeSpan::FromDays(5));
  // Day 18 is past the expiry, so the mail is left out of the list.
  EXPECT_TRUE(ask().ParseMessageList("en").empty());
}

TEST_F(Channel, TheCountryIsAskedForUntilItIsKnown) {
  // None of these gives a usable code: text that is not JSON, an object without the code, a code
  // that is a number, an array, and no response at all.
  const HttpResponse unknown[] = {{200, "garbage"},
                                  {200, R"({"status":"fail"})"},
                                  {200, R"({"countryCode":82})"},
                                  {200, R"(["KR"])"},
                                  HttpResponse::Failed(HttpFailure::Timeout, "late")};
  for (const HttpResponse& reply : unknown) {
    http.Answer("/json/?fields=49155&key=", reply);
    EXPECT_EQ(Await(CountryCodeUtils::AsyncCountryCodeUtils()), "") << reply.Body;
  }
  EXPECT_EQ(http.Requests.back().TimeoutSeconds, 7);
  // This shorter fragment also fits the lookup's address and has to take over from the answer set
  // in the loop.
  http.Answer("/json/", {200, R"({"countryCode":"KR"})"});
  EXPECT_EQ(Await(CountryCodeUtils::AsyncCountryCodeUtils()) + Await(CountryCodeUtils::AsyncCountryCodeUtils()),
            "KRKR");
  EXPECT_EQ(CountryCodeUtils::GetCode(), "KR");
  // Five failed lookups and one good one make six; the second call after the good one was answered
  // from memory.
  EXPECT_EQ(http.Requests.size(), 6u);
}

TEST(Packets, AVersionBoundIsAWholeNumberOrNothingAndAnErrorReadsItsCodeAndMessage) {
  // The whole text has to be a number. "12a" gives 0 and not 12, and "1.5" is not cut down to 1.
  const std::pair<const char*, int> cases[] = {{"123", 123}, {"-4", -4}, {"", 0}, {"1.5", 0}, {"12a", 0}, {"x", 0}};
  for (const auto& [text, number] : cases) EXPECT_EQ(VersionResponse::ParseInt(text), number) << text;

  const auto error = FromJson<ErrorData>(R"({"code": 409, "message": "busy"})");
  EXPECT_EQ(error.Code, 409);
  EXPECT_EQ(error.Message, "busy");
}

TEST_F(Channel, TheSampleMailsLastAWeekAndTheWelcomeMailNeverEndsAndIsWorded) {
  using Fill = void (LoginResponse::FakeMessage::*)();
  // Member function pointers let one loop run each filler on a new mail, so nothing carries over
  // between them.
  const Fill fills[] = {
      &LoginResponse::FakeMessage::SetDummyData,  &LoginResponse::FakeMessage::SetDummyData2,
      &LoginResponse::FakeMessage::SetDummyData3, &LoginResponse::FakeMessage::SetDummyData4,
      &LoginResponse::FakeMessage::SetDummyData5, &LoginResponse::FakeMessage::SetDummyData6,
      &LoginResponse::FakeMessage::SetDummyData7,
  };
  std::set<int> umids;
  std::set<std::string> subjects;
  for (const Fill fill : fills) {
    LoginResponse::FakeMessage mail;
    (mail.*fill)();
    // Seven days of 86,400 seconds; the field holds a duration here, not a date.
    EXPECT_EQ(mail.ExpireDate, 604800);
    umids.insert(mail.Umid);
    subjects.insert(mail.Subject);
  }
  // The sets drop duplicates, so seven entries mean that no two mails share an id or a subject.
  EXPECT_EQ(umids.size(), 7u);
  EXPECT_EQ(subjects.size(), 7u);
  LoginResponse::FakeMessage first;
  first.SetDummyData();
  EXPECT_THAT(first.RewardInfo, ElementsAre(MessageReward{"1001", 100}));

  LoginResponse::FakeMessage welcome;
  // Filled first, so that the checks below prove replacement and not just the values of a new
  // object.
  welcome.SetDummyData7();
  welcome.SetUpdateData();
  EXPECT_EQ(welcome.Umid, -4);
  EXPECT_EQ(welcome.ExpireDate, 0);
  EXPECT_EQ(welcome.Subject, "Welcome to your mailbox");
  EXPECT_THAT(welcome.Body, HasSubstr("Gifts"));
  EXPECT_TRUE(welcome.RewardInfo.empty()) << "nothing is left of the mail it overwrote";
}

// Returns whatever the test last put in Devices, so the list can change between calls without a
// new install.
struct ListedInterfaces final : NetworkInterfaces {
  std::vector<NetworkInterface> List() const override { return Devices; }
  std::vector<NetworkInterface> Devices;
};

struct UnreachableDevice final : Device {
  bool IsNetworkReachable() const override { return false; }
};

TEST_F(Channel, ANetworkIsAvailableThroughARealInterfaceThatIsUpAndFastEnough) {
  // This interface passes every condition, and the cases below change one property at a time, so a
  // refusal has one possible cause.
  const NetworkInterface wired{
      .Name = "eth0", .Description = "/sys/devices/pci0000:00/net/eth0", .IsUp = true, .Speed = 1'000'000'000};
  const auto with = [&](auto change) {
    NetworkInterface device = wired;
    change(device);
    return device;
  };
  // The required speed is 1,000,000 and the bound is inclusive: 999,999 fails and 1,000,000
  // passes. Virtual and loopback adapters are also recognised by words in their name or
  // description, whatever the letter case.
  const std::pair<NetworkInterface, bool> cases[] = {
      {wired, true},
      {with([](auto& d) { d.IsUp = false; }), false},
      {with([](auto& d) { d.IsLoopback = true; }), false},
      {with([](auto& d) { d.IsTunnel = true; }), false},
      {with([](auto& d) { d.Speed = 999'999; }), false},
      {with([](auto& d) { d.Speed = 1'000'000; }), true},
      {with([](auto& d) { d.Name = "VirtualBox Host"; }), false},
      {with([](auto& d) { d.Description = "/sys/devices/virtual/net/br0"; }), false},
      {with([](auto& d) { d.Description = "Microsoft LOOPBACK Adapter"; }), false},
  };
  // Install takes ownership; the reference it gives back is used to change the list afterwards.
  auto& listed = NetworkInterfaces::Install(std::make_unique<ListedInterfaces>());
  for (const auto& [device, available] : cases) {
    listed.Devices = {device};
    EXPECT_EQ(NetWorkController::IsNetworkAvailable(1'000'000), available) << device.Name << " " << device.Speed;
  }
  listed.Devices = {with([](auto& d) { d.IsLoopback = true; }), wired};
  EXPECT_TRUE(NetWorkController::IsNetworkAvailable(0)) << "one good interface is enough";
  listed.Devices.clear();
  EXPECT_FALSE(NetWorkController::IsNetworkAvailable(0));

  // A good interface is listed again, so the refusal below can come from the device alone.
  listed.Devices = {wired};
  Device::Install(std::make_unique<UnreachableDevice>());
  EXPECT_FALSE(NetWorkController::IsNetworkAvailable(0)) << "the platform's word comes first";
}

TEST(NetworkInterfacesTest, TheMachinesLoopbackIsListedAsOne) {
  // Reads the real machine and not a fake, so the test skips where there is no interface named lo
  // to examine.
  const std::vector<NetworkInterface> devices = NetworkInterfaces::Current().List();
  if (devices.empty()) GTEST_SKIP() << "this system lists no interfaces";
  const auto loopback = std::ranges::find(devices, std::string("lo"), &NetworkInterface::Name);
  if (loopback == devices.end()) GTEST_SKIP() << "no interface named lo";
  EXPECT_TRUE(loopback->IsLoopback);
  EXPECT_FALSE(loopback->IsTunnel);
  // Its address of zeros is no address.
  EXPECT_EQ(loopback->PhysicalAddress, "");
}

}  // namespace
