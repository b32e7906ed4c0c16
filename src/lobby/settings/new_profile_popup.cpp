// The lobby's popup "NewProfile": the profile pictures it is given, those won since it last showed.

#include <any>
#include <vector>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"

/// One new picture, with its name.
class NewProfileItem final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Picture", _picture).Required();
    f("Name", _name).Required();
  }
  void SetIndex(int index) {
    _picture->SetSprite(AtlasConfig::Instance().GetProfileIcon(index));
    for (const auto& row : GameData::All<GameData::ProfileImageData>()) {
      if (row.Index == index) AppUtils::TermFormat(_name, row.NameKey);
    }
  }

 private:
  Ref<Image> _picture;
  Ref<Text> _name;
};
REGISTER_COMPONENT(NewProfileItem);

class NewProfilePopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Items", _items).Required();
  }

  /// The one argument is the list of picture numbers to show.
  void Show(bool instant, const ViewArguments& arguments) override {
    const auto* given = arguments.empty() ? nullptr : std::any_cast<std::vector<int>>(&arguments[0]);
    _indexes = given ? *given : std::vector<int>();
    BasePopup::Show(instant, arguments);
  }

  void OnStartShow() override {
    BasePopup::OnStartShow();
    for (size_t i = 0; i < _items.size(); ++i) {
      _items[i]->GetObject().SetActive(i < _indexes.size());
      if (i < _indexes.size()) _items[i]->SetIndex(_indexes[i]);
    }
    // Shown once: the next popup waits for pictures won after this one.
    UserData::Instance()->ProfileData->ClearRecentProfileList();
  }

 private:
  std::vector<Ref<NewProfileItem>> _items;
  std::vector<int> _indexes;
};
REGISTER_COMPONENT(NewProfilePopup);
