/*
 * Checks how the text of a .desktop file becomes something that can be started, or a message
 * saying why it cannot. leseDesktopeintrag() gets the content together with the entry's path, the
 * files to open, the locale and the search path, and returns either an Eintragsstart or a string.
 * The fixture puts small executable files into a temporary directory, because programs are looked
 * up on disk; none of them is run here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "gemeinsam/testverzeichnis.h"
#include "launch/desktopeintrag.h"

namespace fs = std::filesystem;

namespace {

class LaunchDesktopeintrag : public testing::Test {
protected:
    // The members are initialised before this body runs, in the order of their declaration.
    // verzeichnis must therefore stay above the paths that are built from it.
    LaunchDesktopeintrag()
    {
        for (const fs::path& programm : {uhr, terminal, xdgTerminal}) {
            fs::create_directories(programm.parent_path());
            Testverzeichnis::schreibe(programm, "#!/bin/sh\n");
            fs::permissions(programm, fs::perms::owner_all);
        }
    }
    Testverzeichnis verzeichnis;
    fs::path uhr = verzeichnis.pfad() / "bin" / "uhr";
    fs::path terminal = verzeichnis.pfad() / "bin" / "x-terminal-emulator";
    // Lies in a folder of its own that suchpfad does not contain, so this terminal is found only
    // after a test adds the folder.
    fs::path xdgTerminal = verzeichnis.pfad() / "neu" / "xdg-terminal-exec";
    // The relative and the empty entry come first on purpose: the lookup must get past them and
    // still find the program in bin.
    std::string suchpfad = "relativ::" + (verzeichnis.pfad() / "bin").string();
};

// Ein Eintrag mit Exec, sonst nur das Noetigste.
std::string mitExec(const std::string& exec, const std::string& zusatz = "")
{
    return "[Desktop Entry]\nType=Application\nName=Clock\nExec=" + exec + "\n" + zusatz;
}

TEST_F(LaunchDesktopeintrag, ExecMitAnfuehrungszeichenPlatzhalternUndSchluesseln)
{
    struct Fall {
        std::string name;
        std::string inhalt;
        std::vector<std::string> dateien;
        std::vector<std::string> argumente; // ohne das Programm vorn
        std::string verzeichnis = "";
    };
    const std::string eintrag = "/x/applications/uhr.desktop";
    // The raw strings stand in the file exactly as written. Escapes are resolved twice, first for
    // the value and then for the quotes: c\\\\d becomes c\\d and then c\d, while x\sy becomes "x
    // y" and so two arguments. A placeholder standing alone disappears without files, but
    // --datei=%f keeps its front part, and a quoted %f stays as it is.
    const std::vector<Fall> faelle = {
        {"Anfuehrungszeichen und ihre Escapes",
         mitExec(R"(uhr "zwei Worte" "a\"b" "\$HOME" "\`date\`" "c\\\\d" "" 'e f' g\ h x\sy)"),
         {},
         {"zwei Worte", "a\"b", "$HOME", "`date`", "c\\d", "", "e f", "g h", "x", "y"}},
        {"Platzhalter ohne Dateien fallen weg, veraltete immer",
         mitExec("uhr %f %F %u %U --datei=%f %d %D %n %N %v %m 100%% \"%f\""),
         {},
         {"--datei=", "100%", "%f"}},
        {"Dateien: %f und %u die erste, %F und %U alle",
         mitExec("uhr %f %U -u=%u"),
         {"a b", "c"},
         {"a b", "a b", "c", "-u=a b"}},
        {"%c ist der Name in der Sprache, %k der Eintrag, %i das Symbol",
         mitExec("uhr %c %k %i", "Name[de]=Uhr\nName[de_DE]=Wanduhr\nIcon=uhr-symbol\n"),
         {},
         {"Wanduhr", eintrag, "--icon", "uhr-symbol"}},
        {"%i ohne Symbol ist nichts", mitExec("uhr %i x"), {}, {"x"}},
        {"Path ist der Arbeitsordner, andere Gruppen zaehlen nicht",
         "# Kommentar\n[Desktop Entry]\r\nType = Application\r\nExec=uhr\r\nPath=/opt/uhr\\s1\r\n"
         "[Desktop Action neu]\nExec=fremd\nPath=/falsch\n",
         {},
         {},
         "/opt/uhr 1"},
        {"Programm mit Pfad gilt, wie es steht", mitExec(uhr.string() + " -v"), {}, {"-v"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto start = launch::leseDesktopeintrag(
            fall.inhalt, {eintrag, fall.dateien, "de_DE.UTF-8", suchpfad});
        ASSERT_TRUE(std::holds_alternative<launch::Eintragsstart>(start))
            << std::get<std::string>(start);
        // Exec says only uhr, but the result must begin with the full path found through suchpfad.
        std::vector<std::string> argumente{uhr.string()};
        argumente.insert(argumente.end(), fall.argumente.begin(), fall.argumente.end());
        EXPECT_EQ(std::get<launch::Eintragsstart>(start),
                  (launch::Eintragsstart{"", argumente, fall.verzeichnis, "", ""}));
    }
}

TEST_F(LaunchDesktopeintrag, TerminalVerweisUndBus)
{
    // Captures suchpfad by reference, so the change further down takes effect in later calls. On
    // an error it returns an empty start after recording the failure, since std::get would throw.
    const auto lies = [&](const std::string& inhalt, const std::string& pfad,
                          std::vector<std::string> dateien = {}) {
        const auto start = launch::leseDesktopeintrag(inhalt, {pfad, dateien, "C", suchpfad});
        EXPECT_TRUE(std::holds_alternative<launch::Eintragsstart>(start));
        return std::holds_alternative<launch::Eintragsstart>(start)
                   ? std::get<launch::Eintragsstart>(start)
                   : launch::Eintragsstart{};
    };
    const std::string imTerminal = mitExec("uhr -t", "Terminal=true\n");
    EXPECT_EQ(lies(imTerminal, "/a/uhr.desktop").argumente,
              (std::vector<std::string>{terminal.string(), "-e", uhr.string(), "-t"}));
    // Now both terminals can be found, and xdg-terminal-exec is chosen. It takes the program
    // directly, while x-terminal-emulator needs -e in front.
    suchpfad = xdgTerminal.parent_path().string() + ":" + suchpfad;
    EXPECT_EQ(lies(imTerminal, "/a/uhr.desktop").argumente,
              (std::vector<std::string>{xdgTerminal.string(), uhr.string(), "-t"}));

    EXPECT_EQ(lies("[Desktop Entry]\nType=Link\nName=Netz\nURL=https://example.org/a b\n",
                   "/a/netz.desktop"),
              (launch::Eintragsstart{"https://example.org/a b", {}, "", "", ""}));

    // Die Kennung auf dem Bus kommt aus dem Dateinamen, unter applications/ aus dem Pfad darunter.
    const std::string bus = mitExec("uhr", "DBusActivatable=true\n");
    EXPECT_EQ(
        lies(bus, "/a/org.example.Uhr.desktop"),
        (launch::Eintragsstart{"", {uhr.string()}, "", "org.example.Uhr", "/org/example/Uhr"}));
    // Below applications/ the folder counts as part of the name: org/ex-am.Uhr becomes
    // org-ex-am.Uhr. In the object path each dot turns into a slash and each hyphen into an
    // underscore.
    EXPECT_EQ(lies(bus, "/usr/share/applications/org/ex-am.Uhr.desktop").objektpfad,
              "/org_ex_am/Uhr");
    // With a bus name the entry may do without Exec; the arguments then stay empty.
    EXPECT_EQ(lies("[Desktop Entry]\nType=Application\nDBusActivatable=true\n",
                   "/a/org.example.Uhr.desktop"),
              (launch::Eintragsstart{"", {}, "", "org.example.Uhr", "/org/example/Uhr"}));
    // Kein gueltiger Busname, oder Dateien, die Activate nicht kennt: Exec.
    EXPECT_EQ(lies(bus, "/a/uhr.desktop").busname, "");
    EXPECT_EQ(lies(bus, "/a/org.example.Uhr.desktop", {"x"}).busname, "");
}

TEST_F(LaunchDesktopeintrag, UngueltigeEintraegeNennenIhrenGrund)
{
    struct Fall {
        std::string inhalt;
        std::string grund;
    };
    // Each entry breaks one rule, and the whole message is compared. In the second quote case the
    // backslash escapes the last quotation mark, so the quotes stay open. With " %f" the
    // placeholder falls away for lack of files and no program is left.
    const std::vector<Fall> faelle = {
        {"Exec=uhr\n", "kein gültiger Desktop-Eintrag (Gruppe [Desktop Entry] fehlt)"},
        {"[Desktop Entry]\nType=Application\nName=Uhr\n", "Desktop-Eintrag ohne Exec"},
        {mitExec("uhr \"offen"),
         "Exec des Desktop-Eintrags ungültig (Anführungszeichen nicht geschlossen)"},
        {mitExec("uhr \"a\\\""),
         "Exec des Desktop-Eintrags ungültig (Anführungszeichen nicht geschlossen)"},
        {mitExec(" %f"), "Exec des Desktop-Eintrags ist leer"},
        {mitExec("uhr", "Hidden=true\n"), "Desktop-Eintrag ist verborgen (Hidden=true)"},
        {"[Desktop Entry]\nType=Directory\nName=Ordner\n",
         "Desktop-Eintrag ist weder Anwendung noch Verweis (Type=Directory)"},
        {"[Desktop Entry]\nName=Ohne Typ\nExec=uhr\n",
         "Desktop-Eintrag ist weder Anwendung noch Verweis (Type=)"},
        {"[Desktop Entry]\nType=Link\nName=Netz\n", "Desktop-Eintrag ohne Adresse (URL fehlt)"},
        {mitExec("uhr", "TryExec=gibtsnicht\n"), "Programm aus TryExec nicht gefunden: gibtsnicht"},
        {mitExec("uhr", "TryExec=/gibt/es/nicht\n"),
         "Programm aus TryExec nicht gefunden: /gibt/es/nicht"},
        {mitExec("gibtsnicht -x"), "Programm aus Exec nicht gefunden: gibtsnicht"},
        {mitExec("uhr", "Terminal=true\n"),
         "kein Terminal gefunden (x-terminal-emulator oder xdg-terminal-exec)"},
    };
    // Without this the last case would find x-terminal-emulator. The other terminal lies outside
    // suchpfad, so none is left.
    fs::remove(terminal);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.inhalt);
        const auto start =
            launch::leseDesktopeintrag(fall.inhalt, {"/a/uhr.desktop", {}, "C", suchpfad});
        ASSERT_TRUE(std::holds_alternative<std::string>(start));
        EXPECT_EQ(std::get<std::string>(start), fall.grund);
    }
    // TryExec, das es gibt, haelt nichts auf.
    EXPECT_TRUE(std::holds_alternative<launch::Eintragsstart>(launch::leseDesktopeintrag(
        mitExec("uhr", "TryExec=uhr\n"), {"/a/uhr.desktop", {}, "C", suchpfad})));
}

} // namespace
