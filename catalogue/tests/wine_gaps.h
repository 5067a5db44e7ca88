// Where Wine's WinINet differs from Windows' in what these tests can see.
// Each test that depends on one of them names it here; nothing is skipped.
#pragma once

// Wine adds the caller's extra headers with replace semantics, so two lines
// of one name ("accept:" and "Accept:") reach the server as one, the last.
// Windows sends both.
constexpr int kAcceptLinesOnTheWire = 1;  // Windows: 2

// With no answer at all (refused or closed connection) Wine's
// HTTP_QUERY_RAW_HEADERS_CRLF succeeds with an empty block "\r\n"; Windows
// fails the query, which leaves the 5000 spaces.
constexpr const char* kRawHeadersWithoutAnswer = "\r\n";  // Windows: 5000 spaces
