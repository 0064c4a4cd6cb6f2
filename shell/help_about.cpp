#include "shell/help_about.h"

#include <filesystem>

#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit/read_open.h"
#include "resources/dialogs_shell_ids.h"

std::string HelpFilePath() {
  std::filesystem::path p(KitCommandLineArg(0));
  p.replace_extension(".HLP");
  return p.string();
}

void OpenHelpContents(const std::string& path) {
  // Opened once through the read route to learn why it cannot be shown: a name that
  // is no plain file, a link not followed, a folder or a file this user may not
  // reach (nothing is read).
  int kind = kKitReadFailed;
  std::string none;
  KitReadPlainFile(path, 0, none, kind);
  if (kind == kKitReadOpened && WHelpFile(path, 0, 0) == 0) return;
  std::string field = path.substr(0, 255);
  field.resize(255, ' ');
  InfoMessage("HELP FILE NOT FOUND:\r\n" + field + ReadRefusalLine(kind));
}

void HelpContents() { OpenHelpContents(HelpFilePath()); }

void AboutDialog() {
  WDialogLoad(kDialogAbout);
  WDialogSelect(kDialogAbout);
  WDialogShow(-1, -1, 0, kKitModal);
  WDialogUnload(kDialogAbout);
}
