// The share sheet of a platform that has none of its own (the desktop, headless runs): a window
// with the captured picture, the share's subject, text and link, and buttons that copy the text,
// open the picture and open its folder.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/services/capture.h"
#include "platform/services/phone.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace scenes {

class UiKit;

class ShareSheet : public platform::Behaviour {
 public:
  // The largest picture, in canvas units; a picture keeps its shape inside it.
  static constexpr float kPictureWidth = 400;
  static constexpr float kPictureHeight = 712;

  platform::Handle<platform::GameObject> panel;
  platform::Handle<platform::UiRect> frame;
  platform::Handle<platform::Image> picture;
  platform::Handle<platform::Text> subject;
  platform::Handle<platform::Text> text;
  platform::Handle<platform::Text> link;
  platform::Handle<platform::Text> copyCaption;

  // The back key closes the sheet, as it closes the menu's windows.
  void onTick() override;

  // Shows the sheet for a request whose file holds `shot`.
  void present(const platform::ShareRequest& request, const platform::RgbaImage& shot);

  // Button operations.
  void CopyText();
  void OpenPicture();
  void OpenFolder();
  void Close();

  const platform::ShareRequest& request() const { return request_; }
  // What "Copy text" puts on the clipboard: the text, then the link on a line of its own.
  std::string copiedText() const;

 private:
  void showPicture(const platform::RgbaImage& shot);

  platform::ShareRequest request_;
  platform::TexturePtr texture_;
};

// The sheet over the whole of `parent`, hidden until a share presents it.
ShareSheet& buildShareSheet(const UiKit& ui, platform::GameObject& parent);

}  // namespace scenes
