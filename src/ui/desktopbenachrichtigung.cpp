#include "ui/desktopbenachrichtigung.h"

#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "ui/qtnaehte.h"

namespace ui {

namespace {
// Name des Starters (kettenruf.desktop) und des Symbols, die das Paket installiert.
const QString Desktopname = QStringLiteral("kettenruf");
} // namespace

void Desktopbenachrichtigung::benachrichtige(const base::Benachrichtigung& nachricht)
{
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Der Dienst ordnet die Nachricht ueber den Starter des Desktops dem Programm zu.
    const QVariantMap hinweise{{QStringLiteral("desktop-entry"), Desktopname}};
    aufruf << QString::fromLatin1(Anwendungstitel) << 0u << Desktopname
           << QString::fromStdString(nachricht.titel) << QString::fromStdString(nachricht.text)
           << QStringList() << hinweise << -1;
    auftraege_.sende(aufruf);
}

} // namespace ui
