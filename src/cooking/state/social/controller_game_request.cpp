/*
 * Sends app requests and shares to the social network and records the shares in the statistics.
 * Controller_Game_Request puts together the words, the picture address and the target page, then
 * hands them to Controller_Native_Game_Request, which calls ShareKit and turns its result into one
 * bool for the caller's callback. Init has to start the kit first, as CanShareCafeComplete stays
 * false until it is initialized. The definitions, the CDN settings and the statistics may each be
 * absent: texts taken from them are then empty, and the statistics are skipped. A share is counted
 * when it is handed over, not when it succeeds.
 */
#include "cooking/state/social/controller_game_request.h"

#include <optional>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/delivery/net_utils.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/utils/utils_platform.h"
#include "engine/localization/localization.h"
#include "framework/cdn/cdn_settings.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "ids/region_id.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/share_kit.h"

REGISTER_STATE_CONTROLLER(Controller_Game_Request);

namespace {

/// False without an answer, when cancelled or with an error, each but the first logged. A warning only: a device
/// without the network, like the desktop, answers every request so.
bool Succeeded(const ShareResult& result, std::string_view callback) {
  if (!result.Answered) return false;
  // Tested before the error, so a result that is both cancelled and in error is logged as a
  // cancellation.
  if (result.Cancelled) {
    Log::TraceWarningFormat(Tag_Cooking_Log::Social, "{0}: Request is cancelled.", callback);
    return false;
  }
  if (!result.Error.empty()) {
    Log::TraceWarningFormat(Tag_Cooking_Log::Social, "{0}: Error: '{1}'", callback, result.Error);
    return false;
  }
  return true;
}

// Lets callers pass an empty callback when they don't care about the outcome.
void Answer(const Action<bool>& callback, bool ok) {
  if (callback) callback(ok);
}

/// The running region of a stepped map whose run shares a picture of its own.
template <class T>
std::optional<RegionId> CustomSharingRegion() {
  // Three things can be missing: the controller, a running event, or its UseCustomSharing flag.
  // Each gives nullopt, which ShareEventComplete passes on to the link builder as a null region.
  const auto& map = T::Instance();
  const SteppedMapEventInfo* event = map ? map->CurEventInfo() : nullptr;
  if (!event || !event->UseCustomSharing) return std::nullopt;
  return map->CurRegionId();
}

// Null until the definitions are loaded. The pointer leads into the definitions themselves, so it
// is asked for anew at each use and not kept.
const GameRequestInfo* Config() {
  const auto& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() ? &defs->Defs().GameRequests : nullptr;
}

}  // namespace

// The kit.

std::string Controller_Native_Game_Request::FacebookSdkVersion() {
  // Whether the text is empty matters more than what it says: CanShareCafeComplete reads an empty
  // one as "no working kit" and keeps sharing off.
  return ShareKit::Current().IsInitialized() ? "15.1.0" : std::string();
}

void Controller_Native_Game_Request::Init() {
  ShareKit& kit = ShareKit::Current();
  if (kit.IsInitialized()) return;
  try {
    // The mode is set from the kit's own completion callback, so it is not touched before the kit
    // has started. The callback fetches the kit again and captures nothing.
    kit.Initialize([] { ShareKit::Current().SetFeedShareMode(); });
  } catch (const std::exception&) {
    // A kit that fails to start leaves the requests to fail one by one.
  }
}

void Controller_Native_Game_Request::SendRequest(const std::string& message, const std::string& title,
                                                 const std::vector<UserInfo>* users, Action<bool> callback) {
  // Every request names its own recipients: one without any goes to nobody, never to the previous ones.
  _recipients.clear();
  if (users) {
    for (const UserInfo& user : *users) {
      // A user without a network id can't be addressed and is left out: three users with one id
      // missing make two recipients.
      if (!user.FacebookId.empty()) _recipients.push_back(user.FacebookId);
    }
  }
  // Null users, an empty list and users without ids all end here with false, before the kit is
  // called.
  if (_recipients.empty()) return Answer(callback, false);
  try {
    // The callback is copied into the lambda, not moved, because the kit may answer after this
    // function has returned and the catch below still needs it as well.
    ShareKit::Current().AppRequest(message, _recipients, title, [callback](const ShareResult& result) {
      Answer(callback, Succeeded(result, "ProcessAppRequestCallback"));
    });
  } catch (const std::exception& error) {
    Log::TraceError(LogTag::Common, error.what());
    // A throw from the kit counts as a failed request, so the caller still hears false.
    Answer(callback, false);
  }
}

