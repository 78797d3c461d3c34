// Must not build: form code sees the toolkit's headers, never Qt's.
#include "Unit1.h"

#include <QWidget>
