// Message boxes and the file selector.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <vector>

#include "kit/judged_walk.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "kit/qt/common_dialog.h"
#include "kit/qt/kit_state.h"

namespace kitqt {

// Script answers and logs (script.cpp).
bool TakeMessageBoxAnswer(int& answer);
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

// The chosen path as the program gets it, in the file system's encoding: absolute,
// with the filter's extension when asked for, and its folder made current when asked for.
std::string Finish(QString path, int flags, const QString& extension) {
  QFileInfo fi(QDir::current(), path);
  path = QDir::cleanPath(fi.absoluteFilePath());
  if ((flags & kKitAppendExtension) && !extension.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    path += QLatin1Char('.') + extension;
  }
  if (flags & kKitDirChange) {
    // By the judged walk, as every folder is entered (kit/judged_walk.h).
    if (KitEnterFolder(PathFromQ(QFileInfo(path).absolutePath())) != 0) {
      // Gone, or not to be entered: the folder stays as it was; the name chosen is
      // still returned, and the command's own route judges it.
    }
  }
  return PathFromQ(path);
}

}  // namespace
}  // namespace kitqt

int WMessageBox(int buttons, int icon, int defaultButton, std::string_view message, std::string_view title) {
  using kitqt::ToQ;
  const QPointer<QWidget> before = QApplication::activeWindow();
  if (kitqt::State().scriptActive) {
    int answer = 0;
    if (!kitqt::TakeMessageBoxAnswer(answer)) {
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
  QFileDialog dialog(kitqt::MainWidget(), kitqt::ToQ(kitqt::TrimRight(title)));
  const bool save = (flags & kKitSaveDialog) != 0;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode((save || (flags & kKitAnyName)) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save && !(flags & kKitConfirmReplace)) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QStringList filters;
  for (const auto& e : entries) filters << kitqt::QtFilter(e);
  filters << QStringLiteral("All files (*)");
  dialog.setNameFilters(filters);
  const QFileInfo init(PathToQ(initial));
  if (!initial.empty() && init.isAbsolute()) {
    dialog.setDirectory(init.absolutePath());
    dialog.selectFile(init.fileName());
  } else {
    dialog.setDirectory(QDir::current());
    if (!initial.empty()) dialog.selectFile(PathToQ(initial));
  }
  bool closedByTyping = false;
  if (typed) kitqt::TypeIntoFileDialog(dialog, kitqt::ToQ(answer), closedByTyping);
  std::string result;
  const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (accepted) {
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    const QString extension = (index >= 0 && index < static_cast<qsizetype>(entries.size()))
                                  ? kitqt::ExtensionOf(entries[static_cast<std::size_t>(index)])
                                  : QString();
    result = kitqt::Finish(dialog.selectedFiles().front(), flags, extension);
    name = result;
  }
  kitqt::NoteCommonDialogOutcome(accepted ? 1 : 0);
  kitqt::ActivateAgain(before);  // the chooser closing hands the activation to the main window
  if (typed) {
    kitqt::LogFileSelector({std::string(filter), flags, initial, std::string(title), result});
    if (!closedByTyping)
      kitqt::ScriptFail("file selector \"" + std::string(title) + "\" did not take the typed name \"" +
                        answer + "\"");
  }
}
