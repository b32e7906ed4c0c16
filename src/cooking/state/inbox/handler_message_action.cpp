/*
 * Carries out the actions attached to inbox messages: opening a link, starting a purchase or
 * granting a gift. Handler_Message_Action reads an action's type and passes it to the matching
 * function below. Each of them returns true only if it set something going, and the inbox queues
 * its report on that answer. A gift travels from JSON text through Parser_Custom_Payload to a
 * Payload_Custom_Reward, then as a RewardInfo to the progress controller. The language provider at
 * the end chooses among translated entries, here and in the inbox.
 */
#include "cooking/state/inbox/handler_message_action.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/reward_info.h"
#include "platform/device.h"

namespace {

constexpr int Tag = Tag_Cooking_Log::Quarnet;
/// Links of the game's own, which the game itself takes in.
constexpr std::string_view OwnScheme = "vorabell://";

// Serves any enum that has an Unknown member. A text that doesn't parse becomes Unknown instead of
// an error, so a type the game doesn't know is merely passed over.
template <class E>
E ParseOrUnknown(std::string_view text, bool silent) {
  if (const std::optional<E> value = ParseEnum<E>(text, true)) return *value;
  if (!silent) Log::TraceWarningFormat(Tag, "Unknown inbox type '{0}'", text);
  return E::Unknown;
}

/// An integer, or a text holding an integer or a decimal number, which is cut to a whole one; anything else is 0.
int LenientInt(const JsonValue& value) {
  // Integers are tested first because is_number is true for them as well. A value of 3.9 gives 3
  // and the text "-2.5" gives -2, both cut towards zero.
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number()) return static_cast<int>(std::trunc(value.get<double>()));
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // stod throws on a text that doesn't begin with a number or is out of range. The empty catch
    // lets such a text fall through to the warning and the 0.
    try {
      size_t used = 0;
      const double number = std::stod(text, &used);
      // stod stops at the first character it can't use: for "5 pcs" it has used 1 of 5, so the
      // text is refused. The finite test turns away "inf" and "nan", which stod accepts.
      if (used == text.size() && std::isfinite(number)) return static_cast<int>(std::trunc(number));
    } catch (const std::exception&) {
    }
  }
  Log::TraceWarningFormat(Tag, "Not a number: {0}", value.dump());
  return 0;
}

// Spoons are optional and default to 0, but the boosters object must be there, even if empty. A
// spoons count of "5" with empty boosters gives 5 spoons and nothing else. Failures leave in two
// ways, a null result or an exception; Parse catches the latter and turns it into null as well.
std::unique_ptr<ICustomPayload> ParseReward(const JsonValue& document, const std::string& json) {
  const auto reward = document.find("reward");
  if (reward == document.end() || !reward->is_object()) {
    Log::TraceErrorFormat(Tag, "No reward node inside (json: '{0}')", json);
    return nullptr;
  }
  int spoons = 0;
  if (const auto it = reward->find("spoons"); it != reward->end() && it->is_object() && it->contains("count")) {
    spoons = LenientInt((*it)["count"]);
  }
  const auto boosters = reward->find("boosters");
  if (boosters == reward->end() || !boosters->is_object()) {
    throw Parser_Custom_Payload::Exception_Parse(json, "no \"boosters\" object");
  }
  OrderedMap<BoosterName, int> counts;
  for (const auto& [name, count] : boosters->items()) {
    const std::optional<BoosterName> booster = ParseEnum<BoosterName>(name);
    if (!booster) {
      Log::TraceWarningFormat(Tag, "Unknown booster '{0}' in a payload", name);
      // An unknown booster costs only itself: the rest of the gift is still granted.
      continue;
    }
    // Two names that read as the same booster void the whole payload, rather than one count
    // silently winning over the other.
    if (!counts.TryAdd(*booster, LenientInt(count))) {
      throw Parser_Custom_Payload::Exception_Parse(json, "the booster " + name + " is named twice");
    }
  }
  return std::make_unique<Payload_Custom_Reward>(spoons, std::move(counts));
}

/// The entry of the player's language, else of English.
template <class Map>
const typename Map::mapped_type* ForLanguage(const Map& map) {
  const LanguageCode language = Provider_Language_Code::GetLanguageCode();
  if (const auto* entry = map.Find(EnumName(language))) return entry;
  // English is tried only if it wasn't the language just looked up. With neither entry the result
  // is null, so callers must check.
  if (language != LanguageCode::en) return map.Find(EnumName(LanguageCode::en));
  return nullptr;
}

