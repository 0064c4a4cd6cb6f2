#pragma once
// Model set-up and document reset: what every New Sounding command and every
// import runs once it has filled S's data part. The layered model is conformed
// to the new data (one or two values per layer), every result of the old data
// is declared invalid, the synthetic arrays take the new extents, SM shares the
// new data, and graphs and menus are rebuilt for the new data type.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// Conforms S's model to its data type and value count: the MaxMin types, EM
// conductivity and MT data, and data with one value column, get one value per
// layer (the IP values are dropped); data with two value columns get two (every
// IP value the mean of the valid observed IP values, 0 when none). Layer values
// and thicknesses are kept; the bounds, fix and limit flags of the re-dimensioned
// arrays become 0 and FALSE. The new arrays are obtained before anything
// changes: returns 0, or non-zero with the model as it was when they cannot be
// had. LayoutGraphFrames runs whenever the values per layer changed, so the
// model graph shows the IP panel exactly when the model has IP values.
int SetUpNewSoundingModel(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames);

enum class DocumentResetForm { kNew, kImport };

// One command's row of the reset table. UseSecondMisfit of S and SM is no
// column: it follows the data (ErrorsWeighTheData).
struct DocumentResetRow {
  int command = 0;
  DocumentResetForm form = DocumentResetForm::kNew;
  int smValuesPerLayer = 0;   // 0 kept, 1 one value, 2 two values when IP was chosen (else 1)
  bool findSegments = false;  // SHIFTP
  int logScale = -1;          // LOGDAT(1..ValueCount): -1 as the editor or reader left it, 0 FALSE, 1 TRUE
  bool clearVoltage = false, clearLinearTime = false, clearModelOnData = false;
  bool deleteMenuItems = false;
};

// The row of a New Sounding or import command id; nullptr for any other id.
const DocumentResetRow* DocumentResetRowFor(int command);

// The reset sequence for `command` (New: 40037 40067 40039 40088 40062 40073;
// imports: 40015 40066 40016 40090 40064 40040 40063 40065 40086 40087 40096),
// on the shell's document. previousType: S's data type before the command
// changed the data. ipChosen: the DC/IP parameter dialog asked for IP values.
// A failed allocation is reported ("Cannot allocate data arrays") and left in
// ModelStatus; the program goes on. The form words of the header are first
// set from the new data (ConformFormWords) and UseSecondMisfit of S and SM
// from their errors (ErrorsWeighTheData). SM's smooth model is carried over
// while its parameters fit its layers and it holds as many values per layer as
// S's conformed model; otherwise it is dropped (no layers, no parameters, no
// results), so that every document the command leaves can be saved. A
// command whose row finds no Schlumberger segments leaves none (the segments
// of the data before name points the new data may not have). The
// sounding is then taken as a new document (TakeDocument, unsaved): the
// divisions it holds are those its frames were laid out with.
void DocumentReset(int command, const DataTypeName& previousType, bool ipChosen);
