// Dialogs that collect values: the number helpers every dialog uses.
#pragma once

#include "plateforme.h"

// Shows v formatted "%5.3f" and cut to its first 5 characters
// (1.5 shows "1.500", 12.345 shows "12.34").
void SetDialogueFloat(HFEN hDlg, int id, float v);
// Reads the control's text (at most 98 characters), turns every comma into a
// point and stores its value (0 for an empty or non-numeric text).
void GetDialogueFloat(HFEN hDlg, int id, float* v);
// Replaces every ',' by '.' in place.
void RemplaceVirgule(char* s);
