// Where Wine's WinINet differs from Windows' in what these tests can see.
// Each expectation is Windows'; the gap is named here and applies only
// under Wine (UnderWine, the run time's list of gaps).
#pragma once
#include <string>

#include "runtime/tests/wine_gaps.h"

// Windows sends both lines of one name ("accept:" and "Accept:"). Wine adds
// the caller's extra headers with replace semantics, so one reaches the
// server, the last.
inline int AcceptLinesOnTheWire() { return UnderWine() ? 1 : 2; }

// With no answer at all (refused or closed connection) Windows fails
// HTTP_QUERY_RAW_HEADERS_CRLF, which leaves the 5000 spaces; Wine's query
// succeeds with an empty block "\r\n".
inline std::string RawHeadersWithoutAnswer() { return UnderWine() ? "\r\n" : std::string(5000, ' '); }
