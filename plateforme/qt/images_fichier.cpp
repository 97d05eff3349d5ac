// Picture files: the vector surfaces (SVG through Qt's SVG generator, PDF
// through its PDF writer), the resolution of a memory surface, and the bytes
// of a picture file, which the program writes itself (atomically, as its
// other files).
//
// A vector surface is drawn on with the painter path of the drawing part:
// each ellipse, arc, polygon, line and text becomes a shape of the file.
// Its unit is the pixel of a 96 pixels-per-inch screen, so that the file has
// the picture's own size. The bytes are collected in memory; the file's end
// is written when its painter ends.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>
#include <QSvgGenerator>

#include <memory>
#include <string>

#include "pilote_interne.h"
#include "surfaces_interne.h"

namespace {

// Resolution of the vector surfaces: one unit is one screen pixel.
constexpr int PPP_VECTEUR = 96;
// Largest side of a vector picture, in pixels (some 5 m at 96 ppi).
constexpr int COTE_MAX = 20000;

struct SurfaceVectorielle : PfObjetSurface {
    int format = PF_IMAGE_SVG;
    QByteArray octets;
    QBuffer tampon;
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPdfWriter> pdf;
    bool terminee = false;   // the painter has ended: octets hold the whole file
};

SurfaceVectorielle* vectorielle(HSURF s) {
    if (!pf_surface_vivante(s) || s->genre != PfObjetSurface::VECTEUR) return nullptr;
    return static_cast<SurfaceVectorielle*>(s);
}

// Ends the drawing: the generator writes the end of its file. A surface on
// which nothing was drawn still gives a whole, empty picture.
bool terminer(SurfaceVectorielle* v) {
    if (v->terminee) return true;
    if (v->peintre == nullptr && pf_peintre(v) == nullptr) return false;
    bool ok = v->peintre->isActive() && v->peintre->end();
    pf_fermer_peintre(v);
    v->terminee = true;
    // An ended painter is not opened again on a finished file.
    v->appareil = nullptr;
    return ok;
}

}  // namespace

HSURF PfCreerSurfaceVectorielle(int format, int largeur, int hauteur, const char* titre) {
    if (format != PF_IMAGE_SVG && format != PF_IMAGE_PDF) return nullptr;
    if (largeur <= 0 || hauteur <= 0 || largeur > COTE_MAX || hauteur > COTE_MAX) return nullptr;
    if (pf_test_echec_image()) return nullptr;
    const QString nom = QString::fromUtf8(titre ? titre : "");
    auto v = std::make_unique<SurfaceVectorielle>();
    v->genre = PfObjetSurface::VECTEUR;
    v->format = format;
    v->tampon.setBuffer(&v->octets);
    if (!v->tampon.open(QIODevice::WriteOnly)) return nullptr;
    if (format == PF_IMAGE_SVG) {
        // The generator writes the title into the file as it is, markup
        // included (a name holding "<" or "&" would make the file
        // unreadable): those characters are replaced.
        QString titre_svg = nom;
        for (QChar& ch : titre_svg)
            if (ch == u'<' || ch == u'>' || ch == u'&' || ch == u'"' || ch == u'\'') ch = u'_';
        v->svg = std::make_unique<QSvgGenerator>();
        v->svg->setOutputDevice(&v->tampon);
        v->svg->setSize(QSize(largeur, hauteur));
        v->svg->setViewBox(QRect(0, 0, largeur, hauteur));
        v->svg->setResolution(PPP_VECTEUR);
        v->svg->setTitle(titre_svg);
        v->appareil = v->svg.get();
    } else {
        v->pdf = std::make_unique<QPdfWriter>(&v->tampon);
        v->pdf->setResolution(PPP_VECTEUR);
        // The page is the picture: its size in points (72 an inch), no margin.
        const QSizeF points(largeur * 72.0 / PPP_VECTEUR, hauteur * 72.0 / PPP_VECTEUR);
        QPageLayout mise(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
        mise.setMode(QPageLayout::FullPageMode);
        if (!v->pdf->setPageLayout(mise)) return nullptr;
        v->pdf->setTitle(nom);
        v->pdf->setCreator(QStringLiteral("VITRANE 2.5"));
        v->appareil = v->pdf.get();
    }
    SurfaceVectorielle* s = v.release();
    pf_surface_creee(s);
    return s;
}

void pf_detruire_surface_vectorielle(HSURF s) {
    SurfaceVectorielle* v = vectorielle(s);
    if (v == nullptr) return;
    pf_surface_detruite(v);  // ends an unfinished painter
    delete v;
}

void PfDefinirResolution(HSURF s, int ppp) {
    if (!pf_surface_vivante(s) || s->genre != PfObjetSurface::MEMOIRE || ppp <= 0) return;
    pf_fermer_peintre(s);  // the next painter takes the font of that resolution
    s->ppp = ppp;
    if (s->image != nullptr) {
        // Dots per metre, rounded.
        const int dpm = (int)(ppp / 0.0254 + 0.5);
        s->image->setDotsPerMeterX(dpm);
        s->image->setDotsPerMeterY(dpm);
    }
}

int PfOctetsImage(HSURF s, int format, std::string* octets) {
    if (octets == nullptr) return 0;
    octets->clear();
    if (!pf_surface_vivante(s)) return 0;
    if (pf_test_echec_image()) return 0;
    if (SurfaceVectorielle* v = vectorielle(s)) {
        if (format != v->format || !terminer(v)) return 0;
        if (v->octets.isEmpty()) return 0;
        octets->assign(v->octets.constData(), (size_t)v->octets.size());
        return 1;
    }
    if (format != PF_IMAGE_PNG || s->image == nullptr || s->image->isNull()) return 0;
    pf_avant_lecture(s);
    QByteArray png;
    QBuffer tampon(&png);
    if (!tampon.open(QIODevice::WriteOnly) || !s->image->save(&tampon, "PNG")) return 0;
    octets->assign(png.constData(), (size_t)png.size());
    return 1;
}
