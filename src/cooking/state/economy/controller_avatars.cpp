/*
 * Keeps the player's avatars and frames and finds the pictures for them. Pictures come from a
 * downloaded bundle, and until it arrives lookups give empty sprites. Start-up, completed cities
 * and purchases lead to the same opening step, which stores the avatar, lists it as recently
 * opened, tells listeners and saves. A change of the VIP status moves VIP entries between the open
 * maps and the held-back ones, and replaces the player's chosen picture in the tournament if it
 * was withdrawn.
 */
#include "cooking/state/economy/controller_avatars.h"

#include <algorithm>
#include <utility>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/avatars/holder_tournament_avatars.h"
#include "economy/shared_economy.h"
#include "events/avatar_events.h"
#include "events/progress_events.h"
#include "events/purchase_events.h"
#include "events/social_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Avatars);

namespace {

constexpr const char* FirstCity = "NewYork";

// The name serves as both the key and the text that the value is parsed from, so it must be in the
// form that ToString writes. Entries repeating a name collapse into one.
template <class T>
void LoadMap(XmlNode node, std::string_view name, OrderedMap<std::string, T>& map) {
  map.Clear();
  for (const XmlNode child : node.Children(name)) {
    const std::string key = child.GetAttrValue("name", "");
    map[key] = T::FromString(key);
  }
}

}  // namespace

// The element names must match those in Save, or saved pictures are lost on the next start.
void Controller_Avatars::Load(XmlNode node) {
  LoadMap(node, "avatar", _state.OpenAvatars);
  LoadMap(node, "avatarFrame", _state.OpenAvatarFrames);
  LoadMap(node, "vipAvatar", _state.VipAvatars);
  LoadMap(node, "vipAvatarFrame", _state.VipAvatarFrames);
}

void Controller_Avatars::Save(XmlNode node) {
  for (const auto& [key, avatar] : _state.OpenAvatars) node.AddChild("avatar").AddAttrValue("name", key);
  for (const auto& [key, frame] : _state.OpenAvatarFrames) {
    const XmlNode child = node.AddChild("avatarFrame");
    child.AddAttrValue("name", key);
    child.AddAttrValue("index", frame.Index);
  }
  for (const auto& [key, avatar] : _state.VipAvatars) node.AddChild("vipAvatar").AddAttrValue("name", key);
  for (const auto& [key, frame] : _state.VipAvatarFrames) {
    const XmlNode child = node.AddChild("vipAvatarFrame");
    child.AddAttrValue("name", key);
    child.AddAttrValue("index", frame.Index);
  }
}

void Controller_Avatars::SaveState() {
  // While saves are held, any number of requests leaves a single debt, which PostLoad settles at
  // its end.
  if (_holdSaves) {
    _saveOwed = true;
  } else if (Owner) {
    Owner->Save();
  }
}

void Controller_Avatars::PostLoad() {
  // Before the download, which may be done at once.
  Listen(&Controller_Avatars::OnAvatarsLoaded);
  Context_Cooking::Instance().BundleLoader().DownloadBundle("avatars").Then(this, [this](const BundleHandle& bundle) {
    _bundle = bundle;
    _holder = bundle->LoadAsset<Holder_Tournament_Avatars>("TournamentAvatars");
    // Pictures drawn before now show the default one until they hear of this.
    EventManager::Fire(Tournament_AvatarsLoaded{});
  });
  // Everybody starts with these, and a new player hears of them as of any other; one save serves them all.
  _holdSaves = true;
  // Open ignores what is already owned, so running this at each start announces and saves only
  // what is new.
  Open({"Free", 0, false});
  const auto& city = Controller_City::Instance();
  // Without the city controller one kitchen is assumed, so that avatar 0 of the first city exists
  // in any case; a withdrawn VIP avatar falls back to it. Three kitchens open the indices 0, 1 and
  // 2.
  const size_t kitchens = city ? city->GetCityRegions(FirstCity).size() : 1;
  for (size_t i = 0; i < kitchens; ++i) Open({FirstCity, static_cast<int>(i), false});
  OpenAvatarsIfPossible();
  _holdSaves = false;
  // Clears the debt as it reads it. A start that opened nothing new writes nothing.
  if (std::exchange(_saveOwed, false)) SaveState();
  Listen(&Controller_Avatars::OnPurchaseSuccess);
  Listen(&Controller_Avatars::OnCityComplete);
  if (const auto vipStatus = SharedEconomy::VipStatus()) {
    // Every status other than True counts as off, so VIP pictures are held back until the
    // subscription is confirmed.
    vipStatus->Subscribe(this, [this](SubscribeStatus status) { OnVipStatus(status == SubscribeStatus::True); });
  }
}

// These are the avatars that PostLoad opens for everybody, so finding them among the recent ones
// is no news of something earned.
bool Controller_Avatars::IsDefault(const AvatarId& avatar) {
  return avatar.CityName == "Free" || avatar.CityName == FirstCity;
}

Sprite Controller_Avatars::DefaultAvatarSprite() const { return _holder ? _holder->DefaultAvatar : Sprite(); }

