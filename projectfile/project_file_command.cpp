#include "projectfile/project_file_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/document_check.h"
#include "core/file_error_words.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"
#include "core/ui/replace_file_text.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/unusable_frames.h"
#include "kit/judged_walk.h"
#include "kit/part_file.h"
#include "kit/read_open.h"
#include "projectfile/binary_file.h"
#include "projectfile/fresh_project_document.h"
#include "projectfile/project_file_dialog.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_state.h"
#include "projectfile/project_file_writer.h"

namespace {

namespace fs = std::filesystem;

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

// An absolute, normalised path; a relative one lies in the current folder.
std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(path), ec);
  return ec ? path : p.lexically_normal().string();
}

void SetProjectFileName(const std::string& path) {
  ProjectFileNameText = path;
  if (ProjectFileNameText.size() < 256) ProjectFileNameText.resize(256, ' ');
}

std::string CannotOpen(int error) {
  return "CANNOT OPEN FILE: " + ProjectFileNameText + kCrLf + std::strerror(error != 0 ? error : EIO);
}

// The sounding name that the file dialog's choice gives at once: the first 24
// bytes of the base name (cut at a letter's boundary), blanked from the first "." on.
void NameFromChosenFile(const std::string& base, SoundingNameText& name) {
  name = base;  // cut to the field at a letter's boundary
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '.') continue;
    for (std::size_t j = i; j < name.size(); ++j) name[j] = ' ';
    break;
  }
}

void FinalNaming(const std::string& path, SoundingRecord& s, SoundingRecord& sm) {
  SoundingNameFromFile(path, s.D.H.SoundingName);
  sm.D.H.SoundingName = s.D.H.SoundingName;
}

// Result arrays that no validity flag of their record claims are neither shown
// nor written: an opened document holds none, as it holds what its file does.
void FreeUnclaimedResults(SoundingRecord& r) {
  if (!static_cast<bool>(r.InversionValid)) r.RESOLV.deallocate();
  if (static_cast<bool>(r.EquivalenceValid)) return;
  for (FArray<float>* a : {&r.EQUIVA, &r.PARMIN, &r.PARMAX, &r.ERER, &r.ZNMIN, &r.ZNMAX}) a->deallocate();
}

// The file dialog changes the current folder to the chosen file's; a command
// that does not complete puts the folder back.
class CurrentFolder {
 public:
  CurrentFolder() { folder_ = fs::current_path(ec_); }
  // By the judged walk (kit/judged_walk.h), as every folder is entered.
  void Restore() {
    std::error_code ec;
    if (!ec_ && fs::current_path(ec) != folder_) KitEnterFolder(folder_.string());
  }

 private:
  fs::path folder_;
  std::error_code ec_;
};

