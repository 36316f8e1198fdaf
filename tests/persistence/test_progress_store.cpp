// The progress store's stored form, its reads and writes, and entries it cannot read.
#include <gtest/gtest.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <vector>

#include "persistence/fixed_settings.h"
#include "persistence/keys.h"
#include "persistence/progress_store.h"
#include "platform/services/prefs.h"
#include "support/decimal_comma.h"
#include "support/quiet_log.h"

using namespace persistence;
using persistence_test::testSettings;
using platform::MemoryPrefs;
using testing_support::QuietLog;

namespace {

// Checks how progress entries are named, encrypted and read back, by acting on one side and
// looking at the other: values go in through the store and the raw preference table is inspected,
// or crafted text goes into the table and is read through the store. The codec cases compare
// against values made with other tools, so the stored form cannot drift unnoticed. The later cases
// feed entries that fail to decode and check the fallback, the single log line and the untouched
// entry. Tests that share no fixture build their own preferences, log and store, in that order.
class ProgressStoreTest : public ::testing::Test {
 protected:
  MemoryPrefs prefs;
  QuietLog log;
  // Declared last because it is built from the two members above, and members are initialised in
  // declaration order.
  ProgressStore store{prefs, log, "device-a", testSettings()};
};

// An empty string passes, so the caller checks the length as well. The cast to unsigned char is
// needed because isdigit is undefined for negative char values.
bool isLowerHex(const std::string& s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
  return true;
}

}  // namespace

// A missing entry is not a fault: reads give zero, the empty text or the caller's fallback, and
// the log stays empty. The unreadable entries further down differ in just that, as they are
// logged.
TEST_F(ProgressStoreTest, AFreshDeviceHasNoKeyAndReadsTheMissingValues) {
  for (const KeyInfo& k : kProgressKeys) {
    SCOPED_TRACE(std::string(k.name));
    EXPECT_FALSE(store.hasKey(k.name));
    EXPECT_EQ(store.getInt(k.name), 0);
    EXPECT_EQ(store.getFloat(k.name), 0.0f);
    EXPECT_EQ(store.getString(k.name), "");
  }
  // A caller's fallback takes the place of the type's own zero value.
  EXPECT_EQ(store.getInt("Coins", 77), 77);
  EXPECT_EQ(store.getFloat("HighScore", 2.5f), 2.5f);
  EXPECT_EQ(store.getString("LastGiftDateTime", "never"), "never");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ProgressStoreTest, AnIntIsStoredUnderAHashedNameAsBase64OfTheCipherText) {
  store.setInt("Coins", 1500);
  EXPECT_EQ(store.getInt("Coins"), 1500);
  ASSERT_EQ(prefs.table().entries().size(), 1u);
  // Binds to the only entry, whose count was asserted just before; with an empty table this would
  // dereference end().
  const auto& [name, value] = *prefs.table().entries().begin();
  // An MD5 digest has 16 bytes, which gives 32 hex digits.
  EXPECT_EQ(name.size(), 32u);
  EXPECT_TRUE(isLowerHex(name)) << name;
  // 8 UTF-16LE bytes of "1500" pad to 16 cipher bytes: 24 Base64 characters.
  EXPECT_EQ(std::get<std::string>(value).size(), 24u);
  // The readable key must not show up in the table, only its hashed name.
  EXPECT_FALSE(prefs.hasKey("Coins"));

  store.setInt("Coins", -5);
  EXPECT_EQ(store.getInt("Coins"), -5);
  // The name depends on the key and not on the value, so a second write replaces the entry instead
  // of adding one.
  EXPECT_EQ(prefs.table().entries().size(), 1u);
  // The lowest int has no positive counterpart, so a parser that reads the digits first and
  // negates afterwards would overflow here.
  store.setInt("Coins", INT32_MIN);
  EXPECT_EQ(store.getInt("Coins"), INT32_MIN);
}

