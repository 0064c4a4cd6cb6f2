#pragma once
// The divisions typed into a View Properties dialog against the frame rule of
// graph_frame_rules.h, the rule Open and Save apply to the document's frames: at OK
// and Apply, a count, first decade (minor divisions), start or step that would leave
// a frame its window draws undrawable is refused by the field's name.

#include <functional>
#include <vector>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_frame_rules.h"
#include "interaction/view_properties_form.h"

// A frame a dialog edits, with the use its window makes of it.
struct FrameInUse {
  GraphFrame* frame = nullptr;
  FrameUse use = FrameUse::kKept;
};

// The main window's four frames with the uses Open and Save check them for
// (FrameUses): data frames 1 and 2, model frames 1 and 2.
std::vector<FrameInUse> MainFramesInUse(const SoundingRecord& s, const SoundingRecord& sm,
                                        DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames);

// At OK or Apply of the selected dialog, once every number field reads: the frames
// as the form's division fields would leave them (TakeViewPropertiesDivisions, then
// `layOut`, the caller's own steps after taking: lengths per division, shared axes),
// each checked with GraphFrameFault for its use. A fault the typed values brought is
// refused: any fault of a frame drawable before, and a fault of a frame that could not
// be drawn before in a count, first decade, start or step typed with another value
// (such a frame's other faults are left to the layout Open and Save give it). The
// message names the field, in tab order, that makes the frame undrawable,
//   "<field>: the value must not be 0" (the step of a linear axis),
//   "<field>: the value must lie from <a> to <b>" (a first decade, or a number of
//   decades, beyond the decades of single precision, 10^-45 to 10^39, or of a frame
//   only kept beyond 10^-60 to 10^60; a count beyond 1 to 500),
//   "<field>: the value must not exceed 500" (minor divisions),
//   "<field>: the axis cannot be drawn with this value" (any other fault: ticks lost
//   in the rounding of the start, labels beyond single precision),
// and the input focus goes to the field (RefuseDialogField). Returns true then. Every
// frame is left as it was, refused or not; `frames` must hold every frame the form
// and `layOut` change.
bool RefuseUndrawableDivisions(const ViewPropertiesForm& form, const std::vector<FrameInUse>& frames,
                               const std::function<void()>& layOut);
