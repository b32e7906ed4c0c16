#include "cooking/ui/content_packs/content_preview_window.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class ContentPreviewWindowTest : public CookingTest {
 protected:
  ContentPreviewWindowTest() {
    StartCooking();
    _bars = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                ->GetComponentInChildren<Scroll_City_Map_UI>();
    RunFrames(5);
  }
  void ShowPreview(bool raiseBars) {
    const std::string xml = std::string(R"(<Object><Holder_Content_Preview_Window NeedUiOverride=")") +
                            (raiseBars ? "true" : "false") + R"("/></Object>)";
    const Ref<Holder_Content_Preview_Window> preview = Spawn(xml)->GetComponent<Holder_Content_Preview_Window>();
    Manager_Window::Instance().ShowWindow<Window_Content_Preview>(
        [preview](Window_Content_Preview& window) { window.Show(preview.Get(), {}, true); });
    RunSeconds(1);
  }
  static void HidePreview() {
    Manager_Window::Instance().FindActiveWindow(WindowType::CustomWindow_Content_Preview)->Hide();
    RunSeconds(2);
  }
  Ref<Canvas> BarsCanvas() const { return _bars->GetComponent<Canvas>(); }

  Ref<Scroll_City_Map_UI> _bars;
};

TEST_F(ContentPreviewWindowTest, APreviewThatAsksRaisesTheMapsBarsOverTheWindowUntilItHasGone) {
  ShowPreview(false);
  EXPECT_FALSE(BarsCanvas()) << "a preview that does not ask leaves the bars where they are";
  HidePreview();

  ShowPreview(true);
  const Ref<Canvas> raised = BarsCanvas();
  ASSERT_TRUE(raised);
  EXPECT_TRUE(raised->OverridesSorting());
  EXPECT_EQ(raised->GetSortingLayer(), SortingLayer::Cook_UI);
  EXPECT_EQ(raised->SortingOrder(), Window_Content_Preview::UiCanvasSortingOverride);
  HidePreview();
  EXPECT_FALSE(BarsCanvas()) << "the bars go back under the windows";
}

}  // namespace
