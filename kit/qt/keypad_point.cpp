// The keypad's decimal key types the decimal point in number fields.

#include "kit/qt/keypad_point.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace kitqt {
namespace {

// Turns a keypad "," (the key pressed with Qt's keypad modifier) into a keypad ".",
// sent to the same widget in its place.
class KeypadPoint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::KeypadModifier) || key->text() != QLatin1String(",")) return false;
    QKeyEvent point(key->type(), Qt::Key_Period, key->modifiers(), QStringLiteral("."), key->isAutoRepeat(),
                    static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(watched, &point);
    event->setAccepted(point.isAccepted());
    return true;
  }
};

}  // namespace

void TypeKeypadDecimalAsPoint(QWidget* edit) {
  if (edit) edit->installEventFilter(new KeypadPoint(edit));
}

}  // namespace kitqt
