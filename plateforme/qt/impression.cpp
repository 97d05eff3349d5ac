// Printer pages and the clipboard.
//
// A page surface is a QPrinter drawn on with the same primitives as the
// other surfaces (through its painter). The painter is opened by the start of
// the document, or by the first drawing when the program draws first; each
// later page begins with a new sheet. The test driver can give a PDF file as
// the printer; in the real program the print dialog chooses it.
#include <QAbstractPrintDialog>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <string>

#include "../pilote_test.h"
#include "fenetres_interne.h"
#include "pilote_interne.h"
#include "surfaces_interne.h"

namespace {

// Resolution of the PDF printer that the test driver gives.
constexpr int PPP_PDF = 600;

struct SurfaceImprimante : PfObjetSurface {
    bool document = false;      // the document was started (PfDebutDocument)
    int pages = 0;              // pages begun
    bool page_ouverte = false;
};

// The page layout chosen in the printer setup dialog, used by the next print.
std::unique_ptr<QPageLayout>& mise_en_page() {
    static std::unique_ptr<QPageLayout> m;
    return m;
}

SurfaceImprimante* page_de(HSURF s) {
    if (!pf_surface_vivante(s) || s->genre != PfObjetSurface::IMPRIMANTE) return nullptr;
    return static_cast<SurfaceImprimante*>(s);
}

}  // namespace

HSURF PfDialogueImpression(HFEN proprietaire, int* annule) {
    (void)proprietaire;  // the print dialog belongs to no window
    if (annule) *annule = 0;
    auto imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (mise_en_page()) imprimante->setPageLayout(*mise_en_page());
    std::string pdf;
    bool aucune = false;
    if (pf_test_imprimante(&pdf, &aucune)) {
        if (aucune) return nullptr;
        if (pdf.empty()) {
            if (annule) *annule = 1;
            return nullptr;
        }
        imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setOutputFileName(QString::fromUtf8(pdf.c_str()));
        imprimante->setResolution(PPP_PDF);
    } else {
        // One page, one copy: no page range to choose.
        imprimante->setFromTo(1, 1);
        QPrintDialog dialogue(imprimante.get(), nullptr);
        dialogue.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialogue.setMinMax(1, 1);
        if (dialogue.exec() != QDialog::Accepted) {
            if (annule) *annule = 1;
            return nullptr;
        }
    }
    imprimante->setCopyCount(1);
    if (!imprimante->isValid()) return nullptr;
    SurfaceImprimante* s = new SurfaceImprimante;
    s->genre = PfObjetSurface::IMPRIMANTE;
    s->imprimante = imprimante.release();
    pf_surface_creee(s);
    return s;
}

int PfDebutDocument(HSURF page, const char* nom) {
    SurfaceImprimante* s = page_de(page);
    if (s == nullptr || s->document) return 0;
    if (pf_test_echec_impression(PF_TEST_DEBUT_DOCUMENT)) return 0;
    if (s->peintre != nullptr && !s->peintre->isActive()) pf_fermer_peintre(s);  // after an ended document
    if (s->peintre == nullptr) s->imprimante->setDocName(QString::fromUtf8(nom ? nom : ""));
    if (pf_peintre(s) == nullptr) return 0;  // the file or printer cannot be opened
    s->document = true;
    return 1;
}

int PfDebutPage(HSURF page) {
    SurfaceImprimante* s = page_de(page);
    if (s == nullptr || s->page_ouverte) return 0;
    if (pf_test_echec_impression(PF_TEST_DEBUT_PAGE)) return 0;
    if (pf_peintre(s) == nullptr) return 0;
    // The painter's start gave the first sheet; each other page takes a new one.
    if (s->pages > 0 && !s->imprimante->newPage()) return 0;
    ++s->pages;
    s->page_ouverte = true;
    return 1;
}

int PfFinPage(HSURF page) {
    SurfaceImprimante* s = page_de(page);
    if (s == nullptr || !s->page_ouverte) return 0;
    s->page_ouverte = false;
    if (pf_test_echec_impression(PF_TEST_FIN_PAGE)) return 0;
    return 1;
}

