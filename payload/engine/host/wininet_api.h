// WinINet bound at run time from the system folder. The host runs with the
// caller's administrator rights from C:\zuv\download, where standard users
// may create files; with a static import the loader would take a
// WININET.DLL planted there first.
#pragma once
#include <windows.h>
#include <wininet.h>

namespace engine {

struct WinInet {
  decltype(&::InternetOpenW) InternetOpenW;
  decltype(&::InternetConnectW) InternetConnectW;
  decltype(&::InternetCrackUrlW) InternetCrackUrlW;
  decltype(&::InternetSetOptionW) InternetSetOptionW;
  decltype(&::InternetReadFile) InternetReadFile;
  decltype(&::InternetCloseHandle) InternetCloseHandle;
  decltype(&::HttpOpenRequestW) HttpOpenRequestW;
  decltype(&::HttpSendRequestW) HttpSendRequestW;
  decltype(&::HttpQueryInfoW) HttpQueryInfoW;
  decltype(&::HttpQueryInfoA) HttpQueryInfoA;
};

// Takes the program's folder (where the system allows it) and the current
// folder out of the search for libraries loaded later by name, also by
// Windows' own libraries. Call first.
void NarrowLibrarySearch();
// Loads wininet.dll by its full path in the system folder; false when it or
// one of its functions is missing.
bool LoadWinInet();
const WinInet& Net();

}  // namespace engine
