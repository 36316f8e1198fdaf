// Outside input the platform services pass on: URLs in the log and to curl, mail links, and the
// temporary file of an atomic write.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/phone.h"
#include "support/http_test_server.h"
#include "support/quiet_log.h"
#include "support/scratch_dir.h"

using namespace platform;
using testing_support::HttpTestServer;
using testing_support::QuietLog;
using testing_support::readBytes;
using testing_support::ScratchDir;
using testing_support::writeText;

TEST(Hardening, TheLogShowsAUrlsSchemeHostAndPathOnly) {
  struct Case {
    const char* url;
    const char* shown;
  } cases[] = {
      {"https://user:secret@time.example.org:8443/api/now?token=abc#part",
       "https://time.example.org/api/now"},
      {"http://example.org", "http://example.org/"},
      {"HTTPS://Example.org/a%20b", "https://Example.org/a%20b"},
      {"not a url at all", "(a URL that does not parse)"},
  };
  for (const auto& c : cases) EXPECT_EQ(loggableUrl(c.url), c.shown) << c.url;

  HttpTestServer server;
  QuietLog log;
  CurlHttp http(log);
  std::string withSecrets = server.url("/missing?token=s3cr3t");
  withSecrets.insert(withSecrets.find("//") + 2, "player:pa55word@");
  HttpHandle r = http.get(withSecrets);
  for (int i = 0; i < 400 && !r->done(); ++i) {
    http.poll();
    if (!r->done()) http.wait(50);
  }
  ASSERT_TRUE(r->done()) << "the local server's answer";
  EXPECT_EQ(r->status(), 404);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/missing failed"), std::string::npos) << log.lines()[0];
  for (const char* secret : {"s3cr3t", "pa55word", "player"})
    EXPECT_EQ(log.lines()[0].find(secret), std::string::npos) << log.lines()[0];
}

TEST(Hardening, AUrlWithControlCharactersIsNeverRequested) {
  HttpTestServer server;
  QuietLog log;
  CurlHttp curl(log);
  FakeHttp fake;
  for (Http* http : {static_cast<Http*>(&curl), static_cast<Http*>(&fake)}) {
    for (const std::string& url :
         {server.url("/ok\r\nX-Evil: 1"), server.url("/ok\t"), server.url("/o\x7fk")}) {
      HttpHandle r = http->get(url);
      http->poll();
      ASSERT_TRUE(r->done());
      EXPECT_EQ(r->error(), "the URL holds control characters");
    }
  }
  EXPECT_EQ(server.requests(), 0);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST(Hardening, MailLinksThatAttachAFileAreRefused) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"mailto:team@example.org?subject=Spud%20run&body=My%20score", true},
      {"mailto:team@example.org?subject=attach%3Dnothing", true},
      {"mailto:team@example.org?attach=/home/player/.ssh/id_rsa", false},
      {"mailto:team@example.org?subject=hi&Attachment=%2Fetc%2Fpasswd", false},
      {"mailto:?body=x&%61ttach=file:///home/player/notes.txt", false},
      {"MAILTO:team@example.org?ATTACH=x", false},
      {"https://example.org/?attach=fine-on-the-web", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.ok) << c.url;
  FakePhone phone;
  EXPECT_FALSE(phone.openUrl("mailto:a@example.org?attach=/etc/passwd"));
  EXPECT_TRUE(phone.opened.empty());
}

TEST(Hardening, AnAtomicWriteFollowsNoLinkPlantedBesideTheFile) {
  ScratchDir dir;
  const auto victim = dir / "victim.txt";
  writeText(victim, "the player's notes");
  const auto notes = readBytes(victim);
  const auto file = dir / "_screenshot.png";
  // The names a fixed temporary would take.
  for (const char* suffix : {".tmp", ".tmp-XXXXXX"})
    ASSERT_EQ(symlink(victim.c_str(), (file.string() + suffix).c_str()), 0);
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
  std::string error;
  ASSERT_TRUE(writeFileAtomically(file, png, error)) << error;
  EXPECT_EQ(readBytes(file), png);
  EXPECT_EQ(readBytes(victim), notes);
  EXPECT_TRUE(std::filesystem::is_symlink(file.string() + ".tmp"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4)
      << "no temporary is left";
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0644));
}