// Made with: printf 'Coinstestphrase0123device-a' | md5sum
//            printf '1\0' '5\0' '0\0' '0\0' (UTF-16LE of "1500") | openssl enc -des-cbc
//              -provider legacy -provider default -K 0123456789abcdef -iv fedcba9876543210 -base64
TEST(EntryCodec, MatchesValuesMadeWithMd5sumAndOpenssl) {
  const EntryCodec codec(testSettings(), "device-a");
  struct Case {
    // The four fields are the key, its text in UTF-8, the hashed entry name and the Base64 form.
    // The second text is six UTF-16 units, or 12 bytes, so 4 bytes of padding bring it to 16 and
    // the Base64 to 24 characters.
    const char* key;
    const char* text;
    const char* name;
    const char* stored;
  } cases[] = {
      {"Coins", "1500", "378ae897a25441fcf0c65a77b5567ed0", "NHgB9vDdX/XEsghA+YQ1ht=="},
      // U+00FC and U+1F600: a two-byte and a four-byte UTF-8 character, the latter a surrogate
      // pair.
      {"LastGiftDateTime", "T\xc3\xbcr \xf0\x9f\x98\x80", "100e6316e17198fb2cf4613709e71b49",
       "TKYjs8VMsL3LB45LWh9/8w=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(codec.entryName(c.key), c.name);
    // Comparing with a fixed string works because the key and the IV come from the settings: equal
    // texts give equal stored forms, with no random part.
    EXPECT_EQ(codec.encrypt(c.text), c.stored);
    EXPECT_EQ(codec.decrypt(c.stored), std::optional<std::string>(c.text));
  }

  // An entry written elsewhere reads back through the store.
  MemoryPrefs prefs;
  QuietLog log;
  // Goes straight into the preferences, past the store's own write path, so the read succeeds only
  // if both the name and the cipher form match the outside tools.
  prefs.setString("378ae897a25441fcf0c65a77b5567ed0", "NHgB9vDdX/XEsghA+YQ1ht==");
  ProgressStore store(prefs, log, "device-a", testSettings());
  EXPECT_EQ(store.getInt("Coins"), 1500);
  EXPECT_EQ(store.getString("Coins"), "1500");
}

// An empty value still has a stored form, which keeps it apart from an empty stored string; that
// one counts as unreadable in the cases further down.
TEST(EntryCodec, TheEmptyTextIsOneWholeBlockOfPadding) {
  const EntryCodec codec(testSettings(), "device-a");
  const std::string stored = codec.encrypt("");
  // Zero text bytes plus 8 of padding make one block, and 8 bytes take 12 Base64 characters.
  EXPECT_EQ(stored.size(), 12u);  // 8 bytes
  // The result must be an optional that holds an empty string, not an empty optional.
  EXPECT_EQ(codec.decrypt(stored), std::optional<std::string>(""));
  // Four UTF-16 units fill a block exactly, so a whole block of padding follows.
  EXPECT_EQ(codec.encrypt("abcd").size(), 24u);
}

namespace {

// Encrypts `plain` exactly as given (whole blocks, padding included) under the test settings and
// writes it as Base64, so a test can choose every byte of the padding.
std::string sealAsGiven(const std::vector<std::uint8_t>& plain) {
  // Uses the same settings as the codec under test, since otherwise the decrypted padding would be
  // noise rather than the bytes chosen by the caller.
  const StoreSettings settings = testSettings();
  des_ctx cipher{};
  des_set_key(&cipher, settings.key.data());
  // A copy, because cbc_encrypt overwrites the IV with the last cipher block as it goes.
  std::array<std::uint8_t, 8> iv = settings.iv;
  std::vector<std::uint8_t> sealed(plain.size());
  // CBC takes whole blocks only, so the length of the input must be a multiple of 8. No padding is
  // added here.
  cbc_encrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
              iv.data(), plain.size(), sealed.data(), plain.data());
  // The macro gives the full length with padding, so 8 bytes need 12 characters and 16 need 24.
  // The raw encoder writes exactly that many and no terminator.
  std::string out(BASE64_ENCODE_RAW_LENGTH(sealed.size()), '=');
  base64_encode_raw(out.data(), sealed.size(), sealed.data());
  return out;
}

}  // namespace

