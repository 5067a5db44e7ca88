// Character-set conversion behind one small interface: glibc's iconv on
// Linux, the system's converters (code pages 936 and UTF-8) on Windows.
// "GB2312" means code page 936 on both.
#pragma once
#include <string>

// Empty on failure (unknown set or a byte sequence that does not convert).
std::string ConvertEncoding(const std::string& bytes, const std::string& from, const std::string& to);
std::string GbkToUtf8(const std::string& gbk);
std::string Utf8ToGbk(const std::string& utf8);
std::wstring GbkToWide(const std::string& gbk);
std::string WideToGbk(const std::wstring& wide);
