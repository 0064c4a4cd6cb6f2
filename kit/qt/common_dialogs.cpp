// Message boxes and the file selector.

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <exception>
#include <vector>

#include "kit/judged_walk.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "kit/qt/common_dialog.h"
#include "kit/qt/kit_state.h"

namespace kitqt {

// Script answers and logs (script.cpp).
bool TakeMessageBoxAnswer(int& answer, std::string_view message, int buttons);
void LogMessageBox(const KitScriptMessageBox& shown);
bool TakeFileSelectorAnswer(bool& chosen, std::string& path, bool& typed);
void TypeIntoFileDialog(QFileDialog& dialog, const QString& text, bool& closed);
void LogFileSelector(const KitScriptFileSelector& shown);

void NoteCommonDialogOutcome(int outcome) { State().commonDialogExit = outcome; }

namespace {

QWidget* MainWidget() {
  WindowRec* r = FindWindow(kKitMainWindow);
  return r ? static_cast<QWidget*>(r->window) : nullptr;
}

// Activates a window as the kit's own move (no field-changed message comes of it).
void Activate(QWidget* top) {
  ++State().programmaticFocus;
  top->raise();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  --State().programmaticFocus;
}

// A message box closing hands the activation to its parent, the main window. The
// window that was active before it (a dialog whose value was refused) gets it back,
// with the input focus where it was, so the next key typed reaches that dialog.
void ActivateAgain(const QPointer<QWidget>& before) {
  if (before && before->isVisible() && before != QApplication::activeWindow()) Activate(before);
}

struct FilterEntry {
  QString description;
  QStringList patterns;
};

// "description|pattern;pattern|description|pattern|" into its entries.
std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<FilterEntry> out;
  const QStringList parts = ToQ(filter).split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry e;
    e.description = parts[i].trimmed();
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
      e.patterns << p.trimmed();
    if (!e.description.isEmpty() || !e.patterns.isEmpty()) out.push_back(e);
  }
  return out;
}

// The Qt form of an entry: both cases of each pattern, since names on this system are
// case-sensitive and the patterns are written in capitals.
QString QtFilter(const FilterEntry& e) {
  QStringList pats;
  for (const QString& p : e.patterns) {
    pats << p;
    if (p.toLower() != p) pats << p.toLower();
  }
  return e.description + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) + QStringLiteral(")");
}

