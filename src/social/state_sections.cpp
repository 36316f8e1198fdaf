#include "social/state_sections.h"

#include "platform/core/engine.h"
#include "social/local_leaderboard.h"
#include "social/share.h"
#include "social/share_record.h"

namespace social {

namespace {

const Share* findShare(platform::Engine& engine) {
  for (const auto& o : engine.activeScene().objects())
    if (const Share* s = o->getComponent<Share>()) return s;
  return nullptr;
}

platform::Json share(platform::Engine& engine) {
  platform::Json out = platform::Json::object();
  const Share* s = findShare(engine);
  out["screenShotPath"] = s ? s->screenShotPath : std::string();
  platform::Json shares = platform::Json::array();
  const ShareRecord& record = shareRecord(engine);
  for (const platform::ShareRequest& r : record.shares) {
    platform::Json one = platform::Json::object();
    one["subject"] = r.subject;
    one["text"] = r.text;
    one["link"] = r.link;
    one["file"] = r.file;
    one["mimeType"] = r.mimeType;
    shares.push(std::move(one));
  }
  out["shares"] = std::move(shares);
  platform::Json opened = platform::Json::array();
  for (const std::string& url : record.opened) opened.push(url);
  out["opened"] = std::move(opened);
  return out;
}

platform::Json leaderList(platform::Engine& engine) {
  platform::Json out = platform::Json::array();
  for (const platform::LeaderRow& row : leaders(engine)) {
    platform::Json one = platform::Json::object();
    one["score"] = row.score;
    one["coins"] = row.coins;
    one["world"] = row.world;
    one["date"] = row.date;
    out.push(std::move(one));
  }
  return out;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  engine.addStateSection("share", share);
  engine.addStateSection("leaders", leaderList);
}

}  // namespace social
