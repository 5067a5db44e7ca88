// The newest program version that the server announces.
#pragma once
#include "runtime/text.h"

// Fetches the list file below serverBaseUrl (the program-wide server base
// address, handed in by start-up) and cuts the version out of it; "" when
// nothing came or the file names no version.
Text FetchLatestVersion(const Text& serverBaseUrl);
