#include "build_settings.h"
#include "catalogue/network_check.h"
#include "catalogue/network_reply.h"
#include "runtime/system.h"
#include "runtime/threads.h"

bool CheckNetwork(int timeoutMs) {
  ProcessPendingEvents();
  return IsNetworkReply(PingHost(VEXLO_ECHO_HOST, timeoutMs));
}
