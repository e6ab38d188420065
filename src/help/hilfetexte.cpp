/*
 * Holds the six text pages of the help as raw string literals and hands them out by topic number.
 * seitentext maps 1 to 6 to a text, and seitentitel builds on it and cuts out the first line. The
 * pages refer to each other by these numbers, so order, numbers and wording belong together. Lines
 * are broken by hand at about 40 characters, partly with a hyphen inside a word, so reflowing a
 * paragraph means closing up those hyphens. The constants live as long as the program, so the
 * returned views stay valid.
 */
#include "help/hilfetexte.h"

#include <stdexcept>

namespace hilfe {

namespace {

// The text starts directly after the opening parenthesis because its first line is the page title;
// a line break there would make seitentitel return an empty one. The same holds for the five pages
// below. The limits named here, 9 programs and 3 access programs, appear again on pages 4 and 5,
// and the note on the salted check value in setup.cfg again on page 3, so a change has to be made
// in each place.
constexpr std::string_view Kettenruf = R"(Was ist der Kettenruf?

Der Kettenruf ist ein Programm, das den
Weg ins Internet leichter macht: Ein
Klick genügt, und alles, was Sie zum
Surfen brauchen, wird gestartet.

Wozu:
Bevor man online geht, startet man
meist eine ganze Reihe von Programmen
von Hand: den Gebührenzähler, das
Mailprogramm, die Firewall, den Browser
und so weiter. Das kostet jedes Mal
Zeit, und leicht vergisst man eines.

Funktionen:
Sie tragen die gewünschten Programme
einmal ein (bis zu 9), und der Kettenruf
startet sie alle der Reihe nach, jedes
so oft, wie Sie es festgelegt haben.
Außerdem können Sie bis zu 3 Zugangs-
programme eintragen, etwa die Software
verschiedener Telefongesellschaften.
Jedes bekommt einen eigenen Knopf, so
dass Sie je nach Tageszeit den
günstigsten Anbieter wählen können.

Zusätzliches:
Auf Wunsch fragt der Kettenruf beim
Start nach einem Passwort. Bis es
richtig eingegeben ist, bleibt das
Hauptfenster verborgen. Wenn Sie die
Verknüpfungen der einzelnen Programme
löschen, kann sie ohne das Passwort
niemand mehr so leicht starten.
Ein starker Schutz ist das aber nicht:
In der Datei setup.cfg steht nur ein
gesalzener Prüfwert, nie das Passwort
selbst. Wer die Datei bearbeiten darf,
kann das Passwort aber einfach löschen.

Der Kettenruf erspart gerade Einsteigern
viel Sucherei und sorgt für einen
stressfreien Start ins Internet.
)"_cp;

// Sends the reader on to points 4 and 5, which are the topic numbers in seitentext; renumbering
// the pages must change these references too. "Normal starten" is given as the initial button
// name, since page 3 describes how to change it. A raw literal like this ends at a closing
// parenthesis followed directly by a quote. After "starten" the quote comes first, which is
// harmless; the other order would cut the text off.
constexpr std::string_view Benutzung = R"(Wie benutze ich den Kettenruf?

Programme einrichten:
Die Programme, die gestartet werden
sollen, tragen Sie unter
Bearbeiten --> Hinzufügen --> Programme
ein. Näheres finden Sie unter Punkt 4.

Zugangssoftware einrichten:
Die Zugangsprogramme Ihrer Telefon-
gesellschaften tragen Sie unter
Bearbeiten --> Hinzufügen -->
Telefongesellschaften ein. Näheres
finden Sie unter Punkt 5.

Die Oberfläche:
Die große Zahl oben zeigt, wie viele
Programme gestartet werden. Gezählt
werden nur die Programme aus der
Programmliste, nicht die Zugangs-
programme. Nach einem Start zählt die
Zahl jede Sekunde um eins herunter.

Der oberste Knopf (anfangs "Normal
starten") startet alle Programme. Ist
das DFÜ-Netzwerk eingeschaltet, startet
er vorher das DFÜ-Netzwerk.

Der unterste Knopf beendet das
Programm.

Haben Sie Zugangsprogramme eingetragen,
stehen dazwischen ein bis drei Knöpfe.
Jeder startet sein Zugangsprogramm und
danach alle Programme von "Normal
starten". Neben den Knöpfen stehen Ihre
Anmerkungen.

Die Menüleiste:
Datei: Ende beendet das Programm (auch
mit der Taste F1).
Bearbeiten: Optionen, Hinzufügen -->
Programme und Hinzufügen -->
Telefongesellschaften.
Hilfe: Bedienung des Programms und Info
öffnen dieses Fenster.
)"_cp;

// The tip on finding a program's path must stay at the very end, since pages 4 and 5 point to the
// end of point 3. In the part on the DFÜ-Netzwerk one line ends with a backslash. In a raw literal
// that is an ordinary character; in a normal one it would join the next line and vanish from the
// text. The entry on animations also covers the glide that klickeThema starts for the credits.
constexpr std::string_view Optionenhelp = R"(Das Menü Optionen

Einstellungen:
Animationen an: Die Bereiche der
Fenster öffnen und schließen sich
langsam, und das Bild der Credits
gleitet herein.

Nach Aufruf schließen: Der Kettenruf
beendet sich selbst, sobald er die
Programme gestartet hat.

Zähler: Zeigt die große Zahl im
Hauptfenster.

Passwort setzen: Öffnet den Bereich
für das Startpasswort (siehe unten).

Beschriftung ändern: Öffnet den Bereich
für den ersten Knopf (siehe unten).

Speichern: Speichert die Häkchen und
kehrt zum Hauptfenster zurück.

Standard: Stetzt alles wieder auf den
Anfangswert zurück, auch die Beschriftung,
aber nicht das Passwort und DFÜ-Netzwerk.
Programm und Parameter des DFÜ-Netz-
werks bleiben, das Häkchen DFÜ-Netzwerk
wird aber wieder gesetzt. Vorher fragt
ein kleines Fenster nach.

Abbrechen: Alle Werte werden wieder so,
wie sie beim Öffnen des Fensters waren.
Was Sie mit Standard zurückgesetzt oder
in den Bereichen Passwort, Beschriftung
und DFÜ-Netzwerk mit "Übernehmen"
bestätigt haben, gilt aber sofort und
bleibt auch nach Abbrechen.

Passwort setzen:
Ist schon ein Passwort gesetzt, geben
Sie zuerst das alte ein und klicken auf
OK. Wird das alte Passwort dreimal
falsch eingegeben, beendet sich der
Kettenruf. Dann tippen Sie das neue
Passwort (OK) und bestätigen es im
dritten Feld (OK). Stimmen beide
überein, speichert "Übernehmen" es
sofort. Ab dem nächsten Start bleibt
das Hauptfenster verborgen, bis das
Passwort richtig eingegeben ist; nach
drei falschen Versuchen endet das
Programm.
Lassen Sie das neue Passwort leer, so
wird das Passwort deaktiviert.
Die setup.cfg enthält nur einen
gesalzenen Prüfwert des Passworts. Wer
die Datei bearbeiten kann, kann das
Passwort aber entfernen: Es hält
Neugierige fern, ist aber kein starker
Schutz.

Beschriftung ändern:
Bezeichnung ist die Aufschrift des
ersten Knopfes im Hauptfenster (anfangs
"Normal starten"). Die Anmerkung steht
neben dem Knopf. Lassen Sie dort
"Kommentar" stehen oder das Feld leer,
erscheint keine Anmerkung. "Übernehmen"
speichert sofort.

DFÜ-Netzwerk:
Ist das Häkchen DFÜ-Netzwerk gesetzt,
startet "Normal starten" vor allen
Programmen ein Programm, das die
Verbindung herstellt. Welches, legen
Sie unter Beschriftung ändern -->
Erweitert fest: Programm ist die Datei
mit vollständigem Pfad, Parameter wird
ihr beim Start mitgegeben. Gestartet
wird sie im Ordner vor dem letzten \
oder / ihres Pfades. "Übernehmen" prüft,
ob die Datei existiert, und speichert
sofort.

Unter Linux etwa mit NetworkManager:
Programm /usr/bin/nmcli, Parameter
connection up id "Heim-VPN".

Erst online, dann die Programme: Nach
dem Verbindungsprogramm (auch einem
Zugangsprogramm) wartet der Kettenruf
auf die Verbindung. Endet es mit
Status 0 und meldet NetworkManager den
Rechner online (oder gibt es keinen
NetworkManager), starten die Programme
sofort. Läuft es weiter (ein Einwahl-
programm), starten sie, sobald Network-
Manager online meldet, und ohne Network-
Manager oder wenn der Rechner schon
online war, nach wenigen Sekunden.
Spätestens nach 60 Sekunden starten sie
trotzdem, mit einer Benachrichtigung.
Endet das Verbindungsprogramm mit einem
Fehler, startet nichts; ein neuer Klick
versucht es noch einmal. Während des
Wartens steht "Warte auf Verbindung"
oben; derselbe Knopf noch einmal
startet die Programme sofort, Beenden
(Esc, F1) startet keine mehr.

Tipp: Den Pfad eines Programms finden
Sie unter Windows in den Eigenschaften
seiner Verknüpfung (rechte Maustaste,
Eigenschaften, Feld Ziel). Unter Linux
steht er in der Zeile Exec seines
Starters (.desktop-Datei), oder Sie
tippen im Terminal: which firefox
)"_cp;

