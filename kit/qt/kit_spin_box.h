#pragma once
// The integer spin of the dialogs (internal to kit/qt/). Every key typed reaches the
// text as typed: Qt's spin drops a key its validator finds invalid, so that "1,5"
// would become 15, "1e40" 140, "0x10" 10 and "-3" 3 (in a range of positive numbers),
// and OK would go on with that number; here such a text stays as it is until it is
// read. Qt puts the previous value back whenever a spin interprets a text it cannot
// take - when the focus leaves it, at Enter, when its dialog is hidden or shown - so that
// nothing of what was typed would remain, and the field would show a number that OK
// does not read. This spin leaves such a text as it stands on each of those (an
// emptied field stays empty), so that what it shows is what OK reads and refuses;
// should Qt still interpret it, the spin remembers the text until the user or the
// program gives it another, so that OK can name the field and show the text again.

#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QShowEvent>
#include <QSpinBox>
#include <QValidator>

namespace kitqt {

class KitSpinBox : public QSpinBox {
 public:
  explicit KitSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Integers are read and shown as in the C locale whatever the desktop's language;
    // "1,5" is no integer here: no group separators are taken.
    QLocale l = QLocale::c();
    l.setNumberOptions(l.numberOptions() | QLocale::RejectGroupSeparator);
    setLocale(l);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { refused_ = false; });
  }
  // True when a text was refused since the spin was last given one; `text` gets it.
  bool Refused(QString& text) const {
    if (refused_) text = refusedText_;
    return refused_;
  }
  // The text the user or the program gives the spin from now on replaces a refused one.
  void Forget() { refused_ = false; }
  // Shows `text` in the spin's edit as it stands (interpreted when the spin next is).
  void ShowText(const QString& text) { lineEdit()->setText(text); }
  // A text Qt would refuse key by key is one not yet complete: kept as typed. Only a
  // sign and digits can be taken (Qt's own spin takes "1,5" as 15 in a range beyond
  // 999, dropping the group separator).
  QValidator::State validate(QString& input, int& pos) const override {
    const QString t = input.trimmed();
    const qsizetype first = !t.isEmpty() && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) ? 1 : 0;
    bool digits = t.size() > first;
    for (qsizetype i = first; i < t.size() && digits; ++i)
      digits = t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9');
    if (!digits) return QValidator::Intermediate;
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
  }
  // An arrow or the wheel: the value shown then is the one taken (a text not taken
  // gives way to the previous value, which is not stepped).
  void stepBy(int steps) override {
    QSpinBox::stepBy(steps);
    refused_ = false;
  }

 protected:
  // Another window taking the activation (the message box that names the field), or
  // the focus leaving a text the spin cannot take, leaves the text as it stands; Qt
  // would put the previous value back in view.
  void focusOutEvent(QFocusEvent* event) override {
    if (event->reason() == Qt::ActiveWindowFocusReason || !TakesText()) {
      QWidget::focusOutEvent(event);
      return;
    }
    QSpinBox::focusOutEvent(event);
  }
  // The dialog hidden (a modal one ends at OK before its fields are read) or shown
  // again after the refusal keeps such a text too.
  void hideEvent(QHideEvent* event) override {
    if (!TakesText()) {
      QWidget::hideEvent(event);
      return;
    }
    QSpinBox::hideEvent(event);
  }
  void showEvent(QShowEvent* event) override {
    if (!TakesText()) {
      QWidget::showEvent(event);
      return;
    }
    QSpinBox::showEvent(event);
  }
  // Enter on such a text goes on to the dialog's default button with the text as typed.
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !TakesText()) {
      event->ignore();
      return;
    }
    QSpinBox::keyPressEvent(event);
  }
  // Called with a text the spin cannot take; left as it is, so that the previous value
  // stays (Qt's own fixup would make "1,5" 15).
  void fixup(QString& input) const override {
    refused_ = true;
    refusedText_ = input;
  }

 private:
  // Whether the text in view is a number of the spin's range.
  bool TakesText() const {
    QString t = lineEdit()->text();
    int pos = 0;
    return validate(t, pos) == QValidator::Acceptable;
  }
  mutable bool refused_ = false;
  mutable QString refusedText_;
};

}  // namespace kitqt
