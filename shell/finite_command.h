#pragma once
// The rule every calculation and transfer of the document keeps: it stores
// only finite values. A REAL word of the document (S, SM) holds a finite value
// or the command stores nothing: the project file could not keep such a value
// (Save refuses it), the graphs could not draw it, and no later calculation
// could start from it.

#include <functional>
#include <string_view>

// Runs `command` (a calculation or transfer into the document: the estimates,
// the inversions, equivalence, Forward, Transfer Synthetic to Data, Shift Data
// Segments, the layer menu's Delete and Split, Edit > Data and Model, New and
// Import Model, the well log's Set Layered Model) with a copy set aside of what it
// may change: S, SM (SM's data part a view of S's, as before), the graph
// frames and the view flags. When the command leaves a value in S or SM that
// is not finite (FirstNonFiniteDocumentWord), where every value was finite
// before, that copy is the document again, the window shows it, CommandCancelled
// is TRUE and one warning names the command and the value:
// "<name>: nothing is stored, a value would not be finite (S%M%PAR 1)".
// Returns true when the command's work stands.
bool RunStoringOnlyFinite(std::string_view name, const std::function<void()>& command);
