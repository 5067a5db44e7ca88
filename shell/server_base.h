// The server base address, a build setting compiled into each program
// variant (the end-to-end build points at its own loopback port).
#pragma once

extern const char* const kServerBaseSetting;
