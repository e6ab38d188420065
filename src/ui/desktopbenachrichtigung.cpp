#include "ui/desktopbenachrichtigung.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "ui/qtnaehte.h"

namespace ui {

namespace {
// Nur so lange haelt ein haengender Dienst das Programmende auf; die Nachricht ist dann laengst
// beim Bus, die Antwort braucht niemand.
constexpr int Antwortfrist = 500; // ms
// Name des Starters (kettenruf.desktop) und des Symbols, die das Paket installiert.
const QString Desktopname = QStringLiteral("kettenruf");
} // namespace

Desktopbenachrichtigung::~Desktopbenachrichtigung()
{
    for (QDBusPendingCall& aufruf : offen_)
        aufruf.waitForFinished();
}

void Desktopbenachrichtigung::benachrichtige(const base::Benachrichtigung& nachricht)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Der Dienst ordnet die Nachricht ueber den Starter des Desktops dem Programm zu.
    const QVariantMap hinweise{{QStringLiteral("desktop-entry"), Desktopname}};
    aufruf << QString::fromLatin1(Anwendungstitel) << 0u << Desktopname
           << QString::fromStdString(nachricht.titel) << QString::fromStdString(nachricht.text)
           << QStringList() << hinweise << -1;
    std::erase_if(offen_, [](const QDBusPendingCall& erledigt) { return erledigt.isFinished(); });
    offen_.push_back(bus.asyncCall(aufruf, Antwortfrist));
}

} // namespace ui
