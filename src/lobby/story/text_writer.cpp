#include "lobby/story/text_writer.h"

#include <algorithm>

#include "base/console.h"
#include "base/strings.h"
#include "engine/render/text.h"
#include "utils/lobby/term_format.h"

void TextWriter::StartWriter(Ref<Text> textUI, std::string str, float speed, Action<> onComplete) {
  if (str.empty()) return;
  _timer.Kill();
  CSSList.clear();
  CanSkip = true;
  lastString = std::move(str);
  _speed = speed > 0 ? speed : 20;
  _onComplete = std::move(onComplete);
  Parse();
  _text = std::move(textUI);
  // The whole line is laid out at once and revealed letter by letter, so that no word jumps to the next line as it
  // grows.
  // The label's own term, if it had one, goes: a change of language must not put it back over the line.
  if (_text) {
    AppUtils::TermSetFont(_text, lastString);
    _text->SetMaxVisibleCharacters(0);
  }
  WriteFrom(1);
}

void TextWriter::Parse() {
  size_t scan = 0;
  while (true) {
    const size_t open = lastString.find('<', scan);
    if (open == std::string::npos) break;
    const size_t close = lastString.find('>', open);
    if (close == std::string::npos) break;
    CSSContent tag{.StartIndex = static_cast<int>(open), .EndIndex = static_cast<int>(close)};
    tag.IsClosing = open + 1 < lastString.size() && lastString[open + 1] == '/';
    const size_t from = open + (tag.IsClosing ? 2 : 1);
    tag.Param = lastString.substr(from, close - from);
    tag.ParamTag = lastString.substr(open, close - open + 1);
    if (!tag.IsClosing) {
      CSSList.push_back({tag, std::nullopt});
    } else {
      // Pairs with the first opening tag whose parameter contains this one's, paired or not.
      const auto match = std::ranges::find_if(
          CSSList, [&](const Pair& pair) { return pair.open.Param.find(tag.Param) != std::string::npos; });
      if (match == CSSList.end()) {
        Console::Error("CSSContain error " + tag.Param);
      } else {
        match->close = tag;
      }
    }
    scan = close + 1;
  }
  std::erase_if(CSSList, [](const Pair& pair) { return !pair.close; });
}

std::string TextWriter::Partial(int n) const {
  for (const Pair& pair : CSSList) {
    if (n > pair.open.EndIndex && n < pair.close->StartIndex) return lastString.substr(0, n) + pair.close->ParamTag;
  }
  return lastString.substr(0, n);
}

void TextWriter::WriteFrom(int n) {
  const auto insideTag = [this](int at) {
    return std::ranges::any_of(CSSList, [at](const Pair& pair) {
      return (at >= pair.open.StartIndex && at <= pair.open.EndIndex) ||
             (at >= pair.close->StartIndex && at <= pair.close->EndIndex);
    });
  };
  // A character of UTF-8 is whole only at its last byte.
  const auto insideLetter = [this](int at) {
    return at < static_cast<int>(lastString.size()) && (static_cast<unsigned char>(lastString[at]) & 0xC0) == 0x80;
  };
  while (n < static_cast<int>(lastString.size()) && (insideTag(n) || insideLetter(n))) ++n;
  _timer.Kill();
  if (!_text) return;
  _timer = Tween::After(_text, 1 / _speed, {_text, [this, n] {
                                              _text->SetMaxVisibleCharacters(VisibleCount(n));
                                              if (static_cast<int>(lastString.size()) > n) return WriteFrom(n + 1);
                                              _text->SetMaxVisibleCharacters(-1);
                                              CanSkip = false;
                                              if (_onComplete) _onComplete();
                                            }});
}

int TextWriter::VisibleCount(int n) const {
  // Counted as the label counts what it lays out, tags and all.
  _text->SetText(Partial(n));
  const int count = _text->CharacterCount();
  _text->SetText(lastString);
  return count;
}

std::string TextWriter::Shown() const {
  if (!_text) return {};
  const int visible = _text->MaxVisibleCharacters();
  const std::string plain = _text->PlainText();
  if (visible < 0) return plain;
  std::string_view rest = plain;
  for (int i = 0; i < visible && !rest.empty(); ++i) Strings::PopCodePoint(rest);
  return plain.substr(0, plain.size() - rest.size());
}

void TextWriter::Skip() {
  CanSkip = false;
  _timer.Kill();
  CSSList.clear();
  if (!_text) return;
  _text->SetText(lastString);
  _text->SetMaxVisibleCharacters(-1);
}
