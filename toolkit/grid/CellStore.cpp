#include "CellStore.h"

namespace {
const String EmptyText;
}

CellStore::Page* CellStore::FindPage(std::uint64_t Key) const {
  if (Key != fLastKey) {
    const auto it = fPages.find(Key);
    if (it == fPages.end()) return nullptr;
    fLastKey = Key;
    fLastPage = it->second.get();
  }
  return fLastPage;
}

const String& CellStore::GetElsewhere(std::int32_t Col, std::int32_t Row) const {
  const Page* page = FindPage(PageKey(Col, Row));
  return page ? (*page)[static_cast<std::uint32_t>(Col) % PageSize] : EmptyText;
}

void CellStore::Set(std::int32_t Col, std::int32_t Row, String Text) {
  const std::uint64_t key = PageKey(Col, Row);
  Page* page = FindPage(key);
  if (!page) {
    if (Text.empty()) return;
    auto& slot = fPages[key];
    slot = std::make_unique<Page>();
    fLastKey = key;
    page = fLastPage = slot.get();
  }
  (*page)[static_cast<std::uint32_t>(Col) % PageSize] = std::move(Text);
}