// Page 5 relies on the Linux part here when it refers to point 4. The sample from [Desktop Entry]
// to Exec has one entry per line and must not be reflowed like the prose. The path under
// /usr/share/applications is the opposite case: a single path, split over two lines. The limits
// stated are 9 entries and 100 calls per entry, with 0 or less meaning no start.
constexpr std::string_view Programme = R"(Das Menü Programme

Programm auswählen:

Programm:
Die Datei, die gestartet werden soll,
mit vollständigem Pfad: unter Windows
eine exe-, bat- oder com-Datei, unter
Linux z. B. /usr/bin/firefox. Auch ein
Dokument geht; es wird mit dem
passenden Programm geöffnet. Gestartet
wird im Ordner vor dem letzten \ oder /
des Pfades.

Durchsuchen:
Öffnet ein Fenster, in dem Sie die
Datei auswählen. Unter Linux stehen
links auch die Ordner der Anwendungen,
z. B. ~/.local/share/applications; der
Dateityp "Anwendungen" zeigt dort nur
deren .desktop-Dateien.

Tipp: Wie Sie den Pfad eines Programms
finden, steht am Ende von Punkt 3.

Unter Linux:
Eine Anwendung: ihre .desktop-Datei,
z. B. /usr/share/applications/
firefox-esr.desktop
Ein Programm: z. B. /usr/bin/xterm
oder nur xterm; ein Name ohne / wird
im PATH gesucht und mit vollem Pfad
gespeichert.
Ein Skript: mit vollem Pfad; es muss
ausführbar sein (chmod +x).
Parameter: Dafür hat die Liste kein
Feld. Legen Sie eine .desktop-Datei in
~/.local/share/applications an, z. B.
beispiel.desktop mit diesen Zeilen:
[Desktop Entry]
Type=Application
Name=Beispiel
Exec=firefox https://example.org
und wählen Sie sie mit Durchsuchen aus.

