#pragma once

#include <string>
#include <string_view>
#include <vector>

/// One operation of the social back end: the service and operation names that the game's calls and logs use, and
/// the pair that travels in the packet. The client and the local stand-in both read this one table.
struct BrainCloudOperation {
  std::string_view Service;
  std::string_view Operation;
  std::string_view WireService;
  std::string_view WireOperation;
};

namespace BrainCloudWire {

inline constexpr std::string_view DispatcherPath = "/dispatcherv2";
inline constexpr std::string_view SignatureHeader = "X-SIG";

/// The back end's reason codes that the client acts on.
namespace ReasonCode {
inline constexpr int SessionExpired = 40303;
inline constexpr int NoSession = 40304;
inline constexpr int EntityVersionMismatch = 40344;
inline constexpr int InsufficientPermissions = 40346;
inline constexpr int SessionLoggedOut = 40356;
inline constexpr int InvalidRequest = 40001;
inline constexpr int BadSignature = 40005;
inline constexpr int MissingRecord = 40570;
inline constexpr int GroupFull = 40601;
inline constexpr int MissingSingleton = 40675;
inline constexpr int NotGroupMember = 40602;
inline constexpr int NoRight = 40603;
inline constexpr int FacebookError = 500010;
inline constexpr int NetworkTimeout = 90001;
inline constexpr int ClientDisabled = 90200;
}  // namespace ReasonCode

const std::vector<BrainCloudOperation>& Operations();
/// Throws `ArgumentException` for an operation that the table lacks: a call the wire cannot carry is a bug.
const BrainCloudOperation& Find(std::string_view service, std::string_view operation);
const BrainCloudOperation* FindWire(std::string_view wireService, std::string_view wireOperation);

/// Upper-case hex of the MD5 of the body followed by the app's secret.
std::string Signature(std::string_view body, std::string_view secret);

}  // namespace BrainCloudWire
