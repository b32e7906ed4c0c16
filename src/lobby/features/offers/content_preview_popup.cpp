/*
 * Shows a copy of a pack's preview and runs its purchase. Show stores the pack and purchase names
 * and clears the old copy. LoadPreview then takes loaded content at once, waits for a download
 * event, or awaits the bundle controller, and each successful route ends in Setup. Results that
 * arrive late are checked against the popup's visibility, _pack and an empty _contents before they
 * are used. Buy starts the purchase, and the purchase events end the loading state and lead on to
 * the reward.
 */
#include "lobby/features/offers/content_preview_popup.h"

#include <deque>

#include "base/strings.h"

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "engine/injection/container.h"
#include "engine/localization/localized_text.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/custom_content_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "lobby/delivery/controller_bundle.h"
#include "lobby/shop/cook_shop_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/toast_utils.h"
#include "views/prop_item.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ContentPreviewPopup);

namespace {

/// Children before grandchildren, as a preview's parts are looked up.
Ref<SceneObject> FindPart(const SceneObject& root, std::string_view name) {
  // The queue starts with the root's children, so the root itself never matches. Of two parts with
  // the same name, the one nearer the root wins.
  std::deque<Ref<Transform>> open(root.GetTransform().Children().begin(), root.GetTransform().Children().end());
  while (!open.empty()) {
    const Ref<Transform> next = open.front();
    open.pop_front();
    if (next->GetObject().Name() == name) return Ref(&next->GetObject());
    open.insert(open.end(), next->Children().begin(), next->Children().end());
  }
  return {};
}

const PurchasesConfig::PurchaseInfo* FindPurchase(const std::string& name) {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->GetPurchaseByName(name, true) : nullptr;
}

/// The popup's own title, above its panel.
Ref<LocalizedText> TitleOf(const SceneObject& popup) {
  const auto title = FindPart(popup, "Title");
  const auto label = title ? FindPart(*title, "Label") : Ref<SceneObject>();
  return label ? label->GetComponent<LocalizedText>() : Ref<LocalizedText>();
}

// The default title, used unless a preview brings its own.
constexpr const char* PackTitle = "content_preview_title";

std::string PriceOf(const PurchasesConfig::PurchaseInfo& purchase) {
  // The controller is not checked here: callers pass a purchase from FindPurchase, which returns
  // one only when the controller exists.
  const std::string price = Controller_Purchases::Instance()->GetProductById(purchase.ProductId).PriceText;
  return price.empty() ? AppUtils::TermFormat("Shop_Unavailable") : price;
}

}  // namespace

void ContentPreviewPopup::Show(const std::string& pack, const std::string& purchase) {
  // The member Show reads these back by position: the pack as argument 0, the purchase as argument
  // 1.
  UIViewController::ShowView(ViewDB::ContentPreview, pack, purchase);
}

bool ContentPreviewPopup::ShowForPurchase(const std::string& purchase) {
  const auto* info = FindPurchase(purchase);
  if (!info) return false;
  // Only the pack key is lowered. A purchase "Winter_Pack" without a content item opens pack
  // "winter_pack" but is still bought as "Winter_Pack".
  Show(info->Reward.ContentItem.empty() ? Strings::ToLower(info->Name) : info->Reward.ContentItem, info->Name);
  return true;
}

void ContentPreviewPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Holder_Content", _holder).Required();
  f("Loading", _loading).Required();
}

void ContentPreviewPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  container.Fill(_shop);
}

void ContentPreviewPopup::OnEnable() {
  EventManager::Subscribe(this, &ContentPreviewPopup::OnPurchaseSuccess);
  EventManager::Subscribe(this, &ContentPreviewPopup::OnPurchaseFail);
}

void ContentPreviewPopup::OnDisable() {
  EventManager::Unsubscribe(this, &ContentPreviewPopup::OnPurchaseSuccess);
  EventManager::Unsubscribe(this, &ContentPreviewPopup::OnPurchaseFail);
}