bool TryOpenUrl(const Quarnet::MessageAction* action) {
  if (!action) return false;
  // The address is found in two steps, by language and then by platform. The fall back to English
  // covers only an absent language entry: if the player's language is there but lacks the
  // platform, no other language is tried.
  const auto* urls = ForLanguage(action->triggerURL);
  if (!urls) {
    Log::TraceWarningFormat(Tag, "GetTriggerUrl: no trigger url for '{0}'", EnumName(LanguageCode::en));
    return false;
  }
  const std::string* url = urls->Find(Provider_Platform_Data::GetActualPlatformKey());
  // Nothing opened is nothing done: the message stays for another try.
  if (!url || url->empty()) return false;
  // A deep link is taken in only when it is one of the game's own; anything else goes to the device, which opens
  // web and mail addresses alone.
  if (Factory_Message_Action_Type::Parse(action->type, true) == MessageActionType::OPEN_DEEPLINK) {
    if (!url->starts_with(OwnScheme)) {
      Log::TraceWarningFormat(Tag, "TryOpenUrl: not a link of the game's own: '{0}'", *url);
      return false;
    }
    Device::Current().ReceiveDeepLink(*url);
    return true;
  }
  // True means that the address was handed over; what the device then does with it isn't known
  // here.
  Device::Current().OpenUrl(*url);
  return true;
}

bool TryTriggerPurchase(const Quarnet::MessageAction* action) {
  if (!action) return false;
  if (!action->sku) {
    Log::TraceWarningFormat(Tag, "TryTriggerPurchase: no sku value found for '{0}'", action->id);
    return false;
  }
  const std::string name = action->sku->GetOr(Provider_Platform_Data::GetActualPlatformKey());
  const Ref<Controller_Purchases> purchases = Controller_Purchases::Instance();
  const PurchasesConfig::PurchaseInfo* purchase = purchases ? purchases->GetPurchaseByName(name, true) : nullptr;
  // The purchase is non-null only if the controller is too, so testing it first also guards the
  // calls on purchases.
  if (purchase && purchases->CanStartPurchase(purchase->ProductId)) {
    purchases->StartPurchase(purchase->ProductId);
    // Counts as done once the purchase has been started, without waiting for how it ends.
    return true;
  }
  if (purchase) {
    Log::TraceWarningFormat(Tag, "TryTriggerPurchase: can't purchase product '{0}' found for '{1}'", name, action->id);
  } else {
    Log::TraceWarningFormat(Tag, "TryTriggerPurchase: no product '{0}' found for '{1}'", name, action->id);
  }
  return false;
}

bool TryProcessPayload(const Quarnet::MessageAction* action) {
  if (!action || !action->customPayload || action->customPayload->PayLoad.empty()) return false;
  const std::unique_ptr<ICustomPayload> payload = Parser_Custom_Payload::Parse(action->customPayload->PayLoad);
  // A cast of null gives null, so a failed parse and a payload of another kind both end at the
  // check below. The gift is a view into payload, which keeps ownership until the function
  // returns.
  const auto* gift = dynamic_cast<const Payload_Custom_Reward*>(payload.get());
  // A payload that does not read grants nothing, so it is not done: its gift waits for a later try.
  if (!gift) return false;
  const Ref<Controller_Progress> progress = Controller_Progress::Instance();
  // Checked before anything is granted or shown, so returning false leaves the gift whole for
  // another try.
  if (!progress) return false;
  const RewardInfo reward = gift->ToRewardInfo();
  // The reward is applied first; the window steps and statistics after it deal with something the
  // player already has. An absent statistics controller doesn't hold the gift back.
  progress->ApplyReward(reward, 0, "MessageActionType.PROCESS_PAYLOAD");
  Manager_Window::Instance().TryToHideByBackgroundClick();
  Helper_Collect::Instance().AddInboxReward(reward, 0);
  if (const Ref<Controller_Statistics> statistics = Controller_Statistics::Instance()) {
    statistics->QuarnetReward(reward);
  }
  return true;
}

}  // namespace

MessageActionType Factory_Message_Action_Type::Parse(std::string_view text, bool silent) {
  return ParseOrUnknown<MessageActionType>(text, silent);
}

MessagePayloadActionType Factory_Message_Payload_Action_Type::Parse(std::string_view text, bool silent) {
  return ParseOrUnknown<MessagePayloadActionType>(text, silent);
}

