#include "projectfile/project_file_command.h"

#include "core/messages.h"
#include "core/string_library.h"
#include "projectfile/binary_file.h"
#include "projectfile/project_file_dialog.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

namespace {

FixedText<256> gProjectFileName;

constexpr char kExtension[] = ".ZTB";
constexpr char kCrLf[] = "\r\n";

enum class Mode { kSave, kReload, kOpen, kSaveAs, kNone };

Mode SelectMode(std::string_view mode) {
  // Keys compared over 10 characters; the blanks of a key must be matched.
  if (MatchAbbreviation(mode, "Save      ")) return Mode::kSave;
  if (MatchAbbreviation(mode, "Reload    ")) return Mode::kReload;
  if (MatchAbbreviation(mode, "Open      ")) return Mode::kOpen;
  if (MatchAbbreviation(mode, "SaveAs    ")) return Mode::kSaveAs;
  return Mode::kNone;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::size_t LastSeparator(std::string_view s) { return s.find_last_of("\\/"); }

std::string AfterLastSeparator(std::string_view s) {
  const std::size_t k = LastSeparator(s);
  return std::string(k == std::string_view::npos ? s : s.substr(k + 1));
}

// The sounding name that the file dialog's choice gives at once: the first 24
// characters of the base name, blanked from the first "." on.
void NameFromChosenFile(const std::string& base, SoundingNameText& name) {
  name = base.substr(0, 24);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '.') continue;
    for (std::size_t j = i; j < name.size(); ++j) name[j] = ' ';
    break;
  }
}

void FinalNaming(SoundingRecord& s, SoundingRecord& sm) {
  SoundingNameFromFile(gProjectFileName.view(), s.D.H.SoundingName);
  sm.D.H.SoundingName = s.D.H.SoundingName;
}

std::string NameForMessage() { return gProjectFileName.str(); }

int ReadCommand(const std::string& path, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                ModelGraphFrames& modelFrames, InversionControl& control, Logical& modelOnData,
                SoundingNameText& lastFileName) {
  if (!BinaryFileExists(path)) {
    InfoMessage("CANNOT FIND FILE: " + NameForMessage());
    return kProjectCommandFailed;
  }
  const int handle = OpenBinaryReadWrite(path);
  if (handle < 0) {
    const int readOnly = OpenBinaryReadOnly(path);
    if (readOnly >= 0) {
      CloseBinary(readOnly);
      InfoMessage("CANNOT OPEN FILE: " + NameForMessage() + kCrLf + "FILE IS READ-ONLY!");
    } else {
      InfoMessage("CANNOT OPEN FILE: " + NameForMessage());
    }
    return kProjectCommandFailed;
  }
  const SoundingNameText nameBefore = s.D.H.SoundingName;
  const int st = ReadProjectFile(handle, s, sm, dataFrames, modelFrames, control, modelOnData,
                                 gProjectFileName.view(), lastFileName);
  CloseBinary(handle);
  if (st == kProjectReadComplete) {
    FinalNaming(s, sm);
    return kProjectCommandDone;
  }
  if (st == kProjectNotAProjectFile) return kProjectCommandFailed;  // nothing changed
  // The document keeps its own name, so that a later Save cannot put it over
  // the file that failed to read. A read that ended early may have replaced
  // part of the document, which then matches no file on disk.
  s.D.H.SoundingName = nameBefore;
  sm.D.H.SoundingName = nameBefore;
  s.Saved = false;
  return kProjectCommandFailed;
}

int WriteCommand(const std::string& path, bool saveAs, SoundingRecord& s, SoundingRecord& sm,
                 const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                 const InversionControl& control, Logical modelOnData, SoundingNameText& lastFileName) {
  std::string tempPath;
  const int handle = BinaryFileReadOnly(path) ? kNoFileHandle : CreateReplacementFile(path, tempPath);
  if (handle < 0) {
    InfoMessage("CANNOT OPEN FILE: " + NameForMessage());
    return kProjectCommandFailed;
  }
  // Save As stores the new name in the file.
  if (saveAs) FinalNaming(s, sm);

  const Logical savedBefore = s.Saved;
  const SoundingNameText lastBefore = lastFileName;
  bool complete =
      WriteProjectFile(handle, s, sm, dataFrames, modelFrames, control, modelOnData, lastFileName) == 0;
  // The new file must be on the device before it replaces the old one.
  if (complete && FlushBinary(handle) != 0) {
    InfoMessage("CANNOT OPEN FILE: " + NameForMessage());
    complete = false;
  }
  CloseBinary(handle);
  if (complete && RenameBinaryFile(tempPath, path) != 0) {
    InfoMessage("CANNOT OPEN FILE: " + NameForMessage());
    complete = false;
  }
  if (!complete) {
    RemoveBinaryFile(tempPath);
    s.Saved = savedBefore;
    lastFileName = lastBefore;
  }
  FinalNaming(s, sm);
  return complete ? kProjectCommandDone : kProjectCommandFailed;
}

}  // namespace

const FixedText<256>& ProjectFileName() { return gProjectFileName; }

std::string PlainProjectBaseName(std::string_view soundingName) {
  std::string name = AfterLastSeparator(soundingName);
  // A drive letter.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    name.erase(0, 2);
  std::string kept;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) continue;
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) continue;
    kept += c;
  }
  for (std::size_t k; (k = kept.find("..")) != std::string::npos;) kept.erase(k, 2);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  if (IsBlank(kept) || kept == ".") return {};
  return kept;
}

bool SoundingNameFromFile(std::string_view fileName, SoundingNameText& name) {
  std::string base = AfterLastSeparator(fileName);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (IsBlank(base)) return false;
  const std::size_t dot = base.find('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  name = base.substr(0, 24);
  return true;
}

int ProjectFileCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, InversionControl& control, std::string_view mode,
                       Logical& modelOnData, SoundingNameText& lastFileName) {
  Mode m = SelectMode(mode);
  if (m == Mode::kNone) return kProjectCommandCancelled;

  std::string path;  // where the file is read or written
  if (m == Mode::kSave || m == Mode::kReload) {
    const std::string name = s.D.H.SoundingName.str();
    const std::string base = PlainProjectBaseName(name);
    // A name marked as unsaved new data, or one that gives no file name, is saved under a chosen name.
    if (m == Mode::kSave && (name.find('*') != std::string::npos || base.empty())) m = Mode::kSaveAs;
    if (m == Mode::kReload && base.empty()) return kProjectCommandCancelled;
    if (m != Mode::kSaveAs) {
      path = base + kExtension;
      gProjectFileName = path;
    }
  }
  if (m == Mode::kOpen || m == Mode::kSaveAs) {
    gProjectFileName = "";
    if (!SelectProjectFile(m == Mode::kOpen ? kOpenProjectDialogFlags : kSaveProjectDialogFlags, path))
      return kProjectCommandCancelled;
    const std::string base = AfterLastSeparator(path);
    gProjectFileName = base;
    if (IsBlank(base)) return kProjectCommandCancelled;
    // Save As takes the chosen name at once; Open only once the file was read.
    if (m == Mode::kSaveAs) NameFromChosenFile(base, s.D.H.SoundingName);
  }

  if (m == Mode::kOpen || m == Mode::kReload)
    return ReadCommand(path, s, sm, dataFrames, modelFrames, control, modelOnData, lastFileName);
  return WriteCommand(path, m == Mode::kSaveAs, s, sm, dataFrames, modelFrames, control, modelOnData,
                      lastFileName);
}
