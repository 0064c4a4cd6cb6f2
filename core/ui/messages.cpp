/*
 * Shows modal OK-only boxes, and gathers messages by kind while a MessageCollectingScope lives.
 * Each scope saves the global pointer to the collector outside it and points it at its own;
 * ShowOrCollectMessage sends each text to that collector or straight to a box.
 */
#include "core/ui/messages.h"

#include "kit/kit_dialog.h"

namespace {

MessageCollector* g_collecting = nullptr;  // the innermost live scope's collector

void ShowBox(std::string_view text, std::string_view title, bool warning) {
  WMessageBox(kKitOkOnly, warning ? kKitExclamationIcon : kKitInformationIcon, 1, text, title);
}

}  // namespace

void InfoMessage(std::string_view text) { ShowBox(text, kLibraryMessageTitle, false); }

void WarningMessage(std::string_view text) { ShowBox(text, kLibraryMessageTitle, true); }

void CollectMessage(MessageCollector& c, const MessageKind& kind, std::string_view text) {
  CollectedMessages* k = nullptr;
  // Kinds are matched by name alone: a later message with another title or icon joins the first
  // one's box and takes its look.
  for (CollectedMessages& have : c.kinds)
    if (have.name == kind.name) k = &have;
  if (!k) {
    c.kinds.push_back(CollectedMessages{
        std::string(kind.name), std::string(kind.title), kind.warning, kind.upperCase, {}, 0});
    k = &c.kinds.back();
  }
  // Texts beyond the first kCollectedMessagesShown are dropped, but count still grows, so the box
  // can say how many were left out.
  if (k->texts.size() < static_cast<std::size_t>(kCollectedMessagesShown)) k->texts.emplace_back(text);
  ++k->count;
}

std::string CollectedMessageText(const CollectedMessages& k) {
  std::string text;
  for (const std::string& t : k.texts) text += (text.empty() ? "" : "\r\n") + t;
  const long long more = k.count - static_cast<long long>(k.texts.size());
  if (more > 0)
    text +=
        (k.upperCase ? "\r\nAND " : "\r\nand ") + std::to_string(more) + (k.upperCase ? " MORE" : " more");
  return text;
}

void ShowCollectedMessages(MessageCollector& c) {
  // Emptied first: a box's own loop must not see the messages again.
  const std::vector<CollectedMessages> kinds = std::move(c.kinds);
  c.kinds.clear();
  for (const CollectedMessages& k : kinds) ShowBox(CollectedMessageText(k), k.title, k.warning);
}

MessageCollectingScope::MessageCollectingScope() : outer_(g_collecting) { g_collecting = &collector_; }

MessageCollectingScope::~MessageCollectingScope() {
  // Restored before the boxes show, so a message raised while they are up goes to the outer scope,
  // or to a box of its own, instead of this collector.
  g_collecting = outer_;
  ShowCollectedMessages(collector_);
}

void ShowOrCollectMessage(const MessageKind& kind, std::string_view text) {
  if (g_collecting)
    CollectMessage(*g_collecting, kind, text);
  else
    ShowBox(text, kind.title, kind.warning);
}