std::string Factory_Message_Payload_Action_Type::GetButtonText(MessagePayloadActionType type) {
  // Only a gift has a text of its own here. The inbox handles CUSTOM before it gets this far, and
  // other types give an empty text.
  return type == MessagePayloadActionType::GIFT ? Controller_Locale::Trans("MapUI.Window_Messages.Action.Take") : "";
}

RewardInfo Payload_Custom_Reward::ToRewardInfo() const {
  RewardInfo reward{.Price = PriceInfo::FromReal(Spoons)};
  for (const auto& [booster, count] : Boosters) reward.Boosters.emplace_back(booster, count);
  return reward;
}

Parser_Custom_Payload::Exception_Parse::Exception_Parse(std::string_view json, std::string_view cause)
    : Exception(Format("Failed to parse custom payload (json: '{0}'): {1}", json, cause)) {}

// Returns null for whatever can't be read and logs the reason, except for an empty text, which is
// passed over silently. Standard exceptions end in the catch below, so a malformed message doesn't
// break the caller's loop over its actions.
std::unique_ptr<ICustomPayload> Parser_Custom_Payload::Parse(const std::string& json) {
  if (json.empty()) return nullptr;
  try {
    // The last argument turns the library's parse exceptions off. Bad text then yields a discarded
    // value, which isn't an object and so fails the next check with this parser's own message.
    const JsonValue document = JsonValue::parse(json, nullptr, false);
    if (!document.is_object()) throw Exception_Parse(json, "not a JSON object");
    const auto type = document.find("payloadType");
    // A type that isn't a string is treated like an absent one; calling get on it unchecked would
    // throw.
    const std::string name = type != document.end() && type->is_string() ? type->get<std::string>() : "";
    if (name.empty()) {
      Log::TraceErrorFormat(Tag, "No payload type found (json: '{0}')", json);
      return nullptr;
    }
    if (name != "REWARD") {
      Log::TraceErrorFormat(Tag, "Unknown payload type '{0}' (json: '{1}')", name, json);
      return nullptr;
    }
    return ParseReward(document, json);
  } catch (const std::exception& error) {
    Log::TraceException(error, true);
    return nullptr;
  }
}

LanguageCode Provider_Language_Code::ConvertLocaleToLanguageCode(SystemLanguage locale) {
  using enum SystemLanguage;
  switch (locale) {
    case German: return LanguageCode::de;
    case English: return LanguageCode::en;
    case Spanish: return LanguageCode::es;
    case French: return LanguageCode::fr;
    case Italian: return LanguageCode::it;
    case Japanese: return LanguageCode::ja;
    case Korean: return LanguageCode::ko;
    case Dutch: return LanguageCode::nl;
    case Portuguese: return LanguageCode::pt;
    case Russian: return LanguageCode::ru;
    // The three Chinese settings share one code, so simplified and traditional get the same texts.
    // A language not named in this switch gets DefaultLanguageCode.
    case Chinese:
    case ChineseSimplified:
    case ChineseTraditional: return LanguageCode::zh;
    default: return DefaultLanguageCode;
  }
}

LanguageCode Provider_Language_Code::GetLanguageCode() {
  const Ref<Controller_Locale> locale = Controller_Locale::Instance();
  // Works without a locale controller too, so callers always get some code to look up.
  return locale ? ConvertLocaleToLanguageCode(locale->CurrentLocale()) : DefaultLanguageCode;
}

std::string Provider_Platform_Data::GetActualPlatformKey() { return ""; }

// Both link types go to TryOpenUrl, which reads the type again to tell them apart. A type that
// isn't in this table can't be carried out: impressions, openings and closings are only reported.
Handler_Message_Action::Handler_Message_Action()
    : _handlers{{MessageActionType::OPEN_EXTERNAL_URL, TryOpenUrl},
                {MessageActionType::OPEN_DEEPLINK, TryOpenUrl},
                {MessageActionType::TRIGGER_PURCHASE, TryTriggerPurchase},
                {MessageActionType::PROCESS_PAYLOAD, TryProcessPayload}} {}

bool Handler_Message_Action::TryPerformAction(const Quarnet::MessageAction* action) const {
  if (!action) return false;
  // Parsing isn't silent here, so an unreadable type leaves a warning. It comes out as Unknown,
  // which has no handler, and the action counts as not done.
  const auto handler = _handlers.find(Factory_Message_Action_Type::Parse(action->type));
  return handler != _handlers.end() && handler->second(action);
}
