#include "download/engine_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "download/task_outputs.h"

namespace {

// An engine text of ASCII characters: each as one unit, then the zero unit.
Bytes Wide(const std::string& ascii) {
  Bytes out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out + std::string(2, '\0');
}

bool AllZero(const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

// The record's bytes from offset on, as the engine sees them.
std::string At(const EngineTaskParam& p, size_t offset, size_t n) {
  return std::string(reinterpret_cast<const char*>(&p) + offset, n);
}

TEST(EngineTaskParam, CreateSetsTextsFlagsAndTen) {
  auto p = std::make_unique<EngineTaskParam>();
  std::memset(p.get(), 0xEE, sizeof *p);  // leftovers must not survive
  NewTaskTexts t;
  t.url = Wide("http://h/x");
  t.fileName = Wide("a.gho");
  t.saveFolder = Wide("D:\\VEXLO");
  t.resume = 1;
  t.originOnly = 1;
  FillCreateTaskParam(*p, t);
  EXPECT_EQ(At(*p, 4, 22), Bytes("h\0t\0t\0p\0:\0/\0/\0h\0/\0x\0\0\0", 22));
  EXPECT_EQ(At(*p, 16532, 12), Bytes("a\0.\0g\0h\0o\0\0\0", 12));
  EXPECT_EQ(At(*p, 17572, 18), Bytes("D\0:\0\\\0V\0E\0X\0L\0O\0\0\0", 18));
  EXPECT_TRUE(AllZero(reinterpret_cast<char*>(p.get()) + 4172, 4168)) << "referrer left out";
  EXPECT_TRUE(AllZero(reinterpret_cast<char*>(p.get()) + 8340, 8192)) << "cookies left out";
  EXPECT_TRUE(AllZero(p->reserved17052, sizeof p->reserved17052));
  EXPECT_TRUE(AllZero(p->reserved18372, sizeof p->reserved18372));
  EXPECT_EQ(At(*p, 18356, 16), Bytes("\1\0\0\0\x0A\0\0\0\0\0\0\0\1\0\0\0", 16))
      << "origin-only 1, 10, no-auto-rename 0, resume 1";
  EXPECT_EQ(p->reserved0, 0);
}

TEST(EngineTaskParam, LongTextsAreCutInsideTheirMember) {
  auto p = std::make_unique<EngineTaskParam>();
  NewTaskTexts t;
  t.url = Wide(std::string(3000, 'u'));
  t.referrer = Wide("r");
  t.fileName = Wide(std::string(300, 'f'));
  FillCreateTaskParam(*p, t);
  EXPECT_EQ(p->url[2082], 'u');
  EXPECT_EQ(p->url[2083], 0) << "the last unit stays the zero unit";
  EXPECT_EQ(p->referrer[0], 'r') << "the next member is untouched by the cut";
  EXPECT_EQ(p->fileName[258], 'f');
  EXPECT_EQ(p->fileName[259], 0);
  EXPECT_TRUE(AllZero(p->reserved17052, sizeof p->reserved17052));
}

TEST(EngineTaskParam, DeleteTempFileSetsOnlyNameAndFolder) {
  auto p = std::make_unique<EngineTaskParam>();
  std::memset(p.get(), 0xEE, sizeof *p);
  FillDeleteTempFileParam(*p, Wide("a.gho"), Wide("D:\\V"));
  EXPECT_EQ(p->fileName[0], 'a');
  EXPECT_EQ(p->saveFolder[3], 'V');
  EXPECT_EQ(p->taskKind, 0) << "no 10 here";
  EXPECT_TRUE(AllZero(p.get(), 16532));
  EXPECT_TRUE(AllZero(reinterpret_cast<char*>(p.get()) + 18092, sizeof *p - 18092));
}

TEST(UnitsBeforeZero, StopsAtTheFirstZeroUnitOrTheEnd) {
  EXPECT_EQ(UnitsBeforeZero(Bytes("\x41\0\0\0\x42\0", 6)), Bytes("\x41\0", 2));
  EXPECT_EQ(UnitsBeforeZero(Bytes("\x41\0\x42\0", 4)), Bytes("\x41\0\x42\0", 4)) << "no zero unit";
  EXPECT_EQ(UnitsBeforeZero(Bytes("\x41\0\x42", 3)), Bytes("\x41\0", 2)) << "odd byte dropped";
  EXPECT_EQ(UnitsBeforeZero(Bytes("\0\x41\0\0", 4)), Bytes("\0\x41", 2)) << "a zero byte alone is no zero unit";
  EXPECT_EQ(UnitsBeforeZero(Bytes()), Bytes());
}

Text HexOf(const Bytes& b) {
  Text out;
  for (unsigned char c : UnitsBeforeZero(b)) out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15];
  return out + "/" + std::to_string(b.size());
}

TEST(TaskOutputs, EachOutputFromItsField) {
  EngineTaskInfo info;
  std::memset(&info, 0, sizeof info);
  info.state = 4;
  info.failureCode = 42;
  info.fileName[0] = 'A';
  info.fileName[1] = 0x4E2D;
  info.totalSize = 1610612736;
  info.downloadedSize = 1048577;
  info.fractionDone = 0.5f;
  info.connections = 72;
  info.field1076 = 76;
  info.originBytes = 2048;
  info.peerBytes = 3072;
  info.field1128 = 4096;
  info.speed = 1536;
  info.peerSpeed = 2097152;
  info.originSpeed = 512;
  info.field1164 = 64;
  info.field1172 = 172;
  Text t[11];
  float percent = 0;
  int32_t v[4] = {};
  TaskOutputs out;
  out.stateName = &t[0];
  out.errorText = &t[1];
  out.fileName = &t[2];
  out.totalSize = &t[3];
  out.downloaded = &t[4];
  out.percentDone = &percent;
  out.connections = &v[0];
  out.field1076 = &v[1];
  out.peerBytes = &t[5];
  out.originBytes = &t[6];
  out.field1128 = &t[7];
  out.speed = &t[8];
  out.originSpeed = &t[9];
  out.peerSpeed = &t[10];
  out.field1172 = &v[2];
  out.field1164 = &v[3];
  Text remaining;
  out.remainingTime = &remaining;
  WriteTaskOutputs(info, out, HexOf);
  EXPECT_EQ(t[0], "完成");
  EXPECT_EQ(t[1], "MINITP崩溃");
  EXPECT_EQ(t[2], "41002D4E/520") << "the whole 520-byte member, read to its zero unit";
  EXPECT_EQ(t[3], "1.5GB");
  EXPECT_EQ(t[4], "1MB");
  EXPECT_FLOAT_EQ(percent, 50.0f);
  EXPECT_EQ(v[0], 72);
  EXPECT_EQ(v[1], 76);
  EXPECT_EQ(t[5], "3KB") << "output 9 from 1120";
  EXPECT_EQ(t[6], "2KB") << "output 10 from 1104";
  EXPECT_EQ(t[7], "4KB") << "output 11 from 1128";
  EXPECT_EQ(t[8], "1.50KB/S");
  EXPECT_EQ(t[9], "0.50KB/S") << "output 13 from 1160";
  EXPECT_EQ(t[10], "2.00MB/S") << "output 14 from 1156";
  EXPECT_EQ(v[2], 172) << "output 15 from 1172";
  EXPECT_EQ(v[3], 64) << "output 16 from 1164";
  EXPECT_EQ(remaining, "291：4：53") << "(1610612736 - 1048577) / 1536 s";
}

TEST(TaskOutputs, OutputsLeftOutAreNotWritten) {
  EngineTaskInfo info;
  std::memset(&info, 0, sizeof info);
  info.state = 3;
  Text state = "old", error = "old";
  TaskOutputs out;
  out.stateName = &state;
  WriteTaskOutputs(info, out, HexOf);
  EXPECT_EQ(state, "下载");
  EXPECT_EQ(error, "old");
}

}  // namespace
