// The engine preference store: named int, float and text entries that outlive a launch.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One stored entry. An entry keeps the type it was written with: reading it as another type
// gives the caller's default, as a missing entry does.
using PrefValue = std::variant<int, float, std::string>;

// One run on the device's leaderboard: its score, the coins it took, where and when it was run.
struct LeaderRow {
  float score = 0;
  int coins = 0;
  std::string world;
  std::string date;
  bool operator==(const LeaderRow&) const = default;
};

// A row as the stores' texts keep it beside its world: "<score> <coins> <date>", the date last,
// so it may hold anything.
std::string leaderRowText(const LeaderRow& row);
std::optional<LeaderRow> readLeaderRow(std::string_view world, std::string_view text);

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;

  // Writes everything to storage now.
  virtual void save() = 0;
  // Called by the engine after each frame: the frame's writes reach storage together.
  virtual void commitFrame() = 0;
  // False while writes cannot reach storage (a full disk, a read-only or unreadable file): they
  // are kept and the player is told that progress cannot be saved right now.
  virtual bool canSave() const { return true; }

  // The leaderboard, a short ranked list kept beside the entries in a table of its own, in the
  // order it was set. Replacing it is a write like any other: it reaches storage in the same
  // commit as the frame's entries.
  virtual const std::vector<LeaderRow>& leaders() const = 0;
  virtual void setLeaders(std::vector<LeaderRow> rows) = 0;
};

// The entries themselves, shared by the stores below: an ordered map with lookups by view.
class PrefsTable {
 public:
  using Map = std::map<std::string, PrefValue, std::less<>>;

  const PrefValue* find(std::string_view key) const;
  void put(std::string_view key, PrefValue value);
  bool erase(std::string_view key);
  void clear() { entries_.clear(); }
  const Map& entries() const { return entries_; }

  int getInt(std::string_view key, int fallback) const;
  float getFloat(std::string_view key, float fallback) const;
  std::string getString(std::string_view key, std::string_view fallback) const;

 private:
  Map entries_;
};

// A store whose reads are served from an in-memory table; subclasses decide what a write does
// beyond updating it.
class TablePrefs : public PrefsStore {
 public:
  int getInt(std::string_view key, int fallback = 0) const override {
    return table_.getInt(key, fallback);
  }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return table_.getFloat(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return table_.getString(key, fallback);
  }
  void setInt(std::string_view key, int value) override { put(key, value); }
  void setFloat(std::string_view key, float value) override { put(key, value); }
  void setString(std::string_view key, std::string_view value) override {
    put(key, std::string(value));
  }
  bool hasKey(std::string_view key) const override { return table_.find(key) != nullptr; }
  const PrefsTable& table() const { return table_; }
  const std::vector<LeaderRow>& leaders() const override { return leaders_; }
  void setLeaders(std::vector<LeaderRow> rows) override {
    leaders_ = std::move(rows);
    leadersChanged();
  }

 protected:
  virtual void put(std::string_view key, PrefValue value) = 0;
  // After setLeaders: a store that writes to storage marks the rows for its next commit.
  virtual void leadersChanged() {}
  PrefsTable table_;
  std::vector<LeaderRow> leaders_;
};

// Test double and headless store: entries live in memory only; counts saves and commits.
class MemoryPrefs final : public TablePrefs {
 public:
  void deleteKey(std::string_view key) override { dirty_ |= table_.erase(key); }
  void deleteAll() override {
    table_.clear();
    dirty_ = true;
  }
  void save() override;
  void commitFrame() override;
  bool canSave() const override { return !failSaves_; }

  // Plays a store whose storage has failed, for the notice that tells the player.
  void failSaves(bool on) { failSaves_ = on; }
  int saves() const { return saves_; }
  // Frames that had writes to commit.
  int commits() const { return commits_; }

 private:
  void put(std::string_view key, PrefValue value) override {
    table_.put(key, std::move(value));
    dirty_ = true;
  }
  void leadersChanged() override { dirty_ = true; }

  bool dirty_ = false;
  bool failSaves_ = false;
  int saves_ = 0;
  int commits_ = 0;
};

}  // namespace platform
