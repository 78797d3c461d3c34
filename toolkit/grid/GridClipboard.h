#pragma once

#include "CellStore.h"
#include "GridNavigation.h"

#include <string_view>
#include <vector>

// Cells as spreadsheets exchange them on the clipboard: the cells of a row apart by tabs, the
// rows by line ends.
namespace GridClipboard {

// A larger selection is refused rather than copied, and a text of more values rather than
// pasted: either would stall the desktop.
constexpr std::int64_t MaxCells = std::int64_t{1} << 24;

// The text of the cells in Range; throws Exception for more than MaxCells cells.
String Copy(const CellStore& Cells, const TGridRect& Range);

// The first Count values a pasted text holds, in order: apart by tabs or line ends (LF, CR LF or
// CR); the line end that closes the text, as a spreadsheet's copy has, adds no value. Only the
// values asked for are made; throws Exception for a text of more than MaxCells values.
std::vector<String> Values(std::string_view Text, std::int64_t Count);

} // namespace GridClipboard
