/*
 * Routes Qt's messages through a handler that fails the running test on a warning, critical or
 * fatal one unless a living ExpectWarning matches it; expectations register on construction and
 * are judged on destruction.
 */
#include "Warnings.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QtMessageHandler Previous = nullptr;

// What the offscreen platform says of the window operations it has no use for: Qt's, not ours.
bool PlatformLimitation(const QString& Message) { return Message.startsWith("This plugin does not support"); }

void Check(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if ((Type == QtWarningMsg || Type == QtCriticalMsg || Type == QtFatalMsg) && !PlatformLimitation(Message) &&
      !ExpectWarning::Take(Message))
    ADD_FAILURE() << "unexpected warning: " << Message.toStdString();
  // Taken or not, the message still reaches the handler that was there before.
  if (Previous) Previous(Type, Context, Message);
}

} // namespace

std::vector<ExpectWarning*>& ExpectWarning::Alive() {
  static std::vector<ExpectWarning*> alive;
  return alive;
}

ExpectWarning::ExpectWarning(QString Text) : fText(std::move(Text)) { Alive().push_back(this); }

ExpectWarning::~ExpectWarning() {
  std::erase(Alive(), this);
  EXPECT_TRUE(fSeen) << "the warning never came: " << fText.toStdString();
}

bool ExpectWarning::Take(const QString& Message) {
  // The oldest match alone is marked: with "a" and then "ab" alive, "ab" marks only "a". One
  // expectation can take several messages.
  for (ExpectWarning* e : Alive())
    if (Message.contains(e->fText)) {
      e->fSeen = true;
      return true;
    }
  return false;
}

void FailOnUnexpectedWarnings() { Previous = qInstallMessageHandler(Check); }
