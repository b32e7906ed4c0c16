#pragma once

#include "base/date_time.h"
#include "cooking/state/model/off_timer.h"
#include "framework/xml/xml_node.h"

/// One run of a personal offer or of the starter pack, as saved.
struct OfferState {
  bool Started = false;
  bool Finished = false;
  DateTime StartTime;
  /// The start window has been shown for this run.
  bool EverAppeared = false;
  OffTimer Timer = OffTimer(DateTime(), TimeDelta());

  void Load(XmlNode node) {
    Started = node.GetAttrValue("started", Started);
    Finished = node.GetAttrValue("finished", Finished);
    StartTime = node.GetAttrValue("offer_start", StartTime);
    EverAppeared = node.GetAttrValue("ever_appeared", EverAppeared);
    Timer.Load(node);
  }
  void Save(XmlNode node) const {
    node.AddAttrValue("started", Started);
    node.AddAttrValue("finished", Finished);
    node.AddAttrValue("offer_start", StartTime);
    node.AddAttrValue("ever_appeared", EverAppeared);
    Timer.Save(node);
  }
};
