#pragma once
// View Properties of the main window: the captions, caption sizes and offsets
// (inches, or cm = inches x 2.54), the data-set name size, the line width and
// the divisions of every axis of the data and model graphs. One of four dialogs
// by data type (125, 137 MaxMin, 144 MT, 160 resistivity/IP), one tab page per
// axis; the dialog runs its own loop until OK or Cancel and redraws the graphs on
// OK and Apply.

#include <array>
#include <cstdint>
#include <vector>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The axis a tab page edits.
enum class ViewAxisRole {
  kDataY,   // ordinate of data frame 1
  kDataY2,  // ordinate of data frame 2 (phase or IP)
  kDataX,   // abscissa of data frame 1
  kDepth,   // depth axis of model frame 1
  kValue,   // value axis of model frame 1
  kModelIp  // abscissa of model frame 2 (IP)
};

// One tab of the chosen dialog: its page, the label it shows and the caption
// (AxisTitleTable entry 1..19) it edits.
struct ViewPropertiesTab {
  ViewAxisRole role = ViewAxisRole::kDataY;
  int page = 0;
  const char* label = "";
  int caption = 0;
};

// The dialog for the sounding's type (tested in this order: MaxMin names 137,
// ValuesPerLayer above 1 160, "Magnetotelluric Data" 144, else 125) and its tabs in
// tab order.
int ViewPropertiesDialogFor(const SoundingRecord& s);
std::vector<ViewPropertiesTab> ViewPropertiesTabsFor(const SoundingRecord& s);

// What View Properties sets in one frame and the project file keeps with it: the
// count (intervals or decades), the first decade (minor divisions on a linear
// axis), the start and the step (0 on a log axis) of each axis.
struct FrameDivisions {
  std::int32_t IntervalsX = 0, IntervalsY = 0, FirstDecadeX = 0, FirstDecadeY = 0;
  float StartX = 0.0f, StartY = 0.0f, StepX = 0.0f, StepY = 0.0f;
  bool operator==(const FrameDivisions&) const = default;
};
// The divisions of data frames 1 and 2 and model frames 1 and 2, in that order.
using MainFrameDivisions = std::array<FrameDivisions, 4>;
MainFrameDivisions DivisionsOf(const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames);

// Runs the dialog. s: its DataType, ValuesPerLayer and SoundingMode choose the
// dialog and captions. When OK or Apply changes the divisions of any of the four
// frames, `set` takes them (DivisionsOf) as the user has set them: what the
// document's changes are told by (shell/document_changes.h); a zoom, which changes
// the same words, leaves `set` alone. The frames' counts and divisions change, and
// each length per division so that every axis keeps the page length it had when
// the dialog opened. OK and Apply refuse, by name, divisions that leave one of the
// four frames undrawable for the use the graphs make of it
// (RefuseUndrawableDivisions with MainFramesInUse); nothing is taken then.
// cancelled: FALSE after OK, TRUE after Cancel (what the fields stored when left and
// earlier Applies stay). Leaves field-changed messages off.
void ViewPropertiesDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames, MainFrameDivisions& set, Logical& cancelled);
