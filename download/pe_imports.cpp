#include "download/pe_imports.h"

#include <cstdint>

#include "runtime/text.h"

namespace {

// Every read is bounds-checked; a malformed image fails instead of reading
// past its end.
class Image {
 public:
  explicit Image(const Bytes& b) : b_(b) {}

  bool U16(size_t at, uint32_t& v) const { return Read(at, 2, v); }
  bool U32(size_t at, uint32_t& v) const { return Read(at, 4, v); }

  bool Sections(uint32_t peOffset) {
    uint32_t count, optionalSize;
    if (!U16(peOffset + 6, count) || !U16(peOffset + 20, optionalSize)) return false;
    sections_ = peOffset + 24 + optionalSize;
    sectionCount_ = count;
    return sections_ + 40ull * count <= b_.size();
  }

  // File offset of a relative virtual address, found through the sections.
  bool OffsetOf(uint32_t rva, size_t& offset) const {
    for (uint32_t i = 0; i < sectionCount_; ++i) {
      const size_t s = sections_ + 40u * i;
      uint32_t virtualSize = 0, virtualAddress = 0, rawSize = 0, rawPointer = 0;
      U32(s + 8, virtualSize);
      U32(s + 12, virtualAddress);
      U32(s + 16, rawSize);
      U32(s + 20, rawPointer);
      const uint32_t span = virtualSize > rawSize ? virtualSize : rawSize;
      if (rva >= virtualAddress && rva - virtualAddress < span) {
        if (rva - virtualAddress >= rawSize) return false;
        offset = static_cast<size_t>(rawPointer) + (rva - virtualAddress);
        return offset < b_.size();
      }
    }
    return false;
  }

  bool Name(uint32_t rva, std::string& name) const {
    size_t at;
    if (!OffsetOf(rva, at)) return false;
    const size_t end = b_.find('\0', at);
    if (end == Bytes::npos || end == at || end - at > 255) return false;
    name = b_.substr(at, end - at);
    return true;
  }

 private:
  bool Read(size_t at, size_t n, uint32_t& v) const {
    if (at > b_.size() || b_.size() - at < n) return false;
    v = 0;
    for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b_[at + i])) << (8 * i);
    return true;
  }

  const Bytes& b_;
  size_t sections_ = 0;
  uint32_t sectionCount_ = 0;
};

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (ToLowerCase(n) == ToLowerCase(name)) return;
  }
  names.push_back(name);
}

// A table is trusted only if it ends within a sane number of entries.
constexpr uint32_t kMostDescriptors = 1024;

}  // namespace

bool ReadImportedLibraries(const Bytes& bytes, std::vector<std::string>& names) {
  names.clear();
  Image img(bytes);
  uint32_t mz, peOffset, signature, magic;
  if (!img.U16(0, mz) || mz != 0x5A4D || !img.U32(0x3C, peOffset)) return false;
  if (!img.U32(peOffset, signature) || signature != 0x00004550) return false;
  const size_t optional = static_cast<size_t>(peOffset) + 24;
  if (!img.U16(optional, magic) || (magic != 0x10B && magic != 0x20B)) return false;
  const bool pe32 = magic == 0x10B;
  uint32_t imageBase = 0, directoryCount;
  if (pe32 && !img.U32(optional + 28, imageBase)) return false;
  if (!img.U32(optional + (pe32 ? 92 : 108), directoryCount)) return false;
  const size_t directories = optional + (pe32 ? 96 : 112);
  if (!img.Sections(peOffset)) return false;

  // Import table (directory 1): 20-byte descriptors, the name's address at 12.
  uint32_t importRva = 0, delayRva = 0;
  if (directoryCount > 1 && !img.U32(directories + 8 * 1, importRva)) return false;
  if (directoryCount > 13 && !img.U32(directories + 8 * 13, delayRva)) return false;
  if (importRva != 0) {
    size_t at;
    if (!img.OffsetOf(importRva, at)) return false;
    for (uint32_t i = 0;; ++i, at += 20) {
      if (i == kMostDescriptors) return false;
      uint32_t lookup, nameRva, thunk;
      if (!img.U32(at, lookup) || !img.U32(at + 12, nameRva) || !img.U32(at + 16, thunk)) return false;
      if (lookup == 0 && nameRva == 0 && thunk == 0) break;
      std::string name;
      if (!img.Name(nameRva, name)) return false;
      AddOnce(names, name);
    }
  }
  // Delay-import table (directory 13): 32-byte descriptors, attributes at 0
  // (bit 0 clear: the old form with virtual addresses), the name at 4.
  if (delayRva != 0) {
    size_t at;
    if (!img.OffsetOf(delayRva, at)) return false;
    for (uint32_t i = 0;; ++i, at += 32) {
      if (i == kMostDescriptors) return false;
      uint32_t attributes, nameRef;
      if (!img.U32(at, attributes) || !img.U32(at + 4, nameRef)) return false;
      if (nameRef == 0) break;
      if ((attributes & 1) == 0) {
        if (!pe32 || nameRef < imageBase) return false;
        nameRef -= imageBase;
      }
      std::string name;
      if (!img.Name(nameRef, name)) return false;
      AddOnce(names, name);
    }
  }
  return true;
}
