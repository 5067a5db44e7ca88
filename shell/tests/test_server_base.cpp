// The server base address of the start-up tests: a buffer each test points
// at its own fixture folder (the product's is a constant of the build).
#include "shell/server_base.h"

char gTestServerBase[256] = "http://127.0.0.1:1";
const char* const kServerBaseSetting = gTestServerBase;
