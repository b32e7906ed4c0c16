#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "lobby/mail/mail_box_data.h"

class Button;
class Image;
class ScrollView;
class Text;

/// The layout of one mail's detail: its words, and with rewards, their icons and the claim.
class MailBoxDetailItem final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void SetInit(const MailBoxData& mail, bool hasRewards);
  /// Only a mail whose rewards wait is claimed; the profile's record decides, so a second claim grants nothing.
  void Click_ClaimReward();
  /// Whether a claim stored icons in the hub's bubble since the last call.
  bool TakeStored() { return std::exchange(_stored, false); }

 private:
  void SetReward();

  Ref<Text> _title, _desc;
  Ref<ScrollView> _scrollDesc;
  Ref<Button> _claim;
  Ref<SceneObject> _claimed;
  Ref<ScrollView> _scrollReward;
  Ref<Image> _propItem;
  std::vector<Ref<Image>> _items;
  std::optional<MailBoxData> _data;
  bool _stored = false;
};
