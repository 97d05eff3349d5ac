// Seam between the test driver (pilote_test.cpp) and the services it
// answers for: message boxes, dialogs, file and print dialogs, help, input.
// Never included outside plateforme/qt/.
#pragma once

#include <string>

#include "../plateforme.h"

// Has PfTestDemarrer been called (a test program rather than the real one)?
bool pf_test_actif();

// Message boxes: the answer to give to a box of this style without showing
// it (a queued answer, or the default one). Returns false when the box must
// be shown to a user.
bool pf_test_reponse_boite(int style, int* reponse);
// Every box shown or answered goes into the journal.
void pf_test_journaliser_boite(const char* texte, const char* titre, int style, int reponse);

// Open / save dialogs: true when the driver answers this dialog; `chemin`
// then holds the chosen path, or is empty for a cancelled dialog.
// `filtre` (when not null) gets the 1-based file type chosen, 0 for none.
bool pf_test_reponse_fichier(std::string* chemin, int* filtre = nullptr);
// A file dialog opens in this folder, offering that one beside the user's places.
void pf_test_dialogue_fichier(const std::string& dossier, const std::string& raccourci);
// Print dialog: true when the driver answers it; `chemin_pdf` then holds
// the PDF file to print into, or is empty for a cancelled dialog, or for no
// printer when *aucune is set.
bool pf_test_imprimante(std::string* chemin_pdf, bool* aucune = nullptr);
// Printer setup dialog: true when the driver answers it; *paysage then 1
// (landscape), 0 (portrait) or -1 (cancelled).
bool pf_test_configuration(int* paysage);
// Failures asked for by the test driver, each true once.
bool pf_test_echec_impression(int etape);
// A printer was released with its document started and not ended.
void pf_test_document_non_termine();
bool pf_test_echec_presse_papier();
bool pf_test_echec_image();

// A problem met while answering (a step naming a missing control, ...).
void pf_test_erreur(const std::string& texte);

// The program's data folder the driver answers for PfDossierProgramme
// (empty: the real one).
const std::string& pf_test_dossier_programme();

// Help: a page was asked for (0: the index).
void pf_test_aide_ouverte(int contexte);

// Dialogs: the template `modele` was opened as `dlg`; runs the queued
// script (after the dialog's opening, through the event queue).
void pf_test_dialogue_ouvert(const char* modele, HFEN dlg);

// Fault injection: true when this whole-file write, or this allocation,
// must fail (counts the calls while a failure is asked for).
bool pf_test_echec_ecriture();
bool pf_test_dossier_ferme();
bool pf_test_echec_allocation();
