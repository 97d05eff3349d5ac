#include "DIALOG2.h"

#include "TEXTE.h"

void SetDialogueFloat(HFEN hDlg, int id, float v) {
    char texte[64];
    FormaterTexte(texte, sizeof texte, "%5.3f", (double)v);
    texte[5] = '\0';
    PfDefinirTexteControle(hDlg, id, texte);
}

void GetDialogueFloat(HFEN hDlg, int id, float* v) {
    char texte[99];
    PfTexteControle(hDlg, id, texte, sizeof texte);
    RemplaceVirgule(texte);
    *v = (float)ConvertirReel(texte);
}

void RemplaceVirgule(char* s) {
    for (; *s; ++s)
        if (*s == ',') *s = '.';
}
