/*
 * Shows the login invitation through its opener, answers it by button or by hiding, and checks
 * what the opener's caller is told. The fixture starts the game before each test body, and the
 * tests run simulated time after each step, so that windows can open and close before anything is
 * read. Answers arrive in callbacks that write to the test's local variables. The last test calls
 * the login step directly, without an invitation, and counts the change events around its
 * callback.
 */
#include "cooking/ui/social/window_login.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class WindowLoginTest : public CookingTest {
 protected:
  WindowLoginTest() { StartCooking(); }

  static Starter_Common& Opener() { return *Starter_Common::AbstractInstance(); }
  // Runs time before looking, then gives null if no window is current, if it is hidden or if it is
  // of another kind, so callers assert the result first.
  static Ref<Window_Login> Shown() {
    RunSeconds(1.5);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<Window_Login>() : nullptr;
  }
  static Ref<SceneObject> Part(Window_Login& window, std::string_view path) {
    const Ref<Transform> found = window.GetTransform().Find(Format("Page/Panel/Body/{0}", path));
    return found ? &found->GetObject() : nullptr;
  }
  // Reads through the found part without a check, so the path must lead to an object with a text.
  static std::string TextOf(Window_Login& window, std::string_view path) {
    return Part(window, path)->GetComponent<Text>()->GetText();
  }
};

TEST_F(WindowLoginTest, ItAnswersYesOnlyForItsButtonAndTellsTheGiftUnderTheLanguagesHeader) {
  // Holds one entry for each answer, so the final comparison checks both their order and that no
  // showing answered twice.
  std::vector<bool> answers;
  const auto ask = [&] { Opener().ShowWindow_LoginOrNetworkError({this, [&](bool yes) { answers.push_back(yes); }}); };
  ask();
  Ref<Window_Login> window = Shown();
  ASSERT_TRUE(window);
  EXPECT_TRUE(Controller_Progress::Instance()->IsLoginAppear());
  EXPECT_EQ(TextOf(*window, "Gifts/Spoons/Count"), "x20") << "the shipped login reward";
  EXPECT_FALSE(Part(*window, "Gifts/Gold")->IsActiveSelf()) << "the gift holds no gold";
  EXPECT_TRUE(Part(*window, "Main")->IsActiveSelf());
  Part(*window, "Confirm")->GetComponent<Button>()->OnClick();
  RunSeconds(1.5);

  // The language is changed while no window is open, so the next showing has to pick its header by
  // it.
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::Japanese);
  ask();
  window = Shown();
  ASSERT_TRUE(window);
  EXPECT_TRUE(Part(*window, "Swapped")->IsActiveSelf());
  EXPECT_FALSE(Part(*window, "Main")->IsActiveSelf());
  Manager_Window::Instance().CurrentWindow()->Hide();  // as the background does
  RunSeconds(1.5);
  EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "each showing answers once";

  // Going back to English proves that the swapped header does not stick. This third showing is
  // left unanswered.
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::English);
  ask();
  window = Shown();
  ASSERT_TRUE(window);
  EXPECT_TRUE(Part(*window, "Main")->IsActiveSelf());
  EXPECT_FALSE(Part(*window, "Swapped")->IsActiveSelf());
}

TEST_F(WindowLoginTest, TheLoginGoesOnOnlyWhenTheInvitationIsTaken) {
  Controller_Social& social = *Controller_Social::Instance();
  ASSERT_FALSE(social.IsLoggedInAsUser());
  int done = 0;
  Opener().ProcessLogin({this, [&] { ++done; }});
  Ref<Window_Login> window = Shown();
  ASSERT_TRUE(window);
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1.5);
  EXPECT_EQ(done, 1) << "the caller goes on without a login";
  EXPECT_FALSE(social.IsLoggedInAsUser());

  Opener().ProcessLogin({this, [&] { ++done; }});
  window = Shown();
  ASSERT_TRUE(window);
  Part(*window, "Confirm")->GetComponent<Button>()->OnClick();
  RunSeconds(3);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(social.IsLoggedInAsUser());
}

// The login step tells of the change and then of its own end, after its caller's callback: twice for a first login,
// once for a player logged in already.
TEST_F(WindowLoginTest, TheLoginStepTellsOfTheChangeAndThenOfItsEnd) {
  // For the first login, told goes to 1 for the change, the callback runs, then told goes to 2 for
  // the end. The second call adds only the end, making 3.
  int told = 0, done = 0;
  const ListenerToken token =
      EventManager::Subscribe<Social_LoggedInChange>(this, [&](const Social_LoggedInChange&) { ++told; });
  Opener().TryLoginOrShowNetworkError({this, [&] {
                                         EXPECT_EQ(told, 1) << "the end is told after the callback";
                                         ++done;
                                       }});
  EXPECT_EQ(std::pair(told, done), std::pair(2, 1));
  EXPECT_TRUE(Controller_Social::Instance()->IsLoggedInAsUser());
  Opener().TryLoginOrShowNetworkError({this, [&] { ++done; }});
  EXPECT_EQ(std::pair(told, done), std::pair(3, 2));
  // The handler refers to a local counter, so it must be gone before the test returns.
  EventManager::Unsubscribe<Social_LoggedInChange>(token);
}

}  // namespace
