#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/signal.h"
#include "platform/replaceable.h"

/// The device's advert network, its offer wall and its consent form. The desktop has neither, so it hands each advert
/// and form to whoever listens, which draws the game's own card, and it charges and tracks nobody.
class AdvertKit : public Replaceable<AdvertKit> {
 public:
  enum class Kind { Rewarded, Interstitial };
  enum class Consent { Unknown, NotRequired, Required, Obtained };

  static std::unique_ptr<AdvertKit> CreateDefault();
  virtual ~AdvertKit() = default;

  /// `loaded` hears at once whether an advert of that kind came.
  virtual void Load(Kind kind, const std::function<void(bool loaded)>& done);
  /// Shows a loaded advert; `closed` hears whether it was watched to the end.
  virtual void Show(Kind kind, std::function<void(bool watched)> closed);
  /// Whether a loaded advert would be shown now; when not, `Show` closes it unwatched at once.
  virtual bool CanShow() const { return _isAvailable && !AdvertRequested.IsEmpty(); }

  /// The offer wall: `closed` hears whether an offer on it was completed, which earns its reward.
  virtual void ShowOfferwall(std::function<void(bool completed)> closed);

  virtual Consent ConsentStatus() const { return _consent; }
  /// `dismissed` runs once the player has answered or closed it.
  virtual void ShowConsentForm(std::function<void()> dismissed);
  /// What the form's answer was.
  void SetConsentObtained() { _consent = Consent::Obtained; }

  /// The settings of the desktop: no advert at all, and a consent that must be asked for.
  void Configure(bool isAvailable, bool isConsentRequired);

  /// Whoever draws the desktop's card.
  Signal<Kind, std::function<void(bool)>> AdvertRequested;
  Signal<std::function<void()>> ConsentFormRequested;
  Signal<std::function<void(bool)>> OfferwallRequested;
  /// What a shown advert earned: millionths of a dollar, and how sure the network is of it (0 unknown, 1 estimated,
  /// 2 given by the publisher, 3 precise). The desktop's own cards earn nothing, so it never says.
  Signal<Kind, int64_t, int> Paid;

 private:
  bool _isAvailable = true;
  Consent _consent = Consent::NotRequired;
};
