#pragma once
// The two message boxes of the whole program: one OK button, the title
// "Vostrane Library Message", modal. The text is shown over its whole length.
//
// Readers that may meet a fault on every line or record of a damaged file
// gather their messages in a MessageCollector and show them as one box per
// kind of fault: the first kCollectedMessagesShown texts, one under the other,
// then a line "AND n MORE" ("and n more" for mixed-case texts). A kind with
// one text shows it exactly as a single box would.

#include <string>
#include <string_view>
#include <vector>

// Information icon.
void InfoMessage(std::string_view text);
// Exclamation icon.
void WarningMessage(std::string_view text);

inline constexpr std::string_view kLibraryMessageTitle = "Vostrane Library Message";
inline constexpr int kCollectedMessagesShown = 4;

// What groups messages into one box, and how the box looks.
struct MessageKind {
  std::string_view name;                          // texts of one name share a box
  std::string_view title = kLibraryMessageTitle;  // the box title
  bool warning = false;                           // exclamation icon, else information
  bool upperCase = true;                          // "AND n MORE", else "and n more"
};

// The texts of one kind: the first few, and how many came in all.
struct CollectedMessages {
  std::string name, title;
  bool warning = false, upperCase = true;
  std::vector<std::string> texts;  // the first kCollectedMessagesShown
  long long count = 0;             // all texts of this kind
};

// The kinds in the order their first message came.
struct MessageCollector {
  std::vector<CollectedMessages> kinds;
};

// Adds one message of a kind.
void CollectMessage(MessageCollector& c, const MessageKind& kind, std::string_view text);
// The box text of one kind: its first texts joined by CR LF, then the count of
// the rest ("AND 996 MORE") when there are more.
std::string CollectedMessageText(const CollectedMessages& k);
// Shows one box per kind, in order, and empties the collector.
void ShowCollectedMessages(MessageCollector& c);

// Messages raised through ShowOrCollectMessage while a scope lives go to its
// collector, and are shown, one box per kind, when the scope ends (scopes nest:
// the innermost collects). Without a scope a message is shown at once.
class MessageCollectingScope {
 public:
  MessageCollectingScope();
  ~MessageCollectingScope();
  MessageCollectingScope(const MessageCollectingScope&) = delete;
  MessageCollectingScope& operator=(const MessageCollectingScope&) = delete;

 private:
  MessageCollector collector_;
  MessageCollector* outer_;
};

// Collected into the innermost live scope, else shown at once in its own box.
void ShowOrCollectMessage(const MessageKind& kind, std::string_view text);
