/*
 * Connects the engine's games service client to the program: an address is chosen from the options
 * and given to the client, finished runs are submitted to it, and a last wait collects pending
 * answers.
 */
#include "app/online.h"

#include <chrono>

#include "platform/core/engine.h"
#include "social/achievements.h"
#include "social/online.h"
#include "social/social_settings.h"

namespace app {

std::string serverFor(const Options& o) {
  // An empty --server still counts as given, so it keeps even a window offline.
  if (o.server) return *o.server;
  return o.headless ? std::string() : std::string(social::build::kServerUrl);
}

void setupOnline(platform::Engine& engine, const std::string& server) {
  engine.system<social::OnlineClient>().configure(server);
}

void submitRun(platform::Engine& engine, const record::RunRecord& run,
               const record::Outcome& outcome) {
  social::OnlineClient* client = social::onlineClient(engine);
  if (!client || !client->online() || !outcome.over) return;
  client->submit(record::toCode(run), outcome.score, social::lastUnlocked(engine).names);
}

#ifndef __EMSCRIPTEN__
void settleOnline(platform::Engine& engine, double seconds) {
  social::OnlineClient* client = social::onlineClient(engine);
  auto* curl = dynamic_cast<platform::CurlHttp*>(engine.services().find<platform::Http>());
  if (!client || !curl) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Each turn waits, polls, then takes answers, until nothing is being sent or the deadline
  // passes.
  while (client->sending() && std::chrono::steady_clock::now() < deadline) {
    curl->wait(20);
    curl->poll();
    client->takeAnswers();
  }
}
#endif

}  // namespace app
