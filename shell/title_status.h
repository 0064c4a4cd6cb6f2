#pragma once
// The main window's title and status-bar parts 1 to 5: the sounding's name,
// its point and layer counts, and the fits of the layered and smooth models.

#include <string>

#include "core/sounding_record.h"

// "Vostrane 1-D Sounding Inversion [" + the 24-character sounding name + "]".
std::string SoundingWindowTitle(const SoundingRecord& s);

// The 20-character texts of status-bar parts 1..5 (index 0 is part 1):
// (I4,' Points'), (I3,' Layers'), (F8.2,'% RMS') of S's PercentMisfit while
// a figure rates S's synthetics (MisfitRated), (I3,' Smooth Layers') while SM's
// SyntheticsValid and (F8.2,'% RMS') of SM while MisfitRated(SM); blank
// otherwise. A count too wide for its I field
// widens it (10000 gives "10000 Points") and is never cut.
struct StatusTexts {
  std::string part[5];
};
StatusTexts StatusBarTexts(const SoundingRecord& s, const SoundingRecord& sm);

// Writes the title and parts 1..5 of the main window.
void UpdateTitleAndStatus(const SoundingRecord& s, const SoundingRecord& sm);
