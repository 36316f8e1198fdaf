/*
 * Builds the social part of the state dump as JSON: shares, leaderboard, online queue and
 * achievements. registerStateSections gives the engine one function per section, and each function
 * gathers its values when it is called. The values come from the active scene, the engine-wide
 * share record, the progress store and the clock, so a section can still be built when the scene
 * has no Share or no online client exists.
 */
#include "social/state_sections.h"

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/clock.h"
#include "social/achievements.h"
#include "social/local_leaderboard.h"
#include "social/online.h"
#include "social/share.h"
#include "social/share_record.h"

namespace social {

namespace {

// The first Share in the scene's object order wins; null when no object carries one.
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
  // The record belongs to the engine, not to a Share, so earlier shares are still listed when the
  // current scene has none and the path above is empty.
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
  // File paths stand here too: openFile records into the same list as openUrl.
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

// The token stays out: it is the device's password at the service.
platform::Json online(platform::Engine& engine) {
  const OnlineClient* client = onlineClient(engine);
  platform::Json out = platform::Json::object();
  out["server"] = client ? client->server() : std::string();
  // Queue and rank are read from the progress store, not the client, so they are reported offline
  // as well. Only the number of waiting runs goes out, not their codes.
  out["queued"] = static_cast<long long>(storedQueue(engine).size());
  out["lastRank"] =
      static_cast<long long>(persistence::progress(engine).getInt(persistence::keys::OnlineRank));
  return out;
}

platform::Json achievementList(platform::Engine& engine) {
  platform::Json out = platform::Json::array();
  // Read once before the loop, so that every achievement in the list is judged against the same
  // moment, even around midnight.
  const platform::DateTime today = engine.services().need<platform::Clock>().now();
  for (const AchievementState& a : achievementStates(persistence::progress(engine), today)) {
    platform::Json one = platform::Json::object();
    one["name"] = std::string(a.kind->name);
    one["done"] = a.done;
    one["progress"] = a.value;
    one["target"] = a.kind->target;
    out.push(std::move(one));
  }
  return out;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  engine.addStateSection("share", share);
  engine.addStateSection("leaders", leaderList);
  engine.addStateSection("online", online);
  engine.addStateSection("achievements", achievementList);
}

}  // namespace social
