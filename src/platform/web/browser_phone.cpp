/*
 * Opens links, shares text and pictures, and vibrates by calling the browser's own JavaScript
 * functions. share() reads the picture in C++ and hands its bytes to the script, which tries
 * navigator.share first. Where that is missing, cannot take the file or is refused, the picture is
 * downloaded through a temporary link; without a picture the download does nothing.
 */
#include "platform/web/browser_phone.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>

namespace platform::web {

namespace {

// clang-format off
EM_JS(bool, spudrun_open_url, (const char* url), {
  // noopener: the opened page gets no handle back to the game's tab.
  return window.open(UTF8ToString(url), "_blank", "noopener") != null;
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_share,
      (const char* subject, const char* text, const char* link, const char* name, const char* mime,
       const unsigned char* bytes, int length),
      {
        const title = UTF8ToString(subject), body = UTF8ToString(text), url = UTF8ToString(link);
        const type = UTF8ToString(mime) || "application/octet-stream";
        const fileName = UTF8ToString(name) || "picture";
        const blob = length > 0 ? new Blob([HEAPU8.slice(bytes, bytes + length)],
                                           {
                                             type:
                                               type
                                           })
                                : null;
        const download = function() {
          if (!blob) return;
          const a = document.createElement("a");
          a.href = URL.createObjectURL(blob);
          a.download = fileName;
          document.body.appendChild(a);
          a.click();
          a.remove();
          // Nothing on screen says a download happened: the page does. (A race's link will
          // stand under the text: toast(text, {url, text}).)
          if (window.spudrunPage) window.spudrunPage.toast("Picture saved");
          // The browser may still be reading the blob after click() returns, so its URL is kept
          // for ten seconds; revoking it at once could cut the download off.
          setTimeout(
              function() { URL.revokeObjectURL(a.href); }, 10000);
        };
        const data = {title : title, text : body};
        if (url) data.url = url;
        if (blob && typeof File == "function") {
          const file = new File([blob], fileName, {
            type:
              type
          });
          // Files are attached only where the browser says it can share them; otherwise data.files
          // stays unset and the test below picks the download over a share without its picture.
          if (navigator.canShare && navigator.canShare({files : [file]})) data.files = [file];
        }
        if (navigator.share && (!blob || data.files)) {
          // A share the player closes is no fault; a refused one falls back to the download.
          navigator.share(data).catch(function(e) {
            if (e && e.name != "AbortError") download();
          });
          // The share's promise settles later, so leaving here keeps a share under way from also
          // starting a download.
          return;
        }
        download();
      });
// clang-format on

// clang-format off
EM_JS(bool, spudrun_vibrate, (int milliseconds), {
  if (!navigator.vibrate) return false;
  window.spudrunPage && (window.spudrunPage.vibrations = (window.spudrunPage.vibrations || 0) + 1);
  return navigator.vibrate(milliseconds);
});
// clang-format on

}  // namespace

// False where the browser has no navigator.vibrate.
bool BrowserPhone::vibrate(int milliseconds) { return spudrun_vibrate(milliseconds); }

bool BrowserPhone::openUrl(std::string_view url) {
  if (!isOpenableUrl(url)) {
    log_.write("phone: refused to open a URL that is not http, https or mailto");
    return false;
  }
  return spudrun_open_url(std::string(url).c_str());
}

void BrowserPhone::share(const ShareRequest& r) {
  std::vector<unsigned char> bytes;
  std::string name;
  if (!r.file.empty()) {
    std::filesystem::path file(r.file);
    if (file.is_relative()) file = files_.dataDir() / file;
    // A file that cannot be opened leaves bytes empty; the share still goes ahead with its text
    // and link, since a length of 0 makes no blob.
    std::ifstream in(file, std::ios::binary);
    if (in)
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    else
      log_.write("phone: cannot read the file to share, " + file.string());
    name = file.filename().string();
  }
  log_.write("phone: share \"" + r.subject + "\"" + (bytes.empty() ? "" : " with " + name));
  // The script copies the strings and bytes before it returns, so these buffers may go while the
  // share sheet is still open.
  spudrun_share(r.subject.c_str(), r.text.c_str(), r.link.c_str(), name.c_str(), r.mimeType.c_str(),
                bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace platform::web
