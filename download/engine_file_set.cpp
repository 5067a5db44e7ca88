#include "download/engine_file_set.h"

#include "build_settings.h"
#include "download/engine_file_ids.h"

const char* const kEngineWorkFolder = "C:\\zuv";
const char* const kEngineFolder = "C:\\zuv\\download";
const char* const kEngineLibraryPath = "C:\\zuv\\xldl.dll";
const char* const kEngineHostName = "MiniThunderPlatform.exe";

const EngineFile kEngineFiles[kEngineFileCount] = {
    {"C:\\zuv\\xldl.dll", "xldl.dll", IDR_ENGINE_XLDL, true},
    {"C:\\zuv\\download\\atl71.dll", "atl71.dll", IDR_ENGINE_ATL71, true},
    {"C:\\zuv\\download\\dl_peer_id.dll", "dl_peer_id.dll", IDR_ENGINE_DL_PEER_ID, true},
    {"C:\\zuv\\download\\download_engine.dll", "download_engine.dll", IDR_ENGINE_DOWNLOAD_ENGINE, true},
    {"C:\\zuv\\download\\id.dat", "id.dat", 0, false},
    {"C:\\zuv\\download\\MiniThunderPlatform.exe", "MiniThunderPlatform.exe", IDR_ENGINE_MINI_THUNDER_PLATFORM, true},
    {"C:\\zuv\\download\\minizip.dll", "minizip.dll", IDR_ENGINE_MINIZIP, true},
    {"C:\\zuv\\download\\msvcp71.dll", "msvcp71.dll", IDR_ENGINE_MSVCP71, true},
    {"C:\\zuv\\download\\msvcr71.dll", "msvcr71.dll", IDR_ENGINE_MSVCR71, true},
    {"C:\\zuv\\download\\XLBugHandler.dll", "XLBugHandler.dll", IDR_ENGINE_XL_BUG_HANDLER, true},
    {"C:\\zuv\\download\\XLBugReport.exe", "XLBugReport.exe", IDR_ENGINE_XL_BUG_REPORT, true},
    {"C:\\zuv\\download\\zlib1.dll", "zlib1.dll", IDR_ENGINE_ZLIB1, true},
};

const EngineFile* FindEngineFile(const Text& name) {
  const Text wanted = ToLowerCase(name);
  for (const EngineFile& f : kEngineFiles) {
    if (ToLowerCase(f.name) == wanted) return &f;
  }
  return nullptr;
}

Bytes BuildPartnerFile(const Text& partnerId) { return "[partner]\r\nid=" + partnerId + "\r\nver = 3.2.1.40\r\n"; }

namespace {

constexpr bool IsEightDigits(const char* s) {
  for (int i = 0; i < 8; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return s[8] == '\0';
}

}  // namespace

// The build's CMake files warn when the setting is not eight digits; until it
// is, the engine gets a well-formed id rather than a file of the wrong length.
Text EnginePartnerId() {
  constexpr bool valid = IsEightDigits(VEXLO_PARTNER_ID);
  return valid ? VEXLO_PARTNER_ID : "47219635";
}
