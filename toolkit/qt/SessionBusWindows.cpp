#include "SessionBus.h"

// Windows has no desktop message bus, and Qt is built there without one: nothing to find.
void FindSessionBus() {}