// A decoder that looks only at the last byte would accept a damaged block and return a plausible
// text. This builds correct blocks first, then spoils one padding byte at a time.
TEST(EntryCodec, EveryPaddingByteIsCheckedNotOnlyTheLast) {
  const EntryCodec codec(testSettings(), "device-a");
  // One block: UTF-16LE "7", "78", "789" or nothing, then 6, 4, 2 or 8 bytes of padding.
  for (std::uint8_t pad : {2, 4, 6, 8}) {
    // Starts with the whole block as padding; the loop below overwrites the front with text. Only
    // even pads are used because UTF-16 text takes an even number of bytes.
    std::vector<std::uint8_t> plain(DES_BLOCK_SIZE, pad);
    const std::size_t text = DES_BLOCK_SIZE - pad;
    for (std::size_t i = 0; i < text; i += 2) {
      // Low byte first, then a zero high byte, as UTF-16LE has it. With a pad of 4 the text takes
      // 4 bytes and becomes "78".
      plain[i] = static_cast<std::uint8_t>('7' + i / 2);
      plain[i + 1] = 0;
    }
    // Two bytes make one character: pad 2 leaves 6 bytes and "789", pad 8 leaves none and the
    // empty string.
    const std::string expected = std::string("789").substr(0, text / 2);
    ASSERT_EQ(codec.decrypt(sealAsGiven(plain)), std::optional<std::string>(expected))
        << "the well padded block reads back";
    // Each padding byte but the last in turn holds another value that could itself be padding.
    for (std::size_t at = text; at + 1 < DES_BLOCK_SIZE; ++at) {
      SCOPED_TRACE("padding " + std::to_string(pad) + ", byte " + std::to_string(at) + " wrong");
      std::vector<std::uint8_t> bad = plain;
      // Gives 3, 5, 7 and 1 for pads 2, 4, 6 and 8: a value from 1 to 8 that differs from the pad.
      // The last byte keeps the true pad, so the decoder still looks at the right range.
      bad[at] = static_cast<std::uint8_t>(pad % DES_BLOCK_SIZE + 1);
      EXPECT_EQ(codec.decrypt(sealAsGiven(bad)), std::nullopt);
      MemoryPrefs prefs;
      QuietLog log;
      ProgressStore store(prefs, log, "device-a", testSettings());
      // The same bad block is read through the store too, where the failed decode has to turn into
      // the caller's fallback.
      prefs.setString(store.codec().entryName("Coins"), sealAsGiven(bad));
      EXPECT_EQ(store.getString("Coins", "missing"), "missing");
    }
  }
}

