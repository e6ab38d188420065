/*
 * Turns the text of a .desktop entry into a description of the start, or into a German reason for
 * refusing it. The keys of the main group are collected raw once, and a value is unescaped when it
 * is looked up. Exec therefore passes two layers: the general escapes first, then its own quoting
 * and placeholder rules. The checks in leseDesktopeintrag run in a fixed order, and the first that
 * fails decides the reason. Nothing is started here; programs are only looked up.
 */
#include "launch/desktopeintrag.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "launch/suchpfad.h"

namespace launch {

namespace {

using Werte = std::map<std::string, std::string, std::less<>>;

std::string_view ohneRand(std::string_view text)
{
    const auto anfang = text.find_first_not_of(" \t");
    // Text made only of blanks has no first character to keep, and substr with npos as its start
    // would throw.
    if (anfang == std::string_view::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(" \t") - anfang + 1);
}

// Die Schluessel der Gruppe [Desktop Entry], roh; nichts, wenn es die Gruppe nicht gibt.
std::optional<Werte> leseGruppe(std::string_view inhalt)
{
    Werte werte;
    // drin says whether the current line belongs to the group, gefunden whether the group ever
    // appeared. An existing but empty group thus gives an empty map, not nullopt.
    bool drin = false;
    bool gefunden = false;
    for (std::size_t pos = 0; pos < inhalt.size();) {
        auto ende = inhalt.find('\n', pos);
        if (ende == std::string_view::npos)
            ende = inhalt.size();
        std::string_view zeile = inhalt.substr(pos, ende - pos);
        // For a last line without a newline, ende is the size, so pos ends up one past it and the
        // loop stops.
        pos = ende + 1;
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        zeile = ohneRand(zeile);
        if (zeile.empty() || zeile.front() == '#')
            continue;
        if (zeile.front() == '[') {
            // Any other header switches collecting off, so the Name or Exec of a later group
            // cannot mix with the main one.
            drin = zeile == "[Desktop Entry]";
            gefunden = gefunden || drin;
            continue;
        }
        const auto gleich = zeile.find('=');
        // Only the first = splits the line: "Exec=env A=1 foo" gives the key Exec and the value
        // "env A=1 foo". With a duplicate key try_emplace keeps the first value.
        if (drin && gleich != std::string_view::npos)
            werte.try_emplace(std::string(ohneRand(zeile.substr(0, gleich))),
                              std::string(ohneRand(zeile.substr(gleich + 1))));
    }
    if (!gefunden)
        return std::nullopt;
    return werte;
}

// Die Escapes jedes Textwerts (\s \n \t \r \\); andere wie \" bleiben fuer die Regeln von Exec.
std::string entschluesselt(std::string_view roh)
{
    std::string text;
    for (std::size_t i = 0; i < roh.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept as it stands.
        if (roh[i] != '\\' || i + 1 == roh.size()) {
            text += roh[i];
            continue;
        }
        switch (roh[++i]) {
        case 's':
            text += ' ';
            break;
        case 'n':
            text += '\n';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case '\\':
            text += '\\';
            break;
        default:
            // The backslash has to survive here, because zerlegeExec still needs it: \" arrives
            // there as two characters, while \\$ arrives as \$.
            text += '\\';
            text += roh[i];
        }
    }
    return text;
}

// A missing key and an empty value look the same to the caller. Where the difference matters, as
// with Exec, the map is asked with contains instead.
std::string wert(const Werte& werte, std::string_view schluessel)
{
    const auto gefunden = werte.find(schluessel);
    return gefunden == werte.end() ? std::string() : entschluesselt(gefunden->second);
}

// Name[de_DE@euro], Name[de_DE], Name[de@euro], Name[de], Name: der erste vorhandene.
std::string lokalisiert(const Werte& werte, const std::string& schluessel,
                        const std::string& sprache)
{
    // Example "de_DE.UTF-8@euro": zusatz is "@euro" and rest "de_DE.UTF-8", which loses its
    // character set and becomes "de_DE"; land is then "_DE" and grund "de". The @ part has to go
    // first because it stands behind the dot.
    std::string rest = sprache.substr(0, sprache.find('@'));
    const std::string zusatz =
        sprache.find('@') == std::string::npos ? "" : sprache.substr(sprache.find('@'));
    rest = rest.substr(0, rest.find('.'));
    const std::string land = rest.find('_') == std::string::npos ? "" : rest.substr(rest.find('_'));
    const std::string grund = rest.substr(0, rest.find('_'));
    std::vector<std::string> kandidaten;
    // Without a language there are no candidates, and the plain key answers.
    if (!grund.empty()) {
        if (!land.empty() && !zusatz.empty())
            kandidaten.push_back(grund + land + zusatz);
        if (!land.empty())
            kandidaten.push_back(grund + land);
        if (!zusatz.empty())
            kandidaten.push_back(grund + zusatz);
        kandidaten.push_back(grund);
    }
    // Presence decides, not content: a localised key with an empty value still wins over the less
    // specific ones.
    for (const std::string& kandidat : kandidaten)
        if (werte.contains(schluessel + "[" + kandidat + "]"))
            return wert(werte, schluessel + "[" + kandidat + "]");
    return wert(werte, schluessel);
}

// Ein Programmname mit Pfad gilt, wie er steht; ein blosser Name wird im Suchpfad gesucht.
std::optional<std::string> findeProgramm(const std::string& name, const std::string& suchpfad)
{
    if (name.find('/') != std::string::npos)
        return istAusfuehrbar(name) ? std::optional(name) : std::nullopt;
    return sucheImSuchpfad(name, suchpfad);
}

// What zerlegeExec puts in for the placeholders. The values go in after splitting and are not
// scanned again, so a file name with blanks or quotes stays one argument.
struct Platzhalter {
    std::vector<std::string> dateien;
    // For %c, already localised.
    std::string name;
    // For %i, which adds "--icon" in front of it.
    std::string symbol;
    std::string pfad;
};

// Zerlegt Exec in Argumente und ersetzt dabei die Platzhalter. Anfuehrungszeichen gruppieren;
// in "..." schuetzt ein Backslash die Zeichen " ` $ und sich selbst, in '...' gilt alles
// woertlich, ausserhalb schuetzt er das naechste Zeichen. Platzhalter gelten nur ausserhalb der
// Anfuehrungszeichen. Nichts, wenn ein Anfuehrungszeichen offen bleibt.
std::optional<std::vector<std::string>> zerlegeExec(std::string_view exec, const Platzhalter& ph)
{
    std::vector<std::string> argumente;
    std::string wort;
    bool begonnen = false; // auch ein leeres "" ist ein Argument
    const auto schliesseWort = [&] {
        if (begonnen)
            argumente.push_back(wort);
        wort.clear();
        begonnen = false;
    };
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char zeichen = exec[i];
        if (zeichen == ' ' || zeichen == '\t' || zeichen == '\n') {
            schliesseWort();
        } else if (zeichen == '"' || zeichen == '\'') {
            begonnen = true;
            // The loop stops on the closing quote, and the outer ++i then steps over it. The word
            // stays open, so "a b"c becomes the single argument a bc.
            for (++i; i < exec.size() && exec[i] != zeichen; ++i) {
                // Inside double quotes \$ becomes $, but \n keeps both characters, since n is not
                // in the list.
                if (zeichen == '"' && exec[i] == '\\' && i + 1 < exec.size() &&
                    std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
                    ++i;
                wort += exec[i];
            }
            if (i == exec.size())
                return std::nullopt;
        } else if (zeichen == '\\' && i + 1 < exec.size()) {
            // A backslash or % as the very last character fails its length test and lands in the
            // last branch as ordinary text.
            wort += exec[++i];
            begonnen = true;
        } else if (zeichen == '%' && i + 1 < exec.size()) {
            const char code = exec[++i];
            // True if the placeholder is a whole word: nothing begun before it, and a blank or the
            // end after it. In "--file=%f" the word has already begun, so the branch for the
            // middle of a word handles it.
            const bool allein = !begonnen && (i + 1 == exec.size() || exec[i + 1] == ' ' ||
                                              exec[i + 1] == '\t' || exec[i + 1] == '\n');
            const bool liste = code == 'F' || code == 'U';
            if (allein && (liste || code == 'f' || code == 'u')) {
                // %f and %u take at most one file, %F and %U all of them. Without files no
                // argument is added, not even an empty one, because begonnen stays false.
                const std::size_t anzahl =
                    liste ? ph.dateien.size() : std::min<std::size_t>(1, ph.dateien.size());
                argumente.insert(argumente.end(), ph.dateien.begin(),
                                 ph.dateien.begin() + static_cast<std::ptrdiff_t>(anzahl));
            } else if (allein && code == 'i') {
                if (!ph.symbol.empty())
                    argumente.insert(argumente.end(), {"--icon", ph.symbol});
            } else if (liste || code == 'f' || code == 'u') {
                // Mitten im Wort: nur die erste Datei, sonst zerfiele das Wort.
                wort += ph.dateien.empty() ? "" : ph.dateien.front();
                begonnen = true;
            } else if (code == '%' || code == 'c' || code == 'k') {
                // An empty name still begins a word, so a lone %c then gives an empty argument.
                wort += code == '%' ? "%" : code == 'c' ? ph.name : ph.pfad;
                begonnen = true;
            }
            // Veraltete und unbekannte Platzhalter (%d %D %n %N %v %m ...) fallen weg.
        } else {
            wort += zeichen;
            begonnen = true;
        }
    }
    // The last word has no blank behind it that would have closed it.
    schliesseWort();
    return argumente;
}

// Accepts dotted names of at most 255 characters with two or more parts, none of them empty or
// starting with a digit. "org.example.App" passes; "editor" fails with one part, "org.7x.App"
// because of the digit.
bool istBusname(std::string_view name)
{
    if (name.empty() || name.size() > 255)
        return false;
    std::size_t teile = 0;
    // The <= matters for a trailing dot: with "a.b." pos reaches 4, the size, and one more round
    // finds the empty part and rejects the name.
    for (std::size_t pos = 0; pos <= name.size();) {
        auto ende = name.find('.', pos);
        if (ende == std::string_view::npos)
            ende = name.size();
        const std::string_view teil = name.substr(pos, ende - pos);
        if (teil.empty() || (teil.front() >= '0' && teil.front() <= '9'))
            return false;
        // The cast is needed because isalnum is undefined for negative char values, such as bytes
        // of UTF-8 letters.
        for (const char z : teil)
            if (!std::isalnum(static_cast<unsigned char>(z)) && z != '_' && z != '-')
                return false;
        ++teile;
        pos = ende + 1;
    }
    return teile >= 2;
}

// Die Kennung des Eintrags: sein Pfad unter einem Ordner "applications" mit - statt /, sonst
// sein Dateiname; ohne ".desktop".
std::string kennung(const std::string& pfad)
{
    // The last such folder counts: "/usr/share/applications/kde/foo.desktop" gives
    // "kde/foo.desktop" and in the end "kde-foo".
    const auto ordner = pfad.rfind("/applications/");
    std::string id = ordner == std::string::npos
                         ? std::filesystem::path(pfad).filename().string()
                         : pfad.substr(ordner + std::string_view("/applications/").size());
    std::replace(id.begin(), id.end(), '/', '-');
    if (id.ends_with(".desktop"))
        id.resize(id.size() - std::string_view(".desktop").size());
    return id;
}

// "org.example.My-App" becomes "/org/example/My_App"; an object path on the bus may not contain a
// hyphen.
std::string objektpfadZu(const std::string& busname)
{
    std::string pfad = "/" + busname;
    std::replace(pfad.begin(), pfad.end(), '.', '/');
    std::replace(pfad.begin(), pfad.end(), '-', '_');
    return pfad;
}

} // namespace

std::variant<Eintragsstart, std::string> leseDesktopeintrag(std::string_view inhalt,
                                                            const Eintragsumgebung& umgebung)
{
    const std::optional<Werte> werte = leseGruppe(inhalt);
    if (!werte)
        return "kein gültiger Desktop-Eintrag (Gruppe [Desktop Entry] fehlt)";
    const std::string typ = wert(*werte, "Type");
    if (wert(*werte, "Hidden") == "true")
        return "Desktop-Eintrag ist verborgen (Hidden=true)";
    Eintragsstart start;
    // A link is finished here, before TryExec, Path and Exec are looked at; they play no part for
    // it.
    if (typ == "Link") {
        start.adresse = wert(*werte, "URL");
        if (start.adresse.empty())
            return "Desktop-Eintrag ohne Adresse (URL fehlt)";
        return start;
    }
    if (typ != "Application")
        return "Desktop-Eintrag ist weder Anwendung noch Verweis (Type=" + typ + ")";
    // TryExec is only a test; the path found is dropped, and Exec names the program that runs.
    const std::string tryExec = wert(*werte, "TryExec");
    if (!tryExec.empty() && !findeProgramm(tryExec, umgebung.suchpfad))
        return "Programm aus TryExec nicht gefunden: " + tryExec;
    start.verzeichnis = wert(*werte, "Path");

    const std::string id = kennung(umgebung.pfad);
    // Mit Dateien startet Exec: Activate kennt keine.
    if (wert(*werte, "DBusActivatable") == "true" && umgebung.dateien.empty() && istBusname(id)) {
        // Both fields are set together, and a non-empty busname tells the caller to try the bus
        // first. Exec is still evaluated below, so that argumente can serve if the activation
        // fails.
        start.busname = id;
        start.objektpfad = objektpfadZu(id);
    }
    // Without Exec the bus has to be enough, and argumente stays empty.
    if (!werte->contains("Exec")) {
        if (!start.busname.empty())
            return start;
        return "Desktop-Eintrag ohne Exec";
    }
    const Platzhalter platzhalter{umgebung.dateien, lokalisiert(*werte, "Name", umgebung.sprache),
                                  wert(*werte, "Icon"), umgebung.pfad};
    auto argumente = zerlegeExec(wert(*werte, "Exec"), platzhalter);
    if (!argumente)
        return "Exec des Desktop-Eintrags ungültig (Anführungszeichen nicht geschlossen)";
    // An Exec that begins with "" does yield a first argument, but an empty one, hence the second
    // test.
    if (argumente->empty() || argumente->front().empty())
        return "Exec des Desktop-Eintrags ist leer";
    const auto programm = findeProgramm(argumente->front(), umgebung.suchpfad);
    if (!programm)
        return "Programm aus Exec nicht gefunden: " + argumente->front();
    // The resolved path replaces the name, so the caller can start it without another search.
    argumente->front() = *programm;
    // This comes after the program was found, so no terminal opens for a missing one.
    // xdg-terminal-exec takes the command directly, x-terminal-emulator needs -e: "top" becomes
    // terminal, -e, path of top.
    if (wert(*werte, "Terminal") == "true") {
        if (const auto terminal = sucheImSuchpfad("xdg-terminal-exec", umgebung.suchpfad))
            argumente->insert(argumente->begin(), *terminal);
        else if (const auto x = sucheImSuchpfad("x-terminal-emulator", umgebung.suchpfad))
            argumente->insert(argumente->begin(), {*x, "-e"});
        else
            return "kein Terminal gefunden (x-terminal-emulator oder xdg-terminal-exec)";
    }
    start.argumente = std::move(*argumente);
    return start;
}

} // namespace launch
