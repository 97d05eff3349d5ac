// The printed page and the exported picture (see IMPRIM.h).
#include "IMPRIM.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "DECLAR.h"
#include "DIVERS.h"
#include "Gesfic3.h"
#include "IO.h"
#include "MESSAGES.h"
#include "PRINT.h"
#include "VISU2_scene.h"

namespace {

// A string-table text.
std::string chaine(int numero) {
    char texte[TAILLE_BUFF];
    PfChargerChaine(numero, texte, sizeof texte);
    return texte;
}

// A string-table text whose "%s" is replaced by `nom` (any length: the text
// is composed whole, never cut).
std::string chaine_nommee(int numero, const std::string& nom) {
    std::string texte = chaine(numero);
    // Only the first "%s" is replaced, and a text without one comes back unchanged. The name goes
    // in as plain characters, so a '%' inside a file name is never read as a format.
    std::size_t p = texte.find("%s");
    if (p != std::string::npos) texte.replace(p, 2, nom);
    return texte;
}

// Without a '/' the whole string is the name; a path that ends in '/' gives an empty one.
std::string nom_seul(const std::string& chemin) {
    std::size_t barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// ---------------------------------------------------------------- export types

struct TypeExport {
    int format;          // EXPORT_*
    int libelle;         // string of the dialog's file type
    const char* motif;   // its pattern
    const char* extension;
};
// Entry i holds format i + 1. ExporterImage passes a format to the dialog as its filter number and
// stores the filter number it gets back as a format, so this order and the EXPORT_* values must
// change together.
constexpr TypeExport TYPES[] = {
    {EXPORT_PNG_1, 3286, "*.png", ".png"},
    {EXPORT_PNG_2, 3287, "*.png", ".png"},
    {EXPORT_PNG_4, 3288, "*.png", ".png"},
    {EXPORT_SVG, 3289, "*.svg", ".svg"},
    {EXPORT_PDF, 3290, "*.pdf", ".pdf"},
};
constexpr int NB_TYPES = (int)(sizeof TYPES / sizeof TYPES[0]);

// ImageExport also uses the null result to refuse a number that is not in the table.
const TypeExport* type_de(int format) {
    for (const TypeExport& t : TYPES)
        if (t.format == format) return &t;
    return nullptr;
}

// Enlargement of a PNG format (1 for the others).
int facteur_png(int format) {
    switch (format) {
        case EXPORT_PNG_2: return 2;
        case EXPORT_PNG_4: return 4;
        default: return 1;
    }
}

// Holds only while the three PNG values stay consecutive in FormatExport.
bool est_png(int format) { return format >= EXPORT_PNG_1 && format <= EXPORT_PNG_4; }

// Lower-case extension of a file name with its dot ("" when none).
std::string extension_de(const std::string& chemin) {
    std::string nom = nom_seul(chemin);
    std::size_t point = nom.rfind('.');
    // The folder is already gone, so "a.b/plan" has no extension, and a leading dot does not start
    // one: ".png" is a bare name.
    if (point == std::string::npos || point == 0) return std::string();
    std::string e = nom.substr(point);
    // Only ASCII letters change, whatever the locale; the bytes of accented letters stay as they
    // are.
    for (char& ch : e)
        if (ch >= 'A' && ch <= 'Z') ch = (char)(ch - 'A' + 'a');
    return e;
}

// The format of a file: its extension when it names one, else the chosen type.
int format_du_fichier(const std::string& chemin, int choisi) {
    const std::string e = extension_de(chemin);
    if (e == ".svg") return EXPORT_SVG;
    if (e == ".pdf") return EXPORT_PDF;
    // ".png" does not tell the size. With the 4x type chosen, "vue.png" stays 4x; with SVG chosen
    // it becomes a PNG at the window's size.
    if (e == ".png") return est_png(choisi) ? choisi : EXPORT_PNG_1;
    return choisi;
}

// The file type last chosen, proposed again by the next export.
int type_choisi = EXPORT_PNG_1;

}  // namespace

// ---------------------------------------------------------------- page

int calc_cadre_page(int largeur, int hauteur, int ppp_ecran_x, int ppp_ecran_y, int ppp_x, int ppp_y,
                    int page_l, int page_h, CadrePage* cadre) {
    if (cadre == nullptr) return 0;
    *cadre = CadrePage{0, 0, 0, 0, 0, 0, 0.0};
    if (largeur <= 0 || hauteur <= 0 || ppp_ecran_x <= 0 || ppp_ecran_y <= 0 || ppp_x <= 0 || ppp_y <= 0 ||
        page_l <= 0 || page_h <= 0)
        return 0;
    // In 64 bits: a large window at a fine resolution is far beyond an int.
    const long long lW = (long long)largeur * ppp_x / ppp_ecran_x;
    // For example, 600 window pixels on a 96 ppi screen become 600 * 600 / 96 = 3750 pixels on a
    // 600 ppi printer.
    const long long lH = (long long)hauteur * ppp_y / ppp_ecran_y;
    // Truncation can reach 0: one pixel at 72 ppi from a 96 ppi screen gives 72 / 96 = 0. The
    // frame then stays all zero.
    if (lW <= 0 || lH <= 0) return 0;
    long long l = lW, h = lH;
    // The cross products compare lW / page_l with lH / page_h without dividing. For 5000 x 3750 on
    // a 4000 x 6000 area, 30,000,000 >= 15,000,000, so the width decides: l = 4000 and h = 3750 *
    // 4000 / 5000 = 3000.
    if (lW > page_l || lH > page_h) {
        // The side that reaches the printable area first sets the scale.
        if (lW * page_h >= lH * page_l) {
            l = page_l;
            h = lH * page_l / lW;
        } else {
            h = page_h;
            l = lW * page_h / lH;
        }
        // A very thin picture can lose its short side to truncation: 10000 x 1 reduced to a width
        // of 5000 gives h = 0, raised here to 1.
        if (l < 1) l = 1;
        if (h < 1) h = 1;
    }
    // Only the reported physical size is capped; l and h no longer depend on it and already fit
    // the page.
    cadre->lW = lW > 2147483647LL ? 2147483647 : (int)lW;
    cadre->lH = lH > 2147483647LL ? 2147483647 : (int)lH;
    cadre->largeur = (int)l;
    cadre->hauteur = (int)h;
    // Never negative, as l and h do not exceed the area. 4000 x 3000 on 4000 x 6000 gives x = 0
    // and y = 1500; an odd remainder leaves its extra pixel at the right or bottom.
    cadre->x = (page_l - (int)l) / 2;
    cadre->y = (page_h - (int)h) / 2;
    // Taken from the final width, so it includes any reduction: an 800-pixel window printed 4000
    // wide gives 5.0, not the 6.25 of its physical size.
    cadre->echelle = (double)l / largeur;
    return 1;
}

int Impression2(HFEN fen) {
    if (drap_saisie == 0 || fen == nullptr) return 0;
    int annule = 0;
    HSURF page = GetPrinterDC(&annule);
    if (page == nullptr) {
        if (!annule) AfficherMessage(fen, 3280, STYLE_ALERTE);
        return 0;
    }
    // The document (a PDF's title, the name in the printer's queue) is the
    // structure's name; one that has none yet is "Sans titre".
    const std::string nom = Libelle[0] != '\0' ? std::string(Libelle) : chaine(3101);
    if (!PfDebutDocument(page, nom.c_str())) {
        PfLibererImprimante(page);
        AfficherMessage(fen, 3282, STYLE_ALERTE);
        return 0;
    }
    if (!PfDebutPage(page)) {
        // The document was started: it is ended before the printer goes.
        PfFinDocument(page);
        PfLibererImprimante(page);
        AfficherMessage(fen, 3617, STYLE_ALERTE);
        return 0;
    }

    int largeur = 0, hauteur_client = 0;
    PfTailleClient(fen, &largeur, &hauteur_client);
    int ppp_ecran_x = 96, ppp_ecran_y = 96;
    if (HSURF ecran = PfSurfaceFenetre(fen)) {
        PfResolutionSurface(ecran, &ppp_ecran_x, &ppp_ecran_y);
        PfLibererSurface(fen, ecran);
    }
    int ppp_x = 0, ppp_y = 0, page_l = 0, page_h = 0;
    PfResolutionSurface(page, &ppp_x, &ppp_y);
    PfTailleSurface(page, &page_l, &page_h);
    CadrePage cadre;
    if (calc_cadre_page(largeur, hauteur_client, ppp_ecran_x, ppp_ecran_y, ppp_x, ppp_y, page_l, page_h, &cadre)) {
        HCRAYON blanc = PfCreerCrayon(PF_RGB(255, 255, 255));
        HCRAYON crayon_prec = PfChoisirCrayon(page, blanc);
        // What lies outside the window's picture is not printed either.
        PfLimiterDessin(page, cadre.x, cadre.y, cadre.largeur, cadre.hauteur);
        aff_vue(page, cadre.echelle, cadre.x, cadre.y, 0);
        PfLimiterDessin(page, 0, 0, 0, 0);
        PfChoisirCrayon(page, crayon_prec);
        PfDetruireObjet(blanc);
    }

    int fait = PfFinPage(page);
    fait = PfFinDocument(page) && fait;
    PfLibererImprimante(page);
    if (!fait) AfficherMessage(fen, 3283, STYLE_ALERTE);
    return fait;
}

// ---------------------------------------------------------------- picture files

int ImageExport(int format, std::string* octets) {
    if (octets == nullptr) return 0;
    // Emptied before the checks, so that an early return leaves no bytes of a former export.
    octets->clear();
    if (drap_saisie == 0 || hwnddraw == nullptr || type_de(format) == nullptr) return 0;
    int largeur = 0, hauteur_client = 0;
    PfTailleClient(hwnddraw, &largeur, &hauteur_client);
    if (largeur <= 0 || hauteur_client <= 0) return 0;

    HSURF cible = nullptr;
    int genre = PF_IMAGE_PNG;
    const int f = facteur_png(format);
    if (est_png(format)) {
        // The factor applies to both sides and to the resolution: an 800 x 600 window at 4x gives
        // a 3200 x 2400 surface at 384 ppi.
        cible = PfCreerSurfaceMemoire(largeur * f, hauteur_client * f);
        if (cible != nullptr) PfDefinirResolution(cible, 96 * f);  // labels grow with the picture
    } else {
        genre = format == EXPORT_SVG ? PF_IMAGE_SVG : PF_IMAGE_PDF;
        cible = PfCreerSurfaceVectorielle(genre, largeur, hauteur_client, Libelle);
    }
    if (cible == nullptr) return 0;
    // The scale must match the surface made above: f is 2 or 4 for the enlarged PNGs and 1 for the
    // vector formats, whose surface has the window's own size.
    aff_vue(cible, (double)f, 0, 0, 1);
    // The bytes are taken once the drawing is complete and before the surface goes; the result is
    // kept so that the surface is destroyed on failure too.
    const int fait = PfOctetsImage(cible, genre, octets);
    PfDetruireSurface(cible);
    return fait;
}

int ExporterVers(const char* chemin, int format) {
    if (chemin == nullptr || chemin[0] == '\0') return 0;
    const std::string nom = nom_seul(chemin);
    std::string octets;
    int resultat = ECRITURE_ECHOUEE;
    const int construite = SousCurseurAttente([&] {
        const int faite = ImageExport(format, &octets);
        if (faite) resultat = EcrireFichierAtomique(chemin, octets, nullptr);
        return faite;
    });
    if (!construite) {
        AfficherMessage(hwnd, 3295, STYLE_ALERTE);
        return 0;
    }
    switch (resultat) {
        case ECRITURE_FAITE: return 1;
        case ECRITURE_PROTEGEE: AfficherMessageEntier(hwnd, 3291, STYLE_ALERTE, nom.c_str()); return 0;
        case ECRITURE_OCCUPEE: AfficherMessageEntier(hwnd, 3292, STYLE_ALERTE, nom.c_str()); return 0;
        case ECRITURE_INTERDITE:
        case ECRITURE_DOSSIER_FERME: AfficherMessageEntier(hwnd, 3293, STYLE_ALERTE, nom.c_str()); return 0;
        case ECRITURE_DOSSIER: AfficherMessageEntier(hwnd, 3300, STYLE_ALERTE, nom.c_str()); return 0;
        default: AfficherMessageEntier(hwnd, 3294, STYLE_ALERTE, nom.c_str()); return 0;
    }
}

int ExporterImage() {
    if (drap_saisie == 0) return 0;

    // The file types, "label\0pattern\0" each, then a final NUL.
    std::string filtres;
    for (const TypeExport& t : TYPES) {
        filtres += chaine(t.libelle);
        filtres += '\0';
        filtres += t.motif;
        filtres += '\0';
    }
    filtres += '\0';
    const std::string titre = chaine(3285);

    // Proposed: the structure's name with the extension of the type.
    const TypeExport* propose = type_de(type_choisi);
    if (propose == nullptr) propose = &TYPES[0];
    std::string initial = Libelle;
    std::size_t point = initial.rfind('.');
    if (point != std::string::npos && point > 0) initial.erase(point);
    if (initial.empty()) initial = "image";
    initial += propose->extension;

    char chemin[TAILLE_NOM_FICHIER];
    chemin[0] = '\0';
    if (initial.size() < sizeof chemin) std::memcpy(chemin, initial.c_str(), initial.size() + 1);
    PfDialogueFichier d{};
    d.proprietaire = hwnd;
    d.filtres = filtres.c_str();
    d.filtre = propose->format;
    const std::string depart = DossierDeDepart(CLE_DOSSIER_IMAGES, nullptr, 1);
    d.dossier = depart.empty() ? nullptr : depart.c_str();
    d.titre = titre.c_str();
    d.chemin = chemin;
    d.taille = (int)sizeof chemin;

    // The dialog makes the chosen folder current; the structure's Save
    // writes in the folder it had.
    const std::string avant = DossierCourant();
    const int choisi = PfDialogueEnregistrer(&d);
    RetablirDossier(avant);
    if (!choisi) return 0;
    NoterDossier(CLE_DOSSIER_IMAGES, chemin);
    if (d.filtre >= 1 && d.filtre <= NB_TYPES) type_choisi = d.filtre;

    std::string cible = chemin;
    const int format = format_du_fichier(cible, type_choisi);
    const TypeExport* t = type_de(format);
    if (extension_de(cible) != t->extension) {
        // The dialog asked about the name as typed; the name written is
        // another one, which is asked about here.
        cible += t->extension;
        if (cible.size() >= sizeof chemin) {
            AfficherMessage(hwnd, 3297, STYLE_ALERTE);
            return 0;
        }
        std::error_code err;
        if (std::filesystem::exists(cible, err)) {
            const std::string question = chaine_nommee(3296, nom_seul(cible));
            if (PfBoiteMessage(hwnd, question.c_str(), "",
                               PF_MB_OUI_NON | PF_MB_ICONE_QUESTION | PF_MB_TACHE_MODALE) != PF_IDOUI)
                return 0;
        }
    }
    return ExporterVers(cible.c_str(), format);
}
