// Settings kept from one run to the next: Qt's store of the user's
// configuration for the organisation "VITRANE" and the application "vitrane"
// ($XDG_CONFIG_HOME/VITRANE/vitrane.conf). Values are kept as bytes, so that
// a path named in any encoding comes back as the system names it.
#include <QByteArray>
#include <QSettings>
#include <QString>

#include <cstring>

#include "plateforme.h"

namespace {

QSettings& reglages() {
    static QSettings s(QStringLiteral("VITRANE"), QStringLiteral("vitrane"));
    return s;
}

}  // namespace

int PfLireReglage(const char* cle, char* valeur, int taille) {
    if (valeur == nullptr || taille <= 0) return 0;
    valeur[0] = '\0';
    if (cle == nullptr || cle[0] == '\0') return 0;
    const QByteArray octets = reglages().value(QString::fromUtf8(cle)).toByteArray();
    // A value cut to fit would be another path: none is given.
    if (octets.isEmpty() || octets.size() + 1 > taille || octets.contains('\0')) return 0;
    std::memcpy(valeur, octets.constData(), (std::size_t)octets.size() + 1);
    return (int)octets.size();
}

int PfEcrireReglage(const char* cle, const char* valeur) {
    if (cle == nullptr || cle[0] == '\0' || valeur == nullptr) return 0;
    reglages().setValue(QString::fromUtf8(cle), QByteArray(valeur));
    reglages().sync();
    return reglages().status() == QSettings::NoError ? 1 : 0;
}
