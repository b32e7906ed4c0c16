/*
 * Asks the player for a rating and leads on to the store or to support mail. Answering yes opens
 * the store and pays jewels, later merely records the refusal, and the good and bad rating
 * handlers pass on to a second popup whose text and button follow the chosen `ReviewType`. Each
 * way out reports to analytics through one guarded method, so the answer must be reported before
 * the popup is hidden. The star button is a small two-faced control that forwards its taps to a
 * callback.
 */
#include "lobby/settings/review_popups.h"

#include "analytics/events/lobby_reports.h"
#include "backend/environment.h"
#include "boot/profile/user_data.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ids/item_type.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/ui/buttons/help_mail.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

REGISTER_COMPONENT(InduceRatingPopup);
REGISTER_COMPONENT(InduceReviewPopup);
REGISTER_COMPONENT(RatingStarButton);

void InduceRatingPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Btn_RateGood", _btnRateGood).Required();
  f("Btn_RateBad", _btnRateBad).Required();
}

void InduceRatingPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _user = container.Resolve<UserData>();
  _btnRateGood->OnClick.Add(this, &InduceRatingPopup::OnYesButtonClicked);
  _btnRateBad->OnClick.Add(this, &InduceRatingPopup::OnLaterButtonClicked);
  // Reopens the single report that `SendAppEvent` allows.
  _sendAppEvent = false;
  _rating = 0;
}

// The empty text is left for a value outside the enum; the three named ones return in the switch.
std::string_view InduceRatingPopup::CategoryOf(ReviewType reviewType) {
  switch (reviewType) {
    case ReviewType::None: return "Exit";
    case ReviewType::ToStore: return "5 Star";
    case ReviewType::CSMail: return "1-4 Start";
  }
  return "";
}

void InduceRatingPopup::SendAppEvent(ReviewType reviewType) {
  // The exchange sets the flag and tells whether it was set before, so the first report wins.
  // After "5 Star" from the later button, the "Exit" sent on hiding is dropped.
  if (std::exchange(_sendAppEvent, true)) return;
  AnalyticsController::LogEvent_Lobby_REVIEW_POPUP(CategoryOf(reviewType), _rating);
}

// The reports of yes and later are as the analysis has always read them: yes as "Exit", later as "5 Star".
void InduceRatingPopup::OnYesButtonClicked() {
  SendAppEvent(ReviewType::None);
  LobbyClicks::PlaySound();
  _user->InduceRating = _rating;
  GameStoreUtils::MoveToStore();
  HideForce();
  if (const auto fund = FundController::Instance()) {
    // The jewels are credited here; the reward popup that follows receives only an icon and the
    // amount as text.
    fund->AddJewel(StoreVisitJewels, AnalyticsController::JewelEarnedBy::ETC);
  }
  if (const auto reward = UIViewController::ShowView<CookRewardPopup>(ViewDB::CookReward)) {
    reward->Init({{AtlasConfig::Instance().GetItemIcon(ItemType::Jewel_03), Format("{0}", StoreVisitJewels)}},
                 "reward_title");
  }
}

void InduceRatingPopup::OnLaterButtonClicked() {
  // Has to precede `HideForce`: otherwise the hiding would report "Exit" first and use up the one
  // report.
  SendAppEvent(ReviewType::ToStore);
  LobbyClicks::PlaySound();
  // -1 marks a postponed answer, where the other handlers store `_rating`.
  _user->InduceRating = -1;
  HideForce();
}

void InduceRatingPopup::OnRateGoodButtonClicked() {
  SendAppEvent(ReviewType::ToStore);
  LobbyClicks::PlaySound();
  if (const auto review = UIViewController::GetView<InduceReviewPopup>(ViewDB::InduceReview, false)) {
    // `SetView` also shows the review popup, so it is opened before this one is hidden.
    review->SetView(ReviewType::ToStore);
  }
  _user->InduceRating = _rating;
  HideForce();
}

void InduceRatingPopup::OnRateBadButtonClicked() {
  SendAppEvent(ReviewType::CSMail);
  LobbyClicks::PlaySound();
  if (const auto review = UIViewController::GetView<InduceReviewPopup>(ViewDB::InduceReview, false)) {
    review->SetView(ReviewType::CSMail);
  }
  _user->InduceRating = _rating;
  HideForce();
}

void InduceRatingPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // Closed without an answer; after one, this reports nothing.
  SendAppEvent(ReviewType::None);
}

void InduceRatingPopup::OnFinishedHide() {
  BasePopup::OnFinishedHide();
  // Cleared only when the hiding has finished, so the flag still stands while the popup is on its
  // way out.
  Event_Rating_Window::RatingShow() = false;
}

void InduceReviewPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Btn_Review", _btnReview).Required();
  f("Text_Description", _textDescription).Required();
}

void InduceReviewPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  _btnReview->OnClick.Add(this, &InduceReviewPopup::OnReviewButtonClicked);
}

// Sets the text before showing the popup, and remembers the type for the button. `None` leaves the
// previous text in place.
void InduceReviewPopup::SetView(ReviewType reviewType) {
  _reviewType = reviewType;
  if (reviewType == ReviewType::CSMail) AppUtils::TermFormat(_textDescription, "Popup_desc_InduceContact");
  if (reviewType == ReviewType::ToStore) AppUtils::TermFormat(_textDescription, "Popup_desc_InduceReview");
  Show();
}

void InduceReviewPopup::OnReviewButtonClicked() {
  switch (_reviewType) {
    case ReviewType::ToStore:
      GameStoreUtils::MoveToStore();
      Hide();
      break;
    case ReviewType::CSMail:
      HelpMail::SendMail();
      Hide();
      break;
    // Without a destination the tap does nothing and the popup stays open.
    case ReviewType::None: break;
  }
}

void RatingStarButton::Describe(Fields& f) {
  f("starOn", _starOn).Required();
  f("starOff", _starOff).Required();
}

// Both faces share one handler, so the star answers a tap whether it is lit or not.
void RatingStarButton::OnWake() {
  _starOn->OnClick.Add(this, &RatingStarButton::OnStarButtonClicked);
  _starOff->OnClick.Add(this, &RatingStarButton::OnStarButtonClicked);
}

// Keeps exactly one of the two faces active.
void RatingStarButton::StarOnOff(bool onOff) {
  _starOn->SetActive(onOff);
  _starOff->SetActive(!onOff);
}

void RatingStarButton::OnStarButtonClicked() {
  LobbyClicks::PlaySound();
  // The callback is optional; without one the tap only makes its sound. The star does not change
  // its own face, that is left to a call of `StarOnOff`.
  if (_onClicked) _onClicked();
}
