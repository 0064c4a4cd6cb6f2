#include "kit/kit_app.h"

int main(int argc, char** argv) {
  KitApplicationScope app(argc, argv);
  return KitRunPlaceholderWindow("Vostrane Limited 1-D Interpretation");
}
