#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"

struct Window_Appear;
struct Window_Hide;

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
