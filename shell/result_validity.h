#pragma once
// Whether the results on show still belong to the document, decided in one
// place: S's and SM's synthetics, misfits, inversion, resolution and
// equivalence results stay exactly as long as what they were computed from
// (result_basis.h) is unchanged. The main loop runs the rule after every
// message that can change the document, before NoteDocumentChanges; the save
// question and the save commands run it before they write. What a command
// dropped or computed itself is left as it stands: the rule drops only what a
// command forgot. A header change no forward model reads (the name, the
// location) keeps every result.

// The rule on S and SM (DropResultsOfChangedBasis), nothing redrawn: for a
// command that changed the document and draws it itself. True when results
// were dropped.
bool DropChangedResults();

// The rule on S and SM; the graphs and the View menu follow when results were
// dropped. Memory that runs out while a record's basis is compared or taken
// ends nothing: that record's results go, and one box says "Cannot allocate
// data arrays". (DropChangedResults throws std::bad_alloc instead, so that a
// command running it is given back whole.)
void NoteResultChanges();

// The results of S and SM, as a project file gave them, take the document as it
// now stands as what they were computed from.
void TakeResultBases();
