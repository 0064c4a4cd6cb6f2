#pragma once
// Whether the document has changed since it last matched its file, decided in
// one place: by comparing what the project file would hold now (the document's
// records, not the view's: ProjectContentImage) with what it held when S was
// last marked Saved (Save, Save As, Open, the start-up reload, the start-up
// sounding), the frames' divisions as the document holds them with those of
// then (the frames themselves are left out: a zoom changes the same words), and
// the document's file with itself then: once a command other than Save and Save
// As wrote over it (an export given its name, however spelt), or anything else
// replaced, rewrote or removed it, the file no longer holds the document. The
// commands do not mark the document themselves; the main loop runs the rule
// after every message, and the save question runs it before it reads S's Saved.
// A change made and then undone before the rule runs counts as no change. The
// rule only ever clears Saved: what marks a document without a stored change
// (Calculate > Forward, a new sounding) stays marked until saved.
//
// What is kept beside the document is taken from it when the document itself is
// taken, and only then: the divisions it holds (Shell().DivisionsSet) from the
// frames at Open, the start-up reload or sounding, New, an import, Save and Save
// As; the saved image, the saved divisions and the file's identity at those of
// them that leave S Saved. Between those moments only View Properties moves
// DivisionsSet, when its OK or Apply changes the divisions.

// The document has just been taken whole (Open, the start-up reload or
// sounding, New, an import, Save, Save As): DivisionsSet becomes the divisions
// of the frames as they now stand, and, when S is Saved, TakeSavedDocument
// follows; an unsaved document has nothing taken as saved until it is saved.
void TakeDocument();

// Takes the document as it now stands as the one its file holds (S Saved):
// its project-file image, its divisions (DivisionsSet and SavedDivisions, from
// the frames) and the identity of Files.DocumentPath.
void TakeSavedDocument();

// The rule: when S is Saved and what the file would hold, the divisions set or
// the document's file (Files.DocumentPath, by KitFileIdentityOf) differ from
// what TakeSavedDocument took, S's Saved becomes FALSE. A Saved document that
// has no taken content (marked Saved by some other path) is taken now.
void NoteDocumentChanges();
