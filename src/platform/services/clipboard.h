// The system clipboard, for texts the player copies out of the game.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's text; false when the system refused it.
  virtual bool setText(std::string_view text) = 0;
};

// Headless and test double: keeps the last text.
class MemoryClipboard final : public Clipboard {
 public:
  bool setText(std::string_view text) override {
    text_ = text;
    ++copies_;
    return true;
  }
  const std::string& text() const { return text_; }
  int copies() const { return copies_; }

 private:
  std::string text_;
  int copies_ = 0;
};

}  // namespace platform
