/*
 * Moves numbers between dialog fields and variables, taking a decimal comma as a point. The plain
 * getter converts whatever text it finds, while the checked readers test the text first and hand a
 * bad one to a shared refusal step, which names the field, quotes the text and puts the user back
 * in it. A checked reader writes its result only after the test passes, so a caller can stop at
 * the first 0 and keep its dialog open.
 */
#include "DIALOG2.h"

#include <cstring>
#include <string>

#include "DECLAR.h"
#include "MESSAGES.h"
#include "TEXTE.h"

void SetDialogueFloat(HFEN hDlg, int id, float v) {
    char texte[64];
    FormaterTexte(texte, sizeof texte, "%5.3f", (double)v);
    // Cuts without rounding again: -1.5 formats as "-1.500" and shows "-1.50". The format yields
    // at least 5 characters, so index 5 is never past the terminator.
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

namespace {

// Characters of a refused text quoted in the message: enough to recognise
// it, and the message keeps within its buffer.
constexpr std::size_t CITATION_MAX = 20;

// The text cut to `n` characters, never inside one.
std::string debut_du_texte(const std::string& texte, std::size_t n) {
    std::size_t fin = 0;
    for (std::size_t caracteres = 0; fin < texte.size() && caracteres < n; ++caracteres) {
        // Steps over one lead byte, then over its UTF-8 continuation bytes (10xxxxxx), so "é"
        // counts as one character though it takes two bytes.
        ++fin;
        while (fin < texte.size() && ((unsigned char)texte[fin] & 0xC0) == 0x80) ++fin;
    }
    return fin < texte.size() ? texte.substr(0, fin) + "…" : texte;
}

// The name of a field as its label shows it, without the ":" or "=" that
// follow it ("Alpha     =" names "Alpha", "Paramètre H :" "Paramètre H").
std::string nom_du_champ(HFEN dlg, int etiquette) {
    char texte[128];
    texte[0] = '\0';
    PfTexteControle(dlg, etiquette, texte, sizeof texte);
    std::string nom = texte;
    while (!nom.empty() && (nom.back() == ' ' || nom.back() == ':' || nom.back() == '=')) nom.pop_back();
    return nom;
}

void refuser_champ(HFEN dlg, int id, int etiquette, int numero, const char* texte) {
    const std::string nom = nom_du_champ(dlg, etiquette);
    const std::string cite = debut_du_texte(texte, CITATION_MAX);
    AfficherMessageFormat(dlg, numero, STYLE_REFUS, nom.c_str(), cite.c_str());
    PfFocusControle(dlg, id);
    PfSelectionnerTexte(dlg, id, 0, -1);
}

// Blanks and tabs count as empty, so such a field skips the number check and reads as 0.
bool vide(const char* texte) {
    for (; *texte; ++texte)
        if (*texte != ' ' && *texte != '\t') return false;
    return true;
}

}  // namespace

int LireChampReel(HFEN dlg, int id, int etiquette, float* v) {
    double lu = 0.0;
    // The double pointer selects the other overload; a refusal returns before *v is touched.
    if (!LireChampReel(dlg, id, etiquette, &lu)) return 0;
    *v = (float)lu;
    return 1;
}

int LireChampReel(HFEN dlg, int id, int etiquette, double* v) {
    char texte[99];
    texte[0] = '\0';
    PfTexteControle(dlg, id, texte, sizeof texte);
    char lu[sizeof texte];
    // The comma is replaced in a copy, so a refusal quotes the text as it was typed.
    std::memcpy(lu, texte, sizeof texte);
    RemplaceVirgule(lu);
    if (!vide(lu) && !EstReelSaisi(lu)) {
        refuser_champ(dlg, id, etiquette, 3430, texte);
        return 0;
    }
    *v = ConvertirReel(lu);
    return 1;
}

int LireChampEntier(HFEN dlg, int id, int etiquette, std::int32_t* v) {
    char texte[99];
    texte[0] = '\0';
    PfTexteControle(dlg, id, texte, sizeof texte);
    if (!vide(texte) && !EstEntierSaisi(texte)) {
        refuser_champ(dlg, id, etiquette, 3431, texte);
        return 0;
    }
    *v = ConvertirEntier(texte);
    return 1;
}
