// Binary file access, operating-system services and the help viewer.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "kit/judged_walk.h"
#include "kit/kit_files.h"
#include "kit/kit_script.h"
#include "kit/part_file.h"
#include "kit/qt/kit_state.h"
#include "kit/read_open.h"

namespace kitqt {
void LogHelpFile(const std::string& file);
}  // namespace kitqt

namespace {

// Bytes read of one file the help page names (an image, a style sheet, a linked
// page): far more than any of them holds; a longer file is cut there.
constexpr std::size_t kMostHelpResourceBytes = std::size_t{64} << 20;

// What the help viewer shows for an image that cannot be read, is no plain file or
// is no image, encoded as an image file: the icon the text browser shows for a
// missing image (a blank square where the style has none).
const QByteArray& MissingImageBytes() {
  static const QByteArray bytes = [] {
    QImage icon(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (icon.isNull()) {
      icon = QImage(16, 16, QImage::Format_ARGB32);
      icon.fill(Qt::transparent);
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return encoded;
  }();
  return bytes;
}

// The help viewer: a text browser in a window of its own that Esc and Ctrl+W
// (the platform's Close key) close. What the page names beside it (images, style
// sheets, linked pages) is read through the read route, as the page is
// (kit/read_open.h): only a plain file, never waiting on a FIFO. Left to itself the
// browser would open such a name by name, and an image it cannot decode it would
// open once more by name; so every image gets an image, the missing-image icon
// when it cannot be read.
class HelpViewer : public QTextBrowser {
 public:
  // The folder of the help page: relative names on the page are taken from there.
  void SetPageFolder(const QString& folder) { folder_ = folder; }

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String("qrc")) return QTextBrowser::loadResource(type, name);  // built in
    if (name.scheme() == QLatin1String("data")) return {};  // the document decodes these itself
    QString file;
    if (name.scheme().isEmpty()) {
      file = name.path();
    } else if (name.isLocalFile()) {
      file = name.toLocalFile();
    }
    std::string text;
    int status = kKitReadFailed;
    if (!file.isEmpty()) {
      if (QDir::isRelativePath(file)) file = folder_ + QLatin1Char('/') + file;
      if (KitReadPlainFile(kitqt::PathFromQ(file), kMostHelpResourceBytes, text, status) != 0) text.clear();
    }
    QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (type == QTextDocument::ImageResource && QImage::fromData(bytes).isNull()) return MissingImageBytes();
    return bytes;
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool ctrlW = e->key() == Qt::Key_W && (e->modifiers() & Qt::ControlModifier);
    if (e->key() == Qt::Key_Escape || ctrlW || e->matches(QKeySequence::Close)) {
      close();
      return;
    }
    QTextBrowser::keyPressEvent(e);
  }

 private:
  QString folder_;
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

// A write, flush or rename of a part file failed: the part file goes from its folder
// now, before the writer says so (it closes the handle only afterwards).
void AbandonPart(OpenFile& f) {
  if (f.part.fd >= 0) KitAbandonPartFile(f.part);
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
      if (write) AbandonPart(*f);
      return done > 0 ? done : -1;
    }
    if (n == 0) break;  // end of file
    done += static_cast<int>(n);
  }
  if (write && done < count) AbandonPart(*f);
  return done;
}

int Status(int rc) { return rc == 0 ? 0 : (errno != 0 ? errno : -1); }

// The errno for a name that is no plain file of the kind `st` says.
int NotAFileError(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return ENXIO;  // a FIFO, a device node or a socket
}

