#pragma once

#include <memory>

#include "base/enum.h"
#include "base/reactive_property.h"
#include "views/base_popup.h"

class Button;
class Text;
struct UserData;

/// What the follow-up of the rating prompt offers.
NAMED_ENUM(ReviewType, None, ToStore, CSMail);

/// Asks a satisfied player to rate the game. Yes leads to the store and pays a visit; later asks again at the next
/// milestone. Each popup object reports one answer at most.
class InduceRatingPopup final : public BasePopup {
 public:
  static constexpr int StoreVisitJewels = 50;

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void OnYesButtonClicked();
  void OnLaterButtonClicked();
  void OnRateGoodButtonClicked();
  void OnRateBadButtonClicked();
  void SendAppEvent(ReviewType reviewType);
  static std::string_view CategoryOf(ReviewType reviewType);

 protected:
  void OnStartHide() override;
  void OnFinishedHide() override;

 private:
  Ref<Button> _btnRateGood, _btnRateBad;
  int _rating = 0;
  bool _sendAppEvent = false;
  std::shared_ptr<UserData> _user;
};

/// Invites a store review, or a letter to support.
class InduceReviewPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void SetView(ReviewType reviewType);
  void OnReviewButtonClicked();
  /// There is no review sheet inside the game on this platform.
  static void ShowInAppReview(Action<> onComplete) { (void)onComplete; }

 private:
  Ref<Button> _btnReview;
  Ref<Text> _textDescription;
  ReviewType _reviewType = ReviewType::None;
};

/// A star that may be lit.
class RatingStarButton final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetStarAction(Action<> action) { _onClicked = std::move(action); }
  void StarOnOff(bool onOff);
  void OnStarButtonClicked();

 private:
  void OnWake() override;

  Ref<Button> _starOn, _starOff;
  Action<> _onClicked;
};
