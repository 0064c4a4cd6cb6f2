// The application object, kit initialisation, screen information and the
// message queue with its pull loop.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "kit/kit_app.h"
#include "kit/kit_script.h"
#include "kit/qt/kit_state.h"

namespace {
QApplication* g_app = nullptr;
}

namespace {
// The offscreen platform of the tests warns about window hints it cannot pass on.
QtMessageHandler g_previousHandler = nullptr;
void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}
}  // namespace

KitApplicationScope::KitApplicationScope(int& argc, char** argv) {
  // A write past the user's file-size limit (ulimit -f) fails with EFBIG, which every
  // writer reports with the file and keeps the old file whole, instead of the signal
  // ending the run (and the unsaved work with it).
  ::signal(SIGXFSZ, SIG_IGN);
  g_previousHandler = qInstallMessageHandler(FilterPlatformNoise);
  g_app = new QApplication(argc, argv);
  // The application object has just set the C library's locale from the environment.
  KitKeepNumbersInCLocale();
}

KitApplicationScope::~KitApplicationScope() {
  kitqt::ResetDialogs();
  kitqt::ResetWindows();
  delete g_app;
  g_app = nullptr;
  qInstallMessageHandler(g_previousHandler);
}

namespace kitqt {

KitState& State() {
  static KitState state;
  return state;
}

int NowMs() {
  KitState& g = State();
  if (!g.clock.isValid()) g.clock.start();
  return static_cast<int>(g.clock.elapsed());
}

bool PushMessage(int type, const KitMessage& message, bool fromPlatform) {
  KitState& g = State();
  if (type < 1 || type > 10 || !g.enabled[type]) return false;
  if (g.scriptActive && fromPlatform && g.userAction == 0) return false;
  g.queue.push_back({type, message});
  return true;
}

int PixelToWindowUnitsX(int px, int w) {
  if (w <= 0) return 0;
  const long v = std::lround((px + 0.5) * 10000.0 / w);
  return static_cast<int>(std::clamp(v, 0L, 10000L));
}

int PixelToWindowUnitsY(int py, int h) { return PixelToWindowUnitsX(py, h); }

int WindowUnitsToPixel(int units, int extent) {
  if (extent <= 0) return 0;
  const long v = std::lround(units * static_cast<double>(extent) / 10000.0 - 0.5);
  return static_cast<int>(std::clamp(v, 0L, static_cast<long>(extent - 1)));
}

void ScriptFail(const std::string& what) { throw KitScriptError(what); }

}  // namespace kitqt

bool KitNumbersInCLocale() {
  const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
  return numeric && (std::strcmp(numeric, "C") == 0 || std::strcmp(numeric, "POSIX") == 0);
}

void KitKeepNumbersInCLocale() {
  if (!KitNumbersInCLocale()) std::setlocale(LC_NUMERIC, "C");
}

int KitMessage::Field(int n) const {
  const int* f = &win;
  return (n >= 1 && n <= 16) ? f[n - 1] : 0;
}

void KitInit() {
  kitqt::KitState& g = kitqt::State();
  kitqt::ResetDialogs();
  kitqt::ResetWindows();
  g.queue.clear();
  const bool defaults[11] = {false, true, true, true, true, false, false, true, true, true, false};
  std::copy(std::begin(defaults), std::end(defaults), std::begin(g.enabled));
  g.clock.start();
  g.commonDialogExit = 0;
  g.lastExitButton = 0;
  WCursorShape(0);
  KitWindowSelect(kKitMainWindow);
  // Focus changes between dialog fields become field-changed messages; connected once
  // per application object.
  static QPointer<QApplication> connected;
  if (qApp && connected != qApp) {
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget* old, QWidget* now) { kitqt::OnFocusChanged(old, now); });
    connected = qApp;
  }
  g.initialised = true;
}

int KitInfoScreen(int code) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  const QRect r = screen->geometry();
  if (code == kKitScreenWidth) return r.width();
  if (code == kKitScreenHeight) return r.height();
  return 0;
}

void KitWindowTextFont(int font, int size, int style, int weight) {
  // Font code 4 is the system's normal window font, which the windows use already.
  (void)font;
  (void)size;
  (void)style;
  (void)weight;
}

void KitMessageEnable(int type, int on) {
  if (type >= 1 && type <= 10) kitqt::State().enabled[type] = (on != 0);
}

void KitPeekMessage(int& type, KitMessage& message) {
  kitqt::KitState& g = kitqt::State();
  if (g.queue.empty() && qApp) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  KitKeepNumbersInCLocale();
  if (g.queue.empty()) {
    type = kKitNoMessage;
    message = KitMessage{};
    return;
  }
  type = g.queue.front().type;
  message = g.queue.front().message;
  g.queue.pop_front();
}

void KitGetMessage(int& type, KitMessage& message) {
  kitqt::KitState& g = kitqt::State();
  for (;;) {
    if (!g.queue.empty()) {
      type = g.queue.front().type;
      message = g.queue.front().message;
      g.queue.pop_front();
      return;
    }
    if (!qApp) kitqt::ScriptFail("KitGetMessage: no application object");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (g.scriptActive) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      KitKeepNumbersInCLocale();
      if (g.queue.empty() && !kitqt::RunNextStep())
        kitqt::ScriptFail("KitGetMessage: the scripted message queue is empty");
      continue;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    KitKeepNumbersInCLocale();
  }
}
