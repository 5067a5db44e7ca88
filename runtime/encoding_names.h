// The character-set names callers pass, recognised once for both
// converters. Internal to the run time.
#pragma once
#include <string>

enum class CharSet { Gbk, Utf8, Other };

// "GB2312" is what callers say; code page 936 is what they mean.
inline CharSet CharSetOf(const std::string& name) {
  for (const char* n : {"GB2312", "gb2312", "GBK", "gbk", "CP936", "cp936", "936"}) {
    if (name == n) return CharSet::Gbk;
  }
  for (const char* n : {"UTF-8", "utf-8", "UTF8", "utf8"}) {
    if (name == n) return CharSet::Utf8;
  }
  return CharSet::Other;
}