QString ExtensionOf(const FilterEntry& e) {
  for (const QString& p : e.patterns) {
    static const QRegularExpression rx(QStringLiteral("^\\*\\.([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch m = rx.match(p);
    if (m.hasMatch()) return m.captured(1);
  }
  return {};
}

std::string TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

QString TrimRight(QString s) {
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

// A name that an open form takes as it is, trailing blanks included: a file of
// exactly that name exists (else its blanks go, as the program's blank-padded name
// fields would have them go).
bool KeptAsTyped(const QString& path, int flags) {
  return !(flags & kKitSaveDialog) && path.endsWith(QLatin1Char(' ')) &&
         QFileInfo(QDir::current(), path).isFile();
}

// The file a chosen path names, as the program will write or read it: absolute and
// clean, without trailing blanks (this program's names never end in one: its name
// fields are blank-padded) unless an open form names a file that has them, with the
// filter's extension when asked for and the name has none.
QString FinalName(QString path, int flags, const QString& extension) {
  if (!KeptAsTyped(path, flags)) path = TrimRight(std::move(path));
  QFileInfo fi(QDir::current(), path);
  path = QDir::cleanPath(fi.absoluteFilePath());
  if ((flags & kKitAppendExtension) && !extension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + extension;
  }
  return path;
}

// The chosen path as the program gets it, in the file system's encoding: the final
// name, and its folder made current when asked for.
std::string Finish(const QString& chosen, int flags, const QString& extension) {
  const QString path = FinalName(chosen, flags, extension);
  if (flags & kKitDirChange) {
    // By the judged walk, as every folder is entered (kit/judged_walk.h).
    if (KitEnterFolder(PathFromQ(QFileInfo(path).absolutePath())) != 0) {
      // Gone, or not to be entered: the folder stays as it was; the name chosen is
      // still returned, and the command's own route judges it.
    }
  }
  return PathFromQ(path);
}

bool Exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// The file a question or a refusal names: its name alone when it lies in the folder
// the chooser shows, else with its folder (a name typed with "~/", "../", a
// sub-folder or an absolute path leads elsewhere, and the user must know which file).
std::string NamedForUser(const QString& path, const QString& shownFolder) {
  const QFileInfo info(path);
  if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(shownFolder).absolutePath()))
    return PathFromQ(info.fileName());
  return PathFromQ(path);
}

std::string ReplaceQuestion(const QString& path, const QString& shownFolder) {
  return NamedForUser(path, shownFolder) + " already exists.\nDo you want to replace it?";
}

// A name whose final form is a folder: refused, never asked about as a file to
// replace nor opened (the chooser stays open on the folder it shows).
std::string FolderRefusal(const QString& path, const QString& shownFolder) {
  return NamedForUser(path, shownFolder) + "\nThis is a folder, not a file.\nPlease give another file name.";
}

// The chooser, with the program's own last look at the name before it is taken. Qt's
// chooser asks about the name as typed, before the extension is added, and reads a
// '"' as the start of a list of quoted names; this one settles the name the program
// will use (FinalName) and asks about that, through the kit's message box, and takes
// a name holding '"' as the one name it is (this chooser never takes several).
class Chooser : public QFileDialog {
 public:
  Chooser(QWidget* parent, const QString& title, int flags, const std::vector<FilterEntry>& entries,
          const QStringList& filters, std::string_view boxTitle)
      : QFileDialog(parent, title),
        flags_(flags),
        entries_(entries),
        filters_(filters),
        boxTitle_(boxTitle) {}

  // The name box of Qt's own chooser (none when the desktop's chooser is shown).
  QLineEdit* NameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  // The extension of the filter chosen ("" for all files).
  QString Extension() const {
    const qsizetype index = filters_.indexOf(selectedNameFilter());
    return (index >= 0 && index < static_cast<qsizetype>(entries_.size()))
               ? ExtensionOf(entries_[static_cast<std::size_t>(index)])
               : QString();
  }

  // A name holding '"' keeps the accept button as for any other name typed: Qt's
  // own state of it is that of the quoted names it would read.
  void KeepButtonForQuotedNames() {
    QLineEdit* edit = NameEdit();
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !box) return;
    connect(edit, &QLineEdit::textChanged, this, [this, box](const QString& text) {
      QPushButton* ok =
          box->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
      if (ok && text.contains(QLatin1Char('"')) && !TrimRight(text).isEmpty()) ok->setEnabled(true);
    });
  }

  void accept() override {
    QLineEdit* edit = NameEdit();
    if (!edit) {
      QFileDialog::accept();  // the desktop's chooser: WSelectFile looks at the name after it
      return;
    }
    try {
      Settle(*edit);
    } catch (...) {
      // A script without an answer for a box asked here: the chooser closes and the
      // failure reaches the caller of WSelectFile, not Qt's event handling.
      failure = std::current_exception();
      reject();
    }
  }

  QString chosen;              // the path taken by Settle, before FinalName ("" when Qt's)
  bool askedInPlace = false;   // a message box was shown over the open chooser
  std::exception_ptr failure;  // what a box shown here threw

 private:
  int Say(int buttons, int icon, int defaultButton, const std::string& message) {
    askedInPlace = true;
    return WMessageBox(buttons, icon, defaultButton, message, boxTitle_);
  }

  void Settle(QLineEdit& edit) {
    const QString typed = edit.text();
    const QString name = TrimRight(typed);
    const bool quoted = name.contains(QLatin1Char('"'));
    const bool save = acceptMode() == AcceptSave;
    if (typed.isEmpty()) {
      QFileDialog::accept();  // nothing typed: Qt's own reading (a folder is entered)
      return;
    }
    if (name.isEmpty()) {  // blanks alone: no name
      edit.clear();
      return;
    }
    // The file the name stands for: Qt's reading of it, or the name as typed (a
    // '"' is that character; an open form keeps trailing blanks of a file that has them).
    QString path;
    if (!save && typed != name && KeptAsTyped(AsTyped(typed), flags_)) {
      path = AsTyped(typed);
    } else if (quoted) {
      path = AsTyped(name);
    } else {
      const QStringList files = selectedFiles();
      if (files.isEmpty()) return;
      path = TrimRight(files.front());
    }
    const QString shown = directory().absolutePath();
    const QFileInfo info(path);
    if (info.isDir()) {  // a folder: the chooser shows it, as Qt's does
      setDirectory(info.absoluteFilePath());
      edit.clear();
      return;
    }
    if (name.endsWith(QLatin1Char('/'))) {
      Say(kKitOkOnly, kKitExclamationIcon, 1,
          PathFromQ(name) + "\nThere is no folder of this name, and a file name cannot end in \"/\".");
      return;
    }
    const QString final = FinalName(path, flags_, Extension());
    if (QFileInfo(final).isDir()) {  // "dirx" where a folder "dirx.ZTB" is
      Say(kKitOkOnly, kKitExclamationIcon, 1, FolderRefusal(final, shown));
      return;
    }
    if (fileMode() == ExistingFile && !Exists(final)) {
      Say(kKitOkOnly, kKitExclamationIcon, 1,
          PathFromQ(name) + "\nFile not found.\nPlease verify the correct file name was given.");
      return;
    }
    if (save && (flags_ & kKitConfirmReplace) && Exists(final) &&
        Say(kKitYesNo, kKitExclamationIcon, 2, ReplaceQuestion(final, shown)) != kKitAnswerOk) {
      return;  // No: the chooser stays open, nothing taken
    }
    chosen = path;
    QDialog::accept();
  }

  // A name typed, read as it stands: "~/" the home folder, an absolute path, else
  // in the folder shown.
  QString AsTyped(const QString& text) const {
    if (text.startsWith(QStringLiteral("~/"))) return QDir::homePath() + text.mid(1);
    return QDir::isAbsolutePath(text) ? text : directory().absolutePath() + QLatin1Char('/') + text;
  }

  int flags_;
  const std::vector<FilterEntry>& entries_;
  QStringList filters_;
  std::string boxTitle_;
};

}  // namespace
}  // namespace kitqt

