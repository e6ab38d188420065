/*
 * Asks the systemd manager on the session bus to put a running process into a new transient unit
 * below app.slice. The structs and their stream operators give Qt the D-Bus shape of the
 * arguments, and the constructor registers them, so verlege finds them known. The call then goes
 * to auftraege_, which sends it without waiting; the caller learns nothing of the outcome.
 */
#include "ui/desktopbereich.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QList>
#include <QString>

namespace ui {

namespace {

// Ein Eintrag von a(sv) und eine Hilfseinheit von a(sa(sv)) in StartTransientUnit.
struct Eigenschaft {
    QString name;
    QDBusVariant wert;
};
struct Hilfseinheit {
    QString name;
    QList<Eigenschaft> eigenschaften;
};

// The order written here is the order on the wire: name, then value, gives (sv).
QDBusArgument& operator<<(QDBusArgument& argument, const Eigenschaft& eigenschaft)
{
    argument.beginStructure();
    argument << eigenschaft.name << eigenschaft.wert;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Eigenschaft& eigenschaft)
{
    argument.beginStructure();
    argument >> eigenschaft.name >> eigenschaft.wert;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const Hilfseinheit& einheit)
{
    argument.beginStructure();
    argument << einheit.name << einheit.eigenschaften;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Hilfseinheit& einheit)
{
    argument.beginStructure();
    argument >> einheit.name >> einheit.eigenschaften;
    argument.endStructure();
    return argument;
}

} // namespace

Desktopbereich::Desktopbereich()
{
    // Unregistered types cannot be marshalled out of a QVariant. A list's signature is built from
    // that of its element, so both need registering.
    qDBusRegisterMetaType<Eigenschaft>();
    qDBusRegisterMetaType<QList<Eigenschaft>>();
    qDBusRegisterMetaType<Hilfseinheit>();
    qDBusRegisterMetaType<QList<Hilfseinheit>>();
}

void Desktopbereich::verlege(const std::string& einheit, const std::string& beschreibung, pid_t pid)
{
    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
        QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("StartTransientUnit"));
    // systemd expects PIDs as an array of uint32, hence cast and list: pid 4242 goes out as
    // [4242].
    const QList<Eigenschaft> eigenschaften{
        {QStringLiteral("Slice"), QDBusVariant(QStringLiteral("app.slice"))},
        {QStringLiteral("Description"), QDBusVariant(QString::fromStdString(beschreibung))},
        {QStringLiteral("PIDs"),
         QDBusVariant(QVariant::fromValue(QList<uint>{static_cast<uint>(pid)}))}};
    // "fail": gibt es die Einheit schon, soll systemd nichts ersetzen.
    aufruf << QString::fromStdString(einheit) << QStringLiteral("fail")
           << QVariant::fromValue(eigenschaften) << QVariant::fromValue(QList<Hilfseinheit>{});
    // Laeuft keine Dienstverwaltung, startet auch der Bus keine: ihr Aktivierungseintrag fuehrt
    // ohne sie nur zu einem Fehlschlag.
    aufruf.setAutoStartService(false);
    // sende drops the call when there is no session bus.
    auftraege_.sende(aufruf);
}

} // namespace ui
