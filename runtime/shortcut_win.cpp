#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "runtime/encoding.h"
#include "runtime/process.h"

namespace {

// COM for this thread, for as long as the call lasts; a thread that has it
// already in another model still works with its own.
class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

template <class T>
struct Releaser {
  T* p = nullptr;
  ~Releaser() {
    if (p) p->Release();
  }
};

}  // namespace

bool CreateShortcut(const Text& link, const Text& target, const Text& description, const Text& arguments,
                    const Text& folder) {
  std::wstring file = GbkToWide(ShortcutFileName(link));
  if (file.empty()) return false;
  ComScope com;
  Releaser<IShellLinkA> shellLink;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink.p)))) {
    return false;
  }
  IShellLinkA* s = shellLink.p;
  if (FAILED(s->SetPath(target.c_str())) || FAILED(s->SetDescription(description.c_str())) ||
      FAILED(s->SetArguments(arguments.c_str())) || FAILED(s->SetWorkingDirectory(folder.c_str())) ||
      FAILED(s->SetShowCmd(SW_SHOWNORMAL))) {
    return false;
  }
  Releaser<IPersistFile> persist;
  if (FAILED(s->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist.p)))) return false;
  return SUCCEEDED(persist.p->Save(file.c_str(), TRUE));
}
