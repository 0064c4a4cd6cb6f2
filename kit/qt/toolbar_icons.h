#pragma once
// Small drawn pictograms for toolbar buttons, named by the "@name" glyphs of the
// toolbar resources.

#include <QIcon>
#include <QString>

namespace kitqt {

// The pictogram of `name` (without the "@"); a null icon for an unknown name.
QIcon ToolbarPictogram(const QString& name);

}  // namespace kitqt
