/*
 * Settles the bus address through the process's own environment, which Qt's bus library reads
 * later.
 */
#include "SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

void FindSessionBus() {
  // A variable set but empty counts as unset.
  if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // An unset folder would give "/bus", hence the isEmpty test below.
  const QByteArray bus = runtime + "/bus";
  struct stat socket {};
  // Only a socket of the user's own is the user's bus.
  if (!runtime.isEmpty() && stat(bus.constData(), &socket) == 0 && S_ISSOCK(socket.st_mode) &&
      socket.st_uid == getuid())
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus);
  else
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
