#include "program_state/page_links.h"

#include <atomic>

namespace {
std::atomic<PageStep> gSystemListLoad{nullptr};
}  // namespace

void BindSystemListLoad(PageStep load) { gSystemListLoad = load; }

void LoadSystemListPage() {
  if (PageStep load = gSystemListLoad) load();
}
