#include "kit/kit_app.h"

#include <QApplication>
#include <QMainWindow>

namespace {
QApplication* g_app = nullptr;
}

KitApplicationScope::KitApplicationScope(int& argc, char** argv) {
  g_app = new QApplication(argc, argv);
}

KitApplicationScope::~KitApplicationScope() {
  delete g_app;
  g_app = nullptr;
}

int KitRunPlaceholderWindow(const char* title) {
  QMainWindow w;
  w.setWindowTitle(QString::fromLatin1(title));
  w.resize(800, 600);
  w.show();
  return QApplication::exec();
}
