// Binary file access, operating-system services and the help viewer.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "kit/kit_files.h"
#include "kit/kit_script.h"
#include "kit/part_file.h"
#include "kit/qt/kit_state.h"
#include "kit/read_open.h"

namespace kitqt {
void LogHelpFile(const std::string& file);
}  // namespace kitqt

namespace {

// The help viewer: a text browser in a window of its own that Esc and Ctrl+W
// (the platform's Close key) close.
class HelpViewer : public QTextBrowser {
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool ctrlW = e->key() == Qt::Key_W && (e->modifiers() & Qt::ControlModifier);
    if (e->key() == Qt::Key_Escape || ctrlW || e->matches(QKeySequence::Close)) {
      close();
      return;
    }
    QTextBrowser::keyPressEvent(e);
  }
};

struct OpenFile {
  int fd = -1;
  bool writable = false;
  bool readable = false;
  KitPartFile part;  // a part file's folder and what it replaces (part.fd is fd)
};

std::map<int, OpenFile>& Files() {
  static std::map<int, OpenFile> files;
  return files;
}

int g_nextHandle = 1;

// A file name from a fixed-length field: trailing blanks (and NULs) dropped.
std::string Name(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return std::string(s);
}

OpenFile* Find(int handle) {
  auto it = Files().find(handle);
  return it == Files().end() ? nullptr : &it->second;
}

int Transfer(int handle, void* buffer, int count, bool write) {
  OpenFile* f = Find(handle);
  if (!f || count < 0 || (count > 0 && !buffer)) return -1;
  if (write ? !f->writable : !f->readable) return -1;
  if (count == 0) return 0;
  char* p = static_cast<char*>(buffer);
  int done = 0;
  while (done < count) {
    const ssize_t n = write ? ::write(f->fd, p + done, static_cast<std::size_t>(count - done))
                            : ::read(f->fd, p + done, static_cast<std::size_t>(count - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return done > 0 ? done : -1;
    }
    if (n == 0) break;  // end of file
    done += static_cast<int>(n);
  }
  return done;
}

int Status(int rc) { return rc == 0 ? 0 : (errno != 0 ? errno : -1); }

}  // namespace

