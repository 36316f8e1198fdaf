// What the game handed to the share sheet and the URL opener in this run, for --dump-state and
// the tools that read it.
#pragma once

#include <string>
#include <vector>

#include "platform/services/phone.h"

namespace platform {
class Engine;
}

namespace social {

struct ShareRecord {
  std::vector<platform::ShareRequest> shares;
  // URLs and file paths the opener took, in order.
  std::vector<std::string> opened;
};

ShareRecord& shareRecord(platform::Engine& engine);

// Opens the URL through the engine's phone and records it; false (with a log line) when there
// is no opener or it refused.
bool openUrl(platform::Engine& engine, const std::string& url);
// The same for a file or folder, given by its own path.
bool openFile(platform::Engine& engine, const std::string& path);

}  // namespace social
