// What the fuzz targets and their regression test share: each entry takes
// bytes as a file would hold them and runs them through the program as the
// user's command does, on the real main window (offscreen), every box
// answered by the test driver.
//
// The sanitizers and the invariants of VerifierEtat (tables never overrun,
// pixels bounded, no record of an atom-type file lost, an imported CIF
// exported as the same cell) say whether an input found a fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Once, after the platform was started with the test driver and the
// resources: opens the main window as WinMain does and makes a folder of
// its own for the files written. Returns 1, 0 when the window cannot open.
int FuzzPreparer();

// Closes the main window and removes the folder (for the regression test;
// a fuzz run ends with its process).
void FuzzTerminer();

// The bytes as a structure file, opened as "&Ouvrir" opens a file named on
// the command line: read, then, when accepted, built and drawn. The
// structure shown then must save as a file that reads back as the same bytes.
void FuzzStructure(const std::uint8_t* octets, std::size_t taille);

// The bytes as NATU.TCL (or, when the first byte is odd, as NATU.SOS beside
// an empty NATU.TCL), opened in the database dialog and validated, which
// rewrites the file. Every record line of the bytes (past the first, with
// more than 5 characters before its trailing blanks) must then be a line of
// NATU.TCL, or of NATU.SOS when a message box told the user something.
void FuzzNatures(const std::uint8_t* octets, std::size_t taille);

// The bytes as a CIF file, imported as "&Importer un fichier CIF..." does
// (with a small atom-type database of its own); an accepted file is
// exported again, with its space group and in P 1, and each export must
// read back as the same cell with the same atoms in it (its lattice may be a centred one when the atoms left
// repeat by a centring translation: the Ti of rutile without its O).
void FuzzCif(const std::uint8_t* octets, std::size_t taille);

// The bytes as a sheet of exercises and as a results file, read by their
// readers (no window needed). A sheet accepted must give a results file
// (with no answer, and with one answer of any bytes but a line end to each
// question) that reads back with the same questions; a results file read
// must be written again from what was read without losing a question.
void FuzzFeuille(const std::uint8_t* octets, std::size_t taille);

// The invariants after an entry: empty when they hold, else what broke.
std::string VerifierEtat();
