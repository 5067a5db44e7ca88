// GBK texts: byte strings in code page 936. Lengths and positions count
// bytes, positions are 1-based, and the search, replace, split, case and
// space operations step over a double-byte character (lead byte 0x81 to
// 0xFE) as one unit. Pure code: no Win32.
#pragma once
#include <climits>
#include <string>

#include "runtime/array.h"

using Text = std::string;
using TextArray = Array<Text>;

int GetTextLength(const Text& t);
Text LeftText(const Text& t, int n);
Text RightText(const Text& t, int n);
Text MidText(const Text& t, int pos, int n);

int FindText(const Text& t, const Text& s, int start = 1, bool ignoreCase = false);
// The default start lies past every text: the whole text is searched. An
// explicit start of 1 or below finds nothing.
constexpr int kWholeText = INT_MAX;
int FindTextReverse(const Text& t, const Text& s, int start = kWholeText, bool ignoreCase = false);

Text ToUpperCase(const Text& t);
Text ToLowerCase(const Text& t);
Text TrimSpaces(const Text& t);
Text TrimLeadingSpaces(const Text& t);
Text TrimTrailingSpaces(const Text& t);
Text RemoveAllSpaces(const Text& t);

constexpr int kReplaceAll = -1;
Text ReplaceSubText(const Text& t, const Text& find, const Text& repl = "", int start = 1, int count = kReplaceAll,
                    bool caseSensitive = false);

constexpr int kSplitAll = -1;
TextArray SplitText(const Text& t, const Text& sep, int max = kSplitAll);

Text MakeSpaceText(int n);
Text RepeatText(int n, const Text& t);
int CompareText(const Text& a, const Text& b, bool caseSensitive);
Text CharFromCode(int n);
int GetCharCode(const Text& t, int pos = 1);

// True when c, read as the first byte of a character, starts a double-byte
// one. Code page 936 starts them with 0x81 to 0xFE only: 0x80 (the euro
// sign) and 0xFF stand alone, so the byte after them is a character of its
// own, a "\" or "|" included.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
