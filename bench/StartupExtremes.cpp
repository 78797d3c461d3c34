// The program's own start-up, with a probe that reports its first painted frame.

#include "FirstFrame.h"
#include "TApplication.h"
#include "Unit1.h"

int main() {
  Application->Initialize();
  Application->CreateForm(Form1);
  FirstFrameProbe probe(Form1->Widget());
  Application->Run();
  return 0;
}
