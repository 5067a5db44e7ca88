#include "runtime/bytes.h"

#include "runtime/fatal.h"
#include "runtime/numbers.h"

namespace {

template <class T>
double Read(const Bytes& b, size_t at) {
  if (at > b.size() || b.size() - at < sizeof(T)) return 0;
  T v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return static_cast<double>(v);
}

}  // namespace

double GetBytesNumber(const Bytes& b, BytesType type, int pos) {
  if (pos < 1) pos = 1;
  size_t at = static_cast<size_t>(pos - 1);
  switch (type) {
    case BytesType::Byte:
      return Read<uint8_t>(b, at);
    case BytesType::Short:
      return Read<int16_t>(b, at);
    case BytesType::Int:
      return Read<int32_t>(b, at);
    case BytesType::Long:
      return Read<int64_t>(b, at);
    case BytesType::Float:
      return Read<float>(b, at);
    case BytesType::Double:
      return Read<double>(b, at);
    case BytesType::Text:
      return ToNumber(GetBytesText(b, pos));
  }
  FatalError(kFatalBadDataType);
}

std::string GetBytesText(const Bytes& b, int pos) {
  if (pos < 1) pos = 1;
  size_t at = static_cast<size_t>(pos - 1);
  if (at >= b.size()) return std::string();
  size_t end = b.find('\0', at);
  return b.substr(at, end == Bytes::npos ? Bytes::npos : end - at);
}
