// The journal beside the preference file: what a closing store cannot write is kept there and
// applied first by the next launch; a damaged journal is refused and kept aside; a journal
// applied twice (a crash before its removal) leaves what one application does.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/services/prefs_journal.h"
#include "platform/services/sqlite_prefs.h"
#include "support/file_faults.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::FileSizeLimit;
using testing_support::HeldWriteLock;
using testing_support::LockWaitCounter;
using testing_support::ModeFor;
using testing_support::ModesBind;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;
namespace fs = std::filesystem;

namespace {

const std::vector<LeaderRow> kBoard = {{321.5f, 40, "SnowWorld", "2024-03-09"},
                                       {12, 0, "FarmWorld", "2024-01-05"}};

// A cleanly closed store: 100 coins and a name.
fs::path seed(const ScratchDir& dir) {
  QuietLog log;
  SqlitePrefs p(dir.path(), log);
  p.setInt("Coins", 100);
  p.setString("Name", "spud");
  return p.path();
}

int linesWith(const Log& log, std::string_view fragment) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.find(fragment) != std::string::npos;
  return n;
}

std::vector<fs::path> brokenJournals(const ScratchDir& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with(std::string(SqlitePrefs::kJournalName) +
                                                     ".broken-"))
      found.push_back(entry.path());
  return found;
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// A run's last changes meet a file that cannot take them at close: they wait in the journal, and
// the next launch writes them into the file before anything else, once only. When the journal
// cannot be written either the loss is told, with the reason.
TEST(PrefsJournal, ChangesTheFileCannotTakeAtCloseReachItAtTheNextLaunch) {
  struct Case {
    const char* name;
    bool atLaunch;
    bool madeWithModes;
    std::function<std::shared_ptr<void>(const fs::path& file)> make;
    bool kept;
  };
  const Case cases[] = {
      {"held by another program", false, false,
       [](const fs::path& file) {
         auto held = std::make_shared<HeldWriteLock>(file);
         EXPECT_TRUE(held->held());
         return held;
       },
       true},
      {"read-only", true, true,
       [](const fs::path& file) { return std::make_shared<ModeFor>(file, fs::perms::owner_read); },
       true},
      {"on a full disk, where no journal fits either", false, false,
       [](const fs::path&) { return std::make_shared<FileSizeLimit>(1); }, false},
  };
  ModesBind modes;
  ScratchDir probe;
  const bool modesHold = ModesBind::hold(probe.path());
  // The close waits for a held file; SQLite's waits pass at once while this lives.
  LockWaitCounter noRealWaits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.madeWithModes && !modesHold) continue;
    ScratchDir dir;
    const fs::path file = seed(dir);
    QuietLog log;
    {
      std::shared_ptr<void> fault;
      if (c.atLaunch) fault = c.make(file);
      {
        SqlitePrefs p(dir.path(), log);
        if (!c.atLaunch) fault = c.make(file);
        p.setInt("Coins", 1247);
        p.setFloat("HighScore", 321.5f);
        p.deleteKey("Name");
        p.setLeaders(kBoard);
        p.commitFrame();
        EXPECT_TRUE(p.hasPending());
      }
      EXPECT_EQ(linesWith(log, "for the next launch"), c.kept ? 1 : 0);
      EXPECT_EQ(linesWith(log, "are lost ("), c.kept ? 0 : 1);
      EXPECT_EQ(fs::exists(dir / SqlitePrefs::kJournalName), c.kept);
    }

    log.clear();
    {
      SqlitePrefs again(dir.path(), log);
      EXPECT_FALSE(again.hasPending()) << "the journal is written into the file at once";
      EXPECT_FALSE(fs::exists(dir / SqlitePrefs::kJournalName));
      EXPECT_EQ(linesWith(log, "taken from"), c.kept ? 1 : 0);
    }
    SqlitePrefs third(dir.path(), log);
    EXPECT_EQ(third.getInt("Coins"), c.kept ? 1247 : 100);
    EXPECT_EQ(third.getFloat("HighScore"), c.kept ? 321.5f : 0);
    EXPECT_EQ(third.hasKey("Name"), !c.kept);
    EXPECT_EQ(third.leaders(), c.kept ? kBoard : std::vector<LeaderRow>{});
    EXPECT_EQ(linesWith(log, "taken from"), c.kept ? 1 : 0) << "applied once only";
  }
}

