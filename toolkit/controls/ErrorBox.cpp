#include "ErrorBox.h"

#include "QtBridge.h"

#include <QMessageBox>

String ErrorReportText(const String& Message) {
  if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.') return Message + ".";
  return Message;
}

void ShowErrorBox(const String& Caption, const String& Text, QWidget* Parent) {
  QMessageBox box(QMessageBox::Critical, ToQString(Caption), ToQString(Text), QMessageBox::Ok, Parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