int ReadCommand(const std::string& path, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                ModelGraphFrames& modelFrames, InversionControl& control, Logical& modelOnData,
                ProjectFilePaths& paths) {
  // Only a plain file is opened: a folder, a device or a socket holds no project,
  // a FIFO would wait for a writer for good, and another user's link in a shared
  // folder is not followed. A file behind a folder that this user may not search
  // is not called missing: the system refused, and says so.
  int status = KitPlainFileStatus(path);
  if (status == kKitReadFailed) {
    InfoMessage("CANNOT FIND FILE: " + ProjectFileNameText);
    return kProjectCommandFailed;
  }
  if (status != kKitReadOpened) {
    InfoMessage("CANNOT OPEN FILE: " + ProjectFileNameText + ReadRefusalLine(status));
    return kProjectCommandFailed;
  }
  const int handle = OpenBinaryReadWrite(path, &status);
  if (handle < 0) {
    // A file that may be read but not written is read-only; one changed since it was
    // judged into something that is not a file is not opened at all.
    const bool refused = status == kKitReadNotAFile || status == kKitReadLinkNotFollowed;
    errno = 0;
    const int readOnly = refused ? kNoFileHandle : OpenBinaryReadOnly(path, &status);
    const int error = errno;
    if (readOnly >= 0) {
      CloseBinary(readOnly);
      InfoMessage("CANNOT OPEN FILE: " + ProjectFileNameText + kCrLf + "FILE IS READ-ONLY!");
    } else if (status != kKitReadFailed) {
      InfoMessage("CANNOT OPEN FILE: " + ProjectFileNameText + ReadRefusalLine(status));
    } else {
      InfoMessage(CannotOpen(error));
    }
    return kProjectCommandFailed;
  }
  // The reader works on a new document of its own, never on copies of the open
  // one: what the file does not supply is what a new document holds. The
  // document takes it only after a complete read.
  SoundingRecord readS, readSM;
  DataGraphFrames readDataFrames;
  ModelGraphFrames readModelFrames;
  InversionControl readControl;
  if (FreshProjectDocument(readS, readSM, readDataFrames, readModelFrames, readControl) != 0) {
    CloseBinary(handle);
    InfoMessage("Cannot allocate data arrays");
    return kProjectCommandFailed;
  }
  Logical readModelOnData;  // FALSE where the file holds no MODONDAT
  SoundingNameText storedName;
  // What the run keeps beside the document starts from a fresh start's values:
  // nothing of the document before survives (a MaxMin file sets them from its TIME).
  MaxMinFixedRecord readMaxMinFixed;
  const int st = ReadProjectFile(handle, readS, readSM, readDataFrames, readModelFrames, readControl,
                                 readModelOnData, ProjectFileNameText, storedName, readMaxMinFixed);
  CloseBinary(handle);
  if (st != kProjectReadComplete && st != kProjectReadRepaired) return kProjectCommandFailed;
  FreeUnclaimedResults(readS);
  FreeUnclaimedResults(readSM);

  s = std::move(readS);
  sm = std::move(readSM);
  CopyDataPartToSmooth(s, sm);
  dataFrames = readDataFrames;
  modelFrames = readModelFrames;
  control = readControl;
  modelOnData = readModelOnData;
  MaxMinFixedParameters = readMaxMinFixed;
  FinalNaming(path, s, sm);
  paths.DocumentPath = path;
  paths.LastFileName = path;
  return st == kProjectReadComplete ? kProjectCommandDone : kProjectCommandRepaired;
}

}  // namespace

std::string DocumentSaveRefusal(const SoundingRecord& s, const SoundingRecord& sm,
                                const InversionControl& control) {
  // A document that breaks an invariant would give a file its reader refuses
  // (or records written past an array).
  if (const std::string broken = DocumentInconsistency(s, sm); !broken.empty())
    return "AN INCONSISTENT SOUNDING: " + broken;
  // A file holds only finite reals: its reader would have to repair the others.
  if (const std::string word = FirstNonFiniteSavedWord(s, sm, control); !word.empty())
    return "A VALUE THAT IS NOT FINITE: " + word;
  return {};
}

namespace {

int WriteCommand(const std::string& path, bool saveAs, SoundingRecord& s, SoundingRecord& sm,
                 const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                 const InversionControl& control, Logical modelOnData, ProjectFilePaths& paths) {
  const SoundingNameText nameBefore = s.D.H.SoundingName;
  const SoundingNameText smNameBefore = sm.D.H.SoundingName;
  const Logical savedBefore = s.Saved;
  // Nothing is written of a document its reader would refuse or have to
  // repair, and the user is told why.
  if (const std::string refusal = DocumentSaveRefusal(s, sm, control); !refusal.empty()) {
    InfoMessage("CANNOT SAVE " + refusal);
    return kProjectCommandFailed;
  }
  if (const std::string word = FirstNonFiniteFrameWord(dataFrames, modelFrames); !word.empty()) {
    InfoMessage("CANNOT SAVE A VALUE THAT IS NOT FINITE: " + word);
    return kProjectCommandFailed;
  }
  std::string tempPath;
  std::string replacedPath;  // the file renamed over: path, or where its links lead
  int handle = kNoFileHandle;
  errno = 0;
  KitRefusal refused;
  handle = CreateReplacementFile(path, tempPath, replacedPath, &refused);
  if (handle < 0) {
    // A read-only file, or a link this user may not follow, is left as it is; else
    // the new file goes next to the old one, and its folder must take it.
    const int error = errno != 0 ? errno : EIO;
    InfoMessage("CANNOT OPEN FILE: " + ProjectFileNameText + kCrLf +
                (refused.why != kKitWriteAllowed ? RefusedFileWords(refused) : FileWriteErrorWords(error)));
    return kProjectCommandFailed;
  }
  // Save As stores the new name in the file.
  if (saveAs) NameFromChosenFile(AfterLastSeparator(path), s.D.H.SoundingName);

  SoundingNameText written;
  bool complete =
      WriteProjectFile(handle, s, sm, dataFrames, modelFrames, control, modelOnData, written) == 0;
  // The new file must be on the device before it replaces the old one.
  if (complete) {
    errno = 0;
    if (FlushBinary(handle) != 0) {
      InfoMessage(CannotWriteText(path, errno != 0 ? errno : EIO));
      complete = false;
    }
  }
  // Renamed before it is closed: while open, the part file is locked, which tells
  // other saves of this file that it is no leftover of a save that died.
  if (complete) {
    errno = 0;
    if (PutReplacementFile(handle, &refused) != 0) {
      InfoMessage(refused.why != kKitWriteAllowed
                      ? CannotWriteText(path, 0) + kCrLf + RefusedFileWords(refused)
                      : CannotWriteText(path, errno != 0 ? errno : EIO));
      complete = false;
    }
  }
  if (!complete) {
    CloseBinary(handle);  // the part file goes with its handle
    s.Saved = savedBefore;
    s.D.H.SoundingName = nameBefore;
    sm.D.H.SoundingName = smNameBefore;
    return kProjectCommandFailed;
  }
  CloseBinary(handle);
  FinalNaming(path, s, sm);
  paths.DocumentPath = path;
  paths.LastFileName = path;
  return kProjectCommandDone;
}

// Where Save writes: back to the document's own file while the sounding name
// is still the one that file gives, else <base>.ZTB in that file's folder (the
// current folder for a document without a file).
std::string SavePath(const SoundingRecord& s, const std::string& base, const ProjectFilePaths& paths) {
  if (paths.DocumentPath.empty()) return AbsolutePath(base + kExtension);
  SoundingNameText fromFile;
  if (SoundingNameFromFile(paths.DocumentPath, fromFile) && fromFile == s.D.H.SoundingName)
    return paths.DocumentPath;
  return (fs::path(paths.DocumentPath).parent_path() / (base + kExtension)).string();
}

}  // namespace

