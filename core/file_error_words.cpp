/*
 * Turns the errno of a failed file write into an upper-case reason for the user.
 * FileWriteErrorWords maps known numbers to fixed phrases and falls back to the system's own text.
 * FileRefusedErrorWords words permission errors as the file's fault rather than the folder's.
 * CannotWriteText puts the trimmed path before that reason.
 */
#include "core/file_error_words.h"

#include <sys/resource.h>

#include <cctype>
#include <cerrno>
#include <cstring>

std::string FileWriteErrorWords(int error) {
  switch (error) {
    case 0:
      return {};
    case ENOSPC:
    case EDQUOT:
      return "THE DISK IS FULL";
    case EROFS:
      return "THE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS READ-ONLY)";
    case EACCES:
    case EPERM:
      return "THE FOLDER CANNOT BE WRITTEN (NO PERMISSION)";
    case ENOENT:
    case ENOTDIR:
      return "THE FOLDER DOES NOT EXIST";
    case EISDIR:
      return "A FOLDER HAS THAT NAME";
    case ENAMETOOLONG:
      return "THE NAME IS TOO LONG";
    case EFBIG: {
      // A write past the user's file-size limit (ulimit -f) fails so too: with a
      // limit set, that is the likely cause; without one only the file system's is left.
      rlimit limit{};
      if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return "THE FILE IS TOO LARGE FOR THE USER'S FILE SIZE LIMIT";
      return "THE FILE IS TOO LARGE FOR THE FILE SYSTEM";
    }
    case EIO:
      return "THE DISK REPORTED AN ERROR";
    default:
      break;
  }
  // Any other number uses strerror's text, upper-cased byte by byte through unsigned char so that
  // bytes above 127 never reach toupper as negative values.
  std::string text = std::strerror(error);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "THE FILE SYSTEM REFUSED IT (" + text + ")";
}

std::string FileRefusedErrorWords(int error) {
  switch (error) {
    case EACCES:
    case EPERM:  // also a file marked immutable
      return "THE FILE CANNOT BE WRITTEN (NO PERMISSION)";
    default:
      return FileWriteErrorWords(error);
  }
}

std::string CannotWriteText(std::string_view path, int error) {
  std::string name(path);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A blank path gives the reason alone, which is the empty string when error is 0.
  if (name.empty()) return FileWriteErrorWords(error);
  std::string text = "CANNOT WRITE FILE: " + name;
  // With error 0 the text is only "CANNOT WRITE FILE: " and the name, with no second line.
  if (error != 0) text += "\r\n" + FileWriteErrorWords(error);
  return text;
}
