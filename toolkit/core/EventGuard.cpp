#include "EventGuard.h"

#include "Exception.h"

#include <exception>

namespace {
TErrorReport& Report() {
  static TErrorReport report;
  return report;
}
} // namespace

void SetEventErrorReport(TErrorReport Report_) { Report() = std::move(Report_); }

String CurrentExceptionMessage() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}

bool Guarded(const std::function<void()>& Work) {
  try {
    Work();
    return true;
  } catch (...) {
    const String message = CurrentExceptionMessage();
    if (Report()) Report()(message);
    return false;
  }
}