int WMessageBox(int buttons, int icon, int defaultButton, std::string_view message, std::string_view title) {
  using kitqt::ToQ;
  const QPointer<QWidget> before = QApplication::activeWindow();
  if (kitqt::State().scriptActive) {
    int answer = 0;
    if (!kitqt::TakeMessageBoxAnswer(answer, message, buttons)) {
      kitqt::ScriptFail("message box \"" + std::string(message) + "\" shown with no scripted answer");
    }
    kitqt::LogMessageBox({buttons, icon, defaultButton, std::string(message), std::string(title), answer});
    kitqt::NoteCommonDialogOutcome(answer);
    // As on the screen: the box closing activates the main window, then the kit
    // gives the activation back.
    if (QWidget* main = kitqt::MainWidget(); main && main->isVisible()) kitqt::Activate(main);
    kitqt::ActivateAgain(before);
    return answer;
  }
  QMessageBox box(kitqt::MainWidget());
  box.setWindowTitle(ToQ(kitqt::TrimRight(title)));
  box.setText(kitqt::ToQMultiLine(kitqt::TrimRight(message)));
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case kKitStopIcon:
      box.setIcon(QMessageBox::Critical);
      break;
    case kKitQuestionIcon:
      box.setIcon(QMessageBox::Question);
      break;
    case kKitExclamationIcon:
      box.setIcon(QMessageBox::Warning);
      break;
    case kKitInformationIcon:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  std::vector<std::pair<QMessageBox::StandardButton, int>> set;
  switch (buttons) {
    case kKitYesNo:
      set = {{QMessageBox::Yes, kKitAnswerOk}, {QMessageBox::No, kKitAnswerNo}};
      break;
    case kKitYesNoCancel:
      set = {{QMessageBox::Yes, kKitAnswerOk},
             {QMessageBox::No, kKitAnswerNo},
             {QMessageBox::Cancel, kKitAnswerCancel}};
      break;
    case kKitRetryCancel:
      set = {{QMessageBox::Retry, kKitAnswerOk}, {QMessageBox::Cancel, kKitAnswerCancel}};
      break;
    case kKitOkCancel:
      set = {{QMessageBox::Ok, kKitAnswerOk}, {QMessageBox::Cancel, kKitAnswerCancel}};
      break;
    default:
      set = {{QMessageBox::Ok, kKitAnswerOk}};
      break;
  }
  QMessageBox::StandardButtons standard;
  for (auto& [b, a] : set) standard |= b;
  box.setStandardButtons(standard);
  const std::size_t def = (defaultButton >= 1 && defaultButton <= static_cast<int>(set.size()))
                              ? static_cast<std::size_t>(defaultButton - 1)
                              : 0;
  box.setDefaultButton(set[def].first);
  // Escape and the close box: Cancel when the set has it, else the last button (OK or No).
  box.setEscapeButton(set.back().first);
  box.exec();
  int answer = set.back().second;
  for (auto& [b, a] : set) {
    if (box.clickedButton() == box.button(b)) answer = a;
  }
  kitqt::NoteCommonDialogOutcome(answer);
  kitqt::ActivateAgain(before);
  return answer;
}

