/*
 * Stands in for an advert network by passing each request to a signal's listener, together with
 * the callback that the listener must run. Without a listener the callback runs at once, since the
 * caller would otherwise wait for ever.
 */
#include "platform/advert_kit.h"

std::unique_ptr<AdvertKit> AdvertKit::CreateDefault() { return std::make_unique<AdvertKit>(); }

void AdvertKit::Configure(bool isAvailable, bool isConsentRequired) {
  _isAvailable = isAvailable;
  // Consent once obtained survives any later change of settings.
  if (_consent != Consent::Obtained) _consent = isConsentRequired ? Consent::Required : Consent::NotRequired;
}

void AdvertKit::Load(Kind, const std::function<void(bool)>& done) { done(_isAvailable); }

void AdvertKit::Show(Kind kind, std::function<void(bool)> closed) {
  // With nobody to draw it, nothing was watched.
  if (!CanShow()) return closed(false);
  AdvertRequested(kind, std::move(closed));
}

void AdvertKit::ShowConsentForm(std::function<void()> dismissed) {
  if (ConsentFormRequested.IsEmpty()) return dismissed();
  ConsentFormRequested(std::move(dismissed));
}

void AdvertKit::ShowOfferwall(std::function<void(bool)> closed) {
  if (OfferwallRequested.IsEmpty() || !_isAvailable) return closed(false);
  OfferwallRequested(std::move(closed));
}
