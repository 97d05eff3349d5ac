// Message boxes of the program: a string-table message by number, loaded
// into Buff (and formatted into buf when it carries numbers), shown in a box.
//
// The program's conventions for the style and caption:
// - refusals of input and errors: empty caption, stop icon, task-modal
//   (STYLE_REFUS);
// - start-up, file and database failures: exclamation icon (STYLE_ALERTE);
// - results: caption "Information", no icon, task-modal (AfficherInformation).
#pragma once

#include <string>

#include "plateforme.h"

constexpr int STYLE_REFUS = PF_MB_OK | PF_MB_ICONE_STOP | PF_MB_TACHE_MODALE;
constexpr int STYLE_ALERTE = PF_MB_OK | PF_MB_ICONE_ATTENTION | PF_MB_TACHE_MODALE;

// Loads message `numero` into Buff and shows it in a box owned by
// `proprietaire`, with an empty caption and the given PF_MB_* style.
// Returns the button pressed (PF_IDOK, PF_IDOUI, ...).
int AfficherMessage(HFEN proprietaire, int numero, int style);

// The same with a caption.
int AfficherMessageTitre(HFEN proprietaire, int numero, const char* titre, int style);

// Loads message `numero` into Buff, formats it into buf with the printf-style
// arguments (the message text is the format: "%d" for an atom number ...)
// and shows buf, empty caption. Returns the button pressed.
int AfficherMessageFormat(HFEN proprietaire, int numero, int style, ...);

// The text of string `numero` as the table holds it, no format applied;
// empty when the table has no such string.
std::string TexteMessage(int numero);

// Message `numero` formatted with its printf-style arguments, whole whatever
// its length (a file name of any length, a problem described in a sentence).
std::string FormaterMessage(int numero, ...);
// The same shown in a box, empty caption. Returns the button pressed.
int AfficherMessageEntier(HFEN proprietaire, int numero, int style, ...);

// While on (non-zero), the text of every box with the stop or the
// exclamation icon also goes to the error output, one line: the program
// turns it on while it opens the file named on its command line, so that
// whoever started it from a terminal or a script reads why it failed.
void CopierAlertesSurSortieErreur(int oui);

// Shows a text that is already composed (in buf, for instance) with the
// caption "Information", no icon, task-modal, as results are shown.
int AfficherInformation(HFEN proprietaire, const char* texte);
