#pragma once
// What the View Properties dialogs of the main graphs and of the well log share:
// the inch/cm field pairs (sizes kept in inches, the cm field showing the value
// times 2.54), the caption fields, the axis-division fields, the unit switch, and
// the dialog's own message loop (field-changed actions, Apply, OK, Cancel).
//
// A form lists what one opening of a dialog edits: every entry names the tab page
// (or the dialog itself) that holds its fields and the value it edits in place.
// The form reads and writes only through those pointers.

#include <functional>
#include <vector>

#include "core/logical.h"
#include "graphs/axis_title_table.h"
#include "graphs/graph_frame.h"
#include "kit/kit.h"

inline constexpr float kCmPerInch = 2.54f;

// The largest label size (the height of an axis caption, of the data-set name and of
// the well name) that the dialogs take, in inches and as the cm fields say it
// (x 2.54). Every such text of the main graphs and of the well log, with the
// program's own captions, is drawn whole on the 10 x 8 inch page up to a little
// above it (about 0.42 inches, the name above the frames and the model graph's value
// caption, centred under the frame and running to the page's right edge, being the
// first cut off); the 8 inch page height let captions be pushed off the page.
inline constexpr float kMaxLabelSizeInches = 0.4f;
inline constexpr float kMaxLabelSizeCm = 1.016f;

// What leaving one member of an inch/cm pair does.
// A member whose value differs from the stored one enables Apply when left.
enum class PairLeave {
  kNothing,   // nothing stored until OK or Apply; a changed value enables Apply
  kShowTwin,  // the other member shows the value; nothing stored
  kStore,     // the value (cm / 2.54) is stored and the other member shows it
};

struct InchCmPair {
  int page = 0;  // dialog or tab page holding both fields
  int inchField = 0, cmField = 0;
  float* inches = nullptr;  // the value edited, inches
  PairLeave inchLeave = PairLeave::kStore, cmLeave = PairLeave::kStore;
  // A caption height the graphs draw: only a value above 0 and at most
  // kMaxLabelSizeInches (kMaxLabelSizeCm) is taken, on leaving the field as at OK.
  bool drawnHeight = false;
};

struct CaptionField {
  int page = 0, field = 0;
  AxisCaption* caption = nullptr;
  bool storeOnLeave = true;  // stored when its field is left (else only by OK and Apply)
};

// The divisions of one axis of a frame: a log axis (count = decades, minor = exponent
// of the first decade) or a linear one (count = major divisions, minor = minor
// divisions, with start and increment fields).
struct AxisDivisionFields {
  int page = 0;
  int countField = 0, minorField = 0;
  int startField = 0, stepField = 0;  // 0: the page has none (a log axis)
  GraphFrame* frame = nullptr;
  bool xAxis = false;  // the frame's x fields, else its y fields
};

struct ViewPropertiesForm {
  int dialog = 0;
  std::vector<InchCmPair> pairs;  // the name size first
  std::vector<CaptionField> captions;
  std::vector<AxisDivisionFields> divisions;
  std::int32_t* lineWidth = nullptr;  // the line-width spin's value; nullptr: the dialog has none
};

// The values the dialogs keep for the rest of the run and nothing draws with:
// the caption height of the second data frame, the caption height and offset of the
// model graph's IP axis, and the conductance caption's size and offset of the
// well-log dialog (inches, 0.0 at start). The one instance, ViewPropertiesRun, is
// declared in interaction_state.h.
struct ViewPropertiesRunRecord {
  float DataFrame2TitleHeight = 0.0f;
  float ModelIpTitleHeight = 0.0f, ModelIpTitleOffset = 0.0f;
  float ConductanceTitleHeight = 0.0f, ConductanceTitleOffset = 0.0f;
};

// Puts every value of the form into its fields (captions without trailing blanks; each
// pair's cm field the inch value times 2.54, both shown with four decimals and kept
// exact; the counts, minors, starts and steps of
// the frames; the line width).
void FillViewPropertiesForm(const ViewPropertiesForm& form);

// Enables the inch members and disables the cm members (inInches) or the reverse,
// and turns the matching unit radio on.
void SetViewPropertiesUnits(const ViewPropertiesForm& form, bool inInches);

// Takes every field: PropertiesInInches from the unit radios; each pair from its
// enabled member (the other refreshed); every caption (cut to 40 characters); every
// count, minor, start and step into its frame (a count below 1 keeps the frame's);
// the line width.
void TakeViewPropertiesForm(const ViewPropertiesForm& form);

// Takes only the counts, minors (first decades), starts and steps into their frames,
// as TakeViewPropertiesForm does.
void TakeViewPropertiesDivisions(const ViewPropertiesForm& form);

// What the dialog's loop asks of its caller.
struct ViewPropertiesActions {
  // A repaint or resize message (type 7 or 8) came while the dialog was open.
  std::function<void(int type, const KitMessage& m)> repaint;
  // OK or Apply has taken every field: the caller's own steps (lengths, Saved, redraw).
  std::function<void()> applied;
  // Cancel (or the close box) ended the dialog while a value stored on leaving its
  // field (a caption, a size or offset, the line width) differs from the one at the
  // opening or the last Apply: the caller redraws the graphs that draw it, which
  // show it no longer otherwise.
  std::function<void()> keptOnCancel;
  // OK or Apply, once every number field reads and before anything is taken: true when
  // the caller refused what the fields hold (its message shown, the focus in the field
  // named); the dialog stays open and nothing is taken.
  std::function<bool()> refuse;
  bool unloadOnClose = true;  // OK and Cancel unload the dialog, else hide it
};

// At OK or Apply of the selected dialog: true when the enabled member of a drawn
// height pair holds a height the graphs cannot draw whole (0 or below, or above
// kMaxLabelSizeInches, kMaxLabelSizeCm). The message names the field,
//   "<field>: the value must be above 0 and at most 0.4" (an inch field),
//   "<field>: the value must be above 0 and at most 1.016" (a cm field),
// and the input focus goes to the field (RefuseDialogField). False when every
// height can be drawn.
bool RefuseUndrawableHeight(const ViewPropertiesForm& form);

// Shows the loaded, filled dialog (semi-modeless, the kit's place), asks the kit for
// field-changed messages on value changes as well, switches field-changed and
// push-button messages on, disables Apply, sets the units from
// PropertiesInInches, and runs the dialog's loop until OK or Cancel (or its close
// box, as Cancel). OK and Apply first refuse a number field that does not read, by
// name, with the input focus in it, then a height that cannot be drawn
// (RefuseUndrawableHeight), then ask actions.refuse; nothing is taken then.
// cancelled: FALSE after OK, TRUE after Cancel. Leaves field-changed messages off.
void RunViewPropertiesForm(const ViewPropertiesForm& form, const ViewPropertiesActions& actions,
                           Logical& cancelled);

// The action of leaving `field` (field-changed message): returns whether Apply is to be
// enabled, which is when the field held a value other than the one it stands for.
// Fields that only OK and Apply take (counts, minors, starts, steps, captions and
// pairs not stored on leaving) store nothing but enable Apply alike. left false: the
// field's value changed while it keeps the input focus (a spin's arrow, a typed
// character): Apply is enabled alike, but nothing is stored and no twin refreshed until
// the field is left; the unit radios switch as when left.
bool ViewPropertiesFieldLeft(const ViewPropertiesForm& form, int field, bool left = true);
