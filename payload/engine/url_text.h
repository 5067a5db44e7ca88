// URL and text conversions of the engine: UTF-16 from the records, UTF-8 on
// the wire.
#pragma once
#include <string>

namespace engine {

std::string Utf16ToUtf8(const std::u16string& w);
std::u16string Utf8ToUtf16(const std::string& s);

// True for an http:// or https:// address with a host.
bool IsHttpUrl(const std::u16string& url);

// The URL as a request may carry it: bytes beyond ASCII as UTF-8 escapes,
// blanks as %20; existing escapes stay as they are.
std::u16string EscapeUrl(const std::u16string& url);

// A header value we may send as it is: no line break that could start a
// header of its own.
bool IsSafeHeaderValue(const std::u16string& v);

}  // namespace engine
