#include "download/carried_files.h"

#include <windows.h>

namespace {

// The module that holds the resources: the program itself, or a test
// executable that links the same resource object.
HMODULE ResourceModule() { return GetModuleHandleA(nullptr); }

}  // namespace

CarriedBytes GetCarriedEngineFile(const EngineFile& file) {
  CarriedBytes out;
  if (file.resourceId == 0) {
    // Made once and kept for the run, so callers may hold the pointer.
    static const Bytes partnerFile = BuildPartnerFile(EnginePartnerId());
    out.data = partnerFile.data();
    out.size = partnerFile.size();
    out.present = true;
    return out;
  }
  HMODULE module = ResourceModule();
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(file.resourceId), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!info) return out;
  HGLOBAL loaded = LoadResource(module, info);
  if (!loaded) return out;
  out.data = static_cast<const char*>(LockResource(loaded));
  out.size = SizeofResource(module, info);
  out.present = out.data != nullptr;
  return out;
}