// Creates the plain file `path` for writing, or empties the plain file of that name:
// the name itself, never a link's end. Nothing is opened for writing, and nothing
// emptied, before it is known to be a plain file: a new name is created exclusively;
// an existing one is first held without being opened (O_PATH, which opens no device
// and waits on no FIFO), judged, and only then opened for writing through the
// descriptor held (/proc/self/fd: where /proc is missing, an existing name is
// refused with ENOENT), so that a name swapped since reaches nothing else. Another
// user's file in a shared sticky folder is refused, as the system refuses an open
// that creates (protected regular files), judged from the owners as the writers
// judge it.
// Returns the descriptor (transfers that wait as usual), or -1 with errno set
// (ELOOP for a link, EISDIR for a folder, ENXIO for a FIFO, a device or a socket,
// EACCES for another user's file).
int CreatePlainFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folderName = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") {
    errno = EISDIR;
    return -1;
  }
  const int folder = ::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  constexpr int kWrite = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(folder, name.c_str(), kWrite | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  struct stat held {};
  bool existed = false;
  if (fd < 0 && errno == EEXIST) {
    existed = true;
    const int handle = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat dir {};
    const bool judged = handle >= 0 && ::fstat(handle, &held) == 0 && ::fstat(folder, &dir) == 0;
    if (judged && !S_ISREG(held.st_mode)) {
      errno = NotAFileError(held);
    } else if (judged && KitStrangersEntry(held, dir)) {
      errno = EACCES;
    } else if (judged) {
      // Opened again through the descriptor held: the very file judged.
      fd = ::open(("/proc/self/fd/" + std::to_string(handle)).c_str(), kWrite);
    }
    if (handle >= 0) {
      const int error = errno;
      ::close(handle);
      errno = error;
    }
  }
  const int error = errno;
  ::close(folder);
  errno = error;
  if (fd < 0) return -1;
  struct stat st {};
  const int flags = ::fcntl(fd, F_GETFL);
  bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (plain && existed && (st.st_dev != held.st_dev || st.st_ino != held.st_ino)) plain = false;
  if (!plain) errno = ENXIO;
  if (!plain || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (existed && ::ftruncate(fd, 0) != 0)) {
    const int why = errno;
    ::close(fd);
    errno = why;
    return -1;
  }
  return fd;
}

}  // namespace

int IFileOpen(std::string_view name, int mode, int* status) {
  int why = kKitReadFailed;
  if (status) *status = why;
  const std::string path = mode == kKitFileCreate ? Name(name) : KitFileNameOf(name);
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
    case kKitFileCreate:
      f.fd = CreatePlainFile(path);
      if (f.fd < 0) return -1;
      f.writable = true;
      break;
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
  const std::string path = KitFileNameOf(target);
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
  if (KitPutPartFile(f->part, refusal) == 0) return 0;
  AbandonPart(*f);
  return -1;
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
  const int status = Status(::fsync(f->fd));
  if (status != 0) AbandonPart(*f);
  return status;
}

std::int64_t KitFileInfo(std::string_view name, int item) {
  if (item != 1) return -1;
  struct stat st {};
  const std::string path = Name(name);
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

KitFileIdentity KitFileIdentityOf(std::string_view name) {
  struct stat st {};
  const std::string path = Name(name);
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return {.exists = true,
          .device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .length = static_cast<std::int64_t>(st.st_size),
          .modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::int64_t KitFileLength(int handle) {
  OpenFile* f = Find(handle);
  struct stat st {};
  if (!f || ::fstat(f->fd, &st) != 0) return -1;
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
  return Status(KitEnterFolder(Name(directory)));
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

std::string KitFileNameOf(std::string_view name) {
  const std::string exact(name);
  struct stat st {};
  if (!exact.empty() && exact.back() == ' ' && ::stat(exact.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    return exact;
  return Name(name);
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
  auto* viewer = dynamic_cast<HelpViewer*>(kitqt::State().helpViewer.data());
  if (!viewer) {
    viewer = new HelpViewer();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setOpenExternalLinks(false);
    viewer->resize(720, 560);
    kitqt::State().helpViewer = viewer;
  }
  const QString text =
      kitqt::ToQ(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
  viewer->SetPageFolder(info.absolutePath());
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
