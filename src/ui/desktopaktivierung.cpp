#include "ui/desktopaktivierung.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QString>
#include <QVariantMap>

namespace ui {

namespace {
// So lange steht das Fenster hoechstens still; danach gilt die Anwendung als gestartet, ein
// zweiter Start ueber Exec kaeme ihr nur in die Quere.
constexpr int Antwortfrist = 3000; // ms
} // namespace

bool Desktopaktivierung::aktiviere(const std::string& busname, const std::string& objektpfad)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QString::fromStdString(busname), QString::fromStdString(objektpfad),
        QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    aufruf << QVariantMap();
    const QDBusMessage antwort = bus.call(aufruf, QDBus::Block, Antwortfrist);
    return antwort.type() != QDBusMessage::ErrorMessage ||
           antwort.errorName() == QDBusError::errorString(QDBusError::NoReply) ||
           antwort.errorName() == QDBusError::errorString(QDBusError::Timeout);
}

} // namespace ui
