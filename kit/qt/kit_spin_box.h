#pragma once
// The integer spin of the dialogs (internal to kit/qt/). Qt puts the previous value
// back whenever a spin interprets a text it cannot take (an emptied spin, a lone "-",
// a number outside the range) - when the focus leaves it, at Enter, when its dialog
// is hidden - so that nothing of what was typed would remain. This spin remembers
// such a text until the user or the program gives it another, so that OK can name
// the field and show the text again.

#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace kitqt {

class KitSpinBox : public QSpinBox {
 public:
  explicit KitSpinBox(QWidget* parent) : QSpinBox(parent) {
    // "1,5" is no integer here: no group separators are taken.
    QLocale l = locale();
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
  void stepBy(int steps) override {
    refused_ = false;
    QSpinBox::stepBy(steps);
  }

 protected:
  // Called with a text the spin cannot take; left as it is, so that the previous value
  // stays (Qt's own fixup would make "1,5" 15).
  void fixup(QString& input) const override {
    refused_ = true;
    refusedText_ = input;
  }

 private:
  mutable bool refused_ = false;
  mutable QString refusedText_;
};

}  // namespace kitqt
