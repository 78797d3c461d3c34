#pragma once

// Points Qt at the desktop session's message bus when the environment does not name it: the
// user's bus in the runtime folder if there is one, and otherwise none. Left to itself, Qt's bus
// library would launch a bus of its own for the X display, which outlives the program. Call it
// before Qt's application object is made.
void FindSessionBus();
