#pragma once

#include <string>

#include "base/delegate.h"
#include "cooking/ui/windows/controller_window.h"
#include "ids/booster_name.h"

class Button;
class Image;
class Text;
struct Window_Appear;
struct Window_Hide;

/// Tells that the first lost level of a tournament costs nothing there; the lose window follows.
class Window_Tournament_First_Lose final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(Action<> onHide);

  Ref<Button> OkButton;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);

  Action<> _hideAction;
};

/// Holds a challenge kitchen until the player is ready, and then opens it.
class Window_Start_Grind final : public Window_Base {
 public:
  void DescribeOperations(Operations& op) override { op("Close", &Window_Start_Grind::Close); }
  void Close();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);
};

/// Tells what likes are for; the lesson begins once it closes.
class Window_Like_Tutorial final : public Window_Base {
 public:
  void DescribeOperations(Operations& op) override { op("Close", &Window_Like_Tutorial::Close); }
  void Show(std::string tutorialName);
  void Close();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);

  std::string _tutorialName;
};

/// At a loss, tells what a booster that would have helped does, and lets the player take it then and there: the level
/// goes on. Closed without it, the loss stands, through the warnings that apply.
class Window_Booster_Tutor final : public Window_Base {
 public:
  static constexpr const char* BOOSTER_NAME_ID = "KitchenUI.Window_Booster_Tutor.Boosters.";
  static constexpr const char* TEXT_INFO_ID = "KitchenUI.Window_Booster_Tutor.PostText";

  void Describe(Fields& f) override;
  void Show(BoosterName booster, float delay = 0);
  BoosterName Booster() const { return _boosterName; }

  Ref<Image> BoosterImage;
  Ref<Text> BoosterInfoTxt;
  Ref<Button> UseButton;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);
  void OnUse();

  BoosterName _boosterName = BoosterName::NotOvercook;
  bool _boosterUsed = false;
};
