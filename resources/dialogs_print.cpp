// The print selection: what File > Print puts on paper, one check box per item.

#include "resources/dialogs_print.h"

#include "resources/dialogs_print_ids.h"

// The table is built once, on the first call, and the same reference is returned after that.
const std::vector<DialogResource>& PrintDialogs() {
  // The six check boxes are set independently. Their listed order differs from id order: graphic
  // (1058) comes first, and bounds (1054) precedes resolution (1053). Code must therefore address
  // them by id, not by position. The heading text has no id, and OK and Cancel use the literal ids
  // 1 and 2.
  static const std::vector<DialogResource> dialogs = {
      {.id = kDialogPrintSelection,
       .title = "Print Selection",
       .fields =
           {
               {.kind = FieldKind::kStaticText, .text = "Select items to Print:"},
               {.id = kFieldPrintGraphic, .kind = FieldKind::kCheckBox, .text = "Print Graphic"},
               {.id = kFieldPrintData, .kind = FieldKind::kCheckBox, .text = "Print Data and Synthetics"},
               {.id = kFieldPrintLayeredModel, .kind = FieldKind::kCheckBox, .text = "Print Layered Model"},
               {.id = kFieldPrintLayeredBounds,
                .kind = FieldKind::kCheckBox,
                .text = "Print Layered Equivalence Information"},
               {.id = kFieldPrintLayeredResolution,
                .kind = FieldKind::kCheckBox,
                .text = "Print Layered Resolution Matrix"},
               {.id = kFieldPrintSmoothModel, .kind = FieldKind::kCheckBox, .text = "Print Smooth Model"},
               {.id = 1, .kind = FieldKind::kPushButton, .text = "OK", .flags = kDefault},
               {.id = 2, .kind = FieldKind::kPushButton, .text = "Cancel"},
           }},
  };
  return dialogs;
}
