#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "engine/tween/tween.h"

class Text;

/// Types a text into a label one character at a time, keeping rich-text tags whole. The label holds the whole text
/// from the start and shows as much of it as is typed.
class TextWriter {
 public:
  struct CSSContent {
    int StartIndex = 0;
    int EndIndex = 0;
    std::string Param;
    std::string ParamTag;
    bool IsClosing = false;
  };
  struct Pair {
    CSSContent open;
    std::optional<CSSContent> close;
  };

  /// An empty text changes nothing at all.
  void StartWriter(Ref<Text> textUI, std::string str, float speed, Action<> onComplete = {});
  /// Shows the whole text now, without the completion.
  void Skip();
  bool IsEqualLastString(const std::string& last) const { return !lastString.empty() && lastString == last; }
  void ClearLastString() { lastString.clear(); }
  /// The letters that show so far, without tags.
  std::string Shown() const;

  /// Writing is under way.
  bool CanSkip = true;
  std::string lastString;
  std::vector<Pair> CSSList;

 private:
  void Parse();
  void WriteFrom(int n);
  std::string Partial(int n) const;
  int VisibleCount(int n) const;

  Ref<Text> _text;
  Tween _timer;
  float _speed = 20;
  Action<> _onComplete;
};