void ContentPreviewPopup::Show(bool instant, const ViewArguments& arguments) {
  BasePopup::Show(instant, arguments);
  // With fewer than two arguments, or one that is not a string, the names from the previous
  // opening stay in place.
  if (arguments.size() >= 2) {
    if (const auto* pack = std::any_cast<std::string>(&arguments[0])) _pack = *pack;
    if (const auto* purchase = std::any_cast<std::string>(&arguments[1])) _purchase = *purchase;
  }
  _loading->SetActive(false);
  for (auto it = _contents.rbegin(); it != _contents.rend(); ++it) {
    if (*it) (*it)->Destroy();
  }
  // Must be empty before LoadPreview runs, since the late arrivals take an empty list to mean that
  // nothing is shown yet.
  _contents.clear();
  // Setup may have replaced the title for the previous preview, so the default is put back first.
  if (const auto title = TitleOf(GetObject())) title->SetTerm(PackTitle);
  LoadPreview(_pack);
}

void ContentPreviewPopup::LoadPreview(const std::string& pack) {
  const auto& packs = Controller_Custom_Content::Instance();
  if (!packs) return;
  if (const auto preview = packs->GetContent<Holder_Content_Preview_Window>(pack)) return Setup(preview->GetObject());
  // An event's bundle that is no content pack, as the battle pass's: the lobby fetches it itself.
  if (!packs->GetContentPackDescription(pack)) return LoadEventPreview(pack).Forget();
  // Not fetched yet: fetch it, and show it when it arrives.
  packs->DownloadPack(pack);
  // One listener is enough for later packs too, because it reads _pack when the event arrives.
  // Subscribing on each call would stack listeners.
  if (std::exchange(_waitingForBundle, true)) return;
  EventManager::Subscribe<CustomContentPack_Loaded>(this, [this](const CustomContentPack_Loaded& e) {
    const auto& content = Controller_Custom_Content::Instance();
    // The event carries a bundle name, so _pack is translated before comparing. A hidden popup, or
    // one that already shows a preview, ignores it.
    if (!content || e.Name != content->BundleOf(_pack) || !IsShown() || !_contents.empty()) return;
    LoadPreview(_pack);
  });
}

