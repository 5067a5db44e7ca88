// The download rules: every server answer and what the engine does with it.
#include "payload/engine/http_rules.h"

#include <gtest/gtest.h>

#include "payload/engine/rate_limiter.h"
#include "payload/engine/resume_meta.h"
#include "payload/engine/url_text.h"

namespace engine {
namespace {

TEST(ByteCount, ReadsTextBeyondFourGiB) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t value;
  } cases[] = {
      {"0", true, 0},
      {" 5368709120 ", true, 5368709120ULL},
      {"4294967296", true, 4294967296ULL},
      {"18446744073709551615", true, 18446744073709551615ULL},
      {"18446744073709551616", false, 0},
      {"", false, 0},
      {"12a", false, 0},
      {"-1", false, 0},
      {"+5", false, 0},
      {"00000000000000003000000", true, 3000000},
      {"0000000000000000000000000000000018446744073709551615", true, 18446744073709551615ULL},
      {"0000000000000000000000000000000018446744073709551616", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    uint64_t v = 77;
    EXPECT_EQ(ParseByteCount(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(ContentRange, ParsesAndRejects) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t first, last, total;
    bool totalKnown;
  } cases[] = {
      {"bytes 100-199/200", true, 100, 199, 200, true},
      {"Bytes 4831838208-5368709119/5368709120", true, 4831838208ULL, 5368709119ULL, 5368709120ULL, true},
      {"bytes 0-9/*", true, 0, 9, 0, false},
      {"bytes 0000000000000001000000-0000000000000002999999/0000000000000003000000", true, 1000000, 2999999, 3000000,
       true},
      {"bytes */200", false, 0, 0, 0, false},
      {"bytes 10-5/200", false, 0, 0, 0, false},
      {"bytes 0-200/200", false, 0, 0, 0, false},
      {"items 0-1/2", false, 0, 0, 0, false},
      {"bytes 0-1", false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    ContentRange r;
    EXPECT_EQ(ParseContentRange(c.text, &r), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(r.first, c.first) << c.text;
    EXPECT_EQ(r.last, c.last) << c.text;
    EXPECT_EQ(r.total, c.total) << c.text;
    EXPECT_EQ(r.totalKnown, c.totalKnown) << c.text;
  }
}

TEST(RequestHeaders, RangeAndIfRange) {
  EXPECT_EQ(RangeHeaders(0, "\"a\""), "");
  EXPECT_EQ(RangeHeaders(4831838208ULL, "\"v1\""), "Range: bytes=4831838208-\r\nIf-Range: \"v1\"\r\n");
  EXPECT_EQ(RangeHeaders(7, ""), "Range: bytes=7-\r\n");
  EXPECT_EQ(SizeProbeHeaders("\"v1\""), "Range: bytes=0-0\r\nIf-Range: \"v1\"\r\n");
  EXPECT_EQ(SizeProbeHeaders(""), "Range: bytes=0-0\r\n");
  EXPECT_EQ(IfRangeValue("\"v1\"", "Tue, 01 Dec 2026 10:00:00 GMT"), "\"v1\"");
  EXPECT_EQ(IfRangeValue("W/\"v1\"", "Tue, 01 Dec 2026 10:00:00 GMT"), "Tue, 01 Dec 2026 10:00:00 GMT");
  EXPECT_EQ(IfRangeValue("", ""), "");
  EXPECT_EQ(ParseRetryAfter("2"), 2);
  EXPECT_EQ(ParseRetryAfter("Wed, 21 Oct 2026 07:28:00 GMT"), -1);
  EXPECT_EQ(ParseRetryAfter(""), -1);
}

TEST(JudgeReply, EveryAnswer) {
  struct Case {
    const char* name;
    uint64_t askedFrom;
    bool haveTotal;
    uint64_t knownTotal;
    Reply reply;
    Action action;
    bool fresh;
    uint64_t offset, total;
    bool totalKnown;
    int retrySeconds, failureCode;
  } cases[] = {
      {"full 200", 0, false, 0, {200, "1000", "", "", ""}, Action::Accept, true, 0, 1000, true, -1, 0},
      {"200 without length", 0, false, 0, {200, "", "", "", ""}, Action::Accept, true, 0, 0, false, -1, 0},
      {"200 to a range: start over in place",
       500,
       true,
       1000,
       {200, "1000", "", "", ""},
       Action::Accept,
       true,
       0,
       1000,
       true,
       -1,
       0},
      {"206 resume",
       500,
       true,
       1000,
       {206, "500", "bytes 500-999/1000", "", ""},
       Action::Accept,
       false,
       500,
       1000,
       true,
       -1,
       0},
      {"206 above 4 GiB",
       4831838208ULL,
       true,
       5368709120ULL,
       {206, "536870912", "bytes 4831838208-5368709119/5368709120", "", ""},
       Action::Accept,
       false,
       4831838208ULL,
       5368709120ULL,
       true,
       -1,
       0},
      {"206 wrong start",
       500,
       true,
       1000,
       {206, "", "bytes 400-999/1000", "", ""},
       Action::StartOver,
       false,
       0,
       0,
       false,
       -1,
       0},
      {"206 wrong total",
       500,
       true,
       1000,
       {206, "", "bytes 500-1499/1500", "", ""},
       Action::StartOver,
       false,
       0,
       0,
       false,
       -1,
       0},
      {"206 unknown total",
       500,
       true,
       1000,
       {206, "", "bytes 500-999/*", "", ""},
       Action::StartOver,
       false,
       0,
       0,
       false,
       -1,
       0},
      {"206 unreadable", 500, true, 1000, {206, "", "", "", ""}, Action::StartOver, false, 0, 0, false, -1, 0},
      {"416 to a range",
       500,
       true,
       1000,
       {416, "", "bytes */1000", "", ""},
       Action::StartOver,
       false,
       0,
       0,
       false,
       -1,
       0},
      {"503 Retry-After", 0, false, 0, {503, "", "", "2", ""}, Action::Retry, false, 0, 0, false, 2, 0},
      {"500 without Retry-After", 0, false, 0, {500, "", "", "", ""}, Action::Retry, false, 0, 0, false, -1, 0},
      {"404", 0, false, 0, {404, "", "", "", ""}, Action::Fail, false, 0, 0, false, -1, 10},
      {"403", 0, false, 0, {403, "", "", "", ""}, Action::Fail, false, 0, 0, false, -1, 10},
      {"304", 0, false, 0, {304, "", "", "", ""}, Action::Fail, false, 0, 0, false, -1, 0},
      {"200 gzip", 0, false, 0, {200, "1000", "", "", "gzip"}, Action::Fail, false, 0, 0, false, -1, 5},
      {"206 deflate",
       500,
       true,
       1000,
       {206, "500", "bytes 500-999/1000", "", " Deflate"},
       Action::Fail,
       false,
       0,
       0,
       false,
       -1,
       5},
      {"200 identity", 0, false, 0, {200, "1000", "", "", "Identity"}, Action::Accept, true, 0, 1000, true, -1, 0},
  };
  for (const Case& c : cases) {
    Verdict v = JudgeReply(c.askedFrom, c.haveTotal, c.knownTotal, c.reply);
    EXPECT_EQ(v.action, c.action) << c.name;
    if (v.action == Action::Accept) {
      EXPECT_EQ(v.fresh, c.fresh) << c.name;
      EXPECT_EQ(v.offset, c.offset) << c.name;
      EXPECT_EQ(v.total, c.total) << c.name;
      EXPECT_EQ(v.totalKnown, c.totalKnown) << c.name;
    }
    if (v.action == Action::Retry) {
      EXPECT_EQ(v.retrySeconds, c.retrySeconds) << c.name;
    }
    if (v.action == Action::Fail) {
      EXPECT_EQ(v.failureCode, c.failureCode) << c.name;
    }
  }
}

// The answer to the size probe after a body that ended without a length.
TEST(JudgeSizeProbe, OnlyAStatedSizeProvesTheEnd) {
  struct Case {
    const char* name;
    Reply reply;
    Action action;
    uint64_t total;
    int failureCode;
  } cases[] = {
      {"206 names the size", {206, "1", "bytes 0-0/3000000", "", ""}, Action::Measured, 3000000, 0},
      {"206 above 4 GiB", {206, "1", "bytes 0-0/5368709120", "", ""}, Action::Measured, 5368709120ULL, 0},
      {"206 without a size", {206, "1", "bytes 0-0/*", "", ""}, Action::Fail, 0, 6},
      {"206 of another start", {206, "1", "bytes 5-5/100", "", ""}, Action::Fail, 0, 6},
      {"206 gzip", {206, "1", "bytes 0-0/100", "", "gzip"}, Action::Fail, 0, 5},
      {"200 with a length: the whole file again", {200, "3000000", "", "", ""}, Action::Accept, 3000000, 0},
      {"200 without a length", {200, "", "", "", ""}, Action::Fail, 0, 6},
      {"416", {416, "", "bytes */0", "", ""}, Action::Fail, 0, 6},
      {"503", {503, "", "", "1", ""}, Action::Retry, 0, 0},
      {"404", {404, "", "", "", ""}, Action::Fail, 0, 10},
  };
  for (const Case& c : cases) {
    Verdict v = JudgeSizeProbe(c.reply);
    EXPECT_EQ(v.action, c.action) << c.name;
    if (v.action == Action::Measured || v.action == Action::Accept) {
      EXPECT_EQ(v.total, c.total) << c.name;
      EXPECT_TRUE(v.totalKnown) << c.name;
    }
    if (v.action == Action::Fail) {
      EXPECT_EQ(v.failureCode, c.failureCode) << c.name;
    }
  }
}

TEST(ResumeMeta, RoundTripAndCutShort) {
  ResumeMeta m;
  m.url = "http://127.0.0.1/a.gho";
  m.total = 5368709120ULL;
  m.totalKnown = true;
  m.etag = "\"v1\"";
  m.lastModified = "Tue, 01 Dec 2026 10:00:00 GMT";
  m.kept = 4294967296ULL;
  std::string text = FormatResumeMeta(m);
  EXPECT_EQ(text,
            "vexlo-engine-part 1\nurl=http://127.0.0.1/a.gho\ntotal=5368709120\netag=\"v1\"\n"
            "modified=Tue, 01 Dec 2026 10:00:00 GMT\nkept=4294967296\nend\n");
  ResumeMeta back;
  ASSERT_TRUE(ParseResumeMeta(text, &back));
  EXPECT_EQ(back.total, 5368709120ULL);
  EXPECT_EQ(back.etag, "\"v1\"");
  EXPECT_EQ(back.kept, 4294967296ULL);
  // A record without the count trusts none of the bytes.
  ASSERT_TRUE(ParseResumeMeta("vexlo-engine-part 1\nurl=u\ntotal=9\nend\n", &back));
  EXPECT_EQ(back.kept, 0u);
  EXPECT_FALSE(ParseResumeMeta("vexlo-engine-part 1\nkept=12x\nend\n", &back)) << "a count that is no number";
  EXPECT_FALSE(ParseResumeMeta(text.substr(0, text.size() - 4), &back)) << "without its end line";
  EXPECT_FALSE(ParseResumeMeta("", &back));
  EXPECT_FALSE(ParseResumeMeta("other\nend\n", &back));
}

// The download page reads this record: its bytes are fixed.
TEST(DoneRecord, NamesAddressLengthAndValidator) {
  EXPECT_EQ(FormatDoneRecord("http://127.0.0.1/\xCF\xB5\xCD\xB3.gho", 5368709120ULL, "\"v1\"",
                             "Tue, 01 Dec 2026 10:00:00 GMT"),
            "url=http://127.0.0.1/\xCF\xB5\xCD\xB3.gho\r\nlength=5368709120\r\nvalidator=\"v1\"\r\n");
  EXPECT_EQ(FormatDoneRecord("http://h/a", 7, "", "Tue, 01 Dec 2026 10:00:00 GMT"),
            "url=http://h/a\r\nlength=7\r\nvalidator=Tue, 01 Dec 2026 10:00:00 GMT\r\n");
  EXPECT_EQ(FormatDoneRecord("http://h/a", 0, "", ""), "url=http://h/a\r\nlength=0\r\nvalidator=\r\n");
  EXPECT_EQ(DonePathFor(u"D:\\VEXLO\\Win7.gho"), u"D:\\VEXLO\\Win7.gho.done");
}

TEST(FileNames, OnlyPlainNamesStayInTheirFolder) {
  struct Case {
    const char16_t* name;
    bool plain;
  } cases[] = {
      {u"win7.gho", true},
      {u"系统 64位.gho", true},
      {u"", false},
      {u"..", false},
      {u"..\\boot.ini", false},
      {u"a/b.gho", false},
      {u"C:x.gho", false},
      {u"x.gho.", false},
      {u"x.gho ", false},
      {u"a\nb", false},
      // Device names, with any extension and in any case.
      {u"NUL", false},
      {u"nul.gho", false},
      {u"CON.gho", false},
      {u"COM1", false},
      {u"com0.gho", false},
      {u"LPT9.gho.td", false},
      {u"lpt0", false},
      {u"AUX", false},
      {u"Prn.x", false},
      {u"CONIN$", false},
      {u"conout$.gho", false},
      {u"CLOCK$", false},
      {u"NUL .gho", false},
      {u"COM\u00B9.gho", false},
      // Names that only look like them.
      {u"CONFIG.gho", true},
      {u"COM10.gho", true},
      {u"nullify.gho", true},
      {u"LPT.gho", true},
      {u"x.NUL", true},
      {u"COMA.gho", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << Utf16ToUtf8(c.name);
  EXPECT_EQ(TempPathFor(u"D:\\VEXLO\\w.gho"), u"D:\\VEXLO\\w.gho.td");
}

TEST(UrlText, EscapesAndChecks) {
  EXPECT_EQ(EscapeUrl(u"http://127.0.0.1/系统 1.gho?a=%20"), u"http://127.0.0.1/%E7%B3%BB%E7%BB%9F%201.gho?a=%20");
  EXPECT_EQ(Utf8ToUtf16("\xE7\xB3\xBB"), u"系");
  EXPECT_EQ(Utf8ToUtf16("a\xE7"), u"a\uFFFD");
  EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_TRUE(IsHttpUrl(u"HTTP://127.0.0.1/x"));
  EXPECT_TRUE(IsHttpUrl(u"https://h/x"));
  EXPECT_FALSE(IsHttpUrl(u"ftp://h/x"));
  EXPECT_FALSE(IsHttpUrl(u"http:///x"));
  EXPECT_FALSE(IsHttpUrl(u"http://"));
  EXPECT_FALSE(IsSafeHeaderValue(u"a=1\r\nX-Evil: 1"));
  EXPECT_TRUE(IsSafeHeaderValue(u"a=1; b=2"));
}

TEST(RateLimiter, PacesToTheLimit) {
  RateLimiter r;
  EXPECT_EQ(r.Consume(1 << 20, 0), 0u) << "no limit";
  r.SetLimit(100 * 1024, 1000);
  EXPECT_EQ(r.ReadSize(1 << 20), 25600u);
  // 100 KiB at 100 KiB/s from an empty bucket: one second's pause.
  EXPECT_EQ(r.Consume(100 * 1024, 1000), 1000u);
  // After that second the debt is paid: the next quarter second's worth waits 250 ms.
  EXPECT_EQ(r.Consume(25600, 2000), 250u);
  r.SetLimit(0, 3000);
  EXPECT_EQ(r.ReadSize(1 << 20), 1u << 20);
}

TEST(SpeedMeter, CountsTheLastTwoSeconds) {
  SpeedMeter m;
  for (uint64_t t = 0; t < 4000; t += 250) m.Add(250000, t);
  EXPECT_EQ(m.Speed(4000), 1000000);
  EXPECT_EQ(m.Speed(10000), 0) << "quiet for long";
}

}  // namespace
}  // namespace engine
