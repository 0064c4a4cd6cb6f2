#pragma once
// The contents of the data-graph frames: a marker for every observed value
// (square, diamond for a negative value, plus for a second component, cross
// for a masked one) with its error bar, then the synthetic curves of the
// layered model (in each sweep's colour) and of the smooth model. TEM decays
// are shown as apparent resistivity unless the voltage view is on.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// frames: the data-graph frames, with axes and transforms set up (DrawDataGraph);
// frameCount: how many of them to fill (the record's FrameCount, clamped by the
// caller to the frames it has). drawSmooth is combined with sm's SyntheticsValid
// here. status: 0, or non-zero when the work arrays could not be had (nothing drawn).
void DrawDataCurves(GraphFrame* frames, int frameCount, const SoundingRecord& s, const SoundingRecord& sm,
                    int& status, bool drawLayered, bool drawSmooth);

// Half-length (page inches) of the error bar of an error u on the frame's
// ordinate: a percentage of the value on a log axis, axis units on a linear one.
float ErrorBarHalfLength(float u, const GraphFrame& frame);
