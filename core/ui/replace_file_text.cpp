/*
 * Replaces a file's text through the kit and turns a failure into Save's message. A refusal by the
 * kit is given in its own words; any other failure gives the system error.
 */
#include "core/ui/replace_file_text.h"

#include <cerrno>

#include "core/file_error_words.h"
#include "kit/metafile_common.h"
#include "kit/part_file.h"

std::string RefusedFileWords(const KitRefusal& refusal) {
  switch (refusal.why) {
    case kKitLinkNotFollowed:
      return refusal.path + " IS A LINK THIS USER MAY NOT FOLLOW";
    case kKitLinkToNoFile:
      return refusal.path + " IS A LINK TO SOMETHING THAT IS NOT A FILE";
    case kKitReadOnlyFile:
      // A read-only refusal that carries an error code is given in that error's words, not the
      // fixed read-only text.
      return refusal.error == 0 ? "FILE IS READ-ONLY!" : FileRefusedErrorWords(refusal.error);
    case kKitNotAFile:
      return refusal.path + " IS NOT A FILE";
    case kKitOtherUsersFile:
      return refusal.path + " IS ANOTHER USER'S FILE IN A SHARED FOLDER";
    case kKitFileChanged:
      return refusal.path + " WAS CHANGED BY SOMEONE ELSE WHILE IT WAS WRITTEN";
    default:
      return {};
  }
}

std::string ReplaceFileText(const std::string& path, const std::string& text) {
  std::string why;
  int error = 0;
  KitRefusal refused;
  if (KitReplaceFile(path, text, why, &error, &refused) == 0) return {};
  // A read-only file, a link this user may not follow, a name that is no plain
  // file, ...: left as it is.
  if (refused.why != kKitWriteAllowed) return CannotWriteText(path, 0) + "\r\n" + RefusedFileWords(refused);
  // A failure that reports no error number is worded as EIO, so the message still gives a reason.
  return CannotWriteText(path, error != 0 ? error : EIO);
}
