/*
 * Collects the events that can settle a running connection step and feeds them to warten_, which
 * judges them. Network reports, the end of the program, both timers and a retry all pass their
 * result to fuehreAus, which alone calls the decision callback. beginne starts the timers and the
 * watching.
 */
#include "hauptfenster/verbindungswache.h"

#include <QSocketNotifier>
#include <QTimer>
#include <utility>

#include "base/shell.h"

namespace hauptfenster {

Verbindungswache::Verbindungswache(base::Deskriptor ende,
                                   std::function<void(launch::Wartezug, int)> entscheidung)
    : ende_(std::move(ende)), entscheidung_(std::move(entscheidung)),
      gnadenfrist_(new QTimer(&kontext_)), grenze_(new QTimer(&kontext_))
{
    for (QTimer* takt : {gnadenfrist_, grenze_})
        takt->setSingleShot(true);
    gnadenfrist_->setInterval(launch::Verbindungswarten::Gnadenfrist);
    grenze_->setInterval(launch::Verbindungswarten::Grenze);
    QObject::connect(gnadenfrist_, &QTimer::timeout, &kontext_, [this] { beiGnadenfrist(); });
    QObject::connect(grenze_, &QTimer::timeout, &kontext_, [this] { beiGrenze(); });
}

Verbindungswache::~Verbindungswache()
{
    // The observer is not owned here and its callback captures this, so it must stop before the
    // object goes.
    if (beobachter_)
        beobachter_->hoereAuf();
}

void Verbindungswache::beginne()
{
    // The timers start first because the calls below may decide at once, and fuehreAus can only
    // stop what is already running.
    gnadenfrist_->start();
    grenze_->start();
    beobachter_ = base::netzbeobachter();
    if (beobachter_) {
        beobachter_->beobachte([this](base::Netz netz) { fuehreAus(warten_.netzMeldet(netz)); });
    } else {
        fuehreAus(warten_.netzMeldet(base::Netz::Fehlt));
    }
    // Without a descriptor there is nothing to watch, so the program counts as ended with status
    // 0.
    if (ende_.fd() < 0) {
        fuehreAus(warten_.programmEndet(0));
        return;
    }
    auto* notiz = new QSocketNotifier(ende_.fd(), QSocketNotifier::Read, &kontext_);
    QObject::connect(notiz, &QSocketNotifier::activated, &kontext_, [this, notiz] {
        if (const auto status = base::shell().verbindungsstatus(ende_.fd())) {
            // The descriptor can stay readable, so the notifier would keep firing. Without a
            // status it stays on and the next activation asks again.
            notiz->setEnabled(false);
            fuehreAus(warten_.programmEndet(*status));
        }
    });
}

void Verbindungswache::nochmal()
{
    fuehreAus(warten_.nochmal());
}

void Verbindungswache::beiGnadenfrist()
{
    fuehreAus(warten_.gnadenfristUm());
}

void Verbindungswache::beiGrenze()
{
    fuehreAus(warten_.grenzeUm());
}

void Verbindungswache::fuehreAus(launch::Wartezug zug)
{
    if (zug == launch::Wartezug::Nichts)
        return;
    gnadenfrist_->stop();
    grenze_->stop();
    // If warten_ holds no status, the callback receives 0.
    entscheidung_(zug, warten_.status().value_or(0));
}

} // namespace hauptfenster