void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title) {
  using kitqt::PathToQ;
  const std::vector<kitqt::FilterEntry> entries = kitqt::ParseFilter(filter);
  const std::string initial = kitqt::TrimRight(name);
  // Under a script: the answer queued, or a name typed into the real chooser below.
  bool typed = false;
  std::string answer;
  if (kitqt::State().scriptActive) {
    bool chosen = false;
    if (!kitqt::TakeFileSelectorAnswer(chosen, answer, typed)) {
      kitqt::ScriptFail("file selector \"" + std::string(title) + "\" shown with no scripted answer");
    }
    if (!typed) {
      std::string result;
      if (chosen) {
        result = kitqt::Finish(PathToQ(answer), flags,
                               entries.empty() ? QString() : kitqt::ExtensionOf(entries.front()));
        name = result;
      }
      kitqt::LogFileSelector({std::string(filter), flags, initial, std::string(title), result});
      kitqt::NoteCommonDialogOutcome(chosen ? 1 : 0);
      return;
    }
  }
  const QPointer<QWidget> before = QApplication::activeWindow();
  const bool save = (flags & kKitSaveDialog) != 0;
  QStringList filters;
  for (const auto& e : entries) filters << kitqt::QtFilter(e);
  filters << QStringLiteral("All files (*)");
  std::string shownName = initial;  // the name the chooser starts with
  std::string result;
  bool accepted = false, closedByTyping = false, askedInPlace = false;
  for (;;) {
    kitqt::Chooser dialog(kitqt::MainWidget(), kitqt::ToQ(kitqt::TrimRight(title)), flags, entries, filters,
                          title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode((save || (flags & kKitAnyName)) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The kit asks before a file is replaced, about the name it will write (Chooser).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilters(filters);
    const QFileInfo init(PathToQ(shownName));
    if (!shownName.empty() && init.isAbsolute()) {
      dialog.setDirectory(init.absolutePath());
      dialog.selectFile(init.fileName());
    } else {
      dialog.setDirectory(QDir::current());
      if (!shownName.empty()) dialog.selectFile(PathToQ(shownName));
    }
    dialog.KeepButtonForQuotedNames();
    if (typed) kitqt::TypeIntoFileDialog(dialog, kitqt::ToQ(answer), closedByTyping);
    accepted =
        dialog.exec() == QDialog::Accepted && (!dialog.chosen.isEmpty() || !dialog.selectedFiles().isEmpty());
    askedInPlace = dialog.askedInPlace;
    if (dialog.failure) {
      kitqt::NoteCommonDialogOutcome(0);
      std::rethrow_exception(dialog.failure);
    }
    if (!accepted) break;
    const QString extension = dialog.Extension();
    if (dialog.chosen.isEmpty()) {
      // Qt's own reading was taken (the desktop's chooser, or nothing typed), told
      // not to ask: the question comes here, about the name to be written.
      const QString picked = dialog.selectedFiles().front();
      const QString final = kitqt::FinalName(picked, flags, extension);
      const QString shown = dialog.directory().absolutePath();
      if (QFileInfo(final).isDir()) {  // refused as the chooser refuses it, and shown again
        WMessageBox(kKitOkOnly, kKitExclamationIcon, 1, kitqt::FolderRefusal(final, shown), title);
        if (typed) {
          accepted = false;
          askedInPlace = true;
          break;
        }
        shownName = kitqt::PathFromQ(QFileInfo(final).absolutePath()) + "/";
        continue;
      }
      if (save && (flags & kKitConfirmReplace) && kitqt::Exists(final) &&
          WMessageBox(kKitYesNo, kKitExclamationIcon, 2, kitqt::ReplaceQuestion(final, shown), title) !=
              kKitAnswerOk) {
        if (typed) {  // a script types one name: its chooser is not shown again
          accepted = false;
          askedInPlace = true;
          break;
        }
        shownName = kitqt::PathFromQ(final);
        continue;  // No: the chooser again, as Qt's own stays open
      }
      result = kitqt::Finish(picked, flags, extension);
    } else {
      result = kitqt::Finish(dialog.chosen, flags, extension);
    }
    name = result;
    break;
  }
  kitqt::NoteCommonDialogOutcome(accepted ? 1 : 0);
  kitqt::ActivateAgain(before);  // the chooser closing hands the activation to the main window
  if (typed) {
    kitqt::LogFileSelector({std::string(filter), flags, initial, std::string(title), result});
    // A chooser that asked over itself (a file to replace, answered No) and stayed
    // open is then cancelled, the user's next move; it took the name it was given.
    if (!closedByTyping && !askedInPlace)
      kitqt::ScriptFail("file selector \"" + std::string(title) + "\" did not take the typed name \"" +
                        answer + "\"");
  }
}