const std::string& ProjectFileName() { return ProjectFileNameText; }

std::string ProjectPathToReload(std::string_view lastFileName) {
  std::string name(lastFileName);
  BlankControlCharacters(name);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (IsBlank(name)) return {};
  const std::string base = AfterLastSeparator(name);
  if (base.empty()) return {};
  const std::size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) name += kExtension;
  return AbsolutePath(name);
}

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
  name = base;  // cut to the field at a letter's boundary
  return true;
}

int ProjectFileCommand(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, InversionControl& control, std::string_view mode,
                       Logical& modelOnData, ProjectFilePaths& paths) {
  Mode m = SelectMode(mode);
  if (m == Mode::kNone) return kProjectCommandCancelled;

  std::string path;  // the full path of the file read or written
  if (m == Mode::kSave) {
    const std::string name = s.D.H.SoundingName.str();
    const std::string base = PlainProjectBaseName(name);
    // A name marked as unsaved new data, or one that gives no file name, is saved under a chosen name.
    if (name.find('*') != std::string::npos || base.empty())
      m = Mode::kSaveAs;
    else
      path = SavePath(s, base, paths);
  } else if (m == Mode::kReload) {
    path = ProjectPathToReload(paths.LastFileName);
    if (path.empty()) return kProjectCommandCancelled;
  }

  CurrentFolder folder;
  if (m == Mode::kOpen || m == Mode::kSaveAs) {
    std::string chosen;
    if (!SelectProjectFile(m == Mode::kOpen ? kOpenProjectDialogFlags : kSaveProjectDialogFlags, chosen)) {
      folder.Restore();
      return kProjectCommandCancelled;
    }
    if (IsBlank(AfterLastSeparator(chosen))) {
      folder.Restore();
      return kProjectCommandCancelled;
    }
    path = chosen;
  }
  path = AbsolutePath(path);
  SetProjectFileName(path);

  // Save writes only frames the graphs can take, so that the file reopens
  // silent and equal and holds no value that is not finite: a frame that
  // cannot serve (GraphFrameFault) is laid out again before it is written.
  if ((m == Mode::kSave || m == Mode::kSaveAs) && DocumentInconsistency(s, sm).empty())
    LayOutUnusableFrames(s, sm, dataFrames, modelFrames);
  const int st = m == Mode::kOpen || m == Mode::kReload
                     ? ReadCommand(path, s, sm, dataFrames, modelFrames, control, modelOnData, paths)
                     : WriteCommand(path, m == Mode::kSaveAs, s, sm, dataFrames, modelFrames, control,
                                    modelOnData, paths);
  if (st == kProjectCommandFailed) folder.Restore();
  return st;
}
