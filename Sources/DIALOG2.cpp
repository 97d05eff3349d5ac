#include "DIALOG2.h"

#include "DECLAR.h"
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

void CentrerDialogue(HFEN dlg) {
    int lc = 0, hc = 0;
    PfTailleClient(dlg, &lc, &hc);
    PfDeplacerFenetre(dlg, (longe - lc) / 2, (hauteur - hc) / 2, lc + 10, hc + 30, 1);
}

void RemplaceVirgule(char* s) {
    for (; *s; ++s)
        if (*s == ',') *s = '.';
}