Sprite Controller_Avatars::DefaultAvatarFrameSprite() const { return _holder ? _holder->DefaultAvatarFrame : Sprite(); }

Sprite Controller_Avatars::TryGetAvatar(const AvatarId& avatar) const {
  // A missing holder and an unknown avatar both end in an empty sprite, so callers cannot tell the
  // two apart from the result.
  const auto* item = _holder ? _holder->GetAvatarByID(avatar) : nullptr;
  return item ? item->Picture : Sprite();
}

Sprite Controller_Avatars::TryGetAvatarFrame(const AvatarFrame& frame) const {
  const auto* item = _holder ? _holder->GetAvatarFrameByID(frame) : nullptr;
  return item ? item->Picture : Sprite();
}

Sprite Controller_Avatars::TryGetCurrentAvatarSprite() const {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament ? TryGetAvatar(tournament->Avatar_Player()) : Sprite();
}

Sprite Controller_Avatars::TryGetCurrentAvatarFrameSprite() const {
  const auto& tournament = Controller_Tournament::Instance();
  return tournament ? TryGetAvatarFrame(tournament->GetAvatarFrame()) : Sprite();
}

Sprite Controller_Avatars::GetAvatar_Player(const AvatarId& avatar, const std::string& socialId) const {
  return avatar.IsEmpty() ? GetFacebookAvatar(socialId) : GetAvatarByAvatarId(avatar, socialId);
}

Sprite Controller_Avatars::GetFacebookAvatar(const std::string& socialId) const {
  const auto& social = Controller_Social::Instance();
  if (socialId.empty() || !social || !social->IsLoggedInAsUser()) return {};
  return social->TryLoadUserPicture(socialId);
}

Sprite Controller_Avatars::GetAvatarByAvatarId(const AvatarId& avatar, const std::string& socialId) const {
  const Sprite own = TryGetAvatar(avatar);
  // The social picture is asked for only when the avatar prefers it, and the avatar's own picture
  // remains the fallback when none is available.
  if (!avatar.PreferRave) return own;
  const Sprite social = GetFacebookAvatar(socialId);
  return social ? social : own;
}

int Controller_Avatars::RecentlyOpenedAvatarsAvailableCount() {
  // Avatars without a picture are dropped before counting, so the number matches what can be
  // displayed. Before the holder is loaded nothing can be checked, and the whole list counts.
  RemoveUnavailableAvatars();
  return static_cast<int>(_openedRecently.size());
}

bool Controller_Avatars::IsAnyNotDefaultAvatarOpenedRecently() {
  // The count must be taken first: it prunes the list that any_of then searches.
  return RecentlyOpenedAvatarsAvailableCount() > 0 &&
         std::ranges::any_of(_openedRecently, [](const AvatarId& avatar) { return !IsDefault(avatar); });
}

bool Controller_Avatars::IsAvatarOpenedRecently(const AvatarId& avatar) const {
  return std::ranges::find(_openedRecently, avatar) != _openedRecently.end();
}

void Controller_Avatars::Open(const AvatarId& avatar) {
  // This makes repeated calls harmless: a city completed again or a reward granted twice adds no
  // second entry, event or save.
  if (avatar.IsEmpty() || IsOpen(avatar)) return;
  // Stored and listed before the event, so that a listener asking IsOpen or IsAvatarOpenedRecently
  // already gets true.
  _state.OpenAvatars[avatar.ToString()] = avatar;
  _openedRecently.push_back(avatar);
  EventManager::Fire(Avatar_Opened{avatar});
  // The starting avatar is a new player's picture in the cup's tables until they choose another.
  const auto& cup = Controller_Tournament::Instance();
  if (cup && avatar == AvatarId{"Free", 0, false}) cup->SetAvatar_Player(avatar);
  SaveState();
}

void Controller_Avatars::OpenFrame(const AvatarFrame& frame) {
  // Frames have no list of recent ones and no event; opening one just stores and saves it.
  if (frame.IsEmpty() || IsOpen(frame)) return;
  _state.OpenAvatarFrames[frame.ToString()] = frame;
  SaveState();
}

void Controller_Avatars::OpenAvatarsIfPossible() {
  const auto& progress = Controller_Progress::Instance();
  if (!progress) return;
  for (const auto& city : Controller_Defs::Instance()->Defs().Cities) {
    if (progress->IsCityCompleted(city.Name)) Open({city.Name, 0, false});
  }
}

void Controller_Avatars::MarkAvatarAsOpened(const AvatarId& avatar) {
  std::erase(_openedRecently, avatar);
  // Sent even if the avatar was not in the list. The erase comes first, so listeners that count
  // again see the new number.
  EventManager::Fire(Avatar_Viewed{avatar});
}

void Controller_Avatars::RemoveUnavailableAvatars() {
  // Without the holder every avatar would look unknown and the whole list would be thrown away.
  if (!_holder) return;
  for (size_t i = 0; i < _openedRecently.size();) {
    // The index moves on only past an avatar that stays. After an erase the next one has slid into
    // the same place and is tested there.
    if (_holder->GetAvatarByID(_openedRecently[i])) {
      ++i;
      continue;
    }
    // Copied, because the erase destroys the element and the event still needs it.
    const AvatarId gone = _openedRecently[i];
    _openedRecently.erase(_openedRecently.begin() + static_cast<std::ptrdiff_t>(i));
    EventManager::Fire(Avatar_Viewed{gone});
  }
}