int IFileOpen(std::string_view name, int mode, int* status) {
  int why = kKitReadFailed;
  if (status) *status = why;
  const std::string path = Name(name);
  if (path.empty()) return -1;
  OpenFile f;
  switch (mode) {
    case kKitFileReadOnly:
    case kKitFileReadWrite: {
      const bool write = mode == kKitFileReadWrite;
      f.fd = KitOpenPlainFile(path, write, why);
      if (status) *status = why;
      if (f.fd < 0) return -1;
      f.readable = true;
      f.writable = write;
      // A file marked read-only (no write permission for anyone) is refused even
      // where the system would let this user write it.
      struct stat st {};
      if (write && (::fstat(f.fd, &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
        ::close(f.fd);
        errno = EACCES;
        if (status) *status = kKitReadFailed;
        return -1;
      }
      break;
    }
    case kKitFileCreate: {
      // Writes in place, so only the name itself, never a link's end, and never a
      // FIFO (opened without waiting) or a device: the program's own files are
      // replaced through part files; this is the primitive under them.
      f.fd = ::open(path.c_str(),
                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
      if (f.fd < 0) return -1;
      f.writable = true;
      struct stat st {};
      const int flags = ::fcntl(f.fd, F_GETFL);
      if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
          ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(f.fd);
        return -1;
      }
      break;
    }
    default:
      return -1;
  }
  if (status) *status = kKitReadOpened;
  const int handle = g_nextHandle++;
  Files()[handle] = f;
  return handle;
}

int IFileCreatePart(std::string_view target, std::string& partName, std::string& replacedName,
                    KitRefusal* refusal) {
  partName.clear();
  replacedName.clear();
  const std::string path = Name(target);
  if (path.empty()) return -1;
  OpenFile f;
  f.fd = KitOpenPartFile(path, f.part, refusal);
  replacedName = f.part.replaced;
  if (f.fd < 0) return -1;
  partName = f.part.partPath;
  f.writable = true;
  const int handle = g_nextHandle++;
  Files()[handle] = f;
  return handle;
}

int KitFileClose(int handle) {
  auto it = Files().find(handle);
  if (it != Files().end()) {
    if (it->second.part.fd >= 0) {
      KitDropPartFile(it->second.part);
    } else {
      ::close(it->second.fd);
    }
    Files().erase(it);
  }
  return 0;
}

int IFilePutPart(int handle, KitRefusal* refusal) {
  OpenFile* f = Find(handle);
  if (!f || f->part.fd < 0) {
    errno = EBADF;
    return -1;
  }
  errno = 0;
  return KitPutPartFile(f->part, refusal) == 0 ? 0 : -1;
}

int IFileRead(int handle, void* buffer, int count) { return Transfer(handle, buffer, count, false); }
int IFileWrite(int handle, const void* buffer, int count) {
  return Transfer(handle, const_cast<void*>(buffer), count, true);
}
int KitFileReadBlock(int handle, void* buffer, int count) { return Transfer(handle, buffer, count, false); }
int KitFileWriteBlock(int handle, const void* buffer, int count) {
  return Transfer(handle, const_cast<void*>(buffer), count, true);
}

std::int64_t IFileSeek(int handle, std::int64_t offset, int mode) {
  OpenFile* f = Find(handle);
  if (!f) return -1;
  const int whence = mode == 0 ? SEEK_SET : mode == 1 ? SEEK_CUR : mode == 2 ? SEEK_END : -1;
  if (whence < 0) return -1;
  const off_t r = ::lseek(f->fd, static_cast<off_t>(offset), whence);
  return r < 0 ? -1 : static_cast<std::int64_t>(r);
}

int IFileFlush(int handle) {
  OpenFile* f = Find(handle);
  if (!f) return -1;
  if (!f->writable) return 0;  // nothing of ours to force out
  errno = 0;
  return Status(::fsync(f->fd));
}

std::int64_t KitFileInfo(std::string_view name, int item) {
  if (item != 1) return -1;
  struct stat st {};
  const std::string path = Name(name);
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

// ---- Operating-system services ------------------------------------------------------

std::string KitCommandLineArg(int n) {
  if (!qApp || n < 0) return {};
  if (n == 0) return kitqt::PathFromQ(QCoreApplication::applicationFilePath());
  const QStringList args = QCoreApplication::arguments();
  return n < args.size() ? kitqt::PathFromQ(args[n]) : std::string();
}

std::string IOsUserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER")) return u;
  return {};
}

std::string IOsDirName() {
  std::vector<char> buf(PATH_MAX + 1);
  if (!::getcwd(buf.data(), buf.size())) return {};
  return buf.data();
}

int IOsDirChange(std::string_view directory) {
  errno = 0;
  return Status(::chdir(Name(directory).c_str()));
}

int IOsDirMake(std::string_view directory) {
  const std::string d = Name(directory);
  if (KitDirExists(d)) return 0;
  errno = 0;
  return Status(::mkdir(d.c_str(), 0755));
}

int IOsDirDelete(std::string_view directory) {
  errno = 0;
  return Status(::rmdir(Name(directory).c_str()));
}

int IOsDeleteFile(std::string_view name) {
  errno = 0;
  return Status(::unlink(Name(name).c_str()));
}

int IOsRenameFile(std::string_view from, std::string_view to) {
  errno = 0;
  return Status(std::rename(Name(from).c_str(), Name(to).c_str()));
}

bool KitDirExists(std::string_view directory) {
  struct stat st {};
  const std::string d = Name(directory);
  return !d.empty() && ::stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool KitFileExists(std::string_view name) {
  struct stat st {};
  const std::string n = Name(name);
  return !n.empty() && ::stat(n.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- Help viewer ------------------------------------------------------------------------

int WHelpFile(std::string_view file, int topic, int command) {
  (void)topic;
  (void)command;
  const std::string path = Name(file);
  int status = kKitReadFailed;
  const int fd = KitOpenPlainFile(path, false, status);
  if (fd < 0) return -1;
  QFile f;
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return -1;
  }
  const QByteArray content = f.readAll();
  const QFileInfo info(kitqt::PathToQ(path));
  kitqt::LogHelpFile(path);
  auto* viewer = qobject_cast<QTextBrowser*>(kitqt::State().helpViewer.data());
  if (!viewer) {
    viewer = new HelpViewer();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setOpenExternalLinks(false);
    viewer->resize(720, 560);
    kitqt::State().helpViewer = viewer;
  }
  const QString text =
      kitqt::ToQ(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  viewer->setSearchPaths({info.absolutePath()});
  if (Qt::mightBeRichText(text) || text.contains(QLatin1String("<html"), Qt::CaseInsensitive)) {
    viewer->setHtml(text);
  } else {
    viewer->setPlainText(text);
  }
  // The help's own title, else the file's name: never the folder it was built in.
  const QString title = viewer->documentTitle().trimmed();
  viewer->setWindowTitle(title.isEmpty() ? info.completeBaseName() + QStringLiteral(" - Help") : title);
  viewer->show();
  viewer->raise();
  return 0;
}
