#include "scenes/share_rig.h"

#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/race.h"
#include "scenes/share_sheet.h"
#include "scenes/ui/kit.h"
#include "social/share.h"

namespace scenes {

namespace {
constexpr const char* kSubject = "Spud Run";
constexpr const char* kText = "Run from the zombie in Spud Run! Can you beat my score?";
}  // namespace

social::Share& addShare(const UiKit& ui, platform::GameObject& canvas) {
  auto& share = ui.engine().createObject("Share", &canvas).addComponent<social::Share>();
  share.title = kSubject;
  share.bodyText = kText;
  share.urlText = share.storePage;
  platform::Handle<ShareSheet> sheet = buildShareSheet(ui, canvas);
  auto* shareRef = &share;
  // The callback is stored in the share it points to, while the sheet is checked at each call.
  share.showSheet = [sheet, shareRef](const platform::ShareRequest& request) {
    if (sheet) sheet->present(request, shareRef->screenshot());
  };
  return share;
}

void addGameOverShare(const UiKit& ui, platform::GameObject& canvas, platform::GameObject& box,
                      const flow::GameControll& gc) {
  social::Share& share = addShare(ui, canvas);
  auto* s = &share;
  platform::Handle<platform::Text> score = gc.goScore;
  platform::Engine& e = ui.engine();
  // A badge on the window's corner, clear of the title.
  ui.bigButton("GameOverShareButton", &box,
               {.anchor = {1, 1}, .offset = {-15, -15}, .size = {150, 150}},
               {.color = colour::Green, .icon = ui.picture(names::icon::Share)}, [s, score, &e] {
                 // The text names the score the picture shows, and links the run to race.
                 s->bodyText = "I scored " + (score ? score->text() : std::string("big")) +
                               " in Spud Run! Can you beat me?";
                 // With a run to race, the link a share sheet sends is the race's, not the
                 // store's.
                 const Races& r = races(e);
                 s->urlText = s->storePage;
                 if (!r.lastCode.empty()) {
                   s->urlText = raceLink(r.webAddress, r.lastCode);
                   s->bodyText += " Race my run: " + s->urlText;
                 }
                 s->SaveAndShareImage();
               });
}

}  // namespace scenes
