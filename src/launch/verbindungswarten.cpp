#include "launch/verbindungswarten.h"

namespace launch {

using base::Netz;

Wartezug Verbindungswarten::programmEndet(int status)
{
    status_ = status;
    return entscheide();
}

Wartezug Verbindungswarten::netzMeldet(Netz netz)
{
    if (anfang_ == Netz::Unbekannt)
        anfang_ = netz;
    if (netz_ == Netz::Offline && netz == Netz::Online)
        wechselZuOnline_ = true;
    netz_ = netz;
    return entscheide();
}

Wartezug Verbindungswarten::gnadenfristUm()
{
    gnadenfristUm_ = true;
    return entscheide();
}

Wartezug Verbindungswarten::grenzeUm()
{
    return entscheide(Wartezug::OhneVerbindung);
}

Wartezug Verbindungswarten::nochmal()
{
    return entscheide(Wartezug::ListeStarten);
}

Wartezug Verbindungswarten::entscheide(Wartezug zug)
{
    if (entschieden_ || zug == Wartezug::Nichts)
        return Wartezug::Nichts;
    entschieden_ = true;
    return zug;
}

Wartezug Verbindungswarten::entscheide()
{
    if (status_)
        // Ein beendetes Programm hat die Verbindung gebracht, wenn der Rechner online ist oder
        // niemand anderes sagen kann; ohne Antwort des Dienstes wird gewartet (kurz: er meldet
        // nach seiner Antwortfrist Fehlt).
        return entscheide(*status_ != 0                                   ? Wartezug::Abbrechen
                          : netz_ == Netz::Online || netz_ == Netz::Fehlt ? Wartezug::ListeStarten
                                                                          : Wartezug::Nichts);
    // Es laeuft weiter (ein Waehlprogramm): der gemeldete Wechsel zu online zaehlt; kann keiner
    // kommen (kein Dienst, schon online), genuegt die Gnadenfrist.
    const bool ohneWechsel = anfang_ != Netz::Offline;
    return entscheide(wechselZuOnline_ || (gnadenfristUm_ && ohneWechsel) ? Wartezug::ListeStarten
                                                                          : Wartezug::Nichts);
}

} // namespace launch
