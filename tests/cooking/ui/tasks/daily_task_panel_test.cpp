/*
 * Spawns three star images from markup and checks how the view draws them for a task's zero-based
 * index. Look() condenses the images into a string such as "*oo", so each call to the view is
 * checked against the whole row at once.
 */
#include <gtest/gtest.h>

#include "cooking/ui/tasks/daily_task_panel.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/ui_test.h"

namespace {

class DailyTaskStarsTest : public UiTest {
 protected:
  void SetUp() override {
    _root = Spawn(R"(<Object name="Stars">
        <View_Daily_Task_Star StarsObj="@." Stars="@A:Image @B:Image @C:Image" StarOn="icons/star" StarOff="icons/star_empty"/>
        <Object name="A" sprite="icons/star_empty"/><Object name="B" sprite="icons/star_empty"/>
        <Object name="C" sprite="icons/star_empty"/></Object>)");
    _view = _root->GetComponent<View_Daily_Task_Star>();
  }
  /// Lit, unlit or off, one letter a star.
  std::string Look() const {
    std::string look;
    for (const char* name : {"A", "B", "C"}) {
      const Ref<Image> star = _root->GetTransform().Find(name)->GetObject().GetComponent<Image>();
      // The enabled flag is tested first because a switched-off image can still hold a sprite.
      look += !star->IsEnabled() ? '-' : star->GetSprite() == Sprite::Find("icons/star") ? '*' : 'o';
    }
    return look;
  }

  Ref<SceneObject> _root;
  Ref<View_Daily_Task_Star> _view;
};

// The first task of the day lights one star; a missing task puts them all out.
TEST_F(DailyTaskStarsTest, LightsTheStarsUpToTheTasksPlace) {
  _view->SetupStars(0);
  EXPECT_EQ(Look(), "*oo");
  _view->SetupStars(1);
  EXPECT_EQ(Look(), "**o");
  _view->SetupAllStars();
  EXPECT_EQ(Look(), "***");
  _view->SetupStars(-1);
  EXPECT_EQ(Look(), "---");
  // Hiding is checked on the root, which StarsObj names, as the images are already off after -1.
  _view->HideStars();
  EXPECT_FALSE(_root->IsActiveSelf());
}

}  // namespace
