#include "runtime/text.h"

#include <gtest/gtest.h>

#include <vector>

// 乗 is 81 5C in code page 936: its trail byte is "\". 中 is D6 D0.
static const char* const kJou = "\x81\x5C";

TEST(TextCut, CountsBytes) {
  struct Case {
    const char* name;
    Text got;
    Text want;
  } cases[] = {
      {"left 3", LeftText("abcdef", 3), "abc"},
      {"left past end", LeftText("ab", 9), "ab"},
      {"left 0", LeftText("ab", 0), ""},
      {"left negative", LeftText("ab", -1), ""},
      {"right 2", RightText("abcdef", 2), "ef"},
      {"right past end", RightText("ab", 5), "ab"},
      {"right 0", RightText("ab", 0), ""},
      {"mid to end", MidText("C:\\VEXLO", 3, 9999), "\\VEXLO"},
      {"mid middle", MidText("abcdef", 2, 3), "bcd"},
      {"mid pos 0", MidText("abc", 0, 2), ""},
      {"mid past last", MidText("abc", 4, 1), ""},
      {"mid n 0", MidText("abc", 1, 0), ""},
      {"mid cuts a character", MidText("中a", 2, 2),
       "\xD0"
       "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(GetTextLength("中文a"), 5);
  EXPECT_EQ(GetTextLength(""), 0);
}

TEST(TextFind, ForwardAndReverse) {
  struct Case {
    const char* name;
    int got;
    int want;
  } cases[] = {
      {"first", FindText("abcabc", "bc"), 2},
      {"from start", FindText("abcabc", "bc", 3), 5},
      {"start below 1", FindText("abc", "a", -5), 1},
      {"start beyond last byte", FindText("abc", "a", 4), -1},
      {"none", FindText("abc", "x"), -1},
      {"empty needle", FindText("abc", ""), 1},
      {"empty needle, empty text", FindText("", ""), -1},
      {"case kept", FindText("ABC", "b"), -1},
      {"ignore case", FindText("ABC", "b", 1, true), 2},
      {"trail byte is no backslash",
       FindText("\x81\x5C"
                "a",
                "\\"),
       -1},
      {"backslash after 乗", FindText("\x81\x5C\\", "\\"), 3},
      {"no match from a trail byte", FindText("\xD6\xD0\xD6", "\xD0\xD6"), -1},
      {"lead byte at the end stops", FindText("a\xD6", "\xD6"), -1},
      {"ignore case spares trail bytes", FindText("\x81\x61", "\x81\x41", 1, true), -1},
      {"reverse whole", FindTextReverse("a\\b\\c", "\\"), 4},
      {"reverse start 1", FindTextReverse("a\\b\\c", "\\", 1), -1},
      {"reverse within first 3 bytes", FindTextReverse("a\\b\\c", "\\", 4), 2},
      {"reverse wholly within", FindTextReverse("abab", "ab", 4), 1},
      {"reverse start past length", FindTextReverse("abab", "ab", 99), 3},
      {"reverse none", FindTextReverse("abc", "x"), -1},
      {"reverse ignore case", FindTextReverse("aAa", "A", kWholeText, true), 3},
      {"reverse start 0", FindTextReverse("a\\b\\c", "\\", 0), -1},
      {"reverse start 2", FindTextReverse("a\\b", "a", 2), 1},
      {"reverse trail byte", FindTextReverse("a\\\x81\x5C", "\\"), 2},
      {"reverse negative start", FindTextReverse("abc", "a", -3), -1},
      // Code page 936 starts double-byte characters with 81 to FE only.
      {"backslash after 80", FindText("\x80\x5Cx", "\\"), 2},
      {"pipe after 80", FindText("a\x80|calc", "|"), 3},
      {"caret after FF", FindText("\xFF^x", "^"), 2},
      {"reverse backslash after FF", FindTextReverse("a\xFF\\", "\\"), 3},
      {"backslash after FE is a trail byte", FindText("\xFE\x5Cx", "\\"), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(TextCaseAndSpaces, AsciiOnlyAndFullWidth) {
  struct Case {
    const char* name;
    Text got;
    Text want;
  } cases[] = {
      {"upper", ToUpperCase("ab中c"), "AB中C"},
      {"upper keeps trail a", ToUpperCase("\x81\x61z"), "\x81\x61Z"},
      {"lower", ToLowerCase("AB中C"), "ab中c"},
      {"lower keeps trail A", ToLowerCase("\x81\x41Z"), "\x81\x41z"},
      {"lower keeps a last lone lead", ToLowerCase("A\xD6"), "a\xD6"},
      {"upper after 80",
       ToUpperCase("\x80"
                   "a"),
       "\x80"
       "A"},
      {"trim after FF", TrimSpaces(" \xFF "), "\xFF"},
      {"trim keeps a last lone lead", TrimSpaces(" a \xD6"), "a \xD6"},
      {"trim ascii", TrimSpaces("  a b  "), "a b"},
      {"trim full width", TrimSpaces("\xA1\xA1 a\xA1\xA1"), "a"},
      {"A1 as a trail byte is no space", TrimSpaces("\x81\xA1\xA1\xA1"), "\x81\xA1"},
      {"trim all spaces", TrimSpaces("  \xA1\xA1 "), ""},
      {"trim keeps tab", TrimSpaces("\ta\t"), "\ta\t"},
      {"trim leading", TrimLeadingSpaces("  a "), "a "},
      {"trim trailing", TrimTrailingSpaces(" a  "), " a"},
      {"trim trailing after 中", TrimTrailingSpaces("中 "), "中"},
      {"remove all",
       RemoveAllSpaces(" a \xA1\xA1"
                       "b 中 "),
       "ab中"},
      {"remove keeps lone lead", RemoveAllSpaces("a \xD6"), "a\xD6"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(TextReplace, Table) {
  struct Case {
    const char* name;
    Text got;
    Text want;
  } cases[] = {
      {"all", ReplaceSubText("a-b-c", "-", "+"), "a+b+c"},
      {"delete", ReplaceSubText("a-b-c", "-"), "abc"},
      {"count 1", ReplaceSubText("a-b-c", "-", "+", 1, 1), "a+b-c"},
      {"count 0", ReplaceSubText("a-b-c", "-", "+", 1, 0), "a-b-c"},
      {"from start", ReplaceSubText("a-b-c", "-", "+", 3), "a-b+c"},
      {"start beyond", ReplaceSubText("a-b", "-", "+", 9), "a-b"},
      {"empty find", ReplaceSubText("abc", "", "x"), "abc"},
      {"empty text", ReplaceSubText("", "a", "x"), ""},
      {"ignores case by default", ReplaceSubText("aAa", "a", "b"), "bbb"},
      {"case sensitive", ReplaceSubText("aAa", "a", "b", 1, kReplaceAll, true), "bAb"},
      {"goes on after replacement", ReplaceSubText("aaa", "a", "aa"), "aaaaaa"},
      {"no overlap", ReplaceSubText("aaaa", "aa", "b"), "bb"},
      {"backslash not in 乗", ReplaceSubText("\x81\x5C\\x", "\\", "/"), "\x81\x5C/x"},
      {"lead byte at end kept", ReplaceSubText("a\xD6", "a", "b"), "b\xD6"},
      {"no match from a trail byte", ReplaceSubText("\xD6\xD0\xD6\xD0", "\xD0\xD6", "x"), "\xD6\xD0\xD6\xD0"},
      {"double-byte find, case of the rest ignored", ReplaceSubText("中A中a", "中a", "x"), "xx"},
      {"bytes before start kept", ReplaceSubText("aAaA", "a", "-", 2), "a---"},
      {"backslash after 80 replaced", ReplaceSubText("\x80\\x", "\\", "/"), "\x80/x"},
      {"letter after FF folds",
       ReplaceSubText("\xFF"
                      "A",
                      "a", "b"),
       "\xFF"
       "b"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(TextSplit, Table) {
  struct Case {
    const char* name;
    TextArray got;
    std::vector<Text> want;
  } cases[] = {
      {"plain", SplitText("a,b,c", ","), {"a", "b", "c"}},
      {"empty middle kept", SplitText("a,,b", ","), {"a", "", "b"}},
      {"leading separator", SplitText(",a", ","), {"", "a"}},
      {"trailing separator dropped", SplitText("a,b,", ","), {"a", "b"}},
      {"max 2 of four", SplitText("a,b,c,d", ",", 2), {"a", "b"}},
      {"max 0", SplitText("a,b", ",", 0), {}},
      {"empty text", SplitText("", ","), {}},
      {"empty separator", SplitText("a,b", ""), {"a,b"}},
      {"long separator", SplitText("a\r\nb\r\n", "\r\n"), {"a", "b"}},
      {"exact case", SplitText("aXbxc", "x"), {"aXb", "c"}},
      {"trail byte not a separator", SplitText("\x81\x5C\\b", "\\"), {kJou, "b"}},
      {"double-byte separator only on its own boundary",
       SplitText("\xD6\xD0\xD6\xD0", "\xD0\xD6"),
       {"\xD6\xD0\xD6\xD0"}},
      {"double-byte separator", SplitText("a中b中", "中"), {"a", "b"}},
      {"max 1", SplitText("a,b", ",", 1), {"a"}},
      {"80 leads nothing", SplitText("\x80\\b", "\\"), {"\x80", "b"}},
      {"FF leads nothing", SplitText("\xFF|b", "|"), {"\xFF", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.Items(), c.want) << c.name;
}

TEST(TextMisc, RepeatCompareCodes) {
  struct Case {
    const char* name;
    int got;
    int want;
  } cases[] = {
      {"equal", CompareText("abc", "abc", true), 0},
      {"less", CompareText("abc", "abd", true), -1},
      {"greater", CompareText("b", "a", true), 1},
      {"shorter first", CompareText("ab", "abc", true), -1},
      {"unsigned bytes", CompareText("\xB0", "a", true), 1},
      {"case counts", CompareText("A", "a", true), -1},
      {"case ignored", CompareText("ABC", "abc", false), 0},
      {"case ignored after 中", CompareText("中A", "中a", false), 0},
      {"trail byte case kept", CompareText("\x81\x41", "\x81\x61", false), -1},
      {"case ignored after 80",
       CompareText("\x80"
                   "A",
                   "\x80"
                   "a",
                   false),
       0},
      {"完成 equal", CompareText("完成", "完成", true), 0},
      {"empty equals empty", CompareText("", "", true), 0},
      {"code at 1", GetCharCode("A"), 65},
      {"code of high byte", GetCharCode("\xD6\xD0", 2), -48},
      {"code past end", GetCharCode("A", 2), 0},
      {"code at 0", GetCharCode("A", 0), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(MakeSpaceText(3), "   ");
  EXPECT_EQ(MakeSpaceText(-1), "");
  EXPECT_EQ(RepeatText(3, "ab"), "ababab");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(CharFromCode(65), "A");
  EXPECT_EQ(CharFromCode(0xB0), "\xB0");
  EXPECT_EQ(CharFromCode(0), "");
}
