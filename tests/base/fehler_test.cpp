/*
 * Checks the error type: errno values map to fixed German texts, text() returns Windows-1252 and
 * what() the same message in UTF-8.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/fehler.h"
#include "base/texte.h"

namespace {

TEST(BaseFehler, TexteAusErrno)
{
    // Several errno values share one text. Those without a text of their own show their number, as
    // EFBIG (27) and EIO (5) do on Linux.
    const std::pair<int, std::string> faelle[] = {
        {ENOENT, "Datei nicht gefunden"},
        {ENOTDIR, "Datei nicht gefunden"},
        {EACCES, "Dateizugriff verweigert"},
        {EPERM, "Dateizugriff verweigert"},
        {EROFS, "Dateizugriff verweigert"},
        {ENOSPC, std::string("Kein Platz auf dem Datenträger"_cp)},
        {EDQUOT, std::string("Kein Platz auf dem Datenträger"_cp)},
        {EFBIG, "E/A-Fehler 27"},
        {EIO, "E/A-Fehler 5"},
    };
    for (const auto& [nummer, text] : faelle)
        EXPECT_EQ(base::Plattformfehler::ausErrno(nummer).text(), text) << nummer;
}

TEST(BaseFehler, TextIstWindows1252UndWhatUtf8)
{
    const auto fehler = base::Plattformfehler::keineZahl("Größe"_cp);
    // "ü" is one byte in text() but two in what(), so mixing up the encodings would fail here.
    EXPECT_EQ(fehler.text(), "'Größe' ist kein gültiger Integerwert"_cp);
    EXPECT_STREQ(fehler.what(), "'Größe' ist kein gültiger Integerwert");
}

} // namespace
