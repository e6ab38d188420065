// Nach dem Verbindungsschritt wartet die Liste sichtbar auf die Verbindung; NetworkManager ist
// eine Attrappe an der Netz-Naht, der Verbindungsschritt endet beim Shellrekorder sofort mit 0.
#include <QTest>
#include <gtest/gtest.h>

#include "base/netz.h"
#include "gemeinsam/fensterhilfe.h"
#include "hauptfenster/hauptfenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

// Merkt sich den Melder; der Test meldet den Zustand. Lebt laenger als jedes Fenster.
struct Netzattrappe : base::Netzbeobachter {
    // Keeps the callback so that a test can report a state at the moment it chooses; hoereAuf
    // drops it again, and an empty melde means that nobody is listening.
    void beobachte(std::function<void(base::Netz)> melder) override { melde = std::move(melder); }
    void hoereAuf() override { melde = nullptr; }
    std::function<void(base::Netz)> melde;
};
Netzattrappe netz;

class VerbindungFenster : public Fenstertest {
protected:
    // The base fixture is already complete when this body runs, and the destructor body below runs
    // before the base is torn down. The stub is therefore registered within the lifetime of the
    // base fixture.
    VerbindungFenster() { base::setzeNetzbeobachter(&netz); }
    ~VerbindungFenster() override { base::setzeNetzbeobachter(nullptr); }

    // DFUE mit einem vorhandenen Programm und ein Programm in der Liste.
    std::string legeSetupAn(const std::string& schliessen)
    {
        const std::string dfue = (verzeichnis.pfad() / "vpn").string();
        // An empty file will do: the program has to exist, but the recorder does not execute it.
        Testverzeichnis::schreibe(dfue, "");
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.setup.DFUE = "true";
        datei.setup.Normalexplorer = dfue;
        datei.setup.Schliessen = schliessen;
        datei.setup.Programme[1] = {"/opt/eins/eins", "/opt/eins", "1"};
        datei.setup.Aufrufnummer = 2;
        datei.schreibsetup();
        return dfue;
    }

    static std::string zaehler() { return Hauptfenster->zaehlerAnzeige->text(); }
    static std::string zaehlername()
    {
        return Hauptfenster->zaehlerAnzeige->accessibleName().toStdString();
    }
};

} // namespace

TEST_F(VerbindungFenster, ListeWartetSichtbarBisOnlineOderZumNaechstenKlick)
{
    const std::string dfue = legeSetupAn("false");
    starte();
    // Both rounds use the same window. The first ends the wait by reporting Online, the second by
    // another click, and the second begins while the countdown of the first is still running.
    for (const bool nochmal : {false, true}) {
        SCOPED_TRACE(nochmal ? "Knopf noch einmal" : "online gemeldet");
        // Counts from here, as the recorder keeps the launches of the first round: 0 at first,
        // then 2.
        const std::size_t vorher = shell.starts.size();
        Hauptfenster->normalStartenKnopf->click();
        ASSERT_EQ(shell.starts.size(), vorher + 1);
        EXPECT_EQ(shell.starts.back().datei, dfue);
        EXPECT_EQ(zaehler(), "Warte auf Verbindung");
        EXPECT_EQ(zaehlername(), "Warte auf Verbindung");
        EXPECT_FALSE(Hauptfenster->countdownTakt->aktiv());
        ASSERT_TRUE(netz.melde);
        // Offline keeps the list waiting; the count must not move.
        netz.melde(base::Netz::Offline);
        EXPECT_EQ(shell.starts.size(), vorher + 1);
        if (nochmal)
            Hauptfenster->normalStartenKnopf->click();
        else
            netz.melde(base::Netz::Online);
        // Checked without waiting, since the list starts within the call that ends the wait.
        ASSERT_EQ(shell.starts.size(), vorher + 2);
        EXPECT_EQ(shell.starts.back().datei, "/opt/eins/eins");
        EXPECT_EQ(zaehler(), "1");
        EXPECT_EQ(zaehlername(), "Countdown: noch 1 Sekunde");
        // Der naechste Klick kommt mitten im Countdown.
        EXPECT_TRUE(Hauptfenster->countdownTakt->aktiv());
    }
    EXPECT_TRUE(meldungen.nimm().empty());
}

TEST_F(VerbindungFenster, NachAufrufSchliessenSchliesstErstNachDerListe)
{
    legeSetupAn("true");
    starte();
    Hauptfenster->normalStartenKnopf->click();
    // With closing switched on, the window must still stay open while the list waits; so far just
    // the connection step was launched.
    QTest::qWait(50);
    EXPECT_TRUE(Hauptfenster->isVisible());
    EXPECT_EQ(shell.starts.size(), 1u);
    // Fehlt ends the wait, unlike Offline. The list then runs as the second launch, and after it
    // the program closes.
    EXPECT_TRUE(beendetDasProgramm([] { netz.melde(base::Netz::Fehlt); }));
    EXPECT_EQ(shell.starts.size(), 2u);
}
