/*
 * Turns exceptions that leave event work into messages for one of two settable reports, one for
 * guarded toolkit work and one for form handlers. With no report set, the message is dropped.
 */
#include "EventGuard.h"

#include "ChangeScope.h"
#include "Exception.h"

#include <exception>

namespace {
TErrorReport& Report() {
  static TErrorReport report;
  return report;
}
TErrorReport& HandlerReport() {
  static TErrorReport report;
  return report;
}
} // namespace

void SetEventErrorReport(TErrorReport Report) { ::Report() = std::move(Report); }

String CurrentExceptionMessage() {
  try {
    // Rethrows the exception being handled to sort it by type; with none, this would terminate the
    // program.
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

void SetHandlerErrorReport(TErrorReport Report) { HandlerReport() = std::move(Report); }

void Dispatch(const TNotifyEvent& Event, TObject* Sender) {
  if (!Event) return;
  try {
    // Declared inside the try, so the scope closes before the catch reports the error.
    const TChangeScope step;
    Event(Sender);
  } catch (...) {
    const String message = CurrentExceptionMessage();
    if (HandlerReport()) HandlerReport()(message);
  }
}
