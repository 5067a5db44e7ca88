// The latest program version announced inside the server's list file.
// Pure code; FetchLatestVersion (version_check.h) fetches the file.
#pragma once
#include "runtime/bytes.h"
#include "runtime/text.h"

// The bytes between the first full-width "（" and the next ASCII ")" of the
// body read as a text (up to its first zero byte), untrimmed; "" when absent.
Text ExtractLatestVersion(const Bytes& body);
