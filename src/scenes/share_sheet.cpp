/*
 * Shows a share request in a window and carries out its buttons. buildShareSheet makes the window
 * once, stores handles to the parts that change, and hides it. Each present then keeps a copy of
 * the request, refills the texts and picture, and shows the panel. The copy and open buttons work
 * from that kept request, so they have something to act on only after a present.
 */
#include "scenes/share_sheet.h"

#include <algorithm>
#include <filesystem>

#include "names/icons.h"
#include "platform/services/clipboard.h"
#include "scenes/ui/kit.h"
#include "scenes/ui/text_wrap.h"
#include "social/share_record.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr const char* kCopyCaption = "COPY TEXT";
constexpr const char* kCopiedCaption = "COPIED!";
// Characters a line of the share's text holds at its font size, and its lines.
constexpr std::size_t kTextLineChars = 34;
constexpr std::size_t kTextLines = 3;
// The link's font is smaller than the text's, 32 against 42, so more characters fit in the same
// width of 860: 44 x 32 and 34 x 42 both come to about 1400.
constexpr std::size_t kLinkChars = 44;

}  // namespace

// --- Showing

void ShareSheet::present(const platform::ShareRequest& request, const platform::RgbaImage& shot) {
  // Kept by value because the buttons use it long after this call has returned.
  request_ = request;
  if (subject) subject->setText(wrapText(request.subject, kTextLineChars, 1));
  if (text) text->setText(wrapText(request.text, kTextLineChars, kTextLines));
  if (link) link->setText(wrapText(request.link, kLinkChars, 1));
  // Undoes the "COPIED!" that an earlier share may have left on the button.
  if (copyCaption) copyCaption->setText(kCopyCaption);
  showPicture(shot);
  if (panel) panel->setActive(true);
}

void ShareSheet::showPicture(const platform::RgbaImage& shot) {
  // A shot without width or height would divide by zero in the fit below; the sheet still opens
  // with its texts.
  if (!picture || shot.width <= 0 || shot.height <= 0) return;
  // One texture for every share: a new picture replaces the old one's pixels.
  if (!texture_) {
    texture_ = std::make_shared<platform::Texture>();
    texture_->name = "SharedScreenshot";
    texture_->wrap = platform::TextureWrap::Clamp;
  }
  // The texture takes the new size before the pixels are copied in, and changed() follows once
  // both agree.
  texture_->resize(shot.width, shot.height);
  texture_->pixels() = shot.pixels;
  texture_->changed();
  picture->setPicture(platform::Picture(texture_));
  // The smaller ratio wins, so neither side leaves the 400 x 712 area. A 1920 x 1080 shot has
  // ratios of 0.208 and 0.659 and becomes 400 x 225; a 200 x 200 shot is enlarged to 400 x 400.
  const float fit = std::min(kPictureWidth / static_cast<float>(shot.width),
                             kPictureHeight / static_cast<float>(shot.height));
  const Vec2 size{static_cast<float>(shot.width) * fit, static_cast<float>(shot.height) * fit};
  if (auto* rect = picture->gameObject().getComponent<platform::UiRect>()) rect->size = size;
  // The card shrinks with the picture and keeps a border of 12 on each side, the same 24 in all
  // that buildShareSheet starts with.
  if (frame) frame->size = size + Vec2(24);
}

void ShareSheet::onTick() {
  // The panel is tested because this component sits on the parent and may tick while the sheet is
  // hidden; Escape then belongs to others.
  if (panel && panel->activeSelf() && engine().input().keyDownInFrame(platform::Key::Escape))
    Close();
}

// --- Buttons

std::string ShareSheet::copiedText() const {
  // The line break is added only when both parts exist, so a lone text or link is copied without a
  // blank line.
  if (request_.link.empty()) return request_.text;
  return request_.text.empty() ? request_.link : request_.text + "\n" + request_.link;
}

void ShareSheet::CopyText() {
  auto* clipboard = engine().services().find<platform::Clipboard>();
  // A missing clipboard ends the test before the call, and the caption changes only when the text
  // was really set.
  const bool copied = clipboard && clipboard->setText(copiedText());
  if (!clipboard) engine().log().write("share: this platform has no clipboard");
  if (copied && copyCaption) copyCaption->setText(kCopiedCaption);
}

