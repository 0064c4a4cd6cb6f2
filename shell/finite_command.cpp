#include "shell/finite_command.h"

#include <string>
#include <utility>

#include "core/core_state.h"
#include "core/finite_results.h"
#include "core/ui/messages.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit.h"
#include "shell/menus_by_type.h"
#include "shell/shell_state.h"

namespace {

// What a calculation may change, as it stood before the command.
struct KeptDocument {
  SoundingRecord s, sm;  // deep copies: the command's writes never reach them
  bool smSharesData;
  DataGraphFrames dataFrames;
  ModelGraphFrames modelFrames;
  ViewFlagsRecord viewFlags;

  explicit KeptDocument(const ShellStateRecord& sh)
      : s(sh.S),
        sm(sh.SM),
        smSharesData(sh.SM.D.TIME.sharesStorageWith(sh.S.D.TIME)),
        dataFrames(sh.DataFrames),
        modelFrames(sh.ModelFrames),
        viewFlags(ViewFlags) {}

  void GiveBack(ShellStateRecord& sh) {
    sh.S = std::move(s);
    sh.SM = std::move(sm);
    if (smSharesData) {
      // SM sees S's data again; its own header words stay as they were.
      const SoundingDataHeader header = sh.SM.D.H;
      CopyDataPartToSmooth(sh.S, sh.SM);
      sh.SM.D.H = header;
    }
    sh.DataFrames = dataFrames;
    sh.ModelFrames = modelFrames;
    ViewFlags = viewFlags;
  }
};

}  // namespace

bool RunStoringOnlyFinite(std::string_view name, const std::function<void()>& command) {
  ShellStateRecord& sh = Shell();
  // A document that already holds such a value (none should) is not made the
  // reason to refuse every later command.
  if (!FirstNonFiniteDocumentWord(sh.S, sh.SM).empty()) {
    command();
    return true;
  }
  KeptDocument kept(sh);
  command();
  const std::string word = FirstNonFiniteDocumentWord(sh.S, sh.SM);
  if (word.empty()) return true;
  kept.GiveBack(sh);
  sh.CommandCancelled = true;
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  UpdateViewMenuStates(sh.S, sh.SM);
  WarningMessage(std::string(name) + ": nothing is stored, a value would not be finite (" + word + ")");
  return false;
}
