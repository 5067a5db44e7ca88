#include "download/engine_conversions.h"

#include <cmath>

#include "runtime/encoding.h"
#include "runtime/numbers.h"

namespace {

struct CodeText {
  int32_t code;
  const char* text;
};

const CodeText kStateNames[] = {
    {0, "无项目"}, {1, "错误"}, {2, "暂停"}, {3, "下载"}, {4, "完成"}, {5, "开始等待"}, {6, "暂停等待"},
};

// "删除文件失败失败" is the system's own text, doubled word included.
const CodeText kErrorTexts[] = {
    {0, "未知错误"},        {1, "创建文件失败"},   {2, "写文件失败"},       {3, "读文件失败"},
    {4, "重命名失败"},      {5, "文件片校验失败"}, {6, "文件全文校验失败"}, {7, "删除文件失败失败"},
    {10, "无效的DOWN地址"}, {20, "代理类型未知"},  {21, "代理认证失败"},    {30, "http下载中无ip可用"},
    {40, "任务超时"},       {41, "任务取消"},      {42, "MINITP崩溃"},      {43, "TaskId 非法"},
};

template <size_t N>
Text Lookup(const CodeText (&table)[N], int32_t code) {
  for (const CodeText& e : table) {
    if (e.code == code) return e.text;
  }
  return Text();
}

// 2^63 as a double; [-2^63, 2^63) is what a 64-bit integer holds.
constexpr double kTwo63 = 9223372036854775808.0;

// The unit a byte count is shown in: above 1 GiB in GB, above 1 MiB in MB,
// else in KB. The small margin keeps exactly 1 MiB (1 GiB) in KB (MB).
double ChooseUnit(double x, const char*& suffix, const char* gb, const char* mb, const char* kb) {
  if (x - 1073741824.0 > 0.0000001) {
    suffix = gb;
    return 1073741824.0;
  }
  if (x - 1048576.0 > 0.0000001) {
    suffix = mb;
    return 1048576.0;
  }
  suffix = kb;
  return 1024.0;
}

}  // namespace

int32_t LowHalfOfTruncated(double v) {
  if (!(v >= -kTwo63 && v < kTwo63)) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
}

Text GetTaskStateName(int32_t state) { return Lookup(kStateNames, state); }

Text GetTaskErrorText(int32_t code) { return Lookup(kErrorTexts, code); }

int64_t IntThroughBytes(int32_t value) { return static_cast<int64_t>(static_cast<uint32_t>(value)); }

Bytes ArrayToBytes(const Array<uint8_t>& bytes) {
  Bytes out;
  out.reserve(static_cast<size_t>(bytes.Count()));
  for (uint8_t b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

int32_t HexTextToInt(const Text& text, int32_t baseKind) {
  if (baseKind < 0 || baseKind > 3) baseKind = 0;
  Text t = ToUpperCase(text);
  if (baseKind == 1) return LowHalfOfTruncated(ToNumber(t));
  const double base = baseKind == 0 ? 16.0 : baseKind == 2 ? 8.0 : 2.0;
  const int n = GetTextLength(t);
  int32_t result = 0;
  for (int p = n; p >= 1; --p) {
    const int c = static_cast<unsigned char>(t[static_cast<size_t>(p - 1)]);
    double digit;
    if (baseKind == 0) {
      // Any byte counts: a non-digit with its own byte value (G is 71).
      digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c;
    } else if (baseKind == 2) {
      if (c < '0' || c > '7') continue;
      digit = c - '0';
    } else {
      if (c != '1') continue;
      digit = 1;
    }
    result = LowHalfOfTruncated(result + digit * Power(base, n - p));
  }
  return result;
}

Text UrlEncodeUtf8(const Text& text) {
  const Bytes utf8 = ConvertEncoding(text, "GB2312", "UTF-8");
  Text out;
  for (char ch : utf8) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x21 && c <= 0x7A) {
      out.push_back(ch);
    } else {
      Text hex = ToHexText(c);
      out += "%";
      if (hex.size() < 2) out += "0";
      out += hex;
    }
  }
  return out;
}

Text UrlDecodeUtf8(const Text& text) {
  const int n = GetTextLength(text);
  Bytes collected;
  for (int p = 1; p <= n;) {
    if (text[static_cast<size_t>(p - 1)] == '%') {
      // A final "%" reads no digits and so appends a zero byte, which ends
      // the decoded text there.
      collected.push_back(static_cast<char>(HexTextToInt(MidText(text, p + 1, 2)) & 0xFF));
      p += 3;
    } else {
      collected.push_back(text[static_cast<size_t>(p - 1)]);
      p += 1;
    }
  }
  return ToText(ConvertEncoding(collected, "UTF-8", "GB2312"));
}

Text FormatByteSize(int64_t bytes) {
  const double x = static_cast<double>(bytes);
  const char* suffix;
  const double unit = ChooseUnit(x, suffix, "GB", "MB", "KB");
  return ToText(RoundNumber(x / unit, 2)) + suffix;
}

Text FormatByteRate(int32_t bytesPerSecond) {
  const double x = bytesPerSecond;
  const char* suffix;
  const double unit = ChooseUnit(x, suffix, "GB/S", "MB/S", "KB/S");
  return FormatText("%.2f", x / unit) + suffix;
}

Text RemainingTimeText(int64_t totalSize, int64_t downloaded, int32_t speed) {
  const double left = static_cast<double>(totalSize) - static_cast<double>(downloaded);
  const double quotient = left / static_cast<double>(speed);
  // A speed of 0 makes the quotient infinite or not a number: no time known.
  const double s = std::isfinite(quotient) ? LowHalfOfTruncated(quotient) : 0;
  const int32_t h = static_cast<int32_t>(std::trunc(s / 3600.0));
  const int32_t m = static_cast<int32_t>(std::trunc(Remainder(s / 60.0, 60.0)));
  const int32_t z = static_cast<int32_t>(std::trunc(s - h * 3600.0 - m * 60.0));
  return ToText(h) + "：" + ToText(m) + "：" + ToText(z);
}
