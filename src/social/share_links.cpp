// Share's links out of the game: the store page for rating and the social network's app.
#include "platform/core/engine.h"
#include "social/share.h"
#include "social/share_record.h"

namespace social {

void Share::OnRate() { openUrl(engine(), storePage); }

// The social page opens nowhere yet: the check runs and its answer is not used.
void Share::OpenFacebookPage() { checkPackageAppIsPresent(kFacebookPackage); }

bool Share::checkPackageAppIsPresent(std::string_view package) const {
  for (const std::string& name : engine().services().need<platform::Phone>().installedPackages())
    if (name == package) return true;
  return false;
}

// Nothing starts this: it stands where the social page would open once it has an address.
platform::Routine Share::fb() {
  co_await platform::waitSeconds(0.5);
  engine().log().write(std::string("is facebook paused : ") + (isPaused ? "True" : "False"));
  if (!isPaused) engine().log().write("opening Facebook in browser");
}

}  // namespace social
