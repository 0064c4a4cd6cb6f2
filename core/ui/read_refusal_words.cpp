/*
 * Maps a reader's open status to a reason line that starts with CR LF, taking the writers' words
 * for a link that is not followed.
 */
#include "core/ui/read_refusal_words.h"

#include "core/ui/replace_file_text.h"
#include "kit/part_file.h"
#include "kit/read_open.h"

std::string ReadRefusalLine(int status) {
  if (status == kKitReadNotAFile) return std::string("\r\n") + kNotAFileWords;
  if (status == kKitReadNoPermission) return std::string("\r\n") + kNoPermissionWords;
  if (status == kKitReadLinkNotFollowed)
    return "\r\n" + RefusedFileWords(KitRefusal{kKitLinkNotFollowed, KitReadRefusedLink(), 0});
  return {};
}
