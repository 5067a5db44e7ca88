// One ICMP echo through icmp.dll, bound when first used: the DLL is the one
// every Windows from XP on carries, even where iphlpapi holds the real code.
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>

#include <string>

#include "runtime/system_functions_win.h"
#include "runtime/system.h"

namespace {

// Only a name of letters, digits, "-" and "." goes to the resolver; anything
// else is no host and fails at once.
bool IsHostName(const Text& host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// The address of a dotted host, else of the name resolved; false if neither.
bool ResolveHost(const Text& host, IPAddr& address) {
  if (!IsHostName(host)) return false;
  unsigned long dotted = inet_addr(host.c_str());
  if (dotted != INADDR_NONE) {
    address = dotted;
    return true;
  }
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
  hostent* entry = gethostbyname(host.c_str());
  bool ok = entry && entry->h_addrtype == AF_INET && entry->h_length == 4 && entry->h_addr_list[0];
  if (ok) memcpy(&address, entry->h_addr_list[0], 4);
  WSACleanup();
  return ok;
}

}  // namespace

int PingHost(const Text& host, int timeoutMs) {
  IPAddr address = 0;
  if (!late::IcmpCreateFile || !late::IcmpSendEcho || !late::IcmpCloseHandle || !ResolveHost(host, address)) return -1;
  HANDLE icmp = late::IcmpCreateFile();
  if (icmp == INVALID_HANDLE_VALUE) return -1;
  char request[32] = "vexlo echo";
  // Room for the reply record, the echoed data and an ICMP error's 8 bytes.
  alignas(8) char reply[sizeof(ICMP_ECHO_REPLY) + sizeof request + 8 + 64];
  DWORD timeout = timeoutMs > 0 ? static_cast<DWORD>(timeoutMs) : 1;
  DWORD replies = late::IcmpSendEcho(icmp, address, request, sizeof request, nullptr, reply, sizeof reply, timeout);
  late::IcmpCloseHandle(icmp);
  const ICMP_ECHO_REPLY* answer = reinterpret_cast<const ICMP_ECHO_REPLY*>(reply);
  if (replies == 0 || answer->Status != IP_SUCCESS) return -1;
  return static_cast<int>(answer->RoundTripTime);
}
