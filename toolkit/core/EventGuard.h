#pragma once

#include "System.h"

#include <functional>

// The toolkit's part of a window system event runs guarded: an error that leaves it is reported
// once the event is over, and never unwinds through the window system's own code, which does
// not expect it. The application object says how errors are reported.
using TErrorReport = std::function<void(const String& Message)>;
void SetEventErrorReport(TErrorReport Report);

// Runs Work; returns false when an error left it, which has then been reported.
bool Guarded(const std::function<void()>& Work);

// The message of the exception being handled, whatever was thrown; only inside a catch.
String CurrentExceptionMessage();

// Calls a form's handler for an event, with the event's Sender: what the handler writes to the
// grid is one step to take back, and an error that leaves it goes to the report set here, at
// once, for the handler's work is over.
void SetHandlerErrorReport(TErrorReport Report);
void Dispatch(const TNotifyEvent& Event, TObject* Sender);
