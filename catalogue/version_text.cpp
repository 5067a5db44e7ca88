#include "catalogue/version_text.h"

#include "catalogue/text_between.h"

Text ExtractLatestVersion(const Bytes& body) {
  const Text text(body.c_str());
  return GetTextBetween(text, "（", ")");
}
