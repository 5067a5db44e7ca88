// Whether an echo round trip means the network answers. Pure code.
#pragma once

// Any reply counts, 0 ms included: a server on the local network or on
// loopback answers within the same millisecond. Only -1 (no reply) does not.
inline bool IsNetworkReply(int roundTripMs) { return roundTripMs >= 0; }