// A journal that is not whole is never applied over the player's progress: it is moved aside
// as it was, with one line, and the store goes on with the file.
TEST(PrefsJournal, ADamagedJournalIsRefusedAndKeptAside) {
  prefs_journal::Changes changes;
  changes.entries["Coins"] = 1247;
  changes.entries["Name"] = std::nullopt;
  const std::string whole = prefs_journal::toText(changes);
  std::string changed = whole;
  changed.replace(changed.find("1247"), 4, "9247");
  struct Case {
    const char* name;
    std::function<void(const fs::path& journal)> make;
  };
  const Case cases[] = {
      {"cut short", [&](const fs::path& j) { writeText(j, whole.substr(0, whole.size() / 2)); }},
      {"a value changed", [&](const fs::path& j) { writeText(j, changed); }},
      {"without its end line",
       [&](const fs::path& j) { writeText(j, whole.substr(0, whole.rfind("end "))); }},
      {"something else", [](const fs::path& j) { writeText(j, "Coins=99999\n"); }},
      {"a folder", [](const fs::path& j) { fs::create_directory(j); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    seed(dir);
    const fs::path journal = dir / SqlitePrefs::kJournalName;
    c.make(journal);
    const bool folder = fs::is_directory(journal);
    const auto bytes = folder ? std::vector<std::uint8_t>{} : readBytes(journal);
    QuietLog log;
    {
      SqlitePrefs p(dir.path(), log);
      EXPECT_FALSE(p.movedAside());
      EXPECT_EQ(p.getInt("Coins"), 100);
      EXPECT_EQ(p.getString("Name"), "spud");
      EXPECT_FALSE(p.hasPending());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("is not applied"), std::string::npos) << log.lines()[0];
    }
    EXPECT_FALSE(fs::exists(journal));
    const auto aside = brokenJournals(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.contains("moved to " + aside[0].string()));
    if (folder)
      EXPECT_TRUE(fs::is_directory(aside[0]));
    else
      EXPECT_EQ(readBytes(aside[0]), bytes) << "kept as it was";
  }
}

// The journal leaves the disk only after the commit that holds its changes; a crash between the
// two applies it again at the next launch. Every change is a whole value, a delete, a clear or
// the whole board, so the second application leaves exactly what the first did. Keys and values
// of any bytes survive the journal's form.
TEST(PrefsJournal, AJournalAppliedTwiceLeavesWhatItLeavesOnce) {
  prefs_journal::Changes changes;
  changes.clearAll = true;
  changes.entries["Coins"] = -5;
  changes.entries["HighScore"] = 1e-3f;
  changes.entries[std::string("odd\nkey \0x", 10)] = std::string("line\nbreak end 0\0", 17);
  changes.entries["Name"] = std::nullopt;
  changes.leaders = kBoard;
  const std::string text = prefs_journal::toText(changes);
  ASSERT_TRUE(prefs_journal::fromText(text));

  ScratchDir dir;
  seed(dir);
  const fs::path journal = dir / SqlitePrefs::kJournalName;
  QuietLog log;
  std::optional<PrefsTable::Map> once;
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE("application " + std::to_string(launch));
    writeText(journal, text);
    {
      SqlitePrefs p(dir.path(), log);
      EXPECT_FALSE(fs::exists(journal));
    }
    SqlitePrefs after(dir.path(), log);
    EXPECT_EQ(after.getInt("Coins"), -5);
    EXPECT_EQ(after.getFloat("HighScore"), 1e-3f);
    EXPECT_EQ(after.getString(std::string("odd\nkey \0x", 10)),
              std::string("line\nbreak end 0\0", 17));
    EXPECT_FALSE(after.hasKey("Name")) << "cleared, and deleted";
    EXPECT_EQ(after.leaders(), kBoard);
    if (!once) once = after.table().entries();
    EXPECT_EQ(after.table().entries(), *once);
  }
  EXPECT_EQ(linesWith(log, "taken from"), 2);
  EXPECT_TRUE(brokenJournals(dir).empty());
}

// A close cut short while writing the journal leaves a temporary file beside it, never a part
// of the journal under its own name: the old journal is applied and the leftover removed.
TEST(PrefsJournal, AnUnfinishedWriteLeavesTheOldJournal) {
  prefs_journal::Changes changes;
  changes.entries["Coins"] = 1247;
  ScratchDir dir;
  seed(dir);
  writeText(dir / SqlitePrefs::kJournalName, prefs_journal::toText(changes));
  const fs::path leftover = dir / (std::string(SqlitePrefs::kJournalName) + ".tmp-Ab12Cd");
  writeText(leftover, "spudrun prefs journal 1\ni 5 4\nCoins9");
  QuietLog log;
  SqlitePrefs p(dir.path(), log);
  EXPECT_EQ(p.getInt("Coins"), 1247);
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(brokenJournals(dir).empty());
}
