/*
 * Reads the envelope around a server reply, turning unreadable text into a response code instead
 * of an exception, and maps the raw status number to a named code.
 */
#include "backend/nakama/rpc_response.h"

#include "framework/log/debug.h"

void NakamaResponse::Describe(Fields& f) {
  f("status_code", StatusCode);
  f("payload", Payload);
}

RpcResponseCode NakamaResponse::ResponseCode() const {
  const auto code = static_cast<RpcResponseCode>(StatusCode);
  // The cast accepts any number, so it is checked afterwards: -5 has no name and becomes
  // `Undefined`, while `StatusCode` keeps the -5.
  if (IsDefined(code)) return code;
  Debug::LogErrorFormat("[Nakama] Undefined response code: {0}", StatusCode);
  return RpcResponseCode::Undefined;
}

NakamaResponse ReadRpcReply(std::string_view text, const std::type_info& dataType) {
  if (text.empty()) return {static_cast<int>(RpcResponseCode::Success), {}};
  try {
    return FromJson<NakamaResponse>(text);
  } catch (const Exception& error) {
    Debug::LogErrorFormat("[Nakama] [Dens] Failed to deserialize json with type {0}: {1}", TypeName(dataType),
                          ToText(error));
    return {static_cast<int>(RpcResponseCode::InvalidResponse), {}};
  }
}
