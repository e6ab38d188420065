/*
 * Translates the arguments into an Aufruf, which either lets the window start, perhaps with a
 * button to click, or carries finished texts and an exit status. leseAufruf itself prints nothing;
 * gibAus writes the texts afterwards and can still change the status if writing fails. The setup
 * location comes through a callback, because only the help text needs it.
 */
#include "app/befehlszeile.h"

#include "base/terminaltext.h"
#include "settings/setupdatei.h"

namespace app {

namespace {

// The help text names this number too, so both must change together.
constexpr int FalscheBedienung = 2;

// Die Datei, die gilt; solange sie fehlt, auch die Vorlage, aus der gelesen wird.
std::string ortstext(const settings::SetupOrt& ort)
{
    std::string text = "  " + base::terminaltext(ort.datei.string()) + "\n";
    if (settings::nurVorlage(ort))
        text += "  (gelesen aus der Vorlage " + base::terminaltext(ort.vorlage.string()) +
                ", bis zum ersten Speichern)\n";
    return text;
}

// Options, permitted numbers and exit statuses are repeated here by hand; a change in leseAufruf
// or gibAus has to be carried over.
std::string hilfetext(const settings::SetupOrt& ort)
{
    return "Aufruf: kettenruf [OPTION]\n"
           "Startet eine Kette von Programmen mit einem Klick.\n"
           "\n"
           "Optionen:\n"
           "  --normal       startet wie ein Klick auf den ersten Knopf („Normal starten“)\n"
           "  --zugang N     startet wie ein Klick auf den Knopf des Zugangsprogramms N\n"
           "                 (1, 2 oder 3); ist der Platz leer, geschieht nichts\n"
           "  -h, --help     zeigt diese Hilfe und endet\n"
           "  -v, --version  zeigt die Version und endet\n"
           "\n"
           "Ohne Option öffnet sich nur das Hauptfenster. Mit --normal oder --zugang kommen\n"
           "vorher wie immer der Hinweis beim ersten Start und die Passwortabfrage; der Start\n"
           "folgt, sobald das Hauptfenster bereit ist. Läuft Kettenruf mit derselben setup.cfg\n"
           "schon, übernimmt das offene Fenster den Aufruf, und dieser endet sofort.\n"
           "\n"
           "Einstellungen: Eine installierte Kopie nimmt setup.cfg im Konfigurationsordner\n"
           "des Benutzers ($XDG_CONFIG_HOME/kettenruf, sonst ~/.config/kettenruf). Eine Kopie\n"
           "in ihrem eigenen Ordner nimmt setup.cfg neben dem Programm, wenn Ordner und Datei\n"
           "dem Benutzer oder root gehören, sonst niemand darin schreiben darf und die Datei\n"
           "beschreibbar ist (oder fehlt und der Ordner beschreibbar ist); sonst die im\n"
           "Konfigurationsordner. Eine schreibgeschützte setup.cfg neben dem Programm ist\n"
           "die Vorlage: Sie wird gelesen, bis das erste Speichern die eigene Datei anlegt.\n"
           "Diese Datei gilt:\n" +
           ortstext(ort) +
           "\n"
           "Jeder Programmstart steht als eine Zeile auf der Standardfehlerausgabe.\n"
           "Exit-Status: 0 bei Erfolg, 1 wenn die Ausgabe oder die Übergabe an das laufende\n"
           "Fenster misslang, 2 bei falscher Bedienung.\n";
}

// The reason can contain an argument just as the user typed it, so it passes through terminaltext
// before it reaches the message.
Aufruf falsch(const std::string& grund)
{
    Aufruf aufruf;
    aufruf.fensterStarten = false;
    aufruf.exitStatus = FalscheBedienung;
    aufruf.fehler = "kettenruf: " + base::terminaltext(grund) + "\nMehr mit „kettenruf --help“.\n";
    return aufruf;
}

// exitStatus keeps its default 0; only a failed write in gibAus turns it into 1.
Aufruf nurText(std::string text)
{
    Aufruf aufruf;
    aufruf.fensterStarten = false;
    aufruf.ausgabe = std::move(text);
    return aufruf;
}

std::optional<Startknopf> zugangsnummer(const std::string& text)
{
    // Comparing whole strings rejects "01", "+1" and "4" without any number conversion that could
    // overflow. "2" becomes '2' - '0' = 2. "0" is refused, as 0 stands for --normal.
    if (text == "1" || text == "2" || text == "3")
        return text[0] - '0';
    return std::nullopt;
}

} // namespace

Aufruf leseAufruf(const std::vector<std::string>& argumente,
                  const std::function<settings::SetupOrt()>& setupOrt)
{
    // Der Reihe nach wie getopt: was zuerst kommt, Hilfe, Version oder Fehler, entscheidet.
    Aufruf aufruf;
    bool optionenZuEnde = false;
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string& argument = argumente[i];
        std::optional<Startknopf> knopf;
        // No positional arguments exist, so anything that is not an option is an error, including
        // a lone "-" and whatever follows "--", even a second "--".
        if (optionenZuEnde || argument.empty() || argument[0] != '-' || argument == "-") {
            return falsch("unerwartetes Argument „" + argument + "“");
        } else if (argument == "--") {
            optionenZuEnde = true;
            continue;
        } else if (argument == "-h" || argument == "--help") {
            return nurText(hilfetext(setupOrt()));
        } else if (argument == "-v" || argument == "--version") {
            return nurText("Kettenruf 2.0\n");
        } else if (argument == "--normal") {
            // 0 is a real choice, which is why the button is an optional: the check further down
            // asks whether a value is present, not whether it is nonzero.
            knopf = 0;
        } else if (argument.starts_with("--normal=")) {
            return falsch("--normal nimmt keinen Wert");
        } else if (argument == "--zugang" || argument.starts_with("--zugang=")) {
            std::string wert;
            if (argument == "--zugang") {
                if (i + 1 == argumente.size())
                    return falsch("--zugang braucht eine Nummer (1, 2 oder 3)");
                // Takes the next argument whatever it looks like: "--zugang --help" complains
                // about the number "--help" and shows no help. The check before it keeps the index
                // within the list.
                wert = argumente[++i];
            } else {
                // "--zugang=" yields an empty value, which zugangsnummer rejects like any other
                // wrong number.
                wert = argument.substr(argument.find('=') + 1);
            }
            knopf = zugangsnummer(wert);
            if (!knopf)
                return falsch("ungültige Nummer „" + wert + "“ für --zugang (1, 2 oder 3)");
        } else {
            return falsch("unbekannte Option „" + argument + "“");
        }
        // Only --normal and a valid --zugang get this far, so knopf is set here. A second start is
        // refused even if it repeats the first, as in "--normal --normal".
        if (aufruf.startknopf)
            return falsch("nur ein Start auf einmal, nicht " + optionsname(*aufruf.startknopf) +
                          " und " + optionsname(*knopf));
        aufruf.startknopf = knopf;
    }
    // Without arguments this is the default Aufruf: the window starts and no button is clicked.
    return aufruf;
}

int gibAus(const Aufruf& aufruf, std::FILE* ausgabe, std::FILE* fehler)
{
    // Erst fflush zeigt, ob die gepufferte Ausgabe wirklich hinausging.
    const bool ausgabeGeschrieben = std::fputs(aufruf.ausgabe.c_str(), ausgabe) >= 0 &&
                                    std::fflush(ausgabe) == 0 && !std::ferror(ausgabe);
    std::fputs(aufruf.fehler.c_str(), fehler);
    // The error text goes out in either case. A failed write outranks the intended status, so even
    // a 2 becomes 1.
    if (ausgabeGeschrieben)
        return aufruf.exitStatus;
    std::fputs("kettenruf: die Ausgabe ließ sich nicht schreiben.\n", fehler);
    return 1;
}

// The reverse of the parsing: 0 gives "--normal", 2 gives "--zugang 2". The range is not checked
// here; callers pass 0 to 3.
std::string optionsname(Startknopf knopf)
{
    return knopf == 0 ? "--normal" : "--zugang " + std::to_string(knopf);
}

} // namespace app