int PfFinDocument(HSURF page) {
    SurfaceImprimante* s = page_de(page);
    if (s == nullptr || s->peintre == nullptr) return 0;
    s->page_ouverte = false;
    s->document = false;
    // Ending the painter writes the file (or sends the job). The ended
    // painter stays, so that a stray drawing afterwards does nothing rather
    // than start a new document over the one just written.
    if (!s->peintre->isActive()) return 0;
    if (pf_test_echec_impression(PF_TEST_FIN_DOCUMENT)) {
        // As a failed job: the painter is ended, the file left unwritten.
        s->peintre->end();
        if (!s->imprimante->outputFileName().isEmpty())
            QFile::remove(s->imprimante->outputFileName());
        return 0;
    }
    return s->peintre->end() ? 1 : 0;
}

void PfLibererImprimante(HSURF page) {
    SurfaceImprimante* s = page_de(page);
    if (s == nullptr) return;
    if (s->document) pf_test_document_non_termine();
    pf_surface_detruite(s);  // an unfinished document is ended here
    delete s->imprimante;
    delete s;
}

int PfConfigurationImpression(HFEN proprietaire) {
    QPrinter imprimante(QPrinter::HighResolution);
    if (mise_en_page()) imprimante.setPageLayout(*mise_en_page());
    int paysage = 0;
    if (pf_test_configuration(&paysage)) {
        if (paysage < 0) return 0;
        imprimante.setPageOrientation(paysage ? QPageLayout::Landscape : QPageLayout::Portrait);
        mise_en_page() = std::make_unique<QPageLayout>(imprimante.pageLayout());
        return 1;
    }
    QPageSetupDialog dialogue(&imprimante, pf_widget_proprietaire(proprietaire));
    if (dialogue.exec() != QDialog::Accepted) return 0;
    mise_en_page() = std::make_unique<QPageLayout>(imprimante.pageLayout());
    return 1;
}

int PfPressePapierImage(HSURF src, int x, int y, int largeur, int hauteur) {
    if (src == nullptr || src->image == nullptr || src->image->isNull()) return 0;
    if (largeur <= 0 || hauteur <= 0) return 0;
    if (pf_test_echec_presse_papier()) return 0;
    QClipboard* presse = QGuiApplication::clipboard();
    if (presse == nullptr) return 0;
    pf_avant_lecture(src);
    // The block as asked; what lies outside the surface is white.
    if ((long long)largeur * hauteur > (1LL << 27)) return 0;
    QImage bloc(largeur, hauteur, QImage::Format_RGB32);
    if (bloc.isNull()) return 0;
    bloc.fill(0xFFFFFFFFu);
    long long x0 = std::max<long long>(x, 0), y0 = std::max<long long>(y, 0);
    long long x1 = std::min<long long>((long long)x + largeur, src->image->width());
    long long y1 = std::min<long long>((long long)y + hauteur, src->image->height());
    if (x1 > x0 && y1 > y0) {
        QPainter p(&bloc);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint((int)(x0 - x), (int)(y0 - y)), *src->image,
                    QRect((int)x0, (int)y0, (int)(x1 - x0), (int)(y1 - y0)));
    }
    bloc.setDotsPerMeterX(3780);
    bloc.setDotsPerMeterY(3780);
    presse->setImage(bloc);
    return 1;
}

int PfPressePapierTexte(const char* texte) {
    if (texte == nullptr) return 0;
    if (pf_test_echec_presse_papier()) return 0;
    QClipboard* presse = QGuiApplication::clipboard();
    if (presse == nullptr) return 0;
    presse->setText(QString::fromUtf8(texte));
    return 1;
}

void PfLimiterDessin(HSURF s, int x, int y, int largeur, int hauteur) {
    if (!pf_surface_vivante(s) || s->image != nullptr) return;  // pages and vector surfaces only
    QPainter* p = pf_peintre(s);
    if (p == nullptr) return;
    if (largeur <= 0 || hauteur <= 0) p->setClipping(false);
    else p->setClipRect(QRect(x, y, largeur, hauteur));
}
