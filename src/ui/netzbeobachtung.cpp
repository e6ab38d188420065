/*
 * Reports the network state to one handler, first from an asynchronous query of the current state
 * and then from each StateChanged signal. Both paths go through melde_, so clearing it silences
 * whatever is still under way. Without a system bus the handler hears Fehlt once, from the event
 * loop.
 */
#include "ui/netzbeobachtung.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace ui {

namespace {
const QString Dienst = QStringLiteral("org.freedesktop.NetworkManager");
const QString Pfad = QStringLiteral("/org/freedesktop/NetworkManager");
// NM_STATE_CONNECTED_GLOBAL: nur das heisst online, nicht schon ein lokales Netz.
constexpr uint Online = 70;
// Ein haengender Dienst haelt den Start nicht merklich auf.
constexpr int Antwortfrist = 300; // ms

base::Netz alsNetz(uint zustand)
{
    // Anything but 70 counts as Offline; 60, for example, does too.
    return zustand == Online ? base::Netz::Online : base::Netz::Offline;
}
} // namespace

Netzbeobachtung::~Netzbeobachtung()
{
    hoereAuf();
}

void Netzbeobachtung::beobachte(std::function<void(base::Netz)> melde)
{
    // Drops an earlier subscription and query first, otherwise a second call would leave two
    // signal connections.
    hoereAuf();
    melde_ = std::move(melde);
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        // Nie aus beobachte selbst heraus melden: erst in der Ereignisschleife.
        QTimer::singleShot(0, this, [this] {
            if (melde_)
                melde_(base::Netz::Fehlt);
        });
        return;
    }
    // Erst das Signal, dann die Frage: kein Wechsel dazwischen geht verloren.
    verbunden_ = bus.connect(Dienst, Pfad, Dienst, QStringLiteral("StateChanged"), this,
                             SLOT(beiZustand(uint)));
    QDBusMessage frage = QDBusMessage::createMethodCall(
        Dienst, Pfad, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    frage << Dienst << QStringLiteral("State");
    frage_ = std::make_unique<QDBusPendingCallWatcher>(bus.asyncCall(frage, Antwortfrist));
    connect(frage_.get(), &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* antwort) {
                // Properties.Get returns its value wrapped in a variant, hence the two unwrapping
                // steps below. A timeout and an absent service both arrive here as an error.
                const QDBusPendingReply<QDBusVariant> stand = *antwort;
                if (!melde_)
                    return;
                if (stand.isError())
                    melde_(base::Netz::Fehlt);
                else
                    melde_(alsNetz(stand.value().variant().toUInt()));
            });
}

void Netzbeobachtung::hoereAuf()
{
    melde_ = nullptr;
    // Destroying the watcher discards an outstanding answer, so an old query cannot reach a
    // handler set later.
    frage_.reset();
    if (verbunden_)
        QDBusConnection::systemBus().disconnect(
            Dienst, Pfad, Dienst, QStringLiteral("StateChanged"), this, SLOT(beiZustand(uint)));
    verbunden_ = false;
}

void Netzbeobachtung::beiZustand(uint zustand)
{
    if (melde_)
        melde_(alsNetz(zustand));
}

} // namespace ui
