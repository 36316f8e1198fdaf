#include "social/share_record.h"

#include "platform/core/engine.h"

namespace social {

namespace {

// Hands `what` to the phone's opener through `call`; records it when taken. The log names only
// the kind of thing refused: the phone's own line says why.
template <class Call>
bool open(platform::Engine& engine, const std::string& what, const char* kind, Call call) {
  if (!call(engine.services().need<platform::Phone>())) {
    engine.log().write(std::string("share: the opener refused the ") + kind);
    return false;
  }
  shareRecord(engine).opened.push_back(what);
  return true;
}

}  // namespace

ShareRecord& shareRecord(platform::Engine& engine) { return engine.globals().get<ShareRecord>(); }

bool openUrl(platform::Engine& engine, const std::string& url) {
  return open(engine, url, "address", [&url](platform::Phone& p) { return p.openUrl(url); });
}

bool openFile(platform::Engine& engine, const std::string& path) {
  return open(engine, path, "file", [&path](platform::Phone& p) { return p.openFile(path); });
}

}  // namespace social