Vorgaben:
Fertige Einträge für
Internetexplorer, Outlook und Netscape.
Sie tragen nur deren Standard-
verzeichnis unter Windows ein. Liegt
das Programm nicht dort (unter Linux
gibt es diese Pfade nicht), erscheint
ein Hinweis, und Sie wählen es mit
Durchsuchen aus. "leer" setzt das Feld
Programm zurück.

Anzahl der Aufrufe:
Wie oft das Programm bei jedem Start
aufgerufen wird, höchstens 100 mal. Bei
0 oder weniger wird es nicht gestartet.

Aufrufnummer:
Die Stelle des Eintrags in der Reihen-
folge. Die Box bietet die Nummern aller
Einträge und die nächste freie Nummer.
Wählen Sie eine vorhandene Nummer, um
den Eintrag zu ändern, oder die freie
für ein neues Programm. Bitte nur aus
der Box auswählen, nicht tippen.
( Sie können maximal 9 Programme
eintragen. )

Speichern:
Prüft die Angaben, speichert den
Eintrag und kehrt zum Hauptfenster
zurück.

Entfernoptionen:
Öffnet den Bereich zum Entfernen von
Einträgen (siehe unten).

Abbrechen:
Verwirft alle Änderungen außer den
Entfernungen: Was Sie entfernt haben,
ist schon gespeichert.

Entfernoptionen:

letzten Aufruf entfernen:
"entfernen" löscht den letzten Eintrag
der Liste.

Aufruf Nummer:
Wählen Sie die Nummer eines Eintrags
und klicken Sie auf "entfernen". Die
Einträge dahinter rücken auf.

Abbrechen (oder klick auf Entfernoptionen):
Schließt den Bereich wieder.
)"_cp;

// Points to the end of point 3 for finding paths and to point 4 for the kinds of entry under
// Linux, so both passages must stay where they are. "Entfernoptionen" appears twice, as on page 4:
// first for the button, then as the heading of the area it opens. The limit of 3 access programs
// has to agree with page 1 and with the one to three buttons on page 2.
constexpr std::string_view Telefongesellschaften = R"(Das Menü Telefongesellschaften

Startsoftware auswählen:

Startsoftware:
Das Zugangsprogramm Ihrer Telefon-
gesellschaft mit vollständigem Pfad.
Gestartet wird es im Ordner vor dem
letzten \ oder / des Pfades.

Durchsuchen:
Öffnet ein Fenster, in dem Sie die
Datei auswählen.

Tipp: Wie Sie den Pfad eines Programms
finden, steht am Ende von Punkt 3.

Unter Linux:
Wie bei den Programmen (Punkt 4): eine
.desktop-Datei, ein Programm (auch nur
sein Name, z. B. pppd) oder ein Skript.

Bezeichnung:
Diese Aufschrift erscheint auf dem
Knopf des Zugangsprogramms im
Hauptfenster.

