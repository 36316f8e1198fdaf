// Every device service an engine that runs the game holds, as one set: each front end fills one
// (the desktop and headless program in app/services_setup.cpp, the browser in app/web/main.cpp,
// the tests in tests/support/basics.h) and installServices() registers it, with the pump that
// moves the services along with the frame loop. The game asks for the required ones with
// services().need<T>(), which stops on a missing one; the two a platform may lack (the browser
// has no clipboard) it asks for with services().find<T>().
#pragma once

#include <memory>

#include "platform/services/ads.h"
#include "platform/services/capture.h"
#include "platform/services/clipboard.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/phone.h"
#include "platform/services/prefs.h"

namespace platform {

class Engine;

struct ServiceSet {
  // Required.
  std::unique_ptr<PrefsStore> prefs;
  std::unique_ptr<Files> files;
  std::unique_ptr<Device> device;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Http> http;
  std::unique_ptr<Phone> phone;
  std::unique_ptr<Ads> ads;
  // A platform may have none; a window's front end puts in its own when it opens.
  std::unique_ptr<ScreenCapture> capture;
  std::unique_ptr<Clipboard> clipboard;
};

// The stand-ins of a run that keeps to itself: stores in memory, the device "headless", the
// clock at a fixed time (12:00 on 5 January 2024), no network, no programs started, a plain
// capture of a 1080 x 1920 screen, a clipboard in memory. Callers replace what they want first.
ServiceSet standInServices();

// Registers every service of the set (a required one missing stops a debug build) and the
// service pump.
void installServices(Engine& engine, ServiceSet set);

}  // namespace platform
