// Whether the network answers: one echo to the echo host of the build.
#pragma once

constexpr int kNetworkCheckTimeoutMs = 2000;

bool CheckNetwork(int timeoutMs = kNetworkCheckTimeoutMs);
