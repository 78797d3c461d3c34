// «Создать» and «Преобразовать» on the real Form1, text to integer, the memory of filled cells
// and the error box, each beside a floor that does the least work the same result needs.

#include "BenchForm.h"
#include "ChangeScope.h"
#include "IntText.h"
#include "TStringGrid.h"

#include <QLabel>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

benchmark::Counter PerItem(double items, const benchmark::State& state) {
  return benchmark::Counter(items * static_cast<double>(state.iterations()),
                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Create(std::int32_t count) {
  Form1->Edit1->SetText(std::to_string(count));
  Form1->Button1->Click();
}

// 1. «Создать»: the whole handler, reading the count, laying out the row, setting every width,
// pressed again on the row it made, as the floor's loop runs again over its array.
void BM_Create(benchmark::State& state) {
  EnsureForm1();
  const auto count = static_cast<std::int32_t>(state.range(0));
  Create(1);
  const std::size_t heapBefore = HeapInUse();
  Create(count);
  for (auto _ : state) {
    Form1->Button1->Click();
    benchmark::ClobberMemory();
  }
  state.counters["added_bytes"] = static_cast<double>(HeapInUse()) - static_cast<double>(heapBefore);
  state.counters["ns_per_column"] = PerItem(count, state);
  Create(1);
}

// The same on a row of one column: every press makes the row anew.
void BM_CreateFromOneColumn(benchmark::State& state) {
  EnsureForm1();
  const auto count = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Create(1);
    Form1->Edit1->SetText(std::to_string(count));
    state.ResumeTiming();
    Form1->Button1->Click();
  }
  Create(1);
}

// Its floor: 36 written into a preallocated, already touched array of one width per column.
void BM_CreateFloor(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::unique_ptr<std::int32_t[]> widths(new std::int32_t[count]);
  std::memset(widths.get(), 0, count * sizeof(std::int32_t));
  for (auto _ : state) {
    std::int32_t* p = widths.get();
    benchmark::DoNotOptimize(p);
    for (std::size_t i = 0; i < count; ++i)
      p[i] = 36;
    benchmark::ClobberMemory();
  }
  state.counters["added_bytes"] = static_cast<double>(count * sizeof(std::int32_t));
  state.counters["ns_per_column"] = PerItem(static_cast<double>(count), state);
}

// The floor of the form's own loop: the same array, with the index in a module-level 32-bit
// variable as the form keeps ColumnIndex.
std::int32_t FloorColumnIndex = 0;
void BM_CreateFloorModuleIndex(benchmark::State& state) {
  const auto count = static_cast<std::int32_t>(state.range(0));
  std::unique_ptr<std::int32_t[]> widths(new std::int32_t[static_cast<std::size_t>(count)]);
  std::memset(widths.get(), 0, static_cast<std::size_t>(count) * sizeof(std::int32_t));
  for (auto _ : state) {
    std::int32_t* p = widths.get();
    benchmark::DoNotOptimize(p);
    for (FloorColumnIndex = 0; FloorColumnIndex <= count - 1; ++FloorColumnIndex)
      p[FloorColumnIndex] = 36;
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_column"] = PerItem(static_cast<double>(count), state);
}

#define COUNTS Arg(1000)->Arg(1000000)->Arg(100000000)->Arg(1000000000)->Arg(INT_MAX)
BENCHMARK(BM_CreateFloor)->COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFloorModuleIndex)->COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Create)->COUNTS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromOneColumn)->Arg(1000)->Arg(INT_MAX)->Unit(benchmark::kMillisecond);

