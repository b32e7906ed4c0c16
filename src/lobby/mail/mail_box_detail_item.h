#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "lobby/mail/mail_box_data.h"

class Button;
class Image;
class ScrollView;
class Store_Bubble;
class Text;

/// The layout of one mail's detail: its words, and with rewards, their icons and the claim.
class MailBoxDetailItem final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void SetInit(const MailBoxData& mail, bool hasRewards);
  /// Only a mail whose rewards wait is claimed; the profile's record decides, so a second claim grants nothing.
  void Click_ClaimReward();
  /// Sends the claimed icons home, if any wait in the bubble.
  void HideBubble();

 private:
  void SetReward();

  Ref<Text> _title, _desc;
  Ref<ScrollView> _scrollDesc;
  Ref<Button> _claim;
  Ref<SceneObject> _claimed;
  Ref<ScrollView> _scrollReward;
  Ref<Image> _propItem;
  std::vector<Ref<Image>> _items;
  Ref<Store_Bubble> _bubble;
  std::optional<MailBoxData> _data;
};
