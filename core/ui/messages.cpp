#include "core/ui/messages.h"

#include "kit/kit_dialog.h"

namespace {
constexpr std::string_view kTitle = "Vostrane Library Message";
}  // namespace

void InfoMessage(std::string_view text) { WMessageBox(kKitOkOnly, kKitInformationIcon, 1, text, kTitle); }

void WarningMessage(std::string_view text) { WMessageBox(kKitOkOnly, kKitExclamationIcon, 1, text, kTitle); }
