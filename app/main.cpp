// The program's entry: the application object of the GUI layer for the whole
// run, then the main program (the command line is not used).

#include "kit/kit_app.h"
#include "shell/main_program.h"

int main(int argc, char** argv) {
  KitApplicationScope app(argc, argv);
  return MainProgram();
}
