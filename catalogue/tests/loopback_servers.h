// Addresses of the loopback servers that tests/servers/with_servers.py
// starts around a test run.
#pragma once
#include <cstdlib>
#include <string>

inline std::string LoopbackUrl(const char* portVariable, const std::string& path) {
  const char* port = std::getenv(portVariable);
  return "http://127.0.0.1:" + std::string(port ? port : "0") + path;
}
inline std::string NginxUrl(const std::string& path) { return LoopbackUrl("VEXLO_NGINX_PORT", path); }
inline std::string EchoUrl(const std::string& path) { return LoopbackUrl("VEXLO_ECHO_SERVER_PORT", path); }
// Nothing listens on port 1 of loopback.
constexpr const char* kUnreachableBase = "http://127.0.0.1:1";
// tests/servers/fault_server.py: /<behaviour>/<token>/<size>.
inline std::string FaultUrl(const std::string& path) { return LoopbackUrl("VEXLO_FAULT_SERVER_PORT", path); }
