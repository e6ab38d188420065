#pragma once
// Das Hauptfenster "Kettenruf".
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fensterlogik/navigation.h"
#include "hauptfenster/hauptfensterlogik.h"
#include "hauptfenster/verbindungswache.h"
#include "launch/startaktionen.h"
#include "settings/setupdatei.h"
#include "ui/fenster.h"

class QAction;

namespace ui {
class Etikett;
class Knopf;
class Zeitgeber;
} // namespace ui

namespace hauptfenster {

class Hauptfenster : public ui::Fenster {
public:
    Hauptfenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    void beiZeigen();
    // Nach dem ersten Zeigen: Hinweis beim ersten Start, Passwortabfrage.
    void beiStartpruefung();
    // Schliesst das Hauptfenster: das Programm endet, auch wenn es gerade verborgen ist.
    void beenden();
    // Start von der Befehlszeile (0: "Normal starten", 1..3: Zugangsknopf): einmal, sobald das
    // Hauptfenster nach der Startpruefung sichtbar und bedienbar ist.
    void setzeStartauftrag(std::optional<int> knopf);
    // Ein weiterer Start hat uebergeben, waehrend das Hauptfenster vorn steht: der Knopf wird
    // wie ein Klick ausgefuehrt, sobald es dran ist, nach allen, die schon warten.
    void uebernimmAuftrag(int knopf);
    // Das Programm endet: wartende Knoepfe laufen noch wie Klicks, wenn das Hauptfenster dran
    // ist (vorn und nach der Startpruefung); zurueck kommen die uebergebenen, die liegen blieben.
    std::vector<int> vorDemEnde(bool vorn);

    void beiZaehlerKlick();
    void beiNormalStarten();
    // Zugangsknopf fuer Startsoftware-Platz 1..3.
    void beiZugang(int platz);
    void beiCountdownTakt();

    void beiProgrammen();
    void beiTelefongesellschaften();
    void beiOptionen();
    void beiBedienung();
    void beiInfo();

    ui::Etikett* zaehlerAnzeige;
    ui::Etikett* normalKommentar;
    std::array<ui::Etikett*, 3> zugangsKommentare;
    ui::Knopf* normalStartenKnopf;
    std::array<ui::Knopf*, 3> zugangsKnoepfe;
    ui::Knopf* beendenKnopf;
    ui::Zeitgeber* countdownTakt;
    ui::Zeitgeber* startpruefungTakt;

    QAction* endeEintrag = nullptr;
    QAction* programmeEintrag = nullptr;
    QAction* telefongesellschaftenEintrag = nullptr;
    QAction* optionenEintrag = nullptr;
    QAction* bedienungEintrag = nullptr;
    QAction* infoEintrag = nullptr;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void legeKnoepfeAus();
    void zeigeKommentare();
    void passeBreiteAn();
    void zentriereZaehler();
    void richteZaehlerEin();
    void zeigeZaehler(std::string_view text, hauptfenster::Zaehlerstand stand);
    // Der Knopf in Reihe 1..3 unter "Normal starten", nullptr fuer eine leere Reihe.
    ui::Knopf* knopfInReihe(int reihe) const;
    void nachStart(launch::Startergebnis ergebnis);
    // Die Liste wartet auf die Verbindung; der Zaehler sagt es, bis die Wache entscheidet.
    void warteAufVerbindung(launch::Verbindungsschritt schritt);
    void nachVerbindung(launch::Wartezug zug, int status);
    void pruefeStartauftrag();
    void klickeNaechstenAuftrag();

    settings::Setupdatei& einstellungen_;
    fensterlogik::Navigation& navigation_;
    std::int32_t Klickzaehler = 0;
    struct Startauftrag {
        int knopf;
        bool uebergeben; // von einem weiteren Start, der dafuer mit Status 0 endete
    };
    // Der Reihe nach; keiner ersetzt einen anderen.
    std::deque<Startauftrag> Startauftraege;
    // Ein Auftrag laeuft (auch mit seinen Meldungen): der naechste wartet, bis er fertig ist.
    bool klicktAuftrag_ = false;
    // Wie angelegt steht der Endeknopf gleich unter "Normal starten".
    int endeReihe_ = 1;
    // Die Startpruefung laeuft erst nach dem ganzen ersten Zeigen, auch wenn dabei Meldungen
    // (mit eigener Ereignisschleife) kamen: vorher ist das Passwort noch nicht gelesen.
    bool erstesZeigenVorbei_ = false;
    // Solange sie lebt und wartet_ gilt, startet ein weiterer Klick die wartende Liste sofort.
    std::unique_ptr<Verbindungswache> wache_;
    bool wartet_ = false;
    launch::Startart wartendeArt_ = launch::Startart::Normal;
    std::string verbindungsprogramm_;
    // Was der Zaehler zeigt; waehrend des Wartens, was er davor zeigte.
    hauptfenster::Zaehlerstand zaehlerstand_ = hauptfenster::Zaehlerstand::Programme;
    std::string zaehlerVorWarten_;
    hauptfenster::Zaehlerstand standVorWarten_ = hauptfenster::Zaehlerstand::Programme;
};

} // namespace hauptfenster