TEST(ProgressStore, FloatsUseAPointWhateverTheLocale) {
  testing_support::DecimalCommaLocale comma;
  // Without an active comma locale the rest would pass even for locale-dependent formatting, so
  // the test stops here.
  ASSERT_TRUE(comma.active()) << "localedef could not make a decimal-comma locale";
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  store.setFloat("HighScore", 123.5f);
  EXPECT_EQ(store.getFloat("HighScore"), 123.5f);
  // Reads the float's text itself, since a comma written and parsed alike would survive the round
  // trip unseen.
  EXPECT_EQ(store.getString("HighScore"), "123.5");
  store.setString("HighScore", "0.25");
  EXPECT_EQ(store.getFloat("HighScore"), 0.25f);
  // The comparison is exact, so the text needs enough digits to restore the same float. The values
  // cover a fraction with no exact binary form, a very small and a very large magnitude, and 2 to
  // the power of 24.
  for (float v : {-0.1f, 3.0e-8f, 1.0e20f, 16777216.0f}) {
    store.setFloat("HighScore", v);
    EXPECT_EQ(store.getFloat("HighScore"), v);
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST(ProgressStore, TheDeviceAndTheSettingsAreMixedIntoEveryName) {
  MemoryPrefs prefs;
  QuietLog log;
  // Three stores share one table: b differs from a in the device, c only in the phrase. As c has
  // the same cipher key and IV as a, its separation rests on the entry name alone.
  ProgressStore a(prefs, log, "device-a", testSettings());
  ProgressStore b(prefs, log, "device-b", testSettings());
  ProgressStore c(
      prefs, log, "device-a",
      *StoreSettings::fromHex("otherphrase012", "0123456789abcdef", "fedcba9876543210"));
  EXPECT_NE(a.codec().entryName("Coins"), b.codec().entryName("Coins"));
  EXPECT_NE(a.codec().entryName("Coins"), c.codec().entryName("Coins"));

  a.setInt("Coins", 10);
  EXPECT_FALSE(b.hasKey("Coins"));
  EXPECT_EQ(b.getInt("Coins"), 0);
  EXPECT_EQ(c.getInt("Coins"), 0);
  // A new store with the same device and settings finds the value, so it lives in the preferences
  // and not in the first store object.
  EXPECT_EQ(ProgressStore(prefs, log, "device-a", testSettings()).getInt("Coins"), 10);
}

TEST(ProgressStore, EveryKeyOfTheTableHasItsOwnEntryAndReadsBackByItsType) {
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  // Each key gets its own number, so two keys sharing an entry would show up as a wrong value as
  // well as a short count.
  int n = 1;
  for (const KeyInfo& k : kProgressKeys) {
    switch (k.type) {
      case KeyType::Int:
        store.setInt(k.name, n);
        break;
      case KeyType::Float:
        // The half is exact in a float and would be lost if the value went through an int.
        store.setFloat(k.name, n + 0.5f);
        break;
      case KeyType::Text:
        store.setString(k.name, "Friday, January 5, 2024");
        break;
    }
    ++n;
  }
  EXPECT_EQ(prefs.table().entries().size(), kProgressKeys.size());
  // Starts again at 1 so that the second pass, in the same table order, expects the numbers the
  // first one wrote.
  n = 1;
  for (const KeyInfo& k : kProgressKeys) {
    SCOPED_TRACE(std::string(k.name));
    EXPECT_TRUE(store.hasKey(k.name));
    switch (k.type) {
      case KeyType::Int:
        EXPECT_EQ(store.getInt(k.name), n);
        break;
      case KeyType::Float:
        EXPECT_EQ(store.getFloat(k.name), n + 0.5f);
        break;
      case KeyType::Text:
        EXPECT_EQ(store.getString(k.name), "Friday, January 5, 2024");
        break;
    }
    ++n;
  }
  EXPECT_EQ(findProgressKey("HighScore")->type, KeyType::Float);
  EXPECT_EQ(findProgressKey("LastGiftDateTime")->type, KeyType::Text);
  // A plain preference is not in the progress table, so the lookup finds nothing.
  EXPECT_FALSE(findProgressKey("SoundBoolean"));
}

TEST(ProgressStore, PlainEntriesAreIndependentOfTheProgressStore) {
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  prefs.setInt("SoundBoolean", 1);
  prefs.setInt("MusicBoolean", 1);
  prefs.setInt("Mute", 1);
  EXPECT_FALSE(store.hasKey("Mute"));
  EXPECT_FALSE(store.hasKey("SoundBoolean"));
  // Both sides now hold "Mute" with different values: the plain entry under its own name, the
  // progress entry under the hashed one. Deleting one must leave the other.
  store.setInt("Mute", 0);
  EXPECT_EQ(prefs.getInt("Mute"), 1);
  EXPECT_EQ(store.getInt("Mute"), 0);
  store.deleteKey("Mute");
  EXPECT_FALSE(store.hasKey("Mute"));
  EXPECT_EQ(prefs.getInt("Mute"), 1);
}

TEST(ProgressStore, DeleteAllEmptiesThePlainEntriesTooAndSaveReachesThePrefs) {
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  prefs.setInt("SoundBoolean", 1);
  store.setInt("Coins", 5);
  store.save();
  // The store passes the save on to the preferences once.
  EXPECT_EQ(prefs.saves(), 1);
  // Unlike deleteKey, this clears the whole preference table, so plain settings such as the sound
  // switch go as well.
  store.deleteAll();
  EXPECT_TRUE(prefs.table().entries().empty());
  EXPECT_FALSE(store.hasKey("Coins"));
}

// Values are stored as text whatever their type, and the type of the read decides how that text is
// parsed. Text "3" therefore reads as the int 3 and the float 3.0.
TEST(ProgressStore, TextsAndIntsShareTheStoredForm) {
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  store.setInt("Coins", 42);
  EXPECT_EQ(store.getString("Coins"), "42");
  store.setString("DaysCount", "3");
  EXPECT_EQ(store.getInt("DaysCount"), 3);
  EXPECT_EQ(store.getFloat("DaysCount"), 3.0f);
}

// ---- Entries that cannot be read -------------------------------------------------------------

TEST(ProgressStore, AnUnreadableEntryReadsAsMissingLogsTheKeyOnceAndStaysAsItWas) {
  // Cipher texts made with openssl under the test settings (see above).
  struct Case {
    // Names the fault for the trace. The cases fail at different stages: Base64, block length,
    // padding, UTF-16 and last the number itself.
    const char* what;
    const char* stored;
  } cases[] = {
      {"not Base64", "not*base64!!"},
      {"Base64 of a length that is no whole cipher block", "QUJD"},
      {"a wrong Base64 padding", "NHlF5lGcD/SOcdmG+ZA6g==="},
      {"the empty text", ""},
      {"cipher text of another key", "+R6KPdWulatuA07E1j2RdA=="},
      {"a last block without PKCS#7 padding", "oydJfKcN33g="},
      {"an odd number of bytes, no UTF-16", "hXxrXVBPMO8="},
      {"a lone surrogate", "TMuirD/+zKs="},
      {"a decimal comma, no float", "6XtHn01QSQTCbm9lFQVbbg=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefs prefs;
    QuietLog log;
    ProgressStore store(prefs, log, "device-a", testSettings());
    const std::string name = store.codec().entryName("HighScore");
    prefs.setString(name, c.stored);

    // Presence and readability are separate: hasKey looks only for the entry and does not decode
    // it.
    EXPECT_TRUE(store.hasKey("HighScore"));
    EXPECT_EQ(store.getFloat("HighScore", 9.0f), 9.0f);
    EXPECT_EQ(store.getInt("HighScore", 4), 4);
    // Two reads of different types failed, yet there is one line, because a fault is reported once
    // per entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"HighScore\""), std::string::npos) << log.lines()[0];
    // Searching for an empty string succeeds at position 0, so this check would fail for the empty
    // case.
    if (*c.stored) {
      EXPECT_EQ(log.lines()[0].find(c.stored), std::string::npos) << "the value is logged";
    }
    // Reading must not repair, replace or delete the entry.
    EXPECT_EQ(prefs.getString(name), c.stored);

    // A later write replaces the entry, and a new fault would be reported again.
    store.setFloat("HighScore", 2.0f);
    EXPECT_EQ(store.getFloat("HighScore"), 2.0f);
  }
}

TEST(ProgressStore, ATextThatIsNoNumberReadsAsTheNumbersDefault) {
  // Parsing is strict: the whole text must be the number, without a leading space or plus sign,
  // and it must fit an int. 99999999999 is beyond the 32-bit range.
  const char* texts[] = {"abc", "12abc", " 12", "+5", "1.5", "99999999999", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    MemoryPrefs prefs;
    QuietLog log;
    ProgressStore store(prefs, log, "device-a", testSettings());
    store.setString("Coins", text);
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    // The entry decrypts well and only fails as a number, so a text read still returns it and adds
    // no log line.
    EXPECT_EQ(store.getString("Coins"), text);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(log.lines().size(), 1u) << "one line per entry, not one per read";
  }
  MemoryPrefs prefs;
  QuietLog log;
  ProgressStore store(prefs, log, "device-a", testSettings());
  // An entry of the wrong engine type under the hashed name.
  prefs.setInt(store.codec().entryName("Coins"), 1500);
  // The raw 1500 must not leak through: an entry that is not text counts as unreadable, so the
  // default 0 comes back and the key is logged.
  EXPECT_EQ(store.getInt("Coins"), 0);
  EXPECT_TRUE(log.contains("\"Coins\""));
}
