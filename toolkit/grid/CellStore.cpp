#include "CellStore.h"

#include <algorithm>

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

void CellStore::Clear(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  const std::int64_t cells = (std::int64_t{Right} - Left + 1) * (std::int64_t{Bottom} - Top + 1);
  if (cells <= 0) return;
  if (cells <= static_cast<std::int64_t>(fPages.size()) * PageSize) {
    for (std::int64_t row = Top; row <= Bottom; ++row)
      for (std::int64_t col = Left; col <= Right; ++col)
        if (!Get(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)).empty())
          Set(static_cast<std::int32_t>(col), static_cast<std::int32_t>(row), {});
    return;
  }
  for (auto& [key, page] : fPages) {
    const auto row = static_cast<std::int64_t>(key >> 32);
    const auto first = static_cast<std::int64_t>(key & 0xFFFFFFFFu) * PageSize;
    if (row < Top || row > Bottom) continue;
    for (std::int64_t col = std::max<std::int64_t>(first, Left);
         col <= std::min<std::int64_t>(first + PageSize - 1, Right); ++col)
      (*page)[static_cast<std::size_t>(col - first)].clear();
  }
}
