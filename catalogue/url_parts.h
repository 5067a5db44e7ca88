// Host, port and object path of a URL. Pure code.
#pragma once
#include <optional>

#include "runtime/text.h"

// Lower-cased host. domainOnly keeps the last two labels (or, with levels,
// the last levels + 1; without domainOnly levels + 2); keepPort keeps ":port".
// A URL without scheme is taken as http.
Text GetUrlHost(const Text& url, bool domainOnly = false, bool keepPort = false,
                std::optional<int> levels = std::nullopt);
// The port written in the URL, else 443 for https, else 80.
int GetUrlPort(const Text& url);
// From the first '/' after the host to the end, query included; "/" when none.
Text GetUrlPath(const Text& url);