void Controller_Avatars::RemoveAll() {
  // Clears the open avatars alone: the frames and the held-back VIP entries stay. The map must be
  // empty before the next call, or Open would find the first city's avatar owned and do nothing.
  _state.OpenAvatars.Clear();
  Open({FirstCity, 0, false});
  SaveState();
}

void Controller_Avatars::OnVipStatus(bool active) {
  // Both halves run: a subscription brings, or takes, the avatar and the frame together.
  const bool avatar = active ? AddVipAvatar() : RemoveVipAvatar();
  const bool frame = active ? AddVipAvatarFrame() : RemoveVipAvatarFrame();
  const bool changed = avatar || frame;
  // The player's own pictures may have been among them.
  if (changed) EventManager::Fire(ProfileChange{});
}

bool Controller_Avatars::RemoveVipAvatar() {
  // The keys are gathered first because the loop below removes entries from the map that is being
  // walked here.
  std::vector<std::string> vip;
  for (const auto& [key, avatar] : _state.OpenAvatars) {
    if (avatar.CityName == Vip) vip.push_back(key);
  }
  // From the last, as they go back: a renewal opens them from the last of the held back, in their first order.
  std::ranges::reverse(vip);
  const auto& cup = Controller_Tournament::Instance();
  // If VIP avatars A and B were opened in that order, B is held back first, then A. AddVipAvatar
  // walks the held ones backwards and so opens A before B again.
  for (const std::string& key : vip) {
    const AvatarId avatar = _state.OpenAvatars.At(key);
    // A withdrawn VIP avatar that the player stands with gives way to the first town's.
    if (cup && cup->Avatar_Player().CityName == Vip && cup->Avatar_Player().Index == avatar.Index) {
      cup->SetAvatar_Player({FirstCity, 0, false});
    }
    // A renewal leaves the held entries in place, so at a later withdrawal the key may already be
    // here and keeps its position.
    _state.VipAvatars.TryAdd(key, avatar);
    _state.OpenAvatars.Remove(key);
  }
  // True if anything was withdrawn, which is what makes OnVipStatus announce a profile change.
  return !vip.empty();
}

bool Controller_Avatars::RemoveVipAvatarFrame() {
  std::vector<std::string> vip;
  for (const auto& [key, frame] : _state.OpenAvatarFrames) {
    if (frame.CityName == Vip) vip.push_back(key);
  }
  std::ranges::reverse(vip);
  const auto& cup = Controller_Tournament::Instance();
  for (const std::string& key : vip) {
    const AvatarFrame frame = _state.OpenAvatarFrames.At(key);
    if (cup && cup->GetAvatarFrame().CityName == Vip && cup->GetAvatarFrame().Index == frame.Index) {
      // Unlike an avatar, a withdrawn frame has no substitute; the player is left without one.
      cup->SetAvatarFrame(AvatarFrame::Empty());
    }
    _state.VipAvatarFrames.TryAdd(key, frame);
    _state.OpenAvatarFrames.Remove(key);
  }
  return !vip.empty();
}

bool Controller_Avatars::AddVipAvatar() {
  // A player for whom nothing is held back gets no profile event when the status turns on.
  if (_state.VipAvatars.empty()) return false;
  std::vector<AvatarId> held;
  // Works on a copy, since Open fires events whose listeners may reach this controller while the
  // loop runs.
  for (const auto& [key, avatar] : _state.VipAvatars) held.push_back(avatar);
  for (auto it = held.rbegin(); it != held.rend(); ++it) Open(*it);
  // True whenever something was held, even if Open found each of them already owned.
  return true;
}

bool Controller_Avatars::AddVipAvatarFrame() {
  if (_state.VipAvatarFrames.empty()) return false;
  // The same backward walk as for the avatars, so frames return in their first order too.
  std::vector<AvatarFrame> held;
  for (const auto& [key, frame] : _state.VipAvatarFrames) held.push_back(frame);
  for (auto it = held.rbegin(); it != held.rend(); ++it) OpenFrame(*it);
  return true;
}

void Controller_Avatars::OnPurchaseSuccess(const Purchase_Success& e) {
  const auto* purchase = Controller_Purchases::Instance()->GetPurchaseByProductId(e.ProductId, false);
  if (!purchase) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Purchase, "Info for purchase '{0}' is null", e.ProductId.Id);
    return;
  }
  // Many purchases carry no avatar, and for them nothing happens here.
  if (!purchase->Reward.Avatar.IsEmpty()) Open(purchase->Reward.Avatar);
}

void Controller_Avatars::OnCityComplete(const Progress_CityComplete& e) { Open({e.Name, 0, false}); }

// The download callback sets the holder before it fires this event, so the pruning has pictures to
// check against.
void Controller_Avatars::OnAvatarsLoaded(const Tournament_AvatarsLoaded&) { RemoveUnavailableAvatars(); }