void ShareSheet::OpenPicture() { social::openFile(engine(), request_.file); }

void ShareSheet::OpenFolder() {
  // For a file "shots/run.png" this opens "shots".
  social::openFile(engine(), std::filesystem::path(request_.file).parent_path().string());
}

void ShareSheet::Close() {
  if (panel) panel->setActive(false);
}

// --- Building

ShareSheet& buildShareSheet(const UiKit& ui, platform::GameObject& parent) {
  // The component goes on the parent, not on the panel, so hiding the panel does not switch the
  // sheet off.
  auto& sheet = parent.addComponent<ShareSheet>();
  auto* s = &sheet;
  const Modal m = ui.modal(
      "ShareSheet", &parent,
      {.size = {960, 1640}, .title = "SHARE", .closeName = "ShareSheetCloseButton", .onClose = [s] {
         s->Close();
       }});
  sheet.panel = *m.root;
  auto& body = *m.body;

  // The picture on a white card, as a print of the screen.
  auto& card =
      ui.rounded("ShareSheetCard", &body,
                 {.anchor = {0.5f, 1},
                  .offset = {0, -20},
                  .size = {ShareSheet::kPictureWidth + 24, ShareSheet::kPictureHeight + 24},
                  .pivot = {0.5f, 1}},
                 colour::White, 18);
  // showPicture resizes this rectangle for each shot. The card's pivot is at its top edge, so it
  // shrinks upwards and its top stays put.
  sheet.frame = card.getComponent<platform::UiRect>();
  auto& shot = ui.element("ShareSheetPicture", &card,
                          {.size = {ShareSheet::kPictureWidth, ShareSheet::kPictureHeight}});
  sheet.picture = shot.addComponent<platform::Image>(std::nullopt, colour::White);

  // At full size the card ends 756 below the body's top (20 + 712 + 24), which is why the rows
  // under it begin at -800.
  sheet.subject = ui.shadowLabel("ShareSheetSubject", &body,
                                 {.anchor = {0.5f, 1}, .offset = {0, -800}, .size = {860, 80}}, "",
                                 {.size = 60, .color = colour::Gold});
  sheet.text =
      ui.label("ShareSheetText", &body,
               {.anchor = {0.5f, 1}, .offset = {0, -905}, .size = {860, 140}}, "", {.size = 42});
  sheet.link = ui.label("ShareSheetLink", &body,
                        {.anchor = {0.5f, 1}, .offset = {0, -1005}, .size = {860, 50}}, "",
                        {.size = 32, .color = platform::Color{0.6f, 0.82f, 1, 1}});

  auto& copy = ui.bigButton("ShareSheetCopyButton", &body,
                            {.anchor = {0.5f, 1}, .offset = {0, -1125}, .size = {820, 140}},
                            {.color = colour::Green,
                             .caption = kCopyCaption,
                             .icon = ui.picture(names::icon::Copy),
                             .fontSize = 52},
                            [s] { s->CopyText(); });
  // Kept so that CopyText can change the caption and present can set it back.
  sheet.copyCaption = UiKit::caption(copy);
  ui.bigButton("ShareSheetPictureButton", &body,
               {.anchor = {0.5f, 1}, .offset = {-215, -1290}, .size = {410, 140}},
               {.color = colour::Blue,
                .caption = "OPEN PICTURE",
                .icon = ui.picture(names::icon::Photo),
                .fontSize = 32},
               [s] { s->OpenPicture(); });
  ui.bigButton("ShareSheetFolderButton", &body,
               {.anchor = {0.5f, 1}, .offset = {215, -1290}, .size = {410, 140}},
               {.color = colour::Orange,
                .caption = "OPEN FOLDER",
                .icon = ui.picture(names::icon::Folder),
                .fontSize = 32},
               [s] { s->OpenFolder(); });

  m.root->setActive(false);
  return sheet;
}

}  // namespace scenes
