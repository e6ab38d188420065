#pragma once
// Qts eigene Texte (Dateidialog, Kontextmenue der Eingabefelder) auf Deutsch, wie die Oberflaeche.
class QApplication;

namespace ui {

// Laedt qtbase_de aus Qts Uebersetzungsordner, unabhaengig von der Sprache des Benutzers; vor dem
// ersten Fenster aufrufen. false, wenn die Datei fehlt (Paket qt6-translations-l10n).
bool ladeQtTexte(QApplication& anwendung);

} // namespace ui
