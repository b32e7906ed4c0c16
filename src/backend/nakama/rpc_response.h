#pragma once

#include <string_view>
#include <typeinfo>
#include <utility>

#include "base/enum.h"
#include "base/json.h"

NAMED_ENUM(RpcResponseCode, NotAuthenticated = -999, InvalidSession = -998, InvalidResponse = -997,
           PermissionDenied = -996, DenNameNotUnique = -995, DenFull = -994, NetworkNotReachable = -2,
           UnknownError = -1, Undefined = 0, Success = 1);

/// The envelope around the result of every procedure of the game server. Which code means success is up to each.
struct NakamaResponse {
  void Describe(Fields& f);

  /// A code that has no name is logged, and is `Undefined`.
  RpcResponseCode ResponseCode() const;
  bool HasPayload() const { return !Payload.text.empty() && Payload.text != "null"; }

  int StatusCode = 0;
  RawJson Payload;
};

/// An empty reply is a bare success. One that cannot be read is logged, and is `InvalidResponse`.
NakamaResponse ReadRpcReply(std::string_view text, const std::type_info& dataType);

/// A procedure's result with its data read. Reading never throws.
template <class T>
struct RpcResponse {
  static RpcResponse Create(RpcResponseCode code, T data) { return {code, std::move(data)}; }
  static RpcResponse EmptyResponse(RpcResponseCode code) { return {code}; }

  static RpcResponse Deserialize(std::string_view text) { return Deserialize(ReadRpcReply(text, typeid(T))); }
  static RpcResponse Deserialize(const NakamaResponse& reply) {
    try {
      return reply.HasPayload() ? Create(reply.ResponseCode(), FromJson<T>(reply.Payload.text))
                                : EmptyResponse(reply.ResponseCode());
    } catch (const Exception&) {
      return EmptyResponse(RpcResponseCode::InvalidResponse);
    }
  }
  static RpcResponse Deserialize(RawJson payload, RpcResponseCode code) {
    return Deserialize(NakamaResponse{static_cast<int>(code), std::move(payload)});
  }

  RpcResponseCode ResponseCode = RpcResponseCode::Undefined;
  T Data = T();
};
