#pragma once

#include "System.h"

class QWidget;

// The text of the error report for Message: a full stop is added unless the message is empty or
// already ends in "." or a character below it, such as a blank.
String ErrorReportText(const String& Message);

// The modal error box: Caption over Text, a stop icon and one OK button. Text of up to 2,000
// characters shows whole, wrapped where it must be; Ctrl+C copies all of it, whatever its length.
void ShowErrorBox(const String& Caption, const String& Text, QWidget* Parent);
