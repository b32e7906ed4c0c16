#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "base/exception.h"
#include "base/ordered_map.h"
#include "cooking/state/inbox/quarnet.h"
#include "ids/booster_name.h"

enum class SystemLanguage;
struct RewardInfo;

NAMED_ENUM(MessageActionType, Unknown, IMPRESSION, OPEN, CLOSE, OPEN_EXTERNAL_URL, TRIGGER_PURCHASE, OPEN_DEEPLINK,
           PROCESS_PAYLOAD);
NAMED_ENUM(MessagePayloadActionType, Unknown, GIFT, CUSTOM, LOCATION);
NAMED_ENUM(LanguageCode, Unknown, de, en, es, fr, it, ja, ko, nl, pt, ru, zh);

/// Texts to the inbox's enumerations, ignoring case; `Unknown` for any other text, logged unless `silent`.
namespace Factory_Message_Action_Type {
MessageActionType Parse(std::string_view text, bool silent = false);
}
namespace Factory_Message_Payload_Action_Type {
MessagePayloadActionType Parse(std::string_view text, bool silent = false);
/// The action button's text for a payload of this type.
std::string GetButtonText(MessagePayloadActionType type);
}  // namespace Factory_Message_Payload_Action_Type

/// A parsed custom payload.
class ICustomPayload {
 public:
  virtual ~ICustomPayload() = default;
};

/// A gift of spoons and boosters.
class Payload_Custom_Reward final : public ICustomPayload {
 public:
  Payload_Custom_Reward(int spoons, OrderedMap<BoosterName, int> boosters)
      : Spoons(spoons), Boosters(std::move(boosters)) {}

  RewardInfo ToRewardInfo() const;

  int Spoons = 0;
  OrderedMap<BoosterName, int> Boosters;
};

namespace Parser_Custom_Payload {

struct Exception_Parse : Exception {
  explicit Exception_Parse(std::string_view json, std::string_view cause);
};

/// None, logged, for a payload that does not read.
std::unique_ptr<ICustomPayload> Parse(const std::string& json);

}  // namespace Parser_Custom_Payload

namespace Provider_Language_Code {
inline constexpr LanguageCode DefaultLanguageCode = LanguageCode::en;
LanguageCode GetLanguageCode();
LanguageCode ConvertLocaleToLanguageCode(SystemLanguage locale);
}  // namespace Provider_Language_Code

namespace Provider_Platform_Data {
/// The key of `sku` and of `triggerURL`'s inner maps under which this edition's values stand.
std::string GetActualPlatformKey();
}  // namespace Provider_Platform_Data

/// Carries out a message's action: opens its link, starts its purchase, or grants the gift in its payload.
class Handler_Message_Action {
 public:
  Handler_Message_Action();

  bool HasHandler(MessageActionType type) const { return _handlers.contains(type); }
  /// Whether it was carried out; only then is it reported.
  bool TryPerformAction(const Quarnet::MessageAction* action) const;

 private:
  std::map<MessageActionType, std::function<bool(const Quarnet::MessageAction*)>> _handlers;
};