// «Создать» with a count other than the row's: the handler lays the row out anew, pressed in
// turn with two counts. The count box's text is typed outside the time taken; with the third
// argument 1 the window is painted between presses, as it is between a user's presses, and with 0
// the presses come back to back, each one's repaint still waiting.
void BM_CreateNewCount(benchmark::State& state) {
  EnsureForm1();
  const std::string counts[] = {std::to_string(state.range(0)), std::to_string(state.range(1))};
  const bool paint = state.range(2) != 0;
  Create(static_cast<std::int32_t>(state.range(1)));
  // The button has the focus, as a press by the mouse or the keyboard gives it.
  Form1->Button1->Widget()->setFocus(Qt::MouseFocusReason);
  std::size_t round = 0;
  for (auto _ : state) {
    Form1->Edit1->SetText(counts[round++ % 2]);
    if (paint) QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    Form1->Button1->Click();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  Create(1);
  QApplication::processEvents();
}

// Its floor, in Qt's own terms on the same window: a child widget resized between two widths and
// a label given one of two texts, painted between rounds or not as above.
void BM_CreateNewCountFloor(benchmark::State& state) {
  EnsureForm1();
  const bool paint = state.range(0) != 0;
  QWidget* const window = Form1->Widget();
  QWidget widget(window);
  widget.setGeometry(9, 64, 200, 25);
  widget.show();
  QLabel label(window);
  label.setGeometry(8, 45, 200, 13);
  label.show();
  const QString texts[] = {QString::fromUtf8("Введите элементы массива."),
                           QString::fromUtf8("Введите элементы массива!")};
  std::size_t round = 0;
  for (auto _ : state) {
    const std::size_t k = round++ % 2;
    if (paint) QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    widget.resize(k ? 200 : 240, 25);
    label.setText(texts[k]);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  QApplication::processEvents();
}

// Counts whose rows fit the window, and rows far wider than it, where the scroll bar's range
// moves. Each round takes far longer than the part timed, painting most of all: the rounds run a
// shorter time.
BENCHMARK(BM_CreateNewCountFloor)->Arg(1)->MinTime(0.05)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateNewCount)
    ->Args({5, 6, 1})
    ->Args({1000, 1001, 1})
    ->Args({INT_MAX - 1, INT_MAX, 1})
    ->MinTime(0.05)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateNewCountFloor)->Arg(0)->MinTime(0.1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateNewCount)
    ->Args({5, 6, 0})
    ->Args({1000, 1001, 0})
    ->Args({INT_MAX - 1, INT_MAX, 0})
    ->MinTime(0.1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Decimal texts of up to 11 characters, both signs.
std::vector<std::string> DecimalTexts(std::size_t n, unsigned seed = 7) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> value(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> digits(1, 10);
  std::vector<std::string> texts(n);
  for (auto& text : texts) {
    std::int64_t v = value(random);
    for (int d = digits(random); d < 10; ++d)
      v /= 10;
    text = std::to_string(v);
  }
  return texts;
}

// 3. «Преобразовать» over n filled cells.
void BM_Exchange(benchmark::State& state) {
  EnsureForm1();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<std::string> texts = DecimalTexts(static_cast<std::size_t>(n));
  Create(n);
  {
    // The row is filled as one step, as a paste fills it.
    const TChangeScope fill;
    for (std::int32_t c = 0; c < n; ++c)
      Form1->StringGrid1->SetCells(c, 0, texts[static_cast<std::size_t>(c)]);
  }
  for (auto _ : state)
    Form1->Button2->Click();
  state.counters["ns_per_cell"] = PerItem(n, state);
  Create(1);
}

// Its floor: std::from_chars over the same texts in a contiguous vector, keeping the extremes.
void ScanFloor(const std::vector<std::string>& texts) {
  std::int32_t lo = INT_MAX, hi = INT_MIN;
  for (const std::string& text : texts) {
    std::int32_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  benchmark::DoNotOptimize(lo);
  benchmark::DoNotOptimize(hi);
}

void BM_ExchangeFloor(benchmark::State& state) {
  const std::vector<std::string> texts = DecimalTexts(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    ScanFloor(texts);
  state.counters["ns_per_cell"] = PerItem(static_cast<double>(texts.size()), state);
}

BENCHMARK(BM_ExchangeFloor)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exchange)->RangeMultiplier(10)->Range(1000, 10000000)->Unit(benchmark::kMillisecond);

// A press's own cost, beside its scan: «Преобразовать» on a row of two cells, which writes both
// and makes one step to undo.
void BM_ExchangeRowOfTwo(benchmark::State& state) {
  EnsureForm1();
  Create(2);
  Form1->StringGrid1->SetCells(0, 0, "-5");
  Form1->StringGrid1->SetCells(1, 0, "7");
  for (auto _ : state)
    Form1->Button2->Click();
  Create(1);
}

// Its floor: one command pushed on a bare Qt undo stack with the history's limit of steps.
void BM_ExchangeRowOfTwoFloor(benchmark::State& state) {
  class Command final : public QUndoCommand {
  public:
    void redo() override {}
    void undo() override {}
  };
  QUndoStack stack;
  stack.setUndoLimit(10000);
  for (auto _ : state)
    stack.push(new Command);
}

BENCHMARK(BM_ExchangeRowOfTwoFloor);
BENCHMARK(BM_ExchangeRowOfTwo);

// Pressed a million times on the same thousand texts, the processor learns their lengths by
// heart, and its branch predictor runs both scans above faster than any press a user makes. Here
// 64 forms of their own, each with a row of other texts of the same kind, are pressed in turn.
std::vector<std::vector<std::string>> FreshRows(std::size_t n) {
  std::vector<std::vector<std::string>> rows;
  for (unsigned seed = 0; seed < 64; ++seed)
    rows.push_back(DecimalTexts(n, seed));
  return rows;
}

void BM_ExchangeFreshRow(benchmark::State& state) {
  EnsureForm1();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const auto rows = FreshRows(static_cast<std::size_t>(n));
  // The application clears these when it destroys its forms.
  static std::array<TForm1*, 64> forms{};
  for (std::size_t k = 0; k < forms.size(); ++k) {
    if (!forms[k]) {
      Application->CreateForm(forms[k]);
      forms[k]->Show();
    }
    forms[k]->Edit1->SetText(std::to_string(n));
    forms[k]->Button1->Click();
    const TChangeScope fill;
    for (std::int32_t c = 0; c < n; ++c)
      forms[k]->StringGrid1->SetCells(c, 0, rows[k][static_cast<std::size_t>(c)]);
  }
  std::size_t next = 0;
  for (auto _ : state)
    forms[next++ % forms.size()]->Button2->Click();
  state.counters["ns_per_cell"] = PerItem(n, state);
}

// Its floor: the same 64 rows, each in a vector of its own, scanned in turn as above.
void BM_ExchangeFreshRowFloor(benchmark::State& state) {
  const auto rows = FreshRows(static_cast<std::size_t>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state)
    ScanFloor(rows[next++ % rows.size()]);
  state.counters["ns_per_cell"] = PerItem(static_cast<double>(state.range(0)), state);
}

BENCHMARK(BM_ExchangeFreshRowFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeFreshRow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every form the count box and the cells take: decimal, signs, leading blanks, hexadecimal.
std::vector<std::string> MixedTexts() {
  std::vector<std::string> texts = DecimalTexts(4096);
  const char* const forms[] = {"+", "  ", "$", "0x", "-$", " -"};
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    const std::string form = forms[(i / 2) % 6];
    const std::int32_t v = std::abs(static_cast<std::int32_t>(i * 7919 % 100000));
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, v, 16).ptr;
    texts[i] =
        form + (form.find_first_of("$x") != std::string::npos ? std::string(hex, end) : std::to_string(v));
  }
  return texts;
}

// 4. Text to integer alone.
void BM_StrToInt(benchmark::State& state) {
  const std::vector<std::string> texts = MixedTexts();
  for (auto _ : state)
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(TryStrToInt(text));
  state.counters["ns_per_text"] = PerItem(static_cast<double>(texts.size()), state);
}

// Its floor: the same texts through std::from_chars, with only the blank, sign and prefix
// handling that std::from_chars lacks.
void BM_StrToIntFloor(benchmark::State& state) {
  const std::vector<std::string> texts = MixedTexts();
  for (auto _ : state)
    for (const std::string& text : texts) {
      const char* p = text.data();
      const char* end = p + text.size();
      while (p != end && *p == ' ')
        ++p;
      const bool negative = p != end && *p == '-';
      if (p != end && (*p == '-' || *p == '+')) ++p;
      int base = 10;
      if (p != end && *p == '$') {
        ++p;
        base = 16;
      } else if (end - p > 1 && p[0] == '0' && p[1] == 'x') {
        p += 2;
        base = 16;
      }
      std::uint32_t v = 0;
      std::from_chars(p, end, v, base);
      benchmark::DoNotOptimize(negative ? 0u - v : v);
    }
  state.counters["ns_per_text"] = PerItem(static_cast<double>(texts.size()), state);
}

BENCHMARK(BM_StrToIntFloor);
BENCHMARK(BM_StrToInt);

// 11. A handler that writes every cell of a row, each over a text: one step of n writes. The row
// takes two sets of texts in turn.
void BM_WriteRow(benchmark::State& state) {
  EnsureForm1();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<std::string> sets[] = {DecimalTexts(static_cast<std::size_t>(n), 1),
                                           DecimalTexts(static_cast<std::size_t>(n), 2)};
  Create(n);
  std::size_t round = 0;
  for (auto _ : state) {
    const TChangeScope step;
    const std::vector<std::string>& texts = sets[round++ % 2];
    for (std::int32_t c = 0; c < n; ++c)
      Form1->StringGrid1->SetCells(c, 0, texts[static_cast<std::size_t>(c)]);
  }
  state.counters["ns_per_cell"] = PerItem(n, state);
  Create(1);
}

// Its floor: the same writes into a vector of strings, each replaced text kept in a vector of
// its own, as a step to undo keeps it.
void BM_WriteRowFloor(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::vector<std::string> sets[] = {DecimalTexts(n, 1), DecimalTexts(n, 2)};
  std::vector<std::string> cells = sets[1];
  std::size_t round = 0;
  for (auto _ : state) {
    const std::vector<std::string>& texts = sets[round++ % 2];
    std::vector<std::string> replaced;
    for (std::size_t c = 0; c < n; ++c) {
      replaced.push_back(std::move(cells[c]));
      cells[c] = texts[c];
    }
    benchmark::DoNotOptimize(replaced.data());
  }
  state.counters["ns_per_cell"] = PerItem(static_cast<double>(n), state);
}

BENCHMARK(BM_WriteRowFloor)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRow)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// 6. Memory per filled cell: 10^7 cells of texts up to 11 characters, in a grid of their own.
// 7. The error box for a message of N characters: reported, laid out, shown and closed.
void BM_ErrorBox(benchmark::State& state) {
  EnsureForm1();
  const String message(static_cast<std::size_t>(state.range(0)), '7');
  for (auto _ : state) {
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    Application->ShowException(message);
  }
}
BENCHMARK(BM_ErrorBox)->Arg(100)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_CellMemory(benchmark::State& state) {
  EnsureForm1();
  const auto n = static_cast<std::int32_t>(state.range(0));
  const std::vector<std::string> texts = DecimalTexts(static_cast<std::size_t>(n));
  double bytesPerCell = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto grid = std::make_unique<TStringGrid>(nullptr);
    grid->SetColCount(n);
    const TChangeScope fill;
    for (std::int32_t c = 0; c < n; ++c)
      grid->SetCells(c, 0, texts[static_cast<std::size_t>(c)]);
    bytesPerCell = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / n;
  }
  state.counters["bytes_per_cell"] = bytesPerCell;
}

BENCHMARK(BM_CellMemory)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
