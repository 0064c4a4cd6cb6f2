#pragma once
// A picture of the whole document, taken one way wherever a test proves that
// a command, a cancel or a failed read changed nothing: S and SM field by field
// (name, flags, Saved and every array among them), whether SM still sees S's
// data, the graph frames, the inversion settings and the document's file.
// Compare two with recordsnap::Changed(before, after), which names each field
// that changed and where ("S.Saved: \"-1\" now \"0\"", "S.D.VOLTS(7,1)").

#include <cstdint>
#include <string>

#include "graphs/graph_frame.h"
#include "graphs/graph_frame_image.h"
#include "inversion/inversion_control.h"
#include "support/record_snapshot.h"

namespace recordsnap {

struct DocumentParts {
  const SoundingRecord& s;
  const SoundingRecord& sm;
  const DataGraphFrames& dataFrames;
  const ModelGraphFrames& modelFrames;
  const InversionControl& control;
  const std::string& documentPath;  // the document's file
  const std::string& lastFileName;  // "Last File=" of the settings
};

inline Snapshot OfDocument(const DocumentParts& d) {
  Snapshot out = Of(d.s, "S.");
  out.Append(Of(d.sm, "SM."));
  out.AddText("SM shares S's data", d.sm.D.TIME.sharesStorageWith(d.s.D.TIME) ? "yes" : "no");
  std::uint8_t frame[kGraphFrameBytes];
  for (std::size_t k = 0; k < d.dataFrames.size(); ++k) {
    PackGraphFrame(d.dataFrames[k], frame);
    out.AddBytes("DataFrames[" + std::to_string(k) + "]", frame, sizeof frame);
  }
  for (std::size_t k = 0; k < d.modelFrames.size(); ++k) {
    PackGraphFrame(d.modelFrames[k], frame);
    out.AddBytes("ModelFrames[" + std::to_string(k) + "]", frame, sizeof frame);
  }
  std::uint8_t control[kInversionControlBytes];
  PackInversionControl(d.control, control);
  out.AddBytes("Control", control, sizeof control);
  out.AddText("DocumentPath", d.documentPath);
  out.AddText("LastFileName", d.lastFileName);
  return out;
}

}  // namespace recordsnap
