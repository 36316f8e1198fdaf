// The device identifier: derived from the machine id, or made once and kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/services/device.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::QuietLog;
using testing_support::ScratchDir;
using testing_support::writeText;

namespace {
const std::string kMachineId = "0123456789abcdef0123456789abcdef";
}

// Made with: printf 'org.spudrun.spudrun:1000' | openssl dgst -sha256 -hmac <machine id>
TEST(DeviceId, IsAKeyedHashOfTheMachineIdMatchingOpenssl) {
  EXPECT_EQ(deriveDeviceId(kMachineId, "org.spudrun.spudrun", 1000),
            std::string("23771dbdcbb27ac10adb2b1ba88e10d15887839d1e6e767c6c47768d08b49985")
                .substr(0, 40));
  EXPECT_NE(deriveDeviceId(kMachineId, "org.spudrun.spudrun", 1001),
            deriveDeviceId(kMachineId, "org.spudrun.spudrun", 1000));
  EXPECT_NE(deriveDeviceId(kMachineId, "other.app", 1000),
            deriveDeviceId(kMachineId, "org.spudrun.spudrun", 1000));
}

TEST(DesktopDevice, UsesTheMachineIdWithoutShowingItOrWritingAFile) {
  ScratchDir dir;
  QuietLog log;
  writeText(dir / "machine-id", kMachineId + "\n");
  DesktopDevice device(dir / "data", log, dir / "machine-id");
  const std::string& id = device.uniqueIdentifier();
  EXPECT_EQ(id, deriveDeviceId(kMachineId, DesktopDevice::kAppId, getuid()));
  EXPECT_EQ(id.find(kMachineId.substr(0, 8)), std::string::npos);
  EXPECT_EQ(DesktopDevice(dir / "data", log, dir / "machine-id").uniqueIdentifier(), id);
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / DesktopDevice::kFallbackFile));
  EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopDevice, WithoutAMachineIdMakesOneIdentifierAndKeepsIt) {
  const char* machineIds[] = {nullptr, "", "uninitialized\n", "00000000000000000000000000000000"};
  for (const char* content : machineIds) {
    SCOPED_TRACE(content ? content : "no file");
    ScratchDir dir;
    QuietLog log;
    if (content) writeText(dir / "machine-id", content);
    const std::string first = DesktopDevice(dir.path(), log, dir / "machine-id").uniqueIdentifier();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDevice(dir.path(), log, dir / "machine-id").uniqueIdentifier(), first);
    EXPECT_EQ(log.lines().size(), 1u);

    ScratchDir other;
    EXPECT_NE(DesktopDevice(other.path(), log, dir / "machine-id").uniqueIdentifier(), first);
  }
}

TEST(DesktopDevice, ADamagedKeptIdentifierIsReplacedByAValidOne) {
  ScratchDir dir;
  QuietLog log;
  writeText(dir / DesktopDevice::kFallbackFile, "not an identifier");
  const std::string id = DesktopDevice(dir.path(), log, dir / "none").uniqueIdentifier();
  EXPECT_EQ(id.size(), 40u);
  EXPECT_EQ(DesktopDevice(dir.path(), log, dir / "none").uniqueIdentifier(), id);
}