std::string Controller_Native_Game_Request::ConvertShareUrl(const std::string& url, const std::string& title,
                                                            const std::string& description,
                                                            const std::string& picture) {
  // Escaped as a form is, a blank as "+"; the network's kit unescapes the address once more, so every "+" goes as
  // an escaped escape.
  const auto escape = [](const std::string& text) { return Strings::Replace(UrlText::Escape(text), "%20", "+"); };
  // Traced for the title "My Cafe": escaping gives "My%20Cafe", the form style "My+Cafe", and the
  // outer replacement "My%2520Cafe", which the kit's own unescaping turns into "My%20Cafe". The
  // outer replacement runs over the finished address, so a "+" in `url` itself is changed too.
  return Strings::Replace(
      Format("{0}?title={1}&description={2}&image={3}", url, escape(title), escape(description), escape(picture)), "+",
      "%2520");
}

void Controller_Native_Game_Request::ShareLink(const std::string& url, const std::string& title,
                                               const std::string& description, const std::string& picture,
                                               Action<bool> callback) {
  try {
    // Title and description go out twice, in the address and as arguments of their own. The
    // picture travels in the address alone.
    ShareKit::Current().ShareLink(
        ConvertShareUrl(url, title, description, picture), title, description,
        [callback](const ShareResult& result) { Answer(callback, Succeeded(result, "ProcessShareCallback")); });
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
}

void Controller_Native_Game_Request::FeedShare(const std::string& url, const std::string& title,
                                               const std::string& description, const std::string& picture,
                                               Action<bool> callback) {
  try {
    // The feed call takes just the address, so title, description and picture reach the network
    // through its query part.
    ShareKit::Current().FeedShare(
        ConvertShareUrl(url, title, description, picture),
        [callback](const ShareResult& result) { Answer(callback, Succeeded(result, "ProcessShareCallback")); });
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
}

// The controller.

Controller_Game_Request::Controller_Game_Request(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _nativeController(std::make_unique<Controller_Native_Game_Request>()) {}

void Controller_Game_Request::Init() { _nativeController->Init(); }

std::string Controller_Game_Request::FacebookSdkVersion() const {
  return _nativeController ? _nativeController->FacebookSdkVersion() : std::string();
}

std::string Controller_Game_Request::OriginCdn() {
  const auto& cdn = Context_Cooking::Instance().CdnSettings;
  return cdn ? cdn->OriginCdn() : std::string();
}

// The words are the same for every request and come from the locale; the result reaches the caller
// through the native controller's Answer.
void Controller_Game_Request::SendRequest(const std::vector<UserInfo>& users, Action<bool> callback) {
  _nativeController->SendRequest(Controller_Locale::Trans("Requests.Callback.Message"),
                                 Controller_Locale::Trans("Requests.Callback.Title"), &users, std::move(callback));
}

bool Controller_Game_Request::CanShareCafeComplete() const {
  const auto& social = Controller_Social::Instance();
  // Without the network's kit a share could only fail, and its button would do nothing.
  return social && social->IsFacebookLogged() && !FacebookSdkVersion().empty();
}

// Events have no condition of their own: they need the same login and running kit as a restaurant.
bool Controller_Game_Request::CanShareEventComplete() const { return CanShareCafeComplete(); }

// The one way out for restaurant, event, marathon and charity shares. The shared page is the
// configured ShareUrl, and the variants differ in picture and words.
void Controller_Game_Request::Share(const std::string& picture, const std::string& title, const std::string& message,
                                    Action<bool> callback) {
  const GameRequestInfo* config = Config();
  _nativeController->ShareLink(config ? config->ShareUrl : std::string(), title, message, picture, std::move(callback));
}

void Controller_Game_Request::ShareCafeComplete(const RegionId& region, Action<bool> callback) {
  const GameRequestInfo* config = Config();
  // Formatted in two steps: the inner call puts the region into the configured pattern, the outer
  // one sets the CDN in front. A pattern "img/{0}.png" with region "r" and origin "cdn" gives
  // "cdn/img/r.png".
  const std::string picture =
      Format("{0}/{1}", OriginCdn(), Format(config ? config->ShareImageUrl : std::string(), region.ToString()));
  // The towns' names are the lobby's terms.
  const std::string city = Localization::Find(region.CityName() + "_name").value_or(region.CityName());
  Share(picture, Controller_Locale::Trans("Requests.ShareCafe.Title"),
        Controller_Locale::TransFormat("Requests.ShareCafe.Message", city), std::move(callback));
  // Runs right after the share is handed over, so a share the player then cancels is counted too.
  if (const auto& statistics = Controller_Statistics::Instance())
    statistics->SocialShareCafe(region.CityName(), region.RegionIndex());
}

// Works in three steps: the switch picks the picture, the text root is settled, and the share goes
// out with the words under that root. The root starts with the general event words, and a level
// type changes it where it has its own.
void Controller_Game_Request::ShareEventComplete(LevelType levelType, const std::string& eventName,
                                                 Action<bool> callback) {
  const GameRequestInfo* config = Config();
  const std::string origin = OriginCdn();
  std::string picture, root = "Requests.ShareEventComplete";
  switch (levelType) {
    case LevelType::ExtraMap: picture = NetUtils::GetFoodTruckSharingImageLink(origin); break;
    case LevelType::FoodCourt:
      picture = NetUtils::GetFoodCourtSharingImageLink(origin);
      root = "Requests.ShareFoodCourtComplete";
      break;
    case LevelType::LargeFT: {
      // The optional must outlive the call below, which gets a pointer into it; hence the braces
      // around the case and the named variable. A null pointer means the map has no picture of its
      // own for this region.
      const std::optional<RegionId> region = CustomSharingRegion<Controller_Large_FT>();
      picture = NetUtils::GetLargeFoodTruckSharingImageLink(origin, region ? &*region : nullptr);
      break;
    }
    case LevelType::Diner: {
      const std::optional<RegionId> region = CustomSharingRegion<Controller_Diner>();
      picture = NetUtils::GetDinerSharingImageLink(origin, region ? &*region : nullptr);
      break;
    }
    default:
      // Level types without a case, ExtraContent among them, build the picture from the event's
      // name and the configured pattern.
      picture = Format("{0}/{1}", origin, Format(config ? config->EventShareImageUrl : std::string(), eventName));
      break;
  }
  // The town's name becomes part of the key: a town "Oslo" gives "Requests.ShareOsloComplete".
  // Without the controller the name is empty and the key is "Requests.ShareComplete".
  if (levelType == LevelType::ExtraContent) {
    const auto& event = Controller_Extra_Content_Event::Instance();
    root = Format("Requests.Share{0}Complete", event ? event->CurCityName() : std::string());
  }
  // A town without words of its own for its renovation shares the events' words.
  const auto& locale = *Controller_Locale::Instance();
  // Only the title is looked up, so a root that has a ".Title" must have a ".Message" as well, or
  // the share goes out without its proper text. This also catches a key built from an empty town
  // name.
  if (!locale.CanTrans(root + ".Title")) root = "Requests.ShareEventComplete";
  Share(picture, Controller_Locale::Trans(root + ".Title"), Controller_Locale::Trans(root + ".Message"),
        std::move(callback));
  if (const auto& statistics = Controller_Statistics::Instance())
    statistics->SocialShareEvent(LevelTypeExtensions::ConvertToString(levelType), eventName);
}

// The name goes into the statistics alone, "x" being recorded as "Serve_Streak_x"; picture and
// words are the same for all marathons.
void Controller_Game_Request::ShareMarathonComplete(const std::string& name, Action<bool> callback) {
  ShareEventEnd("serveStreak", "Requests.ShareMarathon", "ServeStreak", "Serve_Streak_" + name, std::move(callback));
}

// Like the marathon, with a fixed picture and words; the name is seen only in the statistics
// entry.
void Controller_Game_Request::ShareCharityEventComplete(const std::string& name, Action<bool> callback) {
  ShareEventEnd("pink_ribbon_event", "Requests.CharityEvent", "CharityEvent", "CharityEvent_" + name,
                std::move(callback));
}

void Controller_Game_Request::ShareEventEnd(const std::string& picture, const std::string& textRoot,
                                            const std::string& statisticsType, const std::string& statisticsName,
                                            Action<bool> callback) {
  const GameRequestInfo* config = Config();
  // Uses the same configured pattern as the default case of ShareEventComplete, with a picture
  // name in place of the event's name.
  Share(Format("{0}/{1}", OriginCdn(), Format(config ? config->EventShareImageUrl : std::string(), picture)),
        Controller_Locale::Trans(textRoot + ".Title"), Controller_Locale::Trans(textRoot + ".Message"),
        std::move(callback));
  if (const auto& statistics = Controller_Statistics::Instance())
    statistics->SocialShareEvent(statisticsType, statisticsName);
}

void Controller_Game_Request::SendLikeOnFb() {
  const GameRequestInfo* config = Config();
  if (config) {
    // Any platform other than iOS, the desktop included, gets the Android address.
    const bool iPhone = Device::Current().PlatformName() == "iOS";
    Utils_Platform::OpenAppOrURL(iPhone ? config->FbLikeUrlIOS : config->FbLikeUrlAndroid);
  }
  // Outside the config check, so the press is recorded even when there was no address to open.
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->FbLikeButtonEvent();
}