Anmerkung:
Steht im Hauptfenster neben dem Knopf,
zum Beispiel die Tageszeit oder der
Preis pro Minute. Bleibt das Feld leer,
erscheint keine Anmerkung. Bezeichnung
und Anmerkung dürfen höchstens 100
Zeichen lang sein.

Aufrufnummer:
Die Nummer des Zugangsprogramms. Wählen
Sie eine vorhandene Nummer, um es zu
ändern, oder die freie für ein neues.
Bitte nur aus der Box auswählen.
( Sie können maximal 3 Zugangssoftwares
eintragen. )

Speichern:
Speichert das Zugangsprogramm und kehrt
zum Hauptfenster zurück, das nun einen
Knopf dafür zeigt.

Entfernoptionen:
Öffnet den Bereich zum Entfernen.

Abbrechen:
Verwirft alle Änderungen außer den
Entfernungen: Was Sie entfernt haben,
ist schon gespeichert.

Entfernoptionen:

Startsoftware Nummer:
Wählen Sie die Nummer und klicken Sie
auf "entfernen". Die übrigen rücken auf,
und der frei gewordene Platz kann
wieder belegt werden.

Abbrechen (oder Klick auf Entfernoptionen):
Schließt den Bereich wieder.
)"_cp;

// The last topic with a text; topic 7 is a panel that the window builds itself. F1 as the way out
// also stands on pages 2 and 3, and Esc on page 3, so a changed key touches those pages too.
// $XDG_CONFIG_HOME and ~ are plain characters in the literal, and the reader sees them as written.
// The web addresses have lines of their own, because a hyphenated break would change them.
constexpr std::string_view Sonstiges = R"(Sonstige Features und Tipps

Empfehlenswerte Programme:

Online-Kosten im Blick: vnStat zählt,
wie viele Daten über Ihre Verbindung
gehen, je Tag und Monat. Mit Ihrem
Tarif rechnen Sie daraus die Kosten
aus. Unter Debian und Ubuntu:
sudo apt install vnstat
Herunterladen:
https://humdi.net/vnstat/

Firewall: ufw ist eine einfache
Firewall für Linux, gufw die grafische
Oberfläche dazu. Unter Debian und
Ubuntu: sudo apt install gufw
Herunterladen:
https://launchpad.net/ufw

Features des Kettenrufs:
(Fast) jeder Knopf und jeder Menüpunkt
lässt sich mit der Tastatur erreichen:
Halten Sie Alt gedrückt und drücken Sie
den unterstrichenen Buchstaben.
Mit Esc verlassen Sie jedes Fenster wie
mit Abbrechen; nur die Rückfrage bei
Standard will eine Antwort. Der Hinweis
beim ersten Start führt mit Esc zum
Programm. Im Hauptfenster und bei der
Abfrage des Startpassworts beendet Esc
das Programm, im Hauptfenster auch F1.

Die Einstellungen stehen in der Datei
setup.cfg. Eine Kopie in ihrem eigenen
Ordner (etwa auf einem Stick) hat sie
neben sich, wenn Ordner und Datei Ihnen
gehören und niemand sonst darin
schreiben darf. Eine installierte und
jede andere Kopie nimmt
~/.config/kettenruf/setup.cfg (oder
$XDG_CONFIG_HOME/kettenruf). Eine
schreibgeschützte setup.cfg neben dem
Programm gilt als Vorlage, bis Sie
etwas speichern. Gespeichert wird nach
jeder Änderung sicher: erst ganz in
eine neue Datei, dann ausgetauscht, und
nur was Sie änderten; was ein anderes
Fenster oder ein Editor inzwischen
schrieb, bleibt. Sie dürfen sie mit einem
Texteditor ändern (auf eigene Gefahr);
Zeilen dürfen auch nur mit LF enden,
wie unter Linux üblich.
)"_cp;

} // namespace

// Hands out a view of the constant without copying it. The numbers count from 1, while the
// window's arrays count from 0, which is why its loops pass thema here but use thema - 1 as the
// index.
std::string_view seitentext(int thema)
{
    switch (thema) {
    case 1:
        return Kettenruf;
    case 2:
        return Benutzung;
    case 3:
        return Optionenhelp;
    case 4:
        return Programme;
    case 5:
        return Telefongesellschaften;
    case 6:
        return Sonstiges;
    // Topic 7 ends up here as well: it is a valid topic, but Credits has no text. The window's
    // constructor and fuelleSeiten therefore loop only from 1 to 6.
    default:
        throw std::out_of_range("kein Hilfethema");
    }
}

std::string_view seitentitel(int thema)
{
    // An unknown topic already throws here, before anything is cut.
    const std::string_view text = seitentext(thema);
    // For topic 6 this gives "Sonstige Features und Tipps", which the window uses as the page's
    // accessible name. Without a line break find would return npos, and substr would then take the
    // whole text instead of failing.
    return text.substr(0, text.find('\n'));
}

} // namespace hilfe