// The name is taken by value because _pack can change during the await. The copy outlives the
// caller's string and lets the check below tell an old request from the current one.
Task<> ContentPreviewPopup::LoadEventPreview(std::string bundle) {
  const Ref<Controller_Bundle> bundles = Controller_Bundle::Instance();
  Ref<Holder_Content_Preview_Window> preview;
  // Stays as the logged reason when nothing was thrown; an exception replaces it.
  std::string failure = "it holds no preview";
  try {
    if (bundles) preview = co_await bundles->GetContent<Holder_Content_Preview_Window>(bundle);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // The popup may have closed or moved on to another pack while waiting. The result is then
  // dropped, and a failure is not reported either.
  if (!IsShown() || _pack != bundle || !_contents.empty()) co_return;
  if (preview) co_return Setup(preview->GetObject());
  // An empty panel reads as broken: the player is told and the popup goes, as a missing advert is met.
  Log::TraceWarningFormat(LogTag::Bundles, "Content preview of '{0}' unavailable: {1}", bundle, failure);
  Close();
  ToastUtils::Show(AppUtils::TermFormat("content_preview_unavailable"));
}

void ContentPreviewPopup::Setup(const SceneObject& preview) {
  // Everything below works on the copy, so the loaded preview keeps its own texts and gains no
  // handlers or reward items.
  const Ref<SceneObject> copy = Instantiate(Ref(&const_cast<SceneObject&>(preview)), _holder);
  _contents.push_back(copy);
  // A preview of something that is no look, as the pass's golden ticket, names itself.
  if (const auto own = FindPart(*copy, "PopupTitle")) {
    const auto term = own->GetComponent<LocalizedText>();
    if (const auto title = TitleOf(GetObject()); title && term) title->SetTerm(term->Term());
  }
  // May be null. The preview then still opens and can be closed, but its price and rewards are not
  // filled in.
  const auto* purchase = FindPurchase(_purchase);
  if (const auto close = FindPart(*copy, "BtnClose")) {
    if (const auto button = close->GetComponent<Button>()) button->OnClick.Add(this, [this] { Close(); });
  }
  if (const auto confirm = FindPart(*copy, "BtnConfirm")) {
    if (const auto button = confirm->GetComponent<Button>()) button->OnClick.Add(this, &ContentPreviewPopup::Buy);
  }
  if (const auto price = FindPart(*copy, "TxtPrice"); price && purchase) {
    if (const auto text = price->GetComponent<Text>()) text->SetText(PriceOf(*purchase));
  }
  // A preview with CustomAlignment keeps its reward row as it came.
  if (copy->GetComponent<Holder_Content_Preview_Window>()->CustomAlignment || !purchase) return;
  const auto rewards = FindPart(*copy, "RewardContent");
  const auto slot = rewards ? FindPart(*rewards, "Template") : Ref<SceneObject>();
  const auto real = FindPart(*copy, "TxtReal");
  // Without a usable template the loop is skipped, so the TxtReal label is not filled either.
  if (!slot || !slot->GetComponent<PropItem>()) return;
  // The copies lead the row, in the order they are made, ahead of the template and whatever else it holds.
  int made = 0;
  for (const IRewardComponent& component : CookShopController::GetRewards(purchase)) {
    for (const auto& row : component.rewardsType()) {
      // The pack itself is what the preview shows.
      if (row.TypeStr == "Content_Pack" || row.TypeStr == "Avatar" || row.TypeStr == "AvatarFrame") continue;
      // With a TxtReal label, this amount goes there and takes no slot in the row. Without one, it
      // becomes an ordinary item below.
      if (row.TypeStr == "Real" && real && real->GetComponent<Text>()) {
        real->GetComponent<Text>()->SetText(ToText(row.Count));
        continue;
      }
      const Ref<PropItem> item = Instantiate(slot->GetComponent<PropItem>(), Ref(&rewards->GetTransform()));
      // Only items that are made advance the index: an "Avatar" row followed by two ordinary ones
      // gives positions 0 and 1, with the template pushed behind them.
      item->GetTransform().SetSiblingIndex(made++);
      item->GetObject().SetActive(true);
      item->Init(row.Icon, std::nullopt, row.Caption());
    }
  }
}

void ContentPreviewPopup::Buy() {
  if (!FindPurchase(_purchase)) return;
  LobbyClicks::PlaySound();
  // Stays on until a purchase event, success or failure, turns it off.
  _loading->SetActive(true);
  _shop->Buy(_purchase);
}

void ContentPreviewPopup::OnPurchaseSuccess(const Purchase_Success& e) {
  _loading->SetActive(false);
  const auto* purchase = FindPurchase(_purchase);
  // Another product's success ends the loading state but must not close this popup or hand out its
  // reward.
  if (!IsShown() || !purchase || purchase->ProductId != e.ProductId) return;
  HideForce();
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  // Collecting the reward is what puts the new pack on. A purchase with nothing to show, as the golden ticket,
  // whose row opens on the track, is collected at once.
  const auto rewards = CookShopController::GetRewards(purchase);
  if (rewards.empty()) return EventManager::Fire(Reward_Collected{RewardType::Purchase});
  // Set before the reward view opens, so that the collected event comes from that popup's hide
  // action and not from here.
  CookRewardPopup::HideAction() = [] { EventManager::Fire(Reward_Collected{RewardType::Purchase}); };
  UIViewController::ShowView(ViewDB::CookReward, rewards);
}

// The popup and its preview stay open, so the player can try again.
void ContentPreviewPopup::OnPurchaseFail(const Purchase_Fail&) { _loading->SetActive(false); }
