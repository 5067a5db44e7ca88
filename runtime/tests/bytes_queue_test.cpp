#include <gtest/gtest.h>

#include "runtime/bytes.h"
#include "runtime/record_queue.h"

TEST(Bytes, ReadValues) {
  Bytes b = ToBytes(int32_t{-2}) + ToBytes(int16_t{300}) + ToBytes(2.5) + ToBytes(1.5f) + ToBytes(int64_t{1} << 40) +
            std::string("ab\0c", 4);
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"int at 1", GetBytesNumber(b, BytesType::Int), -2},
      {"byte at 1", GetBytesNumber(b, BytesType::Byte), 254},
      {"short at 5", GetBytesNumber(b, BytesType::Short, 5), 300},
      {"double at 7", GetBytesNumber(b, BytesType::Double, 7), 2.5},
      {"float at 15", GetBytesNumber(b, BytesType::Float, 15), 1.5},
      {"long at 19", GetBytesNumber(b, BytesType::Long, 19), 1099511627776.0},
      {"int past end", GetBytesNumber(b, BytesType::Int, 29), 0},
      {"byte far past end", GetBytesNumber(b, BytesType::Byte, 999), 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(GetBytesLength(b), 30);
  EXPECT_EQ(GetBytesText(b, 27), "ab");
  EXPECT_EQ(GetBytesText(b, 30), "c");
  EXPECT_EQ(GetBytesText(b, 31), "");
  EXPECT_EQ(LeftBytes("abc", 2), "ab");
  EXPECT_EQ(MakeZeroBytes(3), std::string(3, '\0'));
  EXPECT_EQ(BytesFromMemory(nullptr, 4), "");
  Array<uint8_t> small{1, 0, 255};
  EXPECT_EQ(ToBytes(small), std::string("\x01\x00\xFF", 3));
  Array<int16_t> shorts{1, -1};
  EXPECT_EQ(ToBytes(shorts), std::string("\x01\x00\xFF\xFF", 4));
  ZeroArray(shorts);
  EXPECT_EQ(shorts.Count(), 2);
  EXPECT_EQ(ToBytes(shorts), std::string(4, '\0'));
}

TEST(RecordQueue, AttributesAndOrder) {
  Node n;
  NodeInit(n);
  NodeAddAttribute(n, "src", "C:\\a");
  NodeAddAttribute(n, "dst", "D:\\b");
  NodeReplaceAttribute(n, "src", "C:\\c");
  NodeReplaceAttribute(n, "new", "x");
  EXPECT_EQ(NodeGetTextAttribute(n, "src"), "C:\\c");
  EXPECT_EQ(NodeGetTextAttribute(n, "dst"), "D:\\b");
  EXPECT_EQ(NodeGetTextAttribute(n, "new"), "x");
  EXPECT_EQ(NodeGetTextAttribute(n, "none"), "");

  Queue q;
  QueueInit(q);
  EXPECT_TRUE(QueueIsEmpty(q));
  QueuePush(q, n);
  NodeReplaceAttribute(n, "src", "second");  // the queue holds a copy
  QueuePush(q, n);
  Node out;
  ASSERT_TRUE(QueuePop(q, out));
  EXPECT_EQ(NodeGetTextAttribute(out, "src"), "C:\\c");
  ASSERT_TRUE(QueuePop(q, out));
  EXPECT_EQ(NodeGetTextAttribute(out, "src"), "second");
  EXPECT_FALSE(QueuePop(q, out));
  EXPECT_TRUE(QueueIsEmpty(q));
  NodeDestroy(n);
  QueueDestroy(q);
}
