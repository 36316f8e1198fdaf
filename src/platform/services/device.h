// The device's unique identifier: a text that stays the same for one machine and user.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Device {
 public:
  virtual ~Device() = default;
  virtual const std::string& uniqueIdentifier() const = 0;
};

// Desktop: 40 lower-case hex digits, a keyed hash of the machine id with the application's id and
// the user, so the machine id itself never leaves this class. Without a usable machine id, a random
// identifier is made once and kept in the data folder.
class DesktopDevice final : public Device {
 public:
  static constexpr std::string_view kAppId = "org.spudrun.spudrun";
  static constexpr const char* kFallbackFile = "device-id";

  DesktopDevice(const std::filesystem::path& dataDir, Log& log,
                const std::filesystem::path& machineIdFile = "/etc/machine-id");

  const std::string& uniqueIdentifier() const override { return id_; }

 private:
  std::string id_;
};

// Test double and the `--device-id` override.
class FixedDevice final : public Device {
 public:
  explicit FixedDevice(std::string id) : id_(std::move(id)) {}
  const std::string& uniqueIdentifier() const override { return id_; }

 private:
  std::string id_;
};

// The identifier derived from a machine id for an application id and a user id.
std::string deriveDeviceId(std::string_view machineId, std::string_view appId, unsigned userId);

}  // namespace platform
