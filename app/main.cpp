// The program's entry: the application object of the GUI layer for the whole
// run, then an empty main window until the main program exists.

#include "kit/kit.h"
#include "kit/kit_app.h"

int main(int argc, char** argv) {
  KitApplicationScope app(argc, argv);
  KitInit();
  return 0;
}
