/*
 * Works out what the help window shows without touching a widget. Its functions change three plain
 * structs that the caller owns and passes by reference, Seitenwahl, Einblendung and Hervorhebung,
 * and the caller then draws them. A topic change sets hilfeThema first and calls zeigeHilfeseite
 * afterwards, which derives colours and visibility from it. Apart from these stand the random
 * colour, which reseeds the source behind base::zufall, and the mail link.
 */
#include "help/hilfelogik.h"

#include "base/texte.h"
#include "base/zufall.h"

namespace hilfe {

int waehleThema(Hilfeherkunft herkunft)
{
    switch (herkunft) {
    case Hilfeherkunft::Info:
        return Credits;
    case Hilfeherkunft::Programmliste:
        return 4;
    case Hilfeherkunft::Startsoftware:
        return 5;
    case Hilfeherkunft::Optionen:
        return 3;
    case Hilfeherkunft::Hauptfenster:
        break;
    }
    return 1;
}

Ruecksprung verlasseHilfe(Hilfeherkunft herkunft)
{
    switch (herkunft) {
    case Hilfeherkunft::Programmliste:
        return Ruecksprung::Programmliste;
    case Hilfeherkunft::Startsoftware:
        return Ruecksprung::Startsoftware;
    case Hilfeherkunft::Optionen:
        return Ruecksprung::Optionen;
    case Hilfeherkunft::Hauptfenster:
    case Hilfeherkunft::Info:
        break;
    }
    return Ruecksprung::Hauptfenster;
}

bool blendetEin(Hilfeherkunft herkunft, const settings::TSetup& setup)
{
    return herkunft == Hilfeherkunft::Info && settings::an(setup.Animation);
}

Seitenwahl anfangsSeitenwahl()
{
    Seitenwahl wahl;
    wahl.hilfeThema = 1;
    // By default all labels are black and all pages hidden; without this call no page would be
    // visible.
    zeigeHilfeseite(wahl);
    return wahl;
}

void zeigeHilfeseite(Seitenwahl& wahl)
{
    // A topic of 8, say, would match no entry, and the loop would hide all seven pages.
    if (wahl.hilfeThema < 1 || wahl.hilfeThema > AnzahlThemen)
        return;
    for (int thema = 1; thema <= AnzahlThemen; ++thema) {
        const auto i = static_cast<std::size_t>(thema - 1);
        const bool gewaehlt = thema == wahl.hilfeThema;
        wahl.etikettfarbe[i] = gewaehlt ? Blau : Schwarz;
        wahl.seiteSichtbar[i] = gewaehlt;
    }
}

void starteEinblendung(Einblendung& bild)
{
    // The picture measures 185 x 89, so at (-140, -88) only a corner of 45 x 1 pixels lies inside
    // the panel.
    bild.links = EinblendStartLinks;
    bild.oben = EinblendStartOben;
    bild.obenFertig = false;
    bild.linksFertig = false;
    bild.laeuft = true;
}

// The way down takes 152 / 8 = 19 steps, the way across 170 / 5 = 34, so the picture reaches its
// height first and then slides sideways for 15 more. Nothing clamps the position: both distances
// must stay multiples of their step for it to stop exactly on target.
void einblendSchritt(Einblendung& bild)
{
    if (!bild.obenFertig)
        bild.oben += 8;
    if (bild.oben >= EinblendZielOben)
        bild.obenFertig = true;
    if (!bild.linksFertig)
        bild.links += 5;
    if (bild.links >= EinblendZielLinks)
        bild.linksFertig = true;
    if (bild.links >= EinblendZielLinks && bild.oben >= EinblendZielOben) {
        bild.laeuft = false;
        bild.obenFertig = false;
        bild.linksFertig = false;
    }
}

void beimZeigen(Seitenwahl& wahl, Einblendung& bild, Hilfeherkunft herkunft)
{
    wahl.hilfeThema = waehleThema(herkunft);
    bild.obenFertig = false;
    bild.linksFertig = false;
    zeigeHilfeseite(wahl);
}

void klickeThema(Seitenwahl& wahl, Einblendung& bild, int thema, const settings::TSetup& setup)
{
    wahl.hilfeThema = thema;
    zeigeHilfeseite(wahl);
    if (thema == Credits && settings::an(setup.Animation))
        starteEinblendung(bild);
}

Farbe farbfeldFarbe()
{
    base::Zufallsquelle& zufall = base::zufall();
    zufall.saeVonUhr();
    // The bound comes from the table, so a tenth colour needs no change here.
    const std::int32_t wert = zufall.naechste(static_cast<std::int32_t>(Farbfeldfarben.size()));
    return Farbfeldfarben.at(static_cast<std::size_t>(wert));
}

// Only adds an underline; ueberGruppe takes off those already set.
void ueberThema(Hervorhebung& h, int thema)
{
    if (thema >= 1 && thema <= AnzahlThemen)
        h.unterstrichen[static_cast<std::size_t>(thema - 1)] = true;
}

void ueberGruppe(Hervorhebung& h)
{
    h.unterstrichen.fill(false);
}

void ueberFlaeche(Hervorhebung& h)
{
    ueberGruppe(h);
    setzeLinkfarben(h);
}

void ueberVerweis(Hervorhebung& h, Verweis verweis)
{
    switch (verweis) {
    case Verweis::Homepage:
        h.homepage = Rot;
        break;
    case Verweis::CreditsHomepage:
        h.creditsHomepage = Rot;
        break;
    case Verweis::Rueckmeldung:
        h.rueckmeldung = Rot;
        break;
    }
}

void setzeLinkfarben(Hervorhebung& h)
{
    h.homepage = Marineblau;
    h.creditsHomepage.reset();
    h.rueckmeldung.reset();
}

namespace {
// Prozentkodierung nach RFC 3986: nur unreservierte Zeichen bleiben.
std::string kodiere(const std::string& text)
{
    // Adressen sind UTF-8; die Logik haelt Windows-1252.
    const std::string utf8 = base::utf8AusCp1252(text);
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string kodiert;
    for (const char zeichen : utf8) {
        // char may be signed, and a negative value would give a wrong index into Hex. The UTF-8
        // bytes C3 BC of an ü become %C3%BC.
        const auto byte = static_cast<unsigned char>(zeichen);
        const bool unreserviert = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                  (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                  byte == '_' || byte == '~';
        if (unreserviert) {
            kodiert += zeichen;
        } else {
            kodiert += '%';
            kodiert += Hex[byte >> 4];
            kodiert += Hex[byte & 0x0F];
        }
    }
    return kodiert;
}
} // namespace

std::string mailVerweis()
{
    // Only the subject is encoded, which gives ?subject=Feedback%20zum%20Kettenruf2. Encoding the
    // address as well would turn its @ into %40.
    return std::string("mailto:") + Rueckmeldeadresse + "?subject=" + kodiere(Betreff);
}

} // namespace hilfe
