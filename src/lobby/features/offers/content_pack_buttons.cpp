// The content packs' buttons: the themed pack on sale in the lobby's event column, which opens its preview, and the
// dress-up in the inbox side panel, which opens "DressUp", marked while a new pack waits to be seen.

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/controller_sale.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/offers/content_preview_popup.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"

namespace {

const SaleConfig::BundleSaleInfo* SubjectBundle() {
  const auto& sale = Controller_Sale::Instance();
  if (!sale) return nullptr;
  const auto bundles = sale->GetActivelySubjectBundle();
  return bundles.empty() ? nullptr : bundles.front();
}

bool IsSubjectPackLive() { return SubjectBundle() != nullptr; }

std::optional<DateTime> SubjectPackEndsAt() {
  const auto* bundle = SubjectBundle();
  return bundle ? std::optional(bundle->EndTime()) : std::nullopt;
}

void OpenSubjectPack() {
  const auto* bundle = SubjectBundle();
  if (!bundle) return;
  LobbyClicks::PlaySound();
  ContentPreviewPopup::ShowForPurchase(bundle->Purchase);
}

}  // namespace

/// The dress-up's entry of the inbox side panel, with its mark while a new pack waits to be seen.
class DressUpButton final : public Component {
 public:
  void Describe(Fields& f) override { f("Badge", _badge); }

 private:
  void OnWake() override {
    if (const auto button = GetComponent<Button>())
      button->OnClick.Add(this, [] {
        LobbyClicks::PlaySound();
        UIViewController::ShowView(ViewDB::DressUp);
      });
  }
  void OnUpdate() override {
    const auto& packs = Controller_Custom_Content::Instance();
    if (_badge) _badge->SetActive(packs && packs->HasNewContent());
  }

  Ref<SceneObject> _badge;
};
REGISTER_COMPONENT(DressUpButton);

/// The themed pack's own picture on its button.
class SubjectPackIcon final : public Component {
 public:
  void Describe(Fields& f) override { f("Icon", _icon).Required(); }

 private:
  void OnUpdate() override {
    const auto* bundle = SubjectBundle();
    const std::string icon = bundle ? bundle->ScrollIcon : std::string();
    if (icon == _shown) return;
    _shown = icon;
    if (const Sprite sprite = Sprite::Find("content_packs/" + icon + "_icon")) _icon->SetSprite(sprite);
  }

  Ref<Image> _icon;
  std::string _shown;
};
REGISTER_COMPONENT(SubjectPackIcon);

namespace {

const EventColumnEntry SubjectPackEntry{
    "SubjectPack", {.IsLive = &IsSubjectPackLive, .EndsAt = &SubjectPackEndsAt, .Open = &OpenSubjectPack}};

}  // namespace
