// The embedded boot payload (payload.rc.in, linked into the executable).
#pragma once
#include "runtime/bytes.h"

// The bytes of one RCDATA resource of the running program; "" when missing.
Bytes LoadPayload(int resourceId);
