// Small helpers the engines share: file extensions, standard deviations, the
// temperature variables and header positions.
#pragma once

#include <string>

// Replaces the extension of the file name in path (from its last '.') by ext, which
// includes its dot (".SN"); appends ext when the file name has no extension.
void ChangeFileExtension(std::string& path, const char* ext);

// Sample standard deviation from a sum, a sum of squares and a count; 0 for fewer than
// two values, and 0 where rounding makes the variance negative.
double SDev(double sum, double sumOfSquares, int count);

// Nonzero when the calc id is a temperature: 81 (t), 96 (reference thermometer),
// 97 (tv2), 115 (tnc) or 116 (t49).
int TempCalc(int calcId);

// Reads a position text "dd mm.mm H" (degrees, optional minutes, optional hemisphere
// letter N, S, E or W) as signed degrees, negative for S and W. 1 on success; 0, the
// value unchanged, when the text holds no number.
int GetLatLon(const char* text, double* degrees);
